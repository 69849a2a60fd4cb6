#include "TestEnvironment.h"

namespace testsupport {

// An engine test binary links no game module: there are no game statics to reset.
void ResetGameStatics() {}

}  // namespace testsupport

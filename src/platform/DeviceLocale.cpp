#include "platform/DeviceLocale.h"

#include <cstdlib>

namespace platform {

std::string DeviceLocale() {
    // The order a desktop's own programs ask in: the override of everything, the language of
    // messages, then the default.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace platform

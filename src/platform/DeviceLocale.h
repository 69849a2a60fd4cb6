#pragma once

#include <string>

namespace platform {

// The language setting of the device as the system reports it, a locale code such as
// "ko_KR.UTF-8", "ja" or "en-US"; empty when it reports none. The desktop reads the first
// non-empty of LC_ALL, LC_MESSAGES and LANG; a phone or the browser answers from its own settings.
std::string DeviceLocale();

}  // namespace platform

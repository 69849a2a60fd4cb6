#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/AnalyticsSdk.h"

namespace platform {

// The file form of remote-configuration values: one JSON object whose members are flags,
// integers, numbers or texts. The desktop stand-in reads what is "published" from one such file
// and keeps the values a fetch activated in another, so the next start reads them as a real
// service's cache would.
namespace remote_config_file {

// The values of the file at `path`; nothing when the file is missing or is not a JSON object
// (logged). Members of another kind are skipped (logged).
std::optional<std::map<std::string, RemoteValue>> Read(const std::string& path);
// Writes the values to `path` through a temporary file renamed over it, so a kill mid-write
// leaves the old file or the new one, never half of one. False (logged) when it cannot.
bool Write(const std::string& path, const std::map<std::string, RemoteValue>& values);

}  // namespace remote_config_file

}  // namespace platform

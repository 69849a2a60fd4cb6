#pragma once

#include <string>
#include <vector>

namespace platform {

// Opening an outside link (a store page, a web page). On a phone the system takes over and the
// app stays where it was; the desktop stand-in writes the link to the log and remembers it, so a
// player sees what would open and a test can check it. Main thread only.
void OpenLink(const std::string& url);
// The links opened in this run, oldest first.
const std::vector<std::string>& OpenedLinks();
// Forgets them (a new run, a test).
void ClearOpenedLinks();

}  // namespace platform

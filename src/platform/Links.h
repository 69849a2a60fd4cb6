#pragma once

#include <string>
#include <vector>

namespace platform {

// Opening an outside link (a store page, a web page) in the device's browser or store app. The
// desktop build logs the address and keeps it in the list of links opened in this run; it opens
// nothing itself, so tests and headless runs never start a browser.
class Links {
  public:
    Links() = delete;

    static void Open(const std::string& url);
    // Every address opened in this run, oldest first.
    static const std::vector<std::string>& Opened();
    static void Reset();
};

}  // namespace platform

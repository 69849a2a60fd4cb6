#pragma once

#include <functional>
#include <string>

namespace platform::web {

// The data folder of the browser build: a folder of the in-memory file system backed by the
// page's IndexedDB. Its files are read from IndexedDB once before the game starts (not waited
// for on a page that has never saved; tools/web/storage_early.js), and copied back after every
// commit of the preference store, so a closed tab loses nothing committed.
class WebStorage {
  public:
    // Mounts the folder and reads what IndexedDB holds; `ready` runs once that is done (also
    // when IndexedDB cannot be read: the game then starts from defaults, logged). When the page
    // read this folder before main (tools/web/storage_early.js), `ready` runs at once.
    static void Mount(const std::string& folder, std::function<void()> ready);
    // Starts copying the folder to IndexedDB; a request while a copy runs makes one more copy
    // after it, so the last commit always reaches IndexedDB.
    static void Sync();
};

}  // namespace platform::web

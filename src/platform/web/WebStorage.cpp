#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void()> g_ready;

// quillmereStorage on the module: folder (the folder read), read (the first read is done),
// syncing (a copy runs), again (one more copy asked for), copies (finished copies, for the page
// and its tests), error (the last failure, if any). The page's start (storage_early.js) mounts
// and reads the data folder before main; true when that read is done for this folder.
EM_JS(bool, quill_storage_read_early, (const char* folder), {
    const state = Module.quillmereStorage;
    return !!(state && state.read && state.folder == UTF8ToString(folder));
});

// Mounts and reads the folder now, for a folder the page did not read before main.
EM_JS(void, quill_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state =
        {folder : path, read : false, syncing : false, again : false, copies : 0, error : null};
    Module.quillmereStorage = state;
    try {
        FS.mkdir(path);
    } catch (e) {
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(err) {
            if (err) {
                state.error = String(err);
                console.error("Quillmere - the saved game could not be read from IndexedDB: " +
                              err);
            }
            state.read = true;
            Module.ccall("quill_storage_ready", null, [], []);
        });
});

EM_JS(void, quill_storage_sync, (), {
    const state = Module.quillmereStorage;
    if (!state) return;
    if (state.syncing) {
        state.again = true;
        return;
    }
    state.syncing = true;
    const copy = function() {
        state.again = false;
        FS.syncfs(
            false, function(err) {
                if (err) {
                    state.error = String(err);
                    console.error("Quillmere - the saved game could not be written to IndexedDB: " +
                                  err);
                }
                if (state.again) return copy();
                state.syncing = false;
                state.copies++;
            });
    };
    copy();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quill_storage_ready() {
    auto ready = std::move(g_ready);
    g_ready = nullptr;
    if (ready) ready();
}

namespace platform::web {

void WebStorage::Mount(const std::string& folder, std::function<void()> ready) {
    if (quill_storage_read_early(folder.c_str())) {
        ready();
        return;
    }
    g_ready = std::move(ready);
    quill_storage_mount(folder.c_str());
}

void WebStorage::Sync() {
    quill_storage_sync();
}

}  // namespace platform::web

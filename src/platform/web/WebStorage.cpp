#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void()> g_ready;

// The folder's state is Module.quillmereStorage; the logic is tools/web/storage_early.js, which
// mounts and reads the data folder before main. True when that read is done for this folder.
EM_JS(bool, quill_storage_read_early, (const char* folder), {
    const state = Module.quillmereStorage;
    return !!(state && state.read && state.folder == UTF8ToString(folder));
});

// Mounts and reads a folder the page did not read before main.
EM_JS(void, quill_storage_mount, (const char* folder), {
    Module.quillmereStorageMount(
        UTF8ToString(folder), function() { Module.ccall("quill_storage_ready", null, [], []); });
});

EM_JS(void, quill_storage_sync, (), { Module.quillmereStorageSync(); });

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quill_storage_ready() {
    // Emptied before the call, so the callback runs once and may itself mount again.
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

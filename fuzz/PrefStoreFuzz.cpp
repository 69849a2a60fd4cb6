// The preference store opening arbitrary bytes as its file: whatever it finds, it opens without
// a fault, serves typed reads, takes a write, and leaves a file it can open again.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        engine::log::SetLevel(engine::log::Level::Error);
        fs::path dir = fs::temp_directory_path() / ("quill-fuzz-prefs-" + std::to_string(getpid()));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(
                fs::temp_directory_path() / ("quill-fuzz-prefs-" + std::to_string(getpid())), ec);
        });
        return dir;
    }();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::PreferenceStore store(file.string());
        (void)store.GetInt("CASH_GOLD_KEY");
        (void)store.GetFloat("LAST_BRICK_POS_KEY", -3.04f);
        (void)store.GetString("MKV0", "0");
        store.SetInt("CASH_GOLD_KEY", 500);
        if (store.IsDurable() && store.GetInt("CASH_GOLD_KEY") != 500) std::abort();
    }
    engine::PreferenceStore again(file.string());
    // A store that could write its file reads the write back after a restart.
    if (again.IsDurable() && again.MovedAsidePath().empty() &&
        again.GetInt("CASH_GOLD_KEY") != 500) {
        std::abort();
    }
    return 0;
}

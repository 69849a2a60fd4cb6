// stamp_tables ASSETS OUT: checks the content tables of ASSETS (its tables/ folder) as the game
// checks them at start, and when they are sound writes their digest into OUT. The web build packs
// that file with the tables, and the browser's start skips its own check of tables with this
// digest. Exit code 1 (and every fault on standard error, OUT left unwritten) when they are not.

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

#include "core/TableCheck.h"
#include "core/TableDigest.h"
#include "engine/storage/Resources.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stamp_tables ASSETS OUT\n");
        return 2;
    }
    engine::Resources::SetRoot(argv[1]);
    if (!tablecheck::GameTablesAreSound()) {
        std::fprintf(stderr, "stamp_tables: the tables in %s are broken (see above)\n", argv[1]);
        return 1;
    }
    const std::string digest = tablecheck::GameTablesDigest();
    std::ofstream out(argv[2], std::ios::trunc);
    if (!(out << digest << '\n')) {
        std::fprintf(stderr, "stamp_tables: cannot write %s\n", argv[2]);
        return 1;
    }
    fmt::print("stamp_tables: the tables are sound, digest {}\n", digest);
    return 0;
}

// table_check: validates the game's content tables and prints one line per problem, naming the
// file, the line and the column. Exit code 0 when the tables are sound, 1 when any problem was
// found, 2 on a usage error.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "TableValidation.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks the content tables the game reads (assets/tables)."};
    std::string folder = QUILL_TABLES_DIR;
    bool noGlyphs = false;
    app.add_option("--tables", folder, "folder holding the <name>.csv tables")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--no-glyphs", noGlyphs, "skip the check that every text has a glyph in its font");
    CLI11_PARSE(app, argc, argv);

    tablecheck::ValidationOptions options;
    options.checkGlyphs = !noGlyphs;
    const auto problems = tablecheck::ValidateTables(folder, options);
    for (const auto& problem : problems) {
        std::fputs((tablecheck::FormatProblem(problem) + "\n").c_str(), stdout);
    }
    std::fputs(fmt::format("{} tables checked in {}: {}\n", tablecheck::TableNames().size(), folder,
                           problems.empty() ? std::string("no problems")
                                            : fmt::format("{} problem(s)", problems.size()))
                   .c_str(),
               stderr);
    return problems.empty() ? 0 : 1;
}

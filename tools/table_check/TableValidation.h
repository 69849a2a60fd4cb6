#pragma once

#include <string>
#include <vector>

#include "core/TableCheck.h"

// The table checker: the game's own structural rules (core/TableCheck.h) on a folder of tables,
// plus the check that every text has a glyph in its language's font.
namespace tablecheck {

struct ValidationOptions {
    // Look every text up in the font its language is drawn with (needs fontconfig and the two
    // fonts installed); off, only the tables themselves are checked.
    bool checkGlyphs = true;
};

// Checks every table of `tablesFolder` (the folder holding <name>.csv, assets/tables in the
// repository) by the rules the game applies at start, and every text against its font. Returns
// the problems sorted by file and line; empty when the content is sound.
std::vector<Problem> ValidateTables(const std::string& tablesFolder,
                                    const ValidationOptions& options = {});

}  // namespace tablecheck

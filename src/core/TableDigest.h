#pragma once

#include <string>

#include "core/TableCheck.h"

// A fingerprint of the content tables, so a build that checked its tables when it packed them can
// let the game skip checking the very same bytes again at start (the browser's start pays for
// every millisecond; the check is one of its slowest steps). A changed, added or missing table
// gives another digest, and the game then checks as always.
namespace tablecheck {

// FNV-1a (64 bits) over every table of TableNames() in catalogue order: its name, whether it
// exists, its length and its bytes; as 16 lower-case hex digits. Not a guard against a forger,
// only against a table that changed after the check.
std::string TablesDigest(const TableSource& source);

// The digest of the tables the game's resources hold (as GameTablesAreSound reads them).
std::string GameTablesDigest();

// The digest a stamp file holds (stamp_tables writes one line): empty when the file is missing
// or holds anything but a digest, so the tables are then checked.
std::string ReadDigestFile(const std::string& path);

}  // namespace tablecheck

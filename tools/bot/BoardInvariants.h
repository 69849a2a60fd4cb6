#pragma once

#include <string>
#include <vector>

// The rules a board at rest keeps (no move pending, nothing about to move), checked on the live
// puzzle: each cell's value is non-zero exactly when it holds a brick; that brick knows its cell,
// is at rest and has its game-over bar on; each column's bricks of rows 1 to 6 form one run that
// ends in row 6; the saved cells equal the board; and after the full rescan no two equal bricks
// (below 16384) touch. Each broken rule is one line of text.
namespace bot {

std::vector<std::string> CheckAtRest();

}  // namespace bot

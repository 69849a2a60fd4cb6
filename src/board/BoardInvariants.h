#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The rules a board at rest keeps (a shot would be taken now: no move pending, nothing about to
// move), checked on the live puzzle:
//   - no pending move is counted;
//   - a cell's value is non-zero exactly when it holds a brick object; that brick knows its cell,
//     is at rest (CanMove), holds no pending move and has its game-over bar on;
//   - the value is a brick value and the saved cell equals it;
//   - in each column the bricks of rows 1 to 6 form one run that ends in row 6 (row 0 is the
//     overflow row and never falls);
//   - after the full rescan no two equal bricks (below 16384) touch;
//   - no brick object is out of the pool without a cell, the waiting brick aside.
// Debug builds run it after every frame in which the board is ready (scenes/BoardControl); the
// bot and the scenario tests read what it found. Each broken rule is one line of text.
namespace BoardInvariants {

// The rules broken now; empty when the board keeps them all. waitingBrick is the brick at the
// launcher (null when none), the one brick that is out of the pool without a cell.
std::vector<std::string> CheckAtRest(const engine::GameObject* waitingBrick);

}  // namespace BoardInvariants

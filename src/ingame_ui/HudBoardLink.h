#pragma once

// Connects the in-game HUD to the board (board/BoardHud.h): the board's calls reach the scene's
// InGameUIManager, its reads the HUD's drawer counter, item flags and popup queue. The puzzle
// scene's builder connects it; so does any test that builds a board and a HUD of its own. Doing
// it again changes nothing.
namespace hud_board_link {

void Connect();

}  // namespace hud_board_link

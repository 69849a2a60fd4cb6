/*
 * Keeps the connected HUD link as a plain pointer it does not own, so the link must outlive its
 * connection.
 */
#include "board/BoardHud.h"

BoardHud* BoardHud::Present() {
    return s_connected && s_connected->InScene() ? s_connected : nullptr;
}

void BoardHud::Connect(BoardHud* hud) {
    s_connected = hud;
}

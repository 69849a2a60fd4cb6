#pragma once

namespace engine::web {

// Whether the player has tapped, clicked or typed on the page yet: the browser lets a page make
// sound only from then on. The first call starts listening (on the window, before the game's
// own handlers see the event).
bool PageHasGesture();

}  // namespace engine::web

#pragma once

namespace engine::web {

// What the page's sound output waits for before it opens.

// Whether the player has tapped, clicked or typed on the page yet: the browser lets a page make
// sound only from then on. The first call starts listening (on the window, before the game's
// own handlers see the event).
bool PageHasGesture();

// Whether the sounds' samples have arrived: the page starts on their headers alone and fetches
// the samples after its first frame (tools/web/sounds_late.js). True for a page that carries its
// sounds whole.
bool PageSoundsArrived();

}  // namespace engine::web

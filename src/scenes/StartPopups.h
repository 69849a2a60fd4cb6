#pragma once

// The popups of the start and of leaving the app:
//   "Popup - Notice"              the first run's consent: a check box and a confirm button that
//                                 works only while the box is ticked; it goes on into the game.
//   "Popup - UpdateGamePopup"     a later version is published: both versions and a button to
//                                 the store page; no way on.
//   "Popup - ApplicationQuitPopup" the lobby's back key: quit, or cancel and stay.
// The first two do not hide on the back key: the start scene has nothing behind them.
namespace scenes {

void RegisterStartPopups();

}  // namespace scenes

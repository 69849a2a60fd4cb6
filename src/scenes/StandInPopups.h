#pragma once

// Minimal popups for names the puzzle shows before their own screens exist. Each is registered
// only when nobody registered that name, so the real screen replaces it by registering itself.
//
//   "Popup - New_Building": a new highest brick level stops game time and shows this popup; it
//   names the brick, and game time runs again when it goes (however it is closed), so the
//   puzzle never stays frozen behind a screen that is not there.
namespace scenes {

void RegisterStandInPopups();

}  // namespace scenes

#pragma once

// Minimal popups for names the puzzle shows before their own screens exist. Each is registered
// only when nobody registered that name, so the real screen replaces it by registering itself.
//
//   "Popup - New_Building": a new highest brick level stops game time and shows this popup; it
//   names the brick, and game time runs again when it goes (however it is closed), so the
//   puzzle never stays frozen behind a screen that is not there.
//
//   The popups below are stand-ins: a panel with the popup's title and a "CloseButton", all in
//   the chosen language, so a button that asks for one of them always gets an answer.
namespace scenes {

// A popup the puzzle shows whose own screen is not built yet.
struct StandInPopup {
    const char* name;
    // Its title, in English (the language table translates it).
    const char* title;
};

// Every stand-in, in one list; a popup that gets its own screen leaves this list.
inline constexpr StandInPopup kStandInPopups[] = {
    {"Popup - PreviewProcessPopup", "Next Bricks"},
    {"Popup - Ads_256_Building", "Start with a 256 brick!"},
    {"Popup - Ads_Get_Gift", "Free Gift"},
    {"Popup - Get_Gift", "You got a gift!"},
    {"Popup - ItemPurchase", "You have no items left. Buy more?"},
    {"Popup - InGameShop", "Shop"},
    {"Popup - InGameNoVideoAds", "No video is ready right now. Please try again later."},
};

// Registers "Popup - New_Building" and every stand-in whose name nobody registered yet.
void RegisterStandInPopups();

}  // namespace scenes

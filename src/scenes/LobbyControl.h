#pragma once

// The lobby's and the outside services' part of the control protocol:
//   state.lobby     null unless "MainScene" is loaded; {"camera": {"x", "y", "size"},
//                   "settings_open", "menu_presses", "overlay", "quest": null, "buildings": null}
//   state.services  {"signed_in", "posted_best" (null until a score was posted in this run),
//                   "links_opened" (every address opened, oldest first), "notifications": null}
//   state.ads       {"banner", "interstitials_shown", "interstitial_ready",
//                   "interstitial_loads" (loads asked for), "rewarded_shown": null,
//                   "last_placement": null}
//   {"cmd": "ads", "interstitial": "ready" | "none", "reload_after_close": bool}
//                   whether the ad stand-in has advertisements to give, and whether it loads the
//                   next interstitial as soon as one is closed
//   {"cmd": "game_service", "sign_in": "success" | "canceled" | "failure"}
//                   how the game service's stand-in answers the next sign-ins
//   {"cmd": "wheel", "delta": number}
//                   the mouse wheel turned (positive away from the player) in the next frame; on
//                   the desktop it is the pinch, so the lobby zooms out for a negative delta
namespace scenes::lobby {

// Registers the fields and commands (works with or without a server running).
void RegisterLobbyControl();

}  // namespace scenes::lobby

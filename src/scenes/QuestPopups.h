#pragma once

#include <functional>
#include <string>

// The lobby's popups of the quest road and the review question: "Popup - BuildCompletePopup",
// "Popup - ConstructionInfoPopup", "Popup - WaitUpdateContentsPopup", "Popup - AskAboutGame",
// "Popup - YesEnjoyingGame" and "Popup - NoEnjoyingGame". Each is a panel with a title, a picture,
// its text and buttons named for what they do ("RewardButton", "YesButton", "WriteReviewButton",
// "CancelButton", "OkButton").
namespace scenes::quest_popups {

// What the popups hand back to the lobby.
struct Hooks {
    // Shows a popup at once (the lobby's ShowPopup).
    std::function<void(const std::string&)> showPopup;
    // Flies claimed rubies from the completion popup to the counter.
    std::function<void(int rubies)> flyRubies;
};

// Registers the six popups (with the other popups, when the scenes are registered).
void Register();
// Hands the popups the live lobby (on every lobby build).
void SetHooks(Hooks hooks);

}  // namespace scenes::quest_popups

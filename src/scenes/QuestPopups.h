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

// Registers the six popups (again on every lobby build, so the hooks reach the live lobby).
void Register(Hooks hooks);

}  // namespace scenes::quest_popups

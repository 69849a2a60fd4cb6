#pragma once

namespace engine {
class PreferenceStore;
}

// The notice a player sees when this run saves nothing (the saved game is read-only, unreadable
// or could not be replaced): a strip along the bottom of the screen, over everything, for the
// whole run, so nobody plays on believing their progress is kept. The log has the details.
class StoreNotice {
  public:
    StoreNotice() = delete;

    // Shows the notice when the store says it saves nothing, and takes it away when it saves.
    // Called at every start, after the store is opened.
    static void ShowIfNotSaving(const engine::PreferenceStore& store);
    // The sentence on the strip.
    static constexpr const char* kText =
        "Progress is not saved this time: the saved game cannot be written";
    // True while the notice is on screen (tests).
    static bool IsShown();
    // Takes the notice away (a test environment resets it).
    static void Hide();
};

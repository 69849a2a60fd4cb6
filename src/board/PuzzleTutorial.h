#pragma once

#include <functional>

#include "engine/tween/Tween.h"

class InGameManager;

// The puzzle's tutorial steps, driven by the tutorial progress count: what the board does at each
// step (which pad opens, when the clock freezes for a hint, which free item is handed out, the
// board's demonstration step towards the launcher) and when the count moves on. One per puzzle
// controller, which it acts on; the controller calls it where a step can begin (start-up, a
// landing, an item picking its brick) and the HUD through InGameManager::UpdateTutorialContents.
class PuzzleTutorial {
  public:
    explicit PuzzleTutorial(InGameManager& controller);
    PuzzleTutorial(const PuzzleTutorial&) = delete;
    PuzzleTutorial& operator=(const PuzzleTutorial&) = delete;

    // Runs the step for the current progress count.
    void UpdateContents();
    // A shot landed at this progress count: before its scan (beforeScan) or after it.
    void AfterLanding(int progress, bool beforeScan);
    // An item picked its brick at this progress count.
    void AfterItemPick(int progress);

  private:
    // Runs `then` after `seconds` on that clock, replacing the interval still pending (a later
    // step kills the wait of an earlier one); it dies with the controller's object.
    void Later(float seconds, engine::UpdateType clock, std::function<void()> then);

    InGameManager& m_controller;
    engine::TweenRef m_interval;
};

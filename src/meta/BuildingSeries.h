#pragma once

// The stored steps of finishing a building, resumable across a kill of the app.
//
// The step counter "LAUNCH_PROCESS_PROGRESS" names the next step to run (0 at rest). Each step
// below writes the next step number and its effects on gold and the quest counters in one
// preference-store transaction, so a kill at any frame leaves either the old step with none of
// its effects or the new step with all of them: a building is never raised without being paid
// for, paid twice, or paid and never counted. What is left to a resumed step is animation only.
//
//   0 PayForBuilding      -> 1  K + 1, the price of quest C spent
//   1 RaiseBuilding       -> 2  building K - 1's payout period starts
//   2 PassRewardStep      -> 3  (the completion popup is offered by the caller)
//   3 PassSkinStep        -> 4  (unlocked skins are announced by the caller)
//   4 ClearNextPlot       -> 5  B + 1, C + 1
//   5 FinishSeries        -> 0
// A step called while the counter names another step does nothing and returns false.
class BuildingSeries {
  public:
    BuildingSeries() = delete;

    static constexpr int kStepCount = 6;

    // The stored step; a value outside 0..5 (a damaged store) reads as 0, logged.
    static int GetStep();
    // Stores a step directly (tests and the reset of the launch sequence).
    static void SetStep(int step);
    // True while a series is under way (the stored step is above 0).
    static bool IsResuming() { return GetStep() > 0; }

    // Step 0: K + 1 (while K < B) and the price of quest C spent from the gold balance.
    static bool PayForBuilding();
    // Step 1: the payout period of building K - 1 starts now.
    static bool RaiseBuilding();
    // Step 2: the completion popup has been offered.
    static bool PassRewardStep();
    // Step 3: unlocked skins have been announced.
    static bool PassSkinStep();
    // What step 4 did to the map.
    enum class e_PlotChange {
        none,         // not this step, or no site after C: nothing changed
        roadEnded,    // the last building stands: B and C moved past the last slot
        plotCleared,  // basic object B - 1 cleared and site C opened
    };
    // Step 4: B + 1 and C + 1 when a site follows (or the last building stands).
    static e_PlotChange ClearNextPlot();
    // Step 5: the series is over (the new site is shown by the caller).
    static bool FinishSeries();

  private:
    // Runs `effects` and stores `step + 1` in one transaction when the stored step is `step`.
    template <typename Effects>
    static bool RunStep(int step, Effects&& effects);
};

#pragma once

// The process-wide state of the lobby's launch sequence that outlives one run of it: the running
// mark that keeps two sequences from overlapping, and the review question's counters
// ("ReviewCountStatus": checks so far, "ReviewStatus": 1 once the player chose to write a review).
// Main thread only.
class LaunchProcessState {
  public:
    LaunchProcessState() = delete;

    // Marks a sequence running while it lives and clears the mark on every way out of its scope
    // (a normal end, an early return, the routine being stopped with its owner). `Acquired()` is
    // false when another sequence was already running; that scope then leaves the mark alone.
    class RunningScope {
      public:
        RunningScope();
        ~RunningScope();
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;
        bool Acquired() const { return m_acquired; }

      private:
        bool m_acquired = false;
    };

    // True while a launch sequence runs.
    static bool IsRunning() { return s_running; }
    // Clears the mark (a new run of the app, tests).
    static void Reset() { s_running = false; }

    // The review check: false once "ReviewStatus" is 1; otherwise counts one more check and is
    // true for the 1st, 31st, 61st ... (a count that is a multiple of 30 before the check).
    static bool GetReviewPossiblility();
    // The player chose to write a review: the question never comes back.
    static void SetReviewPossiblility();
    // Both review counters back to 0.
    static void ResetReviewValues();

  private:
    static inline bool s_running = false;
};

#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

// The score of the running game and the combo: every merge scores its result times the combo,
// the number of merges since the player last released a touch over the board. The current and
// best score live in the statistics store; this component shows them in the HUD and in the
// in-game menu. One per puzzle scene, reached through CSingletonMono<ScoreManager>; the combo
// and the last shown score are static and outlive the scene.
class ScoreManager : public engine::Behaviour {
  public:
    // ---- Fields (set by the scene; any may be missing) ----
    engine::Ref<engine::ui::Text> txt_BestScore;
    engine::Ref<engine::ui::Text> txt_CurrentScore;
    engine::Ref<engine::ui::Text> txt_BestScoreOnMenu;
    engine::Ref<engine::ui::Text> txt_CurrentScoreOnMenu;
    // The current combo.
    static inline int comboCount = 0;
    // The current score as last shown; read at game over.
    static inline std::int64_t i_myFinalScore = 0;

    // "★ 0" and "0", then the stored best and current scores.
    void Start() override;
    // Shows the stored best score ("★ " and the number, grouped from 1000 on).
    void LoadBestScore();
    // Shows the stored current score when it is at least 1 (grouped above 999).
    void LoadCurrentScore();
    // Combo 0, both scores shown grouped.
    void InitializeText();
    // The points of a merge result at the current combo.
    static int GetScoreWith(int i_scoreValue);
    // Adds a merge result times the combo to the current score; a current score that reaches the
    // best becomes the best. Called once per merge, at its completion.
    void AddScore(int i_scoreValue);
    // Combo + 1; the game's highest combo follows it.
    static void AddComboValue();
    // Combo 0 (each release over the board starts a new combo).
    static void InitializeComboCountValue();
    static int ReturnComboValue();
    // The last shown score as an int.
    static int GetFinalScore();

  private:
    void ShowBest(const std::string& text);
    void ShowCurrent(const std::string& text);
};

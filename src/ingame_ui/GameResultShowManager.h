#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "meta/GameResult.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class ProgressBar;
class ScrollRect;
class Text;
}  // namespace engine::ui

class GameResultRowManager;
class InGameUIManager;

// The finished game's result. It is computed and credited the moment the game ends without a
// continue, in the same store transaction that clears the saved board, so a kill at any later
// frame (the game-over popup, the result screen) loses nothing and a relaunch pays nothing
// again.
//
// On the result drawer it only shows the credited record, in two pages of a horizontal scroll
// view. Page 1: the score counts up, then one row per bonus, 0.65 s apart (unscaled time, so the
// chain runs while game time stands still), each counting for 0.5 s into the running gold and
// ruby totals; then "NextButton". Next scrolls to page 2 (the building under construction: its
// title, description, picture and bar) and sends the gold as coins into the picture; each coin
// that lands moves the bar and punches the picture; then "ToLobbyButton" leaves the puzzle.
class GameResultShowManager : public engine::Behaviour {
  public:
    // The chain's step and a count's duration, seconds.
    static constexpr float RESULT_BONUS_INTERVAL = 0.65f;
    static constexpr float kCountDuration = 0.5f;
    static constexpr float kScrollDuration = 0.5f;
    static constexpr float kCoinSpreadDuration = 0.3f;

    // ---- The credit (static; the game's end) ----

    // The game's end (called by the controller inside the transaction that ends the board):
    // computes the bonuses from the board as it stands and credits them. A board that was not in
    // play (already ended) pays nothing. Returns the credited result, if any.
    static std::optional<GameResult> CreditFinishedGame();
    // The result credited last in this run (what the result screen shows), none before.
    static const std::optional<GameResult>& LastCredited();
    // The final score of the credited game.
    static int LastFinalScore();
    // Whether the credited game's score reached the best score (the new-record badge).
    static bool LastWasNewRecord();
    // Forgets the record (each puzzle scene build, tests).
    static void Reset();
    // A counted number as rows and the score show it: plain below 1,000, else "1,234".
    static std::string CountText(int value);
    // The drawer's manager while one exists.
    static GameResultShowManager* Instance();

    // ---- The display (set by the scene builder) ----

    engine::Ref<engine::ui::Text> obtainedGoldValue;
    engine::Ref<engine::ui::Text> obtainedRubyValue;
    engine::Ref<engine::ui::Text> resultScore;
    // Makes a hidden bonus row under GameResultContentsRoot.
    std::function<GameResultRowManager&(engine::Transform& parent)> GameResultRow;
    engine::Ref<engine::Transform> GameResultContentsRoot;
    std::array<std::string, 2> cashTypeSpriteImages;  // gold icon, ruby icon
    engine::Ref<engine::GameObject> newRecordImageObj;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::GameObject> ToLobbyButton;
    engine::Ref<engine::ui::Text> currentBudilingTitleText;
    engine::Ref<engine::ui::Text> currentBudilingDescripteionText;
    engine::Ref<engine::ui::Image> currentConstructionImage;
    engine::Ref<engine::ui::Text> currentBudilingProgressText;
    engine::Ref<engine::ui::Image> currentBudilingProgressCompleteImage;
    engine::Ref<engine::ui::ProgressBar> progressorIndicator;
    engine::Ref<engine::Transform> totalGoldTransform;
    // Makes a coin (with an ObtainableObjManager) under this parent.
    std::function<engine::GameObject&(engine::Transform& parent)> goldPrefab;
    // The HUD that leaves the puzzle.
    engine::Ref<InGameUIManager> inGameUIManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the drawer's opened event: the display chain starts (once).
    void StartToShowResult();
    // Bound to NextButton: page 2, then the coins (once).
    void ScrollToRightRow();
    // Bound to ToLobbyButton: back to the lobby through the loading screen (once).
    void CloseResultDrawer();
    // The bar, its text and the completion mark from the gold that has landed so far.
    void UdpateProgressIndicator();
    // A landed coin's punch on the picture.
    void ConstructionPunchEffect(engine::Transform& target);

    // What the control protocol reports (`state.board.result`).
    struct View {
        int page = 1;
        int rows = 0;  // rows created so far
        bool nextShown = false;
        bool lobbyShown = false;
        bool newRecord = false;
        int shownGold = 0;  // the running totals shown
        int shownRuby = 0;
        int coinsSent = 0;
        int coinsLanded = 0;
    };
    View GetView() const;

  private:
    enum class e_CountKind { none, gold, ruby };
    struct Count {
        e_CountKind kind = e_CountKind::none;
        engine::Ref<engine::ui::Text> label;
        engine::Ref<GameResultRowManager> row;
        int target = 0;
        float current = 0.0f;
        float rate = 0.0f;
        int shown = 0;
    };

    void InitCalculateFinalCashValue();
    void FillConstruction();
    void After(float seconds, std::function<void()> step);
    void ChainStep(int step);
    GameResultRowManager* CreateRow(const std::string& titleKey, int icon);
    void CountingNumbers(e_CountKind kind, engine::Ref<engine::ui::Text> label,
                         engine::Ref<GameResultRowManager> row, int target);
    void StepCount(Count& count, float dt);
    void ShowRowAndCount(int rowIndex, e_CountKind kind, int target);
    void CreateGoldAndMoveToBuildingImage();
    void ShowObject(const engine::Ref<engine::GameObject>& object);

    GameResult m_result;
    int m_finalScore = 0;
    float f_totalObtainedGoldValue = 0.0f;
    float f_totalObtainedRubyValue = 0.0f;
    std::vector<engine::Ref<GameResultRowManager>> m_rows;
    std::vector<Count> m_counts;
    bool m_started = false;
    bool m_scrolled = false;
    bool m_left = false;
    int m_page = 1;
    int m_coinsSent = 0;
    int m_coinsLanded = 0;
    int m_goldInFlight = 0;  // result gold not yet shown arriving in the bar
    engine::TweenHandle bouncingObjSequence;
};

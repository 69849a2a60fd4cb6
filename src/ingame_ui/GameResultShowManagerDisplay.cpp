// The result screen's display: it shows the record GameResultShowManager::CreditFinishedGame
// credited when the game ended and never pays anything itself.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/SettingStatusManager.h"
#include "core/CDefine.h"
#include "core/CSingleton.h"
#include "core/CSingletonMono.h"
#include "core/LanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "ingame_ui/GameResultRowManager.h"
#include "ingame_ui/GameResultShowManager.h"
#include "ingame_ui/InGameUIManager.h"
#include "meta/ObtainableObjManager.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"
#include "meta/TownSprites.h"
#include "services/LeaderBoardManager.h"

namespace {

using Effect = SettingStatusManager::e_NoramlSoundEffect;

GameResultShowManager* s_instance = nullptr;

// How far a coin spreads from the total before its flight (world units, like the flight).
constexpr float kCoinSpread = 0.1f;
// Local x and y scale of a flying coin; z stays at 1.
constexpr float kCoinScale = 0.5f;
constexpr float kPunchDuration = 0.2f;
constexpr float kPunchStrength = 0.2f;
// Multiplied over the completion mark while the gold shown covers the building's price. An
// unfinished building gives the mark an alpha of 0 instead, so its object stays active in both
// cases.
constexpr engine::Color kCompleteTint{0.5f, 0.5f, 0.5f, 1.0f};

// The settings manager may be absent, for instance in a scene built without it. The effect is then
// skipped and the display goes on in silence.
void Play(Effect effect, float volume = 1.0f) {
    if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance())
        sound->PlaySoundEffect(effect, volume);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

GameResultShowManager* GameResultShowManager::Instance() {
    return s_instance;
}

// 999 gives "999" and 1000 gives "1,000". A negative number is below 1000 too, so it comes out
// plain, whatever its size.
std::string GameResultShowManager::CountText(int value) {
    if (value < 1000) return std::to_string(value);
    return CDefine::ReturnNumberWithComma(static_cast<std::int64_t>(value));
}

void GameResultShowManager::Awake() {
    s_instance = this;
}

void GameResultShowManager::OnDestroy() {
    // Another manager's Awake may have run before this one is destroyed. Clearing only its own
    // pointer keeps the newer manager reachable through Instance().
    if (s_instance == this) s_instance = nullptr;
}

// Takes its own copy of the record, so the bonus steps read fixed amounts. With nothing credited,
// a default GameResult stands in. The two running totals restart at 0 because they grow only as
// counts finish.
void GameResultShowManager::InitCalculateFinalCashValue() {
    m_result = LastCredited().value_or(GameResult{});
    m_finalScore = LastFinalScore();
    f_totalObtainedGoldValue = 0.0f;
    f_totalObtainedRubyValue = 0.0f;
}

void GameResultShowManager::Start() {
    // Has to come first: the gold held back from the bar below is read from m_result.
    InitCalculateFinalCashValue();
    SetText(obtainedGoldValue, "0");
    SetText(obtainedRubyValue, "0");
    SetText(resultScore, "0");
    FillConstruction();
    // The bar starts where it stood before this game's gold; each landing coin moves it on.
    m_goldInFlight = m_result.i_finalGoldValue;
    UdpateProgressIndicator();
    // Runs after FillConstruction, so it meets the quest's title and description instead of the
    // template's. The bonus rows don't exist yet; ChainStep makes them later.
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void GameResultShowManager::FillConstruction() {
    const int index = StatisticsData::GetQuestConstructionProgressValue();
    if (index < 0) return;  // no site: the template texts and picture stay
    const QuestBuildingData* quest = QuestBuildingTable::Find(index);
    // An index without a table entry also leaves the template as it is.
    if (!quest) return;
    SetText(currentBudilingTitleText, quest->s_title);
    SetText(currentBudilingDescripteionText, quest->s_description);
    if (currentConstructionImage)
        currentConstructionImage->SetSprite(TownSprites::QuestPicture(index));
}

// The stored gold already includes this game's result, so the part still flying is taken off
// again. With 500 gold stored and 120 in flight, the bar, text and mark are worked out for 380;
// when m_goldInFlight reaches 0 they show the full 500. Without a building under construction
// nothing is touched.
void GameResultShowManager::UdpateProgressIndicator() {
    const int index = StatisticsData::GetQuestConstructionProgressValue();
    const QuestBuildingData* quest = index >= 0 ? QuestBuildingTable::Find(index) : nullptr;
    if (!quest) return;
    // The floor at 0 covers a stored amount smaller than the gold in flight.
    const int shownGold = std::max(0, StatisticsData::GetCurrentGold() - m_goldInFlight);
    const float progress = QuestRoad::ConstructionRatio(shownGold, quest->i_targetValue);
    const bool complete = QuestRoad::PriceReached(shownGold, quest->i_targetValue);
    if (currentBudilingProgressCompleteImage) {
        currentBudilingProgressCompleteImage->SetColor(complete ? kCompleteTint
                                                                : engine::Color{1, 1, 1, 0});
    }
    SetText(currentBudilingProgressText,
            complete ? "" : QuestRoad::ProgressPercentText(shownGold, quest->i_targetValue));
    // Gold beyond the price would push the ratio over 1, so the bar stops at full.
    if (progressorIndicator) progressorIndicator->SetValue(std::min(progress, 1.0f));
}

// Schedules one step of the chain on unscaled time. The steps capture this, so the call is linked
// to the component's lifetime. Without a tween manager the step is dropped, and the chain ends
// there.
void GameResultShowManager::After(float seconds, std::function<void()> step) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    tweens->DelayedCall(seconds, std::move(step))
        .SetUpdate(engine::UpdateType::Unscaled)
        .SetLink(GetLifetime().Observe());
}

void GameResultShowManager::StartToShowResult() {
    // A second opened event would start a second chain, which would add every row again and count
    // the bonuses twice into the totals.
    if (m_started) return;
    m_started = true;
    ChainStep(1);
}

// Rows are stored in creation order, and ShowRowAndCount finds them by that index: 0 brick, 1
// play, 2 combo, 3 skin, 4 special. The icon indexes cashTypeSpriteImages, so it must be 0 or 1.
// The row stays hidden until the next step shows it.
GameResultRowManager* GameResultShowManager::CreateRow(const std::string& titleKey, int icon) {
    if (!GameResultRow || !GameResultContentsRoot) return nullptr;
    GameResultRowManager& row = GameResultRow(*GameResultContentsRoot);
    row.Setup(titleKey, cashTypeSpriteImages[static_cast<std::size_t>(icon)]);
    row.GetGameObject().SetActive(false);
    m_rows.emplace_back(row);
    return &row;
}

void GameResultShowManager::ShowRowAndCount(int rowIndex, e_CountKind kind, int target) {
    // Without a row factory or a contents root no rows exist, so the bonus is passed over and its
    // amount never enters the running total.
    if (rowIndex >= static_cast<int>(m_rows.size())) return;
    engine::Ref<GameResultRowManager> row = m_rows[static_cast<std::size_t>(rowIndex)];
    if (!row) return;
    Play(Effect::showResult);
    row->GetGameObject().SetActive(true);
    CountingNumbers(kind, row->rowValue, row, target);
}

// Step n runs its work, then waits RESULT_BONUS_INTERVAL before step n + 1.
void GameResultShowManager::ChainStep(int step) {
    constexpr int kGold = 0;
    constexpr int kRuby = 1;
    switch (step) {
        case 1:
            if (LastWasNewRecord() && newRecordImageObj) newRecordImageObj->SetActive(true);
            // Sends the stored best score, which can be higher than the score of the game just
            // finished.
            CSingleton<LeaderBoardManager>::Instance().ReportScore(
                static_cast<std::int64_t>(StatisticsData::GetBestScore()), CDefine::LEADERBOARD_ID);
            break;
        case 2:
            // The score counts with kind none, so it moves neither the gold nor the ruby total.
            CountingNumbers(e_CountKind::none, resultScore, {}, m_finalScore);
            CreateRow("Brick Bonus ", kGold);
            break;
        case 3:
            ShowRowAndCount(0, e_CountKind::gold, m_result.i_finalBrickBonusValue);
            CreateRow("Play Bonus ", kGold);
            break;
        case 4:
            ShowRowAndCount(1, e_CountKind::gold, m_result.i_finaBrickShootlValue);
            CreateRow("Combo Bonus ", kRuby);
            break;
        case 5:
            ShowRowAndCount(2, e_CountKind::ruby, m_result.i_comboResultValue);
            CreateRow("Skin Bonus ", kGold);
            break;
        case 6:
            ShowRowAndCount(3, e_CountKind::gold, m_result.i_finalSkinBonusValue);
            // Without a special bonus the skin row is the last. Returning here skips the After
            // call below, which is what ends the chain.
            if (!m_result.HasSpecialBonus()) {
                ShowObject(NextButton);
                return;
            }
            // The tutorial's game: its step past the bonus was stored with the credit.
            CreateRow("Special Bonus ", kGold);
            break;
        case 7:
            ShowRowAndCount(4, e_CountKind::gold, m_result.i_tutorialBonusValue);
            ShowObject(NextButton);
            return;
        default:
            return;
    }
    After(RESULT_BONUS_INTERVAL, [this, step] { ChainStep(step + 1); });
}

// Sets up a count that lasts kCountDuration whatever its size: a target of 300 gets a rate of 600
// per second, about 10 per frame at 60 frames a second. A negative target is treated as 0. Only a
// positive target enters m_counts, where Update moves it on.
void GameResultShowManager::CountingNumbers(e_CountKind kind, engine::Ref<engine::ui::Text> label,
                                            engine::Ref<GameResultRowManager> row, int target) {
    Count count;
    count.kind = kind;
    count.label = std::move(label);
    count.row = std::move(row);
    count.target = std::max(0, target);
    count.rate = static_cast<float>(count.target) / kCountDuration;
    if (count.target > 0) {
        Play(Effect::countingNumbers);
        m_counts.push_back(std::move(count));
    } else {
        // Nothing to count: "0", no sound.
        SetText(count.label, "0");
    }
}

void GameResultShowManager::Update() {
    // Counts run on unscaled time like the chain that starts them, so a stopped game clock
    // never leaves a row half counted.
    const float dt = engine::Time::UnscaledDeltaTime();
    for (Count& count : m_counts)
        StepCount(count, dt);
    // A finished count must go in the same frame. StepCount has just added its target to the
    // running total and would add it again on the next call.
    std::erase_if(m_counts, [](const Count& c) { return c.shown >= c.target; });
}

// Moves one count on and redraws its label and, for gold or ruby, the total. With a target of 300
// and a dt of 0.016, current becomes 9.6 and 9 is shown. While the count runs, the total shown is
// the finished sum plus this count's part: 120 finished and 30 of 50 counted shows "150", and at
// the end the finished sum becomes 170.
void GameResultShowManager::StepCount(Count& count, float dt) {
    count.current += count.rate * dt;
    // Caps the overshoot of the last frame. It also makes the huge dt from ScrollToRightRow work:
    // current becomes infinite and is cut to the target.
    const float capped = std::min(count.current, static_cast<float>(count.target));
    count.shown = std::min(static_cast<int>(std::floor(capped)), count.target);
    SetText(count.label, CountText(count.shown));
    const bool done = count.shown >= count.target;
    switch (count.kind) {
        case e_CountKind::none:
            break;
        case e_CountKind::gold:
            // Written without a thousands comma, unlike the row's own label. GetView reads this
            // text back with atoi, which would stop at a comma and turn "1,234" into 1.
            SetText(obtainedGoldValue,
                    std::to_string(static_cast<int>(f_totalObtainedGoldValue) + count.shown));
            if (done) f_totalObtainedGoldValue += static_cast<float>(count.target);
            break;
        case e_CountKind::ruby:
            SetText(obtainedRubyValue,
                    std::to_string(static_cast<int>(f_totalObtainedRubyValue) + count.shown));
            if (done) f_totalObtainedRubyValue += static_cast<float>(count.target);
            break;
    }
}

void GameResultShowManager::ShowObject(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(true);
}

void GameResultShowManager::ScrollToRightRow() {
    if (m_scrolled) return;
    m_scrolled = true;
    // A count still running (Next shows as the last row starts) ends at its target, so the
    // coins carry all the gold credited.
    for (Count& count : m_counts)
        StepCount(count, std::numeric_limits<float>::max());
    // The counts were just completed by hand and their targets added to the totals; left in the
    // list, the next Update would add them again.
    m_counts.clear();
    if (NextButton) NextButton->SetActive(false);
    m_page = 2;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    // With nothing to scroll or no tweens to do it, the coins step runs at once, so the way to the
    // lobby button stays open.
    if (!scrollRect || !tweens) {
        CreateGoldAndMoveToBuildingImage();
        return;
    }
    engine::Ref<engine::ui::ScrollRect> view = scrollRect;
    // Scrolls from the current position to 1, the right end. The view is checked on every access
    // since it may go while the tween runs; a missing view reads as already at the end.
    tweens
        ->To<float>([view] { return view ? view->HorizontalNormalizedPosition() : 1.0f; },
                    [view](float x) {
                        if (view) view->SetHorizontalNormalizedPosition(x);
                    },
                    1.0f, kScrollDuration)
        .SetUpdate(engine::UpdateType::Unscaled)
        .SetLink(GetLifetime().Observe())
        .OnComplete([this] { CreateGoldAndMoveToBuildingImage(); });
}

// Splits the shown gold into coins, holds their sum back from the bar and launches them. Each coin
// first spreads a little around the total, then flies to the picture, and its landing releases its
// share to the bar. For three coins of 40, m_goldInFlight goes 120, 80, 40, 0. If the factory,
// start, picture or tween manager is missing, nothing flies and the bar takes all the gold at
// once.
void GameResultShowManager::CreateGoldAndMoveToBuildingImage() {
    // The shown total ends at the credited gold; coins only show it arriving.
    const int total = static_cast<int>(std::floor(f_totalObtainedGoldValue));
    const std::vector<int> coins = SplitResultCoins(total);
    // Gold the chain never showed (none when it ran to its end) is not flown: the bar shows it.
    m_goldInFlight = 0;
    for (int value : coins)
        m_goldInFlight += value;
    // The bar must not start lower than it stood before this game's gold was credited.
    m_goldInFlight = std::min(m_goldInFlight, m_result.i_finalGoldValue);
    UdpateProgressIndicator();
    if (!coins.empty()) Play(Effect::show_gold_reward, 0.7f);
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (goldPrefab && totalGoldTransform && tweens && currentConstructionImage) {
        engine::Transform* layer =
            GetTransform().Parent() ? GetTransform().Parent() : &GetTransform();
        const engine::Vec3 from = totalGoldTransform->WorldPosition();
        engine::Ref<engine::Transform> target(currentConstructionImage->GetTransform());
        for (int value : coins) {
            engine::GameObject& coin = goldPrefab(*layer);
            coin.GetTransform().SetWorldPosition(from);
            coin.GetTransform().SetLocalScale({kCoinScale, kCoinScale, 1.0f});
            auto* piece = coin.GetComponent<ObtainableObjManager>();
            if (!piece) continue;
            ++m_coinsSent;
            engine::Ref<engine::GameObject> self(coin);
            // Runs when the coin reaches the picture. The coin is only made transparent here, not
            // destroyed. The share leaves m_goldInFlight before the bar is redrawn, so the redraw
            // includes it.
            piece->onArrive = [this, self](ObtainableObjManager::e_PieceKind, int share) {
                ++m_coinsLanded;
                m_goldInFlight = std::max(0, m_goldInFlight - share);
                if (self) {
                    if (auto* image = self->GetComponent<engine::ui::Image>())
                        image->SetAlpha(0.0f);
                }
                UdpateProgressIndicator();
                if (currentConstructionImage)
                    ConstructionPunchEffect(currentConstructionImage->GetTransform());
            };
            // Each coin gets its own random offset of up to 0.1 on x and y, so coins that start at
            // the same point separate.
            const engine::Vec3 spread{from.x + engine::Random::Range(-kCoinSpread, kCoinSpread),
                                      from.y + engine::Random::Range(-kCoinSpread, kCoinSpread),
                                      from.z};
            engine::Ref<engine::Transform> moved(coin.GetTransform());
            engine::Ref<ObtainableObjManager> flier(*piece);
            tweens
                ->To<engine::Vec3>(
                    [moved] { return moved ? moved->WorldPosition() : engine::Vec3{}; },
                    [moved](engine::Vec3 p) {
                        if (moved) moved->SetWorldPosition(p);
                    },
                    spread, kCoinSpreadDuration)
                .SetLink(coin.Watch())
                .OnComplete([flier, target, value] {
                    // The curved flight starts only when the spread has ended, so the two never
                    // set the position together. The value tells the coin how much gold it
                    // carries.
                    if (flier) flier->GoldObjectMoveToTargetWithCurve(target, value);
                });
        }
    } else {
        m_goldInFlight = 0;
        UdpateProgressIndicator();
    }
    // Shown as soon as the coins are launched, without waiting for them to land. Leaving early
    // costs nothing, since the gold is already credited.
    ShowObject(ToLobbyButton);
}

void GameResultShowManager::ConstructionPunchEffect(engine::Transform& target) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::Ref<engine::Transform> picture(target);
    // Coins can land less than 0.2 s apart. The running shake is stopped and the scale set back to
    // 1 first, otherwise the new shake would start from a distorted size and the picture could
    // drift.
    if (bouncingObjSequence.IsActive()) {
        target.SetLocalScale({1.0f, 1.0f, 1.0f});
        bouncingObjSequence.Kill();
    }
    bouncingObjSequence =
        tweens
            ->Shake(
                [picture] {
                    return picture ? picture->LocalScale() : engine::Vec3{1, 1, 1};
                },
                [picture](engine::Vec3 s) {
                    if (picture) picture->SetLocalScale(s);
                },
                kPunchDuration, {kPunchStrength, kPunchStrength, kPunchStrength}, 10, 90.0f, true)
            .SetLink(GetLifetime().Observe())
            .OnComplete([picture] {
                // Ends on exactly 1, whatever the last shake value was.
                if (picture) picture->SetLocalScale({1.0f, 1.0f, 1.0f});
            });
}

void GameResultShowManager::CloseResultDrawer() {
    if (m_left) return;
    // Set before the call, so a second tap while the scene is closing does nothing.
    m_left = true;
    if (inGameUIManager) inGameUIManager->CloseSceneToLobby();
}

GameResultShowManager::View GameResultShowManager::GetView() const {
    View view;
    view.page = m_page;
    // Counts the hidden row that waits for its step too, so it can be one ahead of what the player
    // sees.
    view.rows = static_cast<int>(m_rows.size());
    // ActiveSelf is the button's own flag; it says nothing about whether its parents are active or
    // page 2 is in view.
    view.nextShown = NextButton && NextButton->ActiveSelf();
    view.lobbyShown = ToLobbyButton && ToLobbyButton->ActiveSelf();
    view.newRecord = newRecordImageObj && newRecordImageObj->ActiveSelf();
    view.shownGold = obtainedGoldValue ? std::atoi(obtainedGoldValue->GetText().c_str()) : 0;
    view.shownRuby = obtainedRubyValue ? std::atoi(obtainedRubyValue->GetText().c_str()) : 0;
    view.coinsSent = m_coinsSent;
    view.coinsLanded = m_coinsLanded;
    return view;
}

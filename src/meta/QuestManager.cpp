/*
 * Shows the quest road in the lobby and keeps it up to date. Start lays out plots, sites and
 * buildings from the stored counters, and Update then refreshes the open site and the payout
 * indicators. Once the price is reached, onPriceReached hands over to the launch sequence, and the
 * routines here animate steps that are already stored. Each routine loads the counters anew and
 * picks its objects from them, so it must run after the stored step it shows.
 */
#include "meta/QuestManager.h"

#include <memory>

#include "core/StatisticsData.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "meta/BuildingManager.h"
#include "meta/CharacterMoveManager.h"
#include "meta/ConstructionManager.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"
#include "meta/QuestRowManager.h"
#include "meta/TownTweens.h"

namespace {

constexpr float kTick = 0.5f;
constexpr float kFadeSeconds = 0.7f;
// The tutorial's first building is shown complete at this progress count, whatever the balance.
constexpr int kTutorialBuildingReady = 27;

}  // namespace

engine::GameObject* QuestManager::Slot(const std::vector<engine::Ref<engine::GameObject>>& list,
                                       int i) const {
    // An index outside the list gives null, as does a reference whose object is gone. The three
    // lists may therefore differ in length, and callers must test the result.
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(i)].Get();
}

void QuestManager::Start() {
    // The table comes first because ApplyMapState copies payout values from it into the standing
    // buildings. The indicators come last because they look only at buildings the map has already
    // activated.
    QuestBuildingTable::Load();
    ApplyMapState();
    UpdateQuestScrollView();
    UpdateProgressInformation();
    CheckGoldIndicators();
}

void QuestManager::UpdateQuestScrollView() {
    const QuestProgress progress = QuestProgress::Load();
    if (questContentsRoot) {
        // A negative counter means no quest is open yet and keeps the list at the top. With quest
        // 3 open the content moves by 3 x 200 = 600.
        const float rows =
            progress.i_construction < 0 ? 0.0f : static_cast<float>(progress.i_construction);
        engine::Vec2 at = questContentsRoot->AnchoredPosition();
        at.y = rows * kQuestRowHeight;
        questContentsRoot->SetAnchoredPosition(at);
    }
    const int gold = StatisticsData::GetCurrentGold();
    for (std::size_t i = 0; i < questRows.size(); ++i) {
        if (QuestRowManager* row = questRows[i].Get()) {
            row->SetQuestProgressByData(static_cast<int>(i), progress.i_construction, gold);
        }
    }
}

void QuestManager::MoveToTarget(int slot) {
    engine::GameObject* site = Slot(constructionObjects, slot);
    // A slot without a site object still gets its camera flight, to its building instead.
    if (site == nullptr) site = Slot(buildingObjects, slot);
    if (site == nullptr) return;
    town_tweens::FlyCamera(mainCamera, site->GetTransform().WorldPosition().XY());
}

void QuestManager::Update() {
    f_elapsed += engine::Time::DeltaTime();
    if (f_elapsed < kTick) return;
    // Whole ticks are dropped rather than made up for: after a frame of 1.3 s there is one
    // refresh, and 0.3 s is carried over.
    while (f_elapsed >= kTick)
        f_elapsed -= kTick;
    const engine::SceneManager* scenes = engine::SceneManager::Current();
    // The tick is already spent at this point, so a refresh that falls while another scene is
    // loaded is skipped, not postponed.
    if (scenes != nullptr && scenes->SceneCount() != 1) return;
    UpdateProgressInformation();
    CheckGoldIndicators();
}

void QuestManager::SetUpBuilding(int slot) {
    engine::GameObject* building = Slot(buildingObjects, slot);
    const QuestBuildingData* quest = QuestBuildingTable::Find(slot);
    if (building == nullptr || quest == nullptr) return;
    if (auto* manager = building->GetComponentInChildren<BuildingManager>(true)) {
        manager->SetQuestNumberAndRewardGoldValue(slot, quest->i_goldGivenTime,
                                                  quest->i_goldGivenValue);
    }
}

void QuestManager::ApplyMapState() {
    const QuestProgress progress = QuestProgress::Load();
    const int count = SlotCount();
    for (int i = 0; i < count; ++i) {
        const QuestPlotView view = QuestRoad::PlotView(i, progress, count);
        if (engine::GameObject* base = Slot(baseObjects, i)) base->SetActive(view.b_basic);
        if (engine::GameObject* site = Slot(constructionObjects, i)) {
            site->SetActive(view.b_construction);
            // A fade that was cut short may have left the object transparent; without this reset
            // it would be active but invisible.
            town_tweens::SetAlpha(*site, 1.0f);
            for (auto* c : site->GetComponentsInChildren<ConstructionManager>(true)) {
                c->HideCompleteImage();
            }
        }
        if (engine::GameObject* building = Slot(buildingObjects, i)) {
            building->SetActive(view.b_building);
            town_tweens::SetAlpha(*building, 1.0f);
            if (view.b_building) SetUpBuilding(i);
        }
    }
}

void QuestManager::UpdateProgressInformation() {
    // During the launch sequence the routines own the site's picture, and a refresh could also
    // report the price as reached a second time.
    if (isLaunchRunning && isLaunchRunning()) return;
    const QuestProgress progress = QuestProgress::Load();
    if (!progress.IsSiteOpen(SlotCount())) return;
    engine::GameObject* site = Slot(constructionObjects, progress.i_construction);
    const QuestBuildingData* quest = QuestBuildingTable::Find(progress.i_construction);
    if (site == nullptr || quest == nullptr) return;
    const auto managers = site->GetComponentsInChildren<ConstructionManager>(true);
    const int tutorial = StatisticsData::GetTutorialProgressCount();
    // At this step the first display is shown complete without looking at the gold, and the return
    // comes before onPriceReached, so this path does not start the launch sequence.
    if (tutorial == kTutorialBuildingReady) {
        if (!managers.empty()) managers.front()->ShowComplete();
        b_isAnimationPlaying = true;
        return;
    }
    // Earlier tutorial steps leave both the display and the animation flag as they are.
    if (tutorial < kTutorialBuildingReady) return;
    // Stays false for a site without a progress display, so such a site does not start the launch
    // sequence.
    bool reached = false;
    for (ConstructionManager* manager : managers) {
        reached = manager->ShowProgress(StatisticsData::GetCurrentGold(), quest->i_targetValue);
    }
    b_isAnimationPlaying = reached;
    // This repeats on each refresh while the price is reached; only the isLaunchRunning test at
    // the top holds it back once the sequence runs.
    if (reached && onPriceReached) onPriceReached();
}

void QuestManager::CheckGoldIndicators() {
    for (const auto& ref : buildingObjects) {
        engine::GameObject* building = ref.Get();
        // Inactive buildings include those not built yet and those a later building has replaced,
        // so neither shows a payout.
        if (building == nullptr || !building->ActiveInHierarchy()) continue;
        auto* manager = building->GetComponentInChildren<BuildingManager>(true);
        if (manager != nullptr && !manager->IsIndicatorShown()) manager->ShowGoldGivenIndicator();
    }
}

engine::Routine QuestManager::PlayAndWait(engine::Sequence sequence) {
    // The flag is shared because the callback and the wait may outlive each other. The wait also
    // ends when the sequence is no longer active, as otherwise a sequence that died with its
    // object would leave the routine waiting forever.
    auto done = std::make_shared<bool>(false);
    sequence.SetLink(GetGameObject().Watch()).OnComplete([done] { *done = true; });
    // The wait is a named local: a temporary with non-trivial captures inside the co_await
    // expression is destroyed twice by this compiler's coroutine lowering.
    engine::WaitUntil finished([done, sequence] { return *done || !sequence.IsActive(); });
    co_await finished;
}

engine::Routine QuestManager::HideCurrentConstruction(float f_delay) {
    const QuestProgress progress = QuestProgress::Load();
    engine::GameObject* site = Slot(constructionObjects, progress.i_construction);
    // The counters already include the new building, so a map laid out from them may be showing
    // it. It stays transparent until its own fade, or it would stand on top of the site that is
    // fading out.
    if (engine::GameObject* building = Slot(buildingObjects, progress.Buildings() - 1)) {
        town_tweens::SetAlpha(*building, 0.0f);
    }
    if (site != nullptr) {
        engine::Sequence seq =
            town_tweens::FlyCamera(mainCamera, site->GetTransform().WorldPosition().XY());
        // The site's pictures and its progress display go together.
        seq.AppendInterval(0.1f)
            .Append(town_tweens::Fade(town_tweens::SpritesOf(*site), 0.0f, kFadeSeconds))
            .Join(town_tweens::FadeOut(town_tweens::GraphicsOf(*site), kFadeSeconds));
        co_await PlayAndWait(seq);
        // The site may have been destroyed during the wait, so it is looked up again instead of
        // using the old pointer. The progress copy still names the same slot even if the counters
        // have moved on.
        if (engine::GameObject* still = Slot(constructionObjects, progress.i_construction)) {
            still->SetActive(false);
        }
    }
    co_await engine::WaitForSeconds(f_delay);
}

engine::Routine QuestManager::CompleteToBuildNewBuilding(float f_delay) {
    const int slot = QuestProgress::Load().Buildings() - 1;
    if (engine::GameObject* building = Slot(buildingObjects, slot)) {
        // Made transparent before it is activated, so that it does not flash at full strength
        // before the fade.
        town_tweens::SetAlpha(*building, 0.0f);
        building->SetActive(true);
        SetUpBuilding(slot);
        engine::Sequence seq = town_tweens::Pause(0.1f, engine::UpdateType::Unscaled);
        seq.Append(town_tweens::Fade(town_tweens::SpritesOf(*building), 1.0f, kFadeSeconds));
        co_await PlayAndWait(seq);
    }
    co_await engine::WaitForSeconds(f_delay);
}

engine::Routine QuestManager::HideNextBasicObjects(float f_delay) {
    const QuestProgress progress = QuestProgress::Load();
    if (progress.Buildings() >= SlotCount()) {
        // The last building stands: the road ended and nothing moves.
        co_await engine::NextFrame{};
        co_return;
    }
    // PlotView keeps plots from i_basic upwards, so the one just cleared is i_basic - 1: with
    // i_basic at 3, plot 2 goes.
    engine::GameObject* base = Slot(baseObjects, progress.i_basic - 1);
    engine::GameObject* site = Slot(constructionObjects, progress.i_construction);
    if (site != nullptr) {
        // A resumed series may find the site already active. Hiding it here keeps it out of sight
        // during the camera flight, until ShowNewConstruction fades it in.
        town_tweens::SetAlpha(*site, 0.0f);
        engine::Sequence seq = town_tweens::Pause(1.0f, engine::UpdateType::Normal);
        seq.Append(town_tweens::FlyCamera(mainCamera, site->GetTransform().WorldPosition().XY(),
                                          engine::UpdateType::Normal));
        if (base != nullptr) {
            seq.Append(town_tweens::Fade(town_tweens::SpritesOf(*base), 0.0f, kFadeSeconds));
        }
        co_await PlayAndWait(seq);
    }
    if (engine::GameObject* still = Slot(baseObjects, progress.i_basic - 1)) {
        // The walkers are stopped while their plot is still active, and only then is the plot
        // switched off.
        for (auto* walker : still->GetComponentsInChildren<CharacterMoveManager>(true)) {
            walker->StopWalking();
        }
        still->SetActive(false);
    }
    co_await engine::WaitForSeconds(f_delay);
}

engine::Routine QuestManager::ShowNewConstruction(float f_delay) {
    const QuestProgress progress = QuestProgress::Load();
    // With no open site the routine ends at once, without the delay.
    if (!progress.IsSiteOpen(SlotCount())) co_return;
    // Called before the fade so that the sound starts with the picture, and even when the slot has
    // no site object.
    if (onSiteShown) onSiteShown();
    if (engine::GameObject* site = Slot(constructionObjects, progress.i_construction)) {
        town_tweens::SetAlpha(*site, 0.0f);
        site->SetActive(true);
        for (auto* c : site->GetComponentsInChildren<ConstructionManager>(true)) {
            c->HideCompleteImage();
        }
        engine::Sequence seq = town_tweens::Pause(0.1f, engine::UpdateType::Unscaled);
        seq.Append(town_tweens::Fade(town_tweens::SpritesOf(*site), 1.0f, kFadeSeconds));
        co_await PlayAndWait(seq);
    }
    co_await engine::WaitForSeconds(f_delay);
}

engine::Routine QuestManager::HideBasicObjectsAndShowConstruction() {
    // The plot must be gone before the site fades in, since both belong to the road's current
    // step; zero delays let one follow the other directly.
    co_await HideNextBasicObjects(0.0f);
    co_await ShowNewConstruction(0.0f);
    co_await engine::NextFrame{};
}

engine::Routine QuestManager::HideConstructionAndShowNewBuilding() {
    // The waits add to the motions: 0.5 s between the site's fade and the building's, then 0.5 +
    // 2.0 = 2.5 s with the building in view before the caller goes on.
    co_await HideCurrentConstruction(0.5f);
    co_await CompleteToBuildNewBuilding(0.5f);
    co_await engine::WaitForSeconds(2.0f);
}

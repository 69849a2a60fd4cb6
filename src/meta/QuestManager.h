#pragma once

#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

class QuestRowManager;

// The lobby's town on the quest road: for every quest slot its plot of old contents
// (`baseObjects`), its construction site (`constructionObjects`) and its finished building
// (`buildingObjects`), all authored in the scene and only ever activated and deactivated.
//
// What the map shows is derived from the stored counters (QuestRoad::PlotView) when the component
// starts. The road's routines below only animate: the stored steps of BuildingSeries (driven by
// the launch sequence) have already changed gold and the counters in one transaction each, so a
// routine cut short by a kill leaves nothing to repair, and a resumed series replays the picture.
//
// One per lobby, reached through the single-instance accessor; main thread only.
class QuestManager : public engine::Behaviour {
  public:
    // ---- Scene content, set by the lobby's builder ----
    std::vector<engine::Ref<engine::GameObject>> baseObjects;
    std::vector<engine::Ref<engine::GameObject>> constructionObjects;
    std::vector<engine::Ref<engine::GameObject>> buildingObjects;
    engine::Ref<engine::Camera> mainCamera;
    // The quest list: one row per slot under the list's scrolling content.
    std::vector<engine::Ref<QuestRowManager>> questRows;
    engine::Ref<engine::ui::RectTransform> questContentsRoot;

    // The site's "complete" loop animation runs.
    bool b_isAnimationPlaying = false;
    // Time gathered towards the next half-second refresh.
    float f_elapsed = 0.0f;

    // Reads the table and lays the map out from the counters.
    void Start() override;
    // Every half second, while the lobby is the only scene: the site's progress and the payout
    // indicators.
    void Update() override;

    // The number of quest slots (the length of `buildingObjects`).
    int SlotCount() const { return static_cast<int>(buildingObjects.size()); }
    // Activates exactly what the counters say stands on each slot, and sets up the standing
    // buildings' payout timers.
    void ApplyMapState();

    // ---- The road's animations (each waits for its motion, then `f_delay` seconds) ----
    // Site C (the one just paid for): the camera flies to it and its pictures fade out.
    engine::Routine HideCurrentConstruction(float f_delay);
    // Building K - 1 fades in; its payout manager carries its quest's values.
    engine::Routine CompleteToBuildNewBuilding(float f_delay);
    // The plot just cleared (B - 1): after 1 s the camera flies to site C and the plot's pictures
    // fade out; its walking townsfolk stop for good.
    engine::Routine HideNextBasicObjects(float f_delay);
    // Site C fades in.
    engine::Routine ShowNewConstruction(float f_delay);
    // The two animations of a new plot, then one frame.
    engine::Routine HideBasicObjectsAndShowConstruction();
    // The two animations of a finished building, then 2 s.
    engine::Routine HideConstructionAndShowNewBuilding();

    // The site's progress display from the gold balance (nothing while the launch sequence
    // runs or no site is open); starts the launch sequence through `onPriceReached` once the
    // price is reached.
    void UpdateProgressInformation();
    // Shows the payout indicator of every standing building whose period has passed.
    void CheckGoldIndicators();
    // Scrolls the quest list to the open quest (C rows of 200 down) and refreshes every row.
    void UpdateQuestScrollView();
    // The camera flies to slot i's site (the tap on a row of the quest list).
    void MoveToTarget(int slot);

    // Height of one row of the quest list, canvas units.
    static constexpr float kQuestRowHeight = 200.0f;

    // Called when the site's price is reached (the lobby wires the launch sequence here).
    std::function<void()> onPriceReached;
    // Plays the site's "construction" sound when a new site appears (the lobby wires its sounds).
    std::function<void()> onSiteShown;
    // True while the launch sequence runs (the lobby wires its running mark here).
    std::function<bool()> isLaunchRunning;

  private:
    engine::GameObject* Slot(const std::vector<engine::Ref<engine::GameObject>>& list, int i) const;
    // Waits until the sequence has completed (or died with its object).
    engine::Routine PlayAndWait(engine::Sequence sequence);
    // Gives a standing building's payout manager its quest's values.
    void SetUpBuilding(int slot);
};

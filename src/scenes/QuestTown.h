#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class QuestManager;

namespace scenes::lobby {
struct Parts;
}

// The quest road's objects on the lobby's town map. On every plot anchor it builds the plot's
// old contents ("BasicObject", with a walking townsperson on a few plots), its construction site
// ("Construction", tagged "Construction", with a progress bar on a world canvas) and its finished
// building ("Building", tagged "CompletedBuilding", with its payout bubble "GoldIndicator" as a
// button), all inactive until the quest manager lays the map out from the stored counters.
namespace scenes::quest_town {

// Builds the slots on the anchors (slot i on anchor i) and the quest manager ("QuestManager").
QuestManager& Build(engine::Scene& scene, const std::vector<engine::Transform*>& plots,
                    engine::Camera* camera);

// Builds the quest road into the lobby and wires it: the quest manager, the launch sequence on
// `owner` (overlay and popups through the lobby UI, started when a site's price is reached),
// payouts and completion rubies flying to the counters, the quest popups registered, and the
// quest list drawer ("QuestDrawer") with its menu button ("QuestButton").
void Attach(engine::Scene& scene, engine::GameObject& owner, const lobby::Parts& parts);

// The quest list: a drawer from the left with one row per quest ("Quest 7/RowButton"); a tap on
// a row closes the drawer, sends "HideQuestCloseButton" and flies the camera to that plot.
void BuildQuestDrawer(engine::Scene& scene, const lobby::Parts& parts, QuestManager& quest);

// `state.lobby.quest`: the four counters, the stored step of the building series and whether the
// launch sequence runs.
nlohmann::json QuestState();
// `state.lobby.buildings`: per slot its state ("plot", "site", "rising", "built" or "removed")
// and whether its payout bubble shows (null while no building stands there).
nlohmann::json BuildingsState(const QuestManager& quest);

}  // namespace scenes::quest_town

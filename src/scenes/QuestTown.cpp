/*
 * Builds the quest road's part of the town and connects it to the lobby. For each plot anchor it
 * stacks three pictures, the old contents, the construction site and the finished building, and
 * stores them in three parallel lists of the quest manager, where the index is the slot. Attach is
 * the way in for the lobby: it has Build fill those lists, then joins the managers through
 * callbacks, and makes the quest drawer last because that needs the slot count. The callbacks that
 * reach the lobby hold a reference and test it when called. The two functions at the end report
 * the saved progress, and how it shows on the map, as JSON.
 */
#include "scenes/QuestTown.h"

#include <string>

#include "app/LaunchProcessManager.h"
#include "app/LaunchProcessState.h"
#include "app/MainUIManager.h"
#include "app/SettingStatusManager.h"
#include "core/CSingletonMono.h"
#include "core/StatisticsData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/BuildingAnimationManager.h"
#include "meta/BuildingManager.h"
#include "meta/BuildingSeries.h"
#include "meta/BuildingTimer.h"
#include "meta/CharacterMoveManager.h"
#include "meta/ConstructionManager.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestManager.h"
#include "meta/QuestRoad.h"
#include "meta/TownSprites.h"
#include "scenes/LobbyParts.h"
#include "scenes/QuestPopups.h"
#include "scenes/UiKit.h"

namespace scenes::quest_town {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// A picture's ground line sits this far below its plot anchor (the pad's centre), so a
// building stands on its pad rather than behind it.
constexpr float kGroundBelowAnchor = 0.5f;
// Canvas units per world unit of the world canvases over sites and buildings.
constexpr float kCanvasUnits = 100.0f;
// The plots whose old contents have a townsperson walking on them, and who it is.
struct Walker {
    // The slot is an index into the plot anchors, folk an index into TownSprites::kFolk.
    int slot;
    int folk;
};
constexpr Walker kWalkers[] = {{2, 0}, {4, 1}, {9, 2}};

// Higher on the map draws further back: the order grows as y falls.
int OrderFor(float worldY, int layer) {
    // Each tenth of a world unit is a step of 4, which leaves room for layers 0 to 3: old
    // contents, site or building, walker, world canvas. At y = 5.0 the orders are 1410 to 1413, at
    // y = 4.5 they are 1430 to 1433, so a plot further down covers the whole stack of one above
    // it. A layer of 4 or more would run into the next step.
    return 10 + static_cast<int>((40.0f - worldY) * 10.0f) * 4 + layer;
}

// Most of the town's pictures start hidden or out of the camera's view, so each loads in the frame
// that first draws it; its shape (read without the pixels) sizes it until then.
GameObject& Picture(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                    const std::string& sprite, int order) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition({0.0f, -kGroundBelowAnchor, 0.0f});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSpriteWhenSeen(sprite, engine::SpriteLibrary::ShapeOf(sprite).LocalRect());
    renderer.SetSortingLayerName("Background");
    renderer.SetSortingOrder(order);
    return object;
}

// A tap area over a picture (its sprite's box above the ground line).
void AddTapArea(GameObject& object, const std::string& sprite, const char* tag) {
    // The box is smaller than the picture, so taps near its edges miss. For a picture 2 wide and 3
    // high it is 1.6 by 2.4 with its centre 1.35 above the origin, so it reaches from 0.15 to
    // 2.55. The tag tells a tapped site from a tapped building.
    const Vec2 size = engine::SpriteLibrary::ShapeOf(sprite).WorldSize();
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize({size.x * 0.8f, size.y * 0.8f});
    box.SetOffset({0.0f, size.y * 0.45f});
    object.SetTag(tag);
}

// The size is in canvas units and the position in the parent's world-sized units. The scale of
// 1/100 joins the two: a canvas of 180 by 44 covers 1.8 by 0.44 world units.
engine::ui::Canvas& WorldCanvas(engine::Scene& scene, const std::string& name,
                                engine::Transform& parent, Vec2 at, Vec2 size,
                                engine::Camera* camera, int order) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::CanvasRenderMode::WorldSpace);
    canvas.SetCamera(camera);
    canvas.SetSortingLayerName("Background");
    canvas.SetSortingOrder(order);
    canvas.Rect().SetSizeDelta(size);
    object.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    object.GetTransform().SetLocalScale({1.0f / kCanvasUnits, 1.0f / kCanvasUnits, 1.0f});
    return canvas;
}

// Makes the hidden construction site of one slot, with a progress bar floating a quarter unit
// above its picture. The y passed in is the anchor's world height and serves the drawing order
// alone; the position comes from the anchor.
GameObject& BuildSite(engine::Scene& scene, engine::Transform& anchor, int slot, float y,
                      engine::Camera* camera) {
    const std::string sprite = TownSprites::Site(slot);
    GameObject& site = Picture(scene, "Construction", anchor, sprite, OrderFor(y, 1));
    AddTapArea(site, sprite, "Construction");
    auto& manager = site.AddComponent<ConstructionManager>();
    const float top = engine::SpriteLibrary::ShapeOf(sprite).WorldSize().y;

    engine::ui::Canvas& canvas =
        WorldCanvas(scene, "ProgressCanvas", site.GetTransform(), {0.0f, top + 0.25f}, {180, 44},
                    camera, OrderFor(y, 3));
    engine::Transform& root = canvas.GetTransform();
    kit::AddImage(kit::Element(scene, "Back", root, {0, 0}, {180, 34}), "ui/white",
                  engine::ui::ImageType::Simple)
        .SetColor(Color{0.23f, 0.2f, 0.31f, 0.85f});
    // The fill is 8 units smaller than the back both ways, which leaves a dark border of 4 units
    // around it. It is a Filled image, so the progress bar can show a part of it without changing
    // its size.
    GameObject& fill = kit::Element(scene, "Fill", root, {0, 0}, {172, 26});
    auto& fillImage = kit::AddImage(fill, "ui/white", engine::ui::ImageType::Filled);
    fillImage.SetColor(Color{0.49f, 0.82f, 0.36f, 1.0f});
    auto& bar = fill.AddComponent<engine::ui::ProgressBar>();
    bar.SetFillImage(&fillImage);
    auto& text = kit::AddText(scene, "ProgressText", root, "0%", 24.0f, Color{1, 1, 1, 1}, true,
                              {0, 0}, {180, 34});
    // The badge spans 82 to 126 and so overlaps the right end of the bar, which stops at 90.
    auto& badge = kit::AddImage(kit::Element(scene, "CompleteImage", root, {104, 4}, {44, 44}),
                                "ui/badge", engine::ui::ImageType::Simple);
    manager.progressor = bar;
    manager.progressValueText = text;
    manager.progressCompleteImage = badge;
    // Site and building start inactive while the old contents stay active, so a newly built plot
    // shows its old contents until the quest manager switches them.
    site.SetActive(false);
    return site;
}

// Makes the hidden finished building of one slot with its payout bubble, which starts hidden on
// its own. Showing the building therefore does not show the bubble.
GameObject& BuildBuilding(engine::Scene& scene, engine::Transform& anchor, int slot, float y,
                          engine::Camera* camera) {
    const std::string sprite = TownSprites::Building(slot);
    GameObject& building = Picture(scene, "Building", anchor, sprite, OrderFor(y, 1));
    AddTapArea(building, sprite, "CompletedBuilding");
    building.AddComponent<BuildingAnimationManager>();
    auto& payout = building.AddComponent<BuildingManager>();
    const float top = engine::SpriteLibrary::ShapeOf(sprite).WorldSize().y;

    engine::ui::Canvas& canvas = WorldCanvas(scene, "IndicatorCanvas", building.GetTransform(),
                                             {0.0f, top + 0.35f}, {80, 88}, camera, OrderFor(y, 3));
    GameObject& bubble =
        kit::Element(scene, "GoldIndicator", canvas.GetTransform(), {0, 0}, {80, 88});
    kit::AddImage(bubble, TownSprites::kPayoutButton, engine::ui::ImageType::Simple);
    auto& button = bubble.AddComponent<engine::ui::Button>();
    BuildingManager* manager = &payout;
    // The lambda holds a plain pointer to a component of this building, so it must not run once
    // the building is gone; building.Watch() goes along to tie the listener to the building's
    // life.
    button.AddListener([manager] { manager->HideIndicator(); }, building.Watch());
    bubble.SetActive(false);
    // Attach copies this reference when it wires the payout, so it has to be set before Build
    // returns.
    payout.indicator = bubble;
    building.SetActive(false);
    return building;
}

// Makes the old contents of a slot. Walkers are children of the picture, so they disappear with it
// when the plot is cleared; a slot not named in kWalkers gets the picture alone.
GameObject& BuildPlot(engine::Scene& scene, engine::Transform& anchor, int slot, float y) {
    GameObject& plot =
        Picture(scene, "BasicObject", anchor, TownSprites::Plot(slot), OrderFor(y, 0));
    for (const Walker& w : kWalkers) {
        if (w.slot != slot) continue;
        const std::string name = TownSprites::kFolk[static_cast<std::size_t>(w.folk)];
        GameObject& folk = scene.CreateObject(name, &plot.GetTransform());
        auto& skeleton = folk.AddComponent<engine::SkeletonAnimation>();
        skeleton.AddSkin(name, TownSprites::Folk(name, false), TownSprites::Folk(name, true));
        skeleton.AddSkin(name + "_back", TownSprites::Folk(name, true),
                         TownSprites::Folk(name, true));
        skeleton.SetSkin(name);
        skeleton.SetSortingLayerName("Background");
        skeleton.SetSortingOrder(OrderFor(y, 2));
        auto& walker = folk.AddComponent<CharacterMoveManager>();
        walker.myCharactor = skeleton;
        // The path is a shallow V, 1.4 units wide and 0.15 deep.
        walker.waypoints = {engine::Vec3{-0.7f, 0.05f, 0}, engine::Vec3{0.0f, -0.1f, 0},
                            engine::Vec3{0.7f, 0.05f, 0}};
    }
    return plot;
}

}  // namespace

// The anchors must not be null, and their order fixes the slot numbers. An empty list gives a
// manager without slots.
QuestManager& Build(engine::Scene& scene, const std::vector<engine::Transform*>& plots,
                    engine::Camera* camera) {
    GameObject& object = scene.CreateObject("QuestManager");
    auto& quest = object.AddComponent<QuestManager>();
    quest.mainCamera = camera;
    quest.isLaunchRunning = [] { return LaunchProcessState::IsRunning(); };
    for (std::size_t i = 0; i < plots.size(); ++i) {
        engine::Transform& anchor = *plots[i];
        const int slot = static_cast<int>(i);
        // World height, not the local one, keeps the drawing order comparable between plots and
        // follows the map if its parents are moved.
        const float y = anchor.WorldPosition().y;
        // One entry goes into each of the three lists per anchor. Skipping one for a slot would
        // shift the later entries and pair a site with the wrong building.
        quest.baseObjects.emplace_back(BuildPlot(scene, anchor, slot, y));
        quest.constructionObjects.emplace_back(BuildSite(scene, anchor, slot, y, camera));
        quest.buildingObjects.emplace_back(BuildBuilding(scene, anchor, slot, y, camera));
    }
    return quest;
}

// Call it after the town and the frame are built: it needs the plots, the camera, the canvas and
// the lobby's manager in parts. The launch sequence becomes a component of owner, while the quest
// manager gets an object of its own.
void Attach(engine::Scene& scene, GameObject& owner, const lobby::Parts& parts) {
    QuestManager& quest = Build(scene, parts.plots, parts.camera);
    MainUIManager& ui = *parts.ui;
    auto& launch = owner.AddComponent<LaunchProcessManager>();
    launch.questManager = quest;
    engine::Ref<MainUIManager> lobby(ui);
    launch.setOverlay = [lobby](bool on) {
        if (!lobby) return;
        if (on) {
            lobby->TurnOnMainSceneOverlay();
        } else {
            lobby->TurnOffMainSceneOverlay();
        }
    };
    launch.showPopup = [lobby](const std::string& name) {
        if (lobby) lobby->ShowPopup(name);
    };
    quest.onSiteShown = [] {
        if (auto* sound = CSingletonMono<SettingStatusManager>::newInstance()) {
            sound->PlaySoundEffect(SettingStatusManager::e_NoramlSoundEffect::construction, 1.0f);
        }
    };
    engine::Ref<LaunchProcessManager> sequence(launch);
    // The two managers refer to each other: reaching the price starts the launch sequence, and the
    // sequence works on the quest manager given to it above.
    quest.onPriceReached = [sequence] {
        if (sequence) sequence->StartLaunchProcess();
    };
    for (const auto& building : quest.buildingObjects) {
        // Used without a null test because BuildBuilding gives each building this component; the
        // same holds for the sites in the next loop.
        auto* payout = building->GetComponent<BuildingManager>();
        engine::Ref<GameObject> bubble = payout->indicator;
        payout->onPayout = [lobby, bubble](int gold) {
            if (!lobby || !bubble) return;
            // The bubble's position is read at the moment of the payout, so the gold starts from
            // where the bubble then is.
            lobby->ShowGoldAndMoveToCashArea(gold, bubble->GetTransform().WorldPosition(),
                                             e_CashGainType::building);
        };
    }
    for (const auto& site : quest.constructionObjects) {
        site->GetComponent<ConstructionManager>()->onShowInformation = [lobby] {
            if (lobby) lobby->ShowPopup("Popup - ConstructionInfoPopup");
        };
    }
    // These hooks are kept outside the scene's objects and may be called after this lobby is gone;
    // the reference test then makes the call do nothing. The next lobby build replaces them.
    quest_popups::SetHooks(
        {[lobby](const std::string& name) {
             if (lobby) lobby->ShowPopup(name);
         },
         [lobby](int rubies) {
             if (!lobby || !lobby->rubyObj) return;
             // From the middle of the screen, where the popup stands.
             lobby->ShowRubyAndMoveToCashArea(rubies, engine::Vec3{0.0f, 0.0f, 0.0f});
         }});
    BuildQuestDrawer(scene, parts, quest);
}

// Loads the saved progress afresh and uses no scene objects, so it does not depend on a quest
// manager.
nlohmann::json QuestState() {
    const QuestProgress p = QuestProgress::Load();
    return {{"basic", p.i_basic},
            {"construction", p.i_construction},
            {"building", p.i_building},
            {"reward", p.i_reward},
            {"launch_step", BuildingSeries::GetStep()},
            {"launch_running", LaunchProcessState::IsRunning()}};
}

// Joins the saved progress with what the scene shows now. With three buildings paid for, slot 2 is
// "rising" while its picture is at alpha 0.4 and "built" at 1; slot 3 is "site" if its view has
// construction, and otherwise "plot".
nlohmann::json BuildingsState(const QuestManager& quest) {
    nlohmann::json list = nlohmann::json::array();
    const QuestProgress p = QuestProgress::Load();
    for (int i = 0; i < quest.SlotCount(); ++i) {
        const QuestPlotView view = QuestRoad::PlotView(i, p, quest.SlotCount());
        const GameObject* building = quest.buildingObjects[static_cast<std::size_t>(i)].Get();
        const auto* picture =
            building != nullptr ? building->GetComponent<engine::SpriteRenderer>() : nullptr;
        const bool shown = building != nullptr && building->ActiveSelf();
        std::string state = "plot";
        if (view.b_construction) state = "site";
        // This test comes after the one for the site and overrides it, so a paid slot is not
        // reported as a site.
        if (i < p.Buildings()) {
            // Paid for and not yet fully faded in, it is rising; a building that gave way to a
            // later one is gone from the map from the next lobby start on.
            if (shown) {
                state = picture != nullptr && picture->GetAlpha() < 1.0f ? "rising" : "built";
            } else {
                // The building is hidden here. If the progress still gives it a place on the map,
                // its fade has yet to begin; if not, a later one has replaced it.
                state = view.b_building ? "rising" : "removed";
            }
        }
        // Null means that no finished building is showing in the slot, while false means that one
        // is showing without its bubble.
        nlohmann::json due = nullptr;
        if (i < p.Buildings() && shown) {
            // What the player sees: the payout bubble over the building.
            const auto* payout = building->GetComponent<BuildingManager>();
            due = payout != nullptr && payout->IsIndicatorShown();
        }
        list.push_back({{"slot", i}, {"state", state}, {"payout_due", due}});
    }
    return list;
}

}  // namespace scenes::quest_town

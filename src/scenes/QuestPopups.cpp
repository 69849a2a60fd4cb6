/*
 * Builds the contents of six lobby popups in code and registers a builder for each under the name
 * it is opened by. Each builder starts from the same card, adds its own manager component to the
 * card's root, fills the manager's fields with the texts and buttons it needs, and connects the
 * buttons. What has to reach the lobby goes through one shared set of hooks, which is looked up
 * when a callback runs and not when the popup is built. Registration and hooks are therefore
 * independent: popups can be registered before a lobby exists, and a new lobby only has to replace
 * the hooks.
 */
#include "scenes/QuestPopups.h"

#include "app/LaunchProcessManager.h"
#include "app/QuestPopupManagers.h"
#include "app/ReviewPopupManagers.h"
#include "core/LanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/TownSprites.h"
#include "scenes/QuestInks.h"
#include "scenes/UiKit.h"

namespace scenes::quest_popups {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;
using quest_inks::kBody;
using quest_inks::kTitle;

// Both functions are empty until SetHooks is called, so every use tests them first. The callbacks
// read this variable and keep no copy, so popups built earlier also follow a later SetHooks.
Hooks s_hooks;

// What Card returns to a builder: the root takes the manager component, the body is the parent for
// everything drawn on the card. These are references into the scene, valid only as long as the
// card's objects are.
struct Panel {
    GameObject& root;
    engine::Transform& body;
    ui::Text& title;
};

// The card every popup here sits on: a title at the top, the body for the rest.
Panel Card(engine::Scene& scene, engine::Transform* parent, const std::string& name,
           const std::string& title, float height) {
    GameObject& root = scene.CreateObject(name, parent);
    // The root fills its parent, while the visible panel keeps a fixed width of 900 and the height
    // the caller asks for.
    ui::RectTransform::Of(root).Stretch();
    GameObject& panel =
        kit::Element(scene, "Panel", root.GetTransform(), {0.0f, 40.0f}, {900.0f, height});
    kit::AddImage(panel, "ui/panel", ui::ImageType::Sliced);
    // The title follows the card's height: its centre is 120 below the top edge, at y 470 on a
    // card of 1180 and at 290 on one of 820. The builders place the rest by fixed offsets from the
    // centre, so a new height means checking those too.
    ui::Text& t = kit::AddText(scene, "Title", panel.GetTransform(), title, 66.0f, kTitle, true,
                               {0.0f, height / 2 - 120.0f}, {800.0f, 170.0f});
    t.SetWrap(true);
    return {root, panel.GetTransform(), t};
}

ui::Text& Body(engine::Scene& scene, engine::Transform& parent, const std::string& name,
               const std::string& text, float y, float size = 44.0f) {
    ui::Text& label =
        kit::AddText(scene, name, parent, text, size, kBody, false, {0.0f, y}, {780.0f, 150.0f});
    label.SetWrap(true);
    return label;
}

// The height is fixed at 136. The default width suits a single button; pairs pass 380, so that at
// x -210 and 210 they span -400 to -20 and 20 to 400, with 40 between them and 50 to the card's
// edges.
ui::Button& Button(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                   const std::string& label, const char* colour, engine::Vec2 at,
                   float width = 420.0f) {
    return kit::LabelButton(scene, name, parent, label, colour, at, {width, 136.0f});
}

// The ruby reward line: the ruby icon and the amount.
ui::Text& RubyLine(engine::Scene& scene, engine::Transform& parent, float y) {
    kit::AddImage(kit::Element(scene, "RubyIcon", parent, {-60.0f, y}, {90.0f, 90.0f}),
                  "ui/icons/icon_ruby", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    return kit::AddText(scene, "RewardText", parent, "0", 64.0f, quest_inks::kRuby, true,
                        {40.0f, y}, {200.0f, 90.0f});
}

GameObject& MakeBuildComplete(engine::Scene& scene, engine::Transform* parent) {
    Panel p = Card(scene, parent, "BuildComplete", "Building Complete!", 1180.0f);
    auto& m = p.root.AddComponent<BuildCompletePopupManager>();
    GameObject& picture = kit::Element(scene, "BuildingImage", p.body, {0.0f, 230.0f}, {420, 420});
    m.buildingImage =
        kit::AddImage(picture, TownSprites::kConstructionPicture, ui::ImageType::Simple);
    m.buildingImage->SetPreserveAspect(true);
    m.titleText = kit::AddText(scene, "BuildingTitle", p.body, "", 56.0f, kTitle, true,
                               {0.0f, -20.0f}, {800.0f, 80.0f});
    m.descriptionText = Body(scene, p.body, "Description", "", -130.0f, 40.0f);
    m.rewardText = RubyLine(scene, p.body, -270.0f);
    ui::Button& claim =
        Button(scene, p.body, "RewardButton", "Claim", "ui/buttons/button_green", {0, -440});
    m.rewardButton = claim;
    // The manager reports the paid amount here and the hook animates it. Without a hook the flight
    // is simply left out.
    m.onRewardPaid = [](int rubies) {
        if (s_hooks.flyRubies) s_hooks.flyRubies(rubies);
    };
    BuildCompletePopupManager* manager = &m;
    // The manager is a component on the popup's root, so the raw pointer is good only as long as
    // that root. The listener is registered with the root's Watch() for this reason.
    claim.AddListener([manager] { manager->GetRubyAsReward(); }, p.root.Watch());
    return p.root;
}

// Shows the site's progress and the reward to come. Its button only closes the popup, so unlike
// the completion popup it needs no call into its manager.
GameObject& MakeConstructionInfo(engine::Scene& scene, engine::Transform* parent) {
    Panel p = Card(scene, parent, "ConstructionInfo", "Under Construction", 1060.0f);
    auto& m = p.root.AddComponent<ConstructionPopupManager>();
    kit::AddImage(kit::Element(scene, "Picture", p.body, {0.0f, 200.0f}, {340, 340}),
                  TownSprites::kConstructionPicture, ui::ImageType::Simple)
        .SetPreserveAspect(true);
    m.titleText = kit::AddText(scene, "BuildingTitle", p.body, "", 56.0f, kTitle, true,
                               {0.0f, -10.0f}, {800.0f, 80.0f});
    m.descriptionText = Body(scene, p.body, "Description", "", -110.0f, 40.0f);
    kit::AddImage(kit::Element(scene, "GoldIcon", p.body, {-170.0f, -230.0f}, {70, 70}),
                  "ui/icons/icon_gold", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    m.progressText = kit::AddText(scene, "ProgressText", p.body, "", 50.0f, kTitle, true,
                                  {40.0f, -230.0f}, {360.0f, 80.0f});
    m.rewardText = RubyLine(scene, p.body, -320.0f);
    ui::Button& ok = Button(scene, p.body, "OkButton", "OK", "ui/buttons/button_green", {0, -430});
    engine::Ref<GameObject> self(p.root);
    ok.AddListener([self] {
        // The Popup is looked up on the tap, from the root upwards. This builder adds none itself,
        // so one has to be there by then, because the result is used directly.
        if (self) self->GetComponentInParent<ui::Popup>()->Hide();
    });
    return p.root;
}

GameObject& MakeWaitUpdate(engine::Scene& scene, engine::Transform* parent) {
    Panel p = Card(scene, parent, "WaitUpdateContents", "Coming Soon", 900.0f);
    p.root.AddComponent<WaitUpdateContentsPopupManager>();
    kit::AddImage(kit::Element(scene, "Picture", p.body, {0.0f, 120.0f}, {300, 300}),
                  TownSprites::QuestPicture(20), ui::ImageType::Simple)
        .SetPreserveAspect(true);
    Body(scene, p.body, "Description",
         "New buildings are on the way. Please wait for the next update!", -110.0f);
    ui::Button& ok = Button(scene, p.body, "OkButton", "OK", "ui/buttons/button_green", {0, -330});
    engine::Ref<GameObject> self(p.root);
    ok.AddListener([self] {
        if (self) self->GetComponentInParent<ui::Popup>()->Hide();
    });
    return p.root;
}

// Builds the first question of the review flow. Both answers go to the manager, which opens
// further popups by name through showPopup.
GameObject& MakeAskAboutGame(engine::Scene& scene, engine::Transform* parent) {
    Panel p = Card(scene, parent, "AskAboutGame", "Are you enjoying Quillmere?", 820.0f);
    auto& m = p.root.AddComponent<AskAboutGamePopupManager>();
    kit::AddImage(kit::Element(scene, "Icon", p.body, {0.0f, 20.0f}, {200, 200}),
                  "ui/icons/icon_star", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    m.showPopup = [](const std::string& name) {
        if (s_hooks.showPopup) {
            s_hooks.showPopup(name);
        } else {
            // With no lobby hooked in, the popup manager is asked directly, so the follow-up
            // question can still be opened.
            ui::PopupManager::ShowPopup(name, false);
        }
    };
    AskAboutGamePopupManager* manager = &m;
    Button(scene, p.body, "NoButton", "Not really", "ui/buttons/button_grey", {-210, -250}, 380)
        .AddListener([manager] { manager->NoEnjoyingGame(); }, p.root.Watch());
    Button(scene, p.body, "YesButton", "Yes", "ui/buttons/button_green", {210, -250}, 380)
        .AddListener([manager] { manager->YesEnjoyingGame(); }, p.root.Watch());
    return p.root;
}

// Shared builder for the two follow-up popups, which differ only in manager type, name and texts.
// Manager must convert to EnjoyingPopupManager, since both buttons call through that type; any
// other class fails to compile.
template <typename Manager>
GameObject& MakeFollowUp(engine::Scene& scene, engine::Transform* parent, const char* name,
                         const char* title, const char* body) {
    Panel p = Card(scene, parent, name, title, 820.0f);
    auto& m = p.root.AddComponent<Manager>();
    Body(scene, p.body, "Description", body, 40.0f);
    EnjoyingPopupManager* manager = &m;
    Button(scene, p.body, "CancelButton", "Later", "ui/buttons/button_grey", {-210, -230}, 380)
        .AddListener([manager] { manager->CancelReview(); }, p.root.Watch());
    Button(scene, p.body, "WriteReviewButton", "Write a Review", "ui/buttons/button_green",
           {210, -230}, 380)
        .AddListener([manager] { manager->WriteAReview(); }, p.root.Watch());
    return p.root;
}

// Register takes builders with just a scene and a parent, so this and MakeNo bind the manager type
// and the texts.
GameObject& MakeYes(engine::Scene& scene, engine::Transform* parent) {
    return MakeFollowUp<YesEnjoyingPopupManager>(
        scene, parent, "YesEnjoyingGame", "Write a Review",
        "Thank you! Would you leave us a review on the store?");
}

GameObject& MakeNo(engine::Scene& scene, engine::Transform* parent) {
    return MakeFollowUp<NoEnjoyingPopupManager>(
        scene, parent, "NoEnjoyingGame", "Write a Review",
        "We're sorry to hear that. Please tell us how we can make the game better.");
}

}  // namespace

// Replaces both hooks at once. One left empty does not keep its former value: rubies then do not
// fly, and popups open through the popup manager.
void SetHooks(Hooks hooks) {
    s_hooks = std::move(hooks);
}

void Register() {
    ui::PopupSettings settings;
    settings.overlayColor = Color{0.08f, 0.1f, 0.18f, 0.45f};
    ui::PopupManager::Register(LaunchProcessManager::kBuildCompletePopup, MakeBuildComplete,
                               settings);
    // The lobby opens this popup by the same literal when a site asks for its information, so the
    // two strings must stay equal.
    ui::PopupManager::Register("Popup - ConstructionInfoPopup", MakeConstructionInfo, settings);
    ui::PopupManager::Register(LaunchProcessManager::kWaitUpdateContentsPopup, MakeWaitUpdate,
                               settings);
    ui::PopupManager::Register(LaunchProcessManager::kAskAboutGamePopup, MakeAskAboutGame,
                               settings);
    ui::PopupManager::Register("Popup - YesEnjoyingGame", MakeYes, settings);
    ui::PopupManager::Register("Popup - NoEnjoyingGame", MakeNo, settings);
}

}  // namespace scenes::quest_popups

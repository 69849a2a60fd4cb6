// The settings drawer: it slides in from the right over the town with the three switches, the
// version and the four outside links. Its button sits in the right-hand menu and counts as a
// menu press each time it opens the drawer.
#include <string>

#include "app/MainUIManager.h"
#include "app/SettingDrawerManager.h"
#include "app/SettingSwitchButtons.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "scenes/LobbyParts.h"
#include "scenes/UiKit.h"

namespace scenes::lobby {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Color kTitleInk = Color{0.20f, 0.27f, 0.42f, 1.0f};
constexpr Color kSoftInk = Color{0.36f, 0.42f, 0.55f, 1.0f};

// A wide switch row: a round icon on the left and its "... On" / "... Off" label.
template <typename Switch>
Switch& SwitchRow(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                  const std::string& icon, float y) {
    // The whole row is the button. Any class used as Switch needs the members buttonIcon, label
    // and icons, and a ToggleButton method.
    GameObject& row = kit::Element(scene, name, parent, {0.0f, y}, {640.0f, 130.0f});
    kit::AddImage(row, "ui/buttons/button_blue", ui::ImageType::Sliced);
    auto& button = row.AddComponent<ui::Button>();
    // Starts with the "on" picture whatever the stored setting is; showing the real state is left
    // to the switch component, which gets the image below.
    ui::Image& iconImage = kit::AddImage(
        kit::Element(scene, "Icon", row.GetTransform(), {-240.0f, 4.0f}, {96.0f, 96.0f}),
        icon + "_on", ui::ImageType::Simple);
    iconImage.SetRaycastTarget(false);
    // Left empty here, as the wording depends on the setting and belongs to the switch.
    ui::Text& label = kit::AddText(scene, "Label", row.GetTransform(), "", 48.0f, Color{1, 1, 1, 1},
                                   true, {50.0f, 4.0f}, {480.0f, 110.0f});
    auto& sw = row.AddComponent<Switch>();
    sw.buttonIcon = engine::Ref<ui::Image>(iconImage);
    sw.label = engine::Ref<ui::Text>(label);
    // The order matters: off first, on second. For "ui/icons/icon_sound" the pair is
    // "ui/icons/icon_sound_off" and "ui/icons/icon_sound_on", so both pictures must exist for
    // every row.
    sw.icons = {icon + "_off", icon + "_on"};
    engine::Ref<Switch> self(sw);
    // Captures a Ref, not the C++ reference sw, so a press after the switch is gone does nothing.
    button.AddListener([self] {
        if (self) self->ToggleButton();
    });
    return sw;
}

// Returns the button so that each caller can chain its own AddListener.
ui::Button& LinkButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                       const std::string& label, Vec2 at, float width) {
    ui::Button& button =
        kit::LabelButton(scene, name, parent, label, "ui/buttons/button_grey", at, {width, 96.0f});
    // A long label shrinks from 40 down to 22 to stay inside the given width. A button without a
    // text child is left as it is.
    if (auto* text = button.GetGameObject().GetComponentInChildren<ui::Text>())
        text->SetBestFit(true, 22.0f, 40.0f);
    return button;
}

}  // namespace

// Has to run after BuildFrame, which supplies the canvas and the right-hand menu group used here;
// neither is tested before use.
void BuildSettings(engine::Scene& scene, Parts& parts) {
    MainUIManager& m = *parts.ui;
    engine::Transform& canvas = *parts.canvas;

    // The panel spans -640 to 680, so its top edge meets the lower edge of the balance row and the
    // balances stay visible while it is open.
    GameObject& drawerObject =
        kit::Element(scene, "SettingDrawer", canvas, {0.0f, 20.0f}, {820.0f, 1320.0f});
    kit::AddImage(drawerObject, "ui/panel", ui::ImageType::Sliced);
    auto& drawer = drawerObject.AddComponent<ui::UiDrawer>();
    drawer.SetSide(ui::DrawerSide::Right);
    auto& manager = drawerObject.AddComponent<SettingDrawerManager>();
    manager.drawer = engine::Ref<ui::UiDrawer>(drawer);
    // Positions from here on are relative to the panel's centre, so its edges lie at 660 and -660.
    engine::Transform& d = drawerObject.GetTransform();

    kit::AddText(scene, "Title", d, "Settings", 72.0f, kTitleInk, true, {0.0f, 560.0f},
                 {700.0f, 110.0f});
    // Rows are 130 high and 150 apart, which leaves 20 between them. Each type argument picks the
    // setting the row toggles.
    SwitchRow<SoundSettingManager>(scene, d, "SoundButton", "ui/icons/icon_sound", 380.0f);
    SwitchRow<MusicSettingManager>(scene, d, "MusicButton", "ui/icons/icon_music", 230.0f);
    SwitchRow<VibrationSettingManager>(scene, d, "VibrationButton", "ui/icons/icon_vibration",
                                       80.0f);

    engine::Ref<SettingDrawerManager> links(manager);
    // The two half-width links span -348 to -8 and 8 to 348, together exactly the 696 of the
    // full-width links below them.
    LinkButton(scene, d, "MoreGamesButton", "More Games", {-178.0f, -70.0f}, 340.0f)
        .AddListener([links] {
            if (links) links->LinkToMoreGame("varnholt");
        });
    LinkButton(scene, d, "FanPageButton", "Fan Page", {178.0f, -70.0f}, 340.0f)
        .AddListener([links] {
            if (links) links->GotoFanPage();
        });
    // Link rows step down by 110 at a height of 96, leaving 14 between them; a further link would
    // need the version text and the close button moved.
    LinkButton(scene, d, "ReviewButton", "Write a Review", {0.0f, -180.0f}, 696.0f)
        .AddListener([links] {
            if (links) links->GotoReviewWrite();
        });
    LinkButton(scene, d, "TermsButton", "Terms and Privacy", {0.0f, -290.0f}, 696.0f)
        .AddListener([links] {
            if (links) links->GotoTermAndPolicy();
        });
    // Only the bare word is set here. The number isn't known to this builder, so the manager
    // receives the text object through versionText.
    ui::Text& version = kit::AddText(scene, "VersionText", d, "Version", 38.0f, kSoftInk, false,
                                     {0.0f, -400.0f}, {700.0f, 60.0f});
    manager.versionText = engine::Ref<ui::Text>(version);

    // The close button and the menu button both work on the drawer directly, not through
    // SettingDrawerManager. Closing counts no menu press in either.
    engine::Ref<ui::UiDrawer> drawerRef(drawer);
    kit::LabelButton(scene, "CloseButton", d, "Close", "ui/buttons/button_orange", {0.0f, -540.0f},
                     {420.0f, 130.0f})
        .AddListener([drawerRef] {
            if (drawerRef) drawerRef->Close();
        });

    // The menu button: opens the drawer (a menu press), or closes it when open.
    engine::Ref<MainUIManager> ui(m);
    // Takes the free slot under the leaderboard button, 220 below it like the second button on the
    // left.
    ui::Button& open = MenuButton(scene, m.rightUIGroup->GetTransform(), "SettingButton",
                                  "ui/icons/icon_gear", "Settings", {0.0f, -20.0f});
    open.AddListener([ui, drawerRef] {
        // Without a drawer the press does nothing and isn't counted either.
        if (!drawerRef) return;
        // The state is asked at the moment of the press, so the button stays right when the drawer
        // was closed by its own close button.
        if (drawerRef->IsOpen()) {
            drawerRef->Close();
            return;
        }
        drawerRef->Open();
        // Reached only on the opening path. The manager is tested separately, so the drawer still
        // opens when only the manager is gone.
        if (ui) ui->AddMenuButtonClickedCount("Setting");
    });
}

}  // namespace scenes::lobby

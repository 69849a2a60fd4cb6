#include "scenes/StandInPopups.h"

#include <string>

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/LanguageManager.h"
#include "core/PopLanguageManager.h"
#include "core/TimeManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"
#include "services/InterstitialAdManager.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
using engine::Color;

// Game time runs again when the popup it sits on goes away.
class ResumeTimeWhenGone final : public engine::Behaviour {
  public:
    // Tied to the root's destruction, not to a button, so the OK button and the back key need no
    // time handling of their own.
    void OnDestroy() override { TimeManager::ResetTimeScale(); }
};

// The close button of a popup: it hides the popup it sits on.
void CloseOnClick(ui::Button& button, engine::GameObject& root) {
    // The listener holds a Ref instead of a plain reference, so a click after the root is gone
    // does nothing. The popup is looked up at the click, from the root upwards.
    engine::Ref<engine::GameObject> self(root);
    button.AddListener([self] {
        if (!self) return;
        if (auto* popup = self->GetComponentInParent<ui::Popup>()) popup->Hide();
    });
}

engine::GameObject& MakeStandIn(engine::Scene& scene, engine::Transform* parent,
                                const StandInPopup& standIn) {
    engine::GameObject& root = scene.CreateObject("StandIn", parent);
    ui::RectTransform::Of(root).Stretch();
    root.AddComponent<PopLanguageManager>();
    engine::GameObject& panel =
        kit::Element(scene, "Panel", root.GetTransform(), {0.0f, 40.0f}, {860.0f, 520.0f});
    kit::AddImage(panel, "ui/panel", ui::ImageType::Sliced);
    engine::Transform& p = panel.GetTransform();
    // The title is the popup's whole message and can be a full sentence, hence the tall box and
    // the wrapping.
    kit::AddText(scene, "Title", p, standIn.title, 72.0f, Color::Hex(0x34456B), true,
                 {0.0f, 120.0f}, {780.0f, 200.0f})
        .SetWrap(true);
    CloseOnClick(kit::LabelButton(scene, "CloseButton", p, "Close", "ui/buttons/button_grey",
                                  {0.0f, -130.0f}, {460.0f, 140.0f}),
                 root);
    return root;
}

// Closing the popup, whichever way, is a moment for an interstitial.
class ClosedPopupAndShowInterstitial final : public engine::Behaviour {
  public:
    void Start() override {
        if (auto* popup = GetComponentInParent<ui::Popup>(true)) {
            // Fires when hiding starts, while the popup still exists. The second argument ties the
            // listener to this behaviour's lifetime.
            popup->OnHideStarted().AddListener([] { InterstitialAdManager::ShowInterstitial(); },
                                               GetLifetime().Observe());
        }
    }
};

engine::GameObject& MakeNewBuildingPopup(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateObject("NewBuilding", parent);
    ui::RectTransform::Of(root).Stretch();
    root.AddComponent<ResumeTimeWhenGone>();
    root.AddComponent<PopLanguageManager>();
    root.AddComponent<ClosedPopupAndShowInterstitial>();
    engine::GameObject& panel =
        kit::Element(scene, "Panel", root.GetTransform(), {0.0f, 40.0f}, {860.0f, 760.0f});
    kit::AddImage(panel, "ui/panel", ui::ImageType::Sliced);
    const int level = CPrefs::Store().GetInt(CDefine::HIGHEST_BRICK_LEVEL_KEY, 0);
    // Level n stands for the brick 2 to the power n, so level 8 gives 256. The limit of 30 keeps
    // the shift inside a 32-bit int; a missing key or a level out of range gives 0.
    const int value = level > 0 && level < 31 ? (1 << level) : 0;
    engine::Transform& p = panel.GetTransform();
    kit::AddText(scene, "Title", p, "New building!", 80.0f, Color::Hex(0x34456B), true,
                 {0.0f, 250.0f}, {780.0f, 120.0f});
    kit::AddImage(kit::Element(scene, "Star", p, {0.0f, 80.0f}, {180.0f, 180.0f}),
                  "ui/icons/icon_star", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    // Translated before the number goes in, because the lookup uses the English sentence with its
    // {0}; a sentence already holding a number would be a different key.
    std::string description = LanguageManager::GetSpecificWordToTexts(
        "Your first {0} brick! A new building waits in town.");
    // A translation without {0} is shown unchanged. Only the first {0} is replaced, and 3 is its
    // length.
    if (const size_t at = description.find("{0}"); at != std::string::npos)
        description.replace(at, 3, std::to_string(value));
    kit::AddText(scene, "Description", p, description, 46.0f, Color::Hex(0x5B6B8C), false,
                 {0.0f, -80.0f}, {740.0f, 150.0f})
        .SetWrap(true);
    CloseOnClick(kit::LabelButton(scene, "OkButton", p, "OK", "ui/buttons/button_green",
                                  {0.0f, -250.0f}, {520.0f, 140.0f}),
                 root);
    return root;
}

}  // namespace

void RegisterStandInPopups() {
    if (!ui::PopupManager::IsRegistered(CDefine::NEW_BUILDING_POPUP)) {
        ui::PopupSettings settings;
        settings.hideOnBackKey = true;
        ui::PopupManager::Register(CDefine::NEW_BUILDING_POPUP, MakeNewBuildingPopup, settings);
    }
    for (const StandInPopup& standIn : kStandInPopups) {
        // Leaves a name alone once something else has claimed it, which also makes a second call
        // of this function harmless for the list.
        if (ui::PopupManager::IsRegistered(standIn.name)) continue;
        ui::PopupSettings settings;
        settings.hideOnBackKey = true;
        // The lambda keeps its own copy of the entry, as it runs long after this loop. The copied
        // pointers stay valid because they point to string literals.
        ui::PopupManager::Register(
            standIn.name,
            [standIn](engine::Scene & scene, engine::Transform * parent) -> auto& {
                return MakeStandIn(scene, parent, standIn);
            },
            settings);
    }
}

}  // namespace scenes

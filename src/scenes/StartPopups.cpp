/*
 * Builds the consent, update and quit popups and registers them under names defined by the classes
 * that deal with them. Each builder follows the same path: Card makes the root and the panel,
 * texts and buttons go on the panel, and a manager component goes on the root. The builder then
 * fills the manager's public fields and connects the buttons to its methods. Decisions stay in the
 * managers; this code only sets up looks and wiring.
 */
#include "scenes/StartPopups.h"

#include <string>

#include "app/NoticePopupManager.h"
#include "app/StartSceneLoader.h"
#include "app/UpdateNeededPopupManager.h"
#include "core/ApplicationQuitManager.h"
#include "core/GameDataManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;

const Color kTitle = Color::Hex(0x34456B);
const Color kBody = Color::Hex(0x5B6B8C);

// The popup's root (filling its popup canvas) and the white card its content sits on.
Transform& Card(engine::Scene& scene, Transform* parent, const char* rootName, engine::Vec2 size,
                GameObject*& root) {
    // The builder needs both objects: the root, given back through the reference, carries the
    // manager and is returned to the popup manager, while the returned panel transform is the
    // parent for the content.
    root = &scene.CreateObject(rootName, parent);
    ui::RectTransform::Of(*root).Stretch();
    GameObject& panel = kit::Element(scene, "Panel", root->GetTransform(), {0.0f, 0.0f}, size);
    kit::AddImage(panel, "ui/panel", ui::ImageType::Sliced);
    return panel.GetTransform();
}

ui::Text& Paragraph(engine::Scene& scene, const char* name, Transform& parent,
                    const std::string& text, float size, engine::Vec2 at, engine::Vec2 box) {
    ui::Text& label = kit::AddText(scene, name, parent, text, size, kBody, false, at, box);
    // Translations differ in length, so the box given by the caller has to leave room for extra
    // lines.
    label.SetWrap(true);
    return label;
}

// Hides the popup the object sits in.
void HideOwnPopup(const engine::Ref<GameObject>& self) {
    // The Ref is empty once the root has been destroyed, and a root that sits in no popup is left
    // as it is.
    if (!self) return;
    if (auto* popup = self->GetComponentInParent<ui::Popup>()) popup->Hide();
}

GameObject& MakeNoticePopup(engine::Scene& scene, Transform* parent) {
    GameObject* root = nullptr;
    Transform& p = Card(scene, parent, "Notice", {900.0f, 980.0f}, root);
    kit::AddText(scene, "Title", p, "Notice", 84.0f, kTitle, true, {0.0f, 370.0f},
                 {800.0f, 120.0f});
    Paragraph(scene, "Description", p,
              "Please read and agree to the Terms of Service and Privacy Policy to start playing.",
              48.0f, {0.0f, 160.0f}, {760.0f, 260.0f});

    // The manager gets both sprites, the box image and the confirm button through its fields, so
    // it can change the picture and the button without searching for objects by name. A field
    // added to the manager has to be filled in this builder as well.
    auto& notice = root->AddComponent<NoticePopupManager>();
    notice.checkSprite = engine::SpriteLibrary::Get("ui/start/check_on");
    notice.uncheckSprite = engine::SpriteLibrary::Get("ui/start/check_off");

    // The whole row (box and words) ticks the box, as players expect.
    GameObject& row = kit::Element(scene, "CheckBoxButton", p, {0.0f, -70.0f}, {700.0f, 130.0f});
    // Alpha 0 makes the image invisible, but it stays a raycast target, so the full 700 by 130 row
    // takes the tap. Without an image here, only what lies on the row could be hit.
    kit::AddImage(row, "ui/white", ui::ImageType::Simple).SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    ui::Button& check = row.AddComponent<ui::Button>();
    GameObject& box =
        kit::Element(scene, "CheckImage", row.GetTransform(), {-270.0f, 0.0f}, {110.0f, 110.0f});
    ui::Image& boxImage = kit::AddImage(box, "ui/start/check_off", ui::ImageType::Simple);
    // Lets a tap on the box pass through to the row, which owns the button.
    boxImage.SetRaycastTarget(false);
    notice.checkImage = boxImage;
    kit::AddText(scene, "Label", row.GetTransform(), "I agree", 56.0f, kTitle, true, {60.0f, 0.0f},
                 {520.0f, 120.0f})
        .SetAlignment(ui::TextAnchor::MiddleLeft);

    ui::Button& confirm =
        kit::LabelButton(scene, "ConfirmButton", p, "OK", "ui/buttons/button_green",
                         {0.0f, -320.0f}, {520.0f, 150.0f});
    // Sets only the look of the disabled state, paler and 55 percent opaque; this builder does not
    // disable the button itself.
    confirm.SetDisabledColor({0.75f, 0.78f, 0.82f, 0.55f});
    notice.confirmButton = confirm;

    // The listeners share a Ref to the manager, not a plain reference, so a click that comes after
    // its destruction is ignored.
    engine::Ref<NoticePopupManager> ref(notice);
    check.AddListener([ref] {
        if (ref) ref->CheckBoxButton();
    });
    confirm.AddListener([ref] {
        if (ref) ref->AgreeNoticeAndStartGameButton();
    });
    return *root;
}

GameObject& MakeUpdatePopup(engine::Scene& scene, Transform* parent) {
    GameObject* root = nullptr;
    Transform& p = Card(scene, parent, "UpdateGame", {900.0f, 1000.0f}, root);
    // Sized for the longest translation of the title on one line.
    kit::AddText(scene, "Title", p, "Update Available", 64.0f, kTitle, true, {0.0f, 380.0f},
                 {840.0f, 110.0f});
    Paragraph(scene, "Description", p,
              "A new version of Quillmere is available. Please update to keep playing.", 48.0f,
              {0.0f, 200.0f}, {760.0f, 220.0f});

    auto& update = root->AddComponent<UpdateNeededPopupManager>();
    // Makes a caption and, to its right, a value text named after it, such as
    // "CurrentVersionValue". It returns the value text, which starts empty for the manager to
    // fill. Capturing by reference is fine because the lambda is used only inside this builder.
    const auto versionRow = [&](const char* name, const char* caption, float y) -> ui::Text& {
        kit::AddText(scene, name, p, caption, 46.0f, kBody, false, {-170.0f, y}, {420.0f, 90.0f})
            .SetAlignment(ui::TextAnchor::MiddleLeft);
        return kit::AddText(scene, std::string(name) + "Value", p, "", 50.0f, kTitle, true,
                            {230.0f, y}, {300.0f, 90.0f});
    };
    update.currentVersionValueText = versionRow("CurrentVersion", "Current Version", 20.0f);
    update.remoteVersionValueText = versionRow("RemoteVersion", "Latest Version", -80.0f);

    ui::Button& store =
        kit::LabelButton(scene, "UpdateButton", p, "Update", "ui/buttons/button_green",
                         {0.0f, -320.0f}, {520.0f, 150.0f});
    // This is the popup's only button, so the player gets no way to close it from the card.
    update.getUpdatesButton = store;
    engine::Ref<UpdateNeededPopupManager> ref(update);
    store.AddListener([ref] {
        if (ref) ref->MoveToMarketToUpdate();
    });
    return *root;
}

GameObject& MakeQuitPopup(engine::Scene& scene, Transform* parent) {
    GameObject* root = nullptr;
    Transform& p = Card(scene, parent, "ApplicationQuit", {860.0f, 640.0f}, root);
    kit::AddText(scene, "Title", p, "Quit", 80.0f, kTitle, true, {0.0f, 200.0f}, {760.0f, 120.0f});
    Paragraph(scene, "Description", p, "Do you want to quit the game?", 50.0f, {0.0f, 50.0f},
              {740.0f, 150.0f});
    auto& quit = root->AddComponent<ApplicationQuitManager>();
    ui::Button& cancel =
        kit::LabelButton(scene, "CancelButton", p, "Cancel", "ui/buttons/button_grey",
                         {-200.0f, -190.0f}, {340.0f, 140.0f});
    ui::Button& leave = kit::LabelButton(scene, "QuitButton", p, "Quit", "ui/buttons/button_orange",
                                         {200.0f, -190.0f}, {340.0f, 140.0f});
    // The two buttons take different routes: Cancel needs nothing but the root to find its popup,
    // while Quit goes through the manager.
    engine::Ref<GameObject> self(*root);
    cancel.AddListener([self] { HideOwnPopup(self); });
    engine::Ref<ApplicationQuitManager> ref(quit);
    leave.AddListener([ref] {
        if (ref) ref->QuitGameButton();
    });
    return *root;
}

}  // namespace

void RegisterStartPopups() {
    // Shared by the two popups that block the start. Registering copies nothing from the quit
    // settings below, so a change here leaves the quit popup as it was.
    ui::PopupSettings stays;
    stays.hideOnBackKey = false;
    stays.overlayColor = {0.10f, 0.13f, 0.24f, 0.45f};
    ui::PopupManager::Register(StartSceneLoader::kNoticePopup, MakeNoticePopup, stays);
    ui::PopupManager::Register(StartSceneLoader::kUpdatePopup, MakeUpdatePopup, stays);

    ui::PopupSettings quit;
    quit.hideOnBackKey = true;
    // A tap beside the card counts as staying in the game, like Cancel.
    quit.hideOnOverlayTap = true;
    quit.overlayColor = {0.10f, 0.13f, 0.24f, 0.45f};
    ui::PopupManager::Register(GameDataManager::kQuitPopup, MakeQuitPopup, quit);
}

}  // namespace scenes

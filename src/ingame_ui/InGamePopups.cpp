/*
 * Builds the puzzle's three popups in code and registers their factories by name with the popup
 * framework. Each factory makes a stretched root with a centred panel, fills the panel with labels
 * and buttons, and puts the popup's manager component on the root. The buttons hold a Ref to that
 * manager and check it on each press, so a press after the manager is gone does nothing.
 * RegisterInGamePopups has to run before one of these popups is shown by name.
 */
#include "ingame_ui/InGamePopups.h"

#include <string>

#include "core/CDefine.h"
#include "core/LanguageManager.h"
#include "core/PopLanguageManager.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame_ui/CloseGameOverPopup.h"
#include "ingame_ui/ContinuePopupManager.h"
#include "ingame_ui/InGameUIManager.h"
#include "ingame_ui/WantQuitPopupManager.h"
#include "meta/TownSprites.h"

namespace ui = engine::ui;

namespace ingame_popups {

namespace {

constexpr engine::Color kPanelColour{0.16f, 0.19f, 0.33f, 0.97f};
constexpr engine::Color kTitleColour{1.0f, 0.86f, 0.36f, 1.0f};
constexpr engine::Color kTextColour{0.93f, 0.94f, 1.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// An element at `at` from its parent's centre (canvas units).
engine::GameObject& Element(engine::Scene& scene, const std::string& name,
                            engine::Transform& parent, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    // Anchor and pivot are both the centre, so y grows upwards from the middle: in a panel 900
    // high, the edges are at 450 and -450.
    ui::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return o;
}

ui::Text& Label(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                const std::string& text, float size, engine::Color colour, bool bold,
                engine::Vec2 at, engine::Vec2 box) {
    ui::Text& label = Element(scene, name, parent, at, box).AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(colour);
    label.SetWrap(true);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    // The text must not catch touches, or a label lying over a button would take the press meant
    // for it.
    label.SetRaycastTarget(false);
    return label;
}

// A button with a sliced background, an optional icon on its left and a label.
ui::Button& LabelButton(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                        const std::string& text, const std::string& background,
                        const std::string& icon, engine::Vec2 at, engine::Vec2 size,
                        ui::Text** labelOut = nullptr) {
    // Sizes of the icon, label and font follow from the button's height. At 600 x 150 the icon is
    // 90 wide with its centre at x = -217.5, the label moves 45 to the right, its box is 510 wide
    // and the font size is 57. Without an icon the label stays centred.
    engine::GameObject& o = Element(scene, name, parent, at, size);
    ui::Image& image = o.AddComponent<ui::Image>();
    image.SetSprite(background);
    image.SetType(ui::ImageType::Sliced);
    ui::Button& button = o.AddComponent<ui::Button>();
    float labelX = 0.0f;
    if (!icon.empty()) {
        const float iconSize = size.y * 0.6f;
        ui::Image& iconImage =
            Element(scene, "Icon", o.GetTransform(), {-size.x * 0.5f + size.y * 0.55f, 4.0f},
                    {iconSize, iconSize})
                .AddComponent<ui::Image>();
        iconImage.SetSprite(icon);
        iconImage.SetPreserveAspect(true);
        // Like the label, the icon lets touches through to the button beneath.
        iconImage.SetRaycastTarget(false);
        labelX = size.y * 0.3f;
    }
    ui::Text& label = Label(scene, "Label", o.GetTransform(), text, size.y * 0.38f, kWhite, true,
                            {labelX, 4.0f}, {size.x - size.y * 0.6f, size.y});
    // For callers that change the text later, such as the ruby offer.
    if (labelOut) *labelOut = &label;
    return button;
}

// The popup's root (filling the popup canvas) and its panel.
engine::GameObject& Panel(engine::Scene& scene, engine::Transform* parent, const char* rootName,
                          engine::Vec2 size, engine::GameObject*& root) {
    // Hands back both objects: the root through the reference parameter, for the manager component
    // and as the factory's result, and the panel as the return value, as parent for the contents.
    root = &scene.CreateObject(rootName, parent);
    ui::RectTransform::Of(*root).Stretch();
    // Every label is authored in English and shown in the chosen language.
    root->AddComponent<PopLanguageManager>();
    engine::GameObject& panel = Element(scene, "Panel", root->GetTransform(), {0.0f, 0.0f}, size);
    // The rounded card of every popup, tinted to the popups' night blue.
    ui::Image& card = panel.AddComponent<ui::Image>();
    // Sliced, so the rounded corners keep their shape at each panel size.
    card.SetSprite("ui/panel");
    card.SetType(ui::ImageType::Sliced);
    card.SetColor(kPanelColour);
    return panel;
}

}  // namespace

// Offers to go on with the game for rubies or a video, or to end it. The buttons stand 30 units
// apart: ruby covers y from -85 to 65, video -265 to -115 and close -405 to -295, inside the
// panel's lower edge at -450.
engine::GameObject& MakeContinuePopup(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* root = nullptr;
    engine::GameObject& panel = Panel(scene, parent, "ContinueOffer", {860.0f, 900.0f}, root);
    engine::Transform& p = panel.GetTransform();
    Label(scene, "Title", p, "Continue?", 84.0f, kTitleColour, true, {0.0f, 330.0f},
          {760.0f, 120.0f});
    Label(scene, "Description", p, "Clear the bricks nearest the launcher and keep playing.", 46.0f,
          kTextColour, false, {0.0f, 170.0f}, {720.0f, 180.0f});

    // Added before the buttons because the ruby label is handed to it and all three listeners
    // point to it.
    auto& offer = root->AddComponent<ContinuePopupManager>();
    ui::Text* rubyLabel = nullptr;
    ui::Button& ruby =
        LabelButton(scene, "RubyButton", p, "-10 Ruby", "ui/buttons/button_pink",
                    "ui/icons/icon_ruby", {0.0f, -10.0f}, {600.0f, 150.0f}, &rubyLabel);
    // The text authored above is only a start value; the manager holds the label and can write the
    // current price into it.
    offer.rubySpendButtonText = rubyLabel;
    ui::Button& video =
        LabelButton(scene, "VideoButton", p, "Watch Video", "ui/buttons/button_green",
                    "ui/icons/icon_video", {0.0f, -190.0f}, {600.0f, 150.0f});
    ui::Button& close = LabelButton(scene, "CloseButton", p, "No Thanks", "ui/buttons/button_grey",
                                    "", {0.0f, -350.0f}, {420.0f, 110.0f});

    engine::Ref<ContinuePopupManager> ref(offer);
    ruby.AddListener([ref] {
        if (ref) ref->SpendRubyTobeContinued();
    });
    video.AddListener([ref] {
        if (ref) ref->ShowVideoAdsTobeContinued();
    });
    // Refusing the offer is what leads on to the game's result.
    close.AddListener([ref] {
        if (ref) ref->CloseContinuePopUpAndShowGameResult();
    });
    return *root;
}

// Shows the end of the game with the best score; its one button closes it. From top to bottom the
// title covers y from 265 to 395, the character -120 to 240, the score -235 to -145 and the button
// -400 to -260, so nothing overlaps.
engine::GameObject& MakeGameOverPopup(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* root = nullptr;
    engine::GameObject& panel = Panel(scene, parent, "GameOverResult", {860.0f, 900.0f}, root);
    engine::Transform& p = panel.GetTransform();
    Label(scene, "Title", p, "Game Over", 96.0f, kTitleColour, true, {0.0f, 330.0f},
          {760.0f, 130.0f});
    // The town's baker gives the thumbs-up.
    ui::Image& character =
        Element(scene, "Character", p, {0.0f, 60.0f}, {300.0f, 360.0f}).AddComponent<ui::Image>();
    character.SetSprite(TownSprites::Folk("baker", false));
    character.SetPreserveAspect(true);
    character.SetRaycastTarget(false);
    // The word is translated here, before the number is joined to it, since the combined text with
    // its changing score can't be looked up as a whole. The score is read when the popup is made
    // and is not updated afterwards.
    Label(scene, "BestScore", p,
          LanguageManager::GetSpecificWordToTexts("Best") + " " +
              CDefine::ReturnNumberWithComma(
                  static_cast<std::int64_t>(StatisticsData::GetBestScore())),
          56.0f, kTextColour, false, {0.0f, -190.0f}, {720.0f, 90.0f});

    auto& closer = root->AddComponent<CloseGameOverPopup>();
    ui::Button& ok = LabelButton(scene, "OkButton", p, "Next", "ui/buttons/button_green", "",
                                 {0.0f, -330.0f}, {520.0f, 140.0f});
    engine::Ref<CloseGameOverPopup> ref(closer);
    ok.AddListener([ref] {
        if (ref) ref->ClosePopup();
    });
    return *root;
}

// Asks before the game is left. The panel is 700 high, so its lower edge is at -350 and the leave
// button, from -325 to -175, still fits.
engine::GameObject& MakeWantQuitPopup(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* root = nullptr;
    engine::GameObject& panel = Panel(scene, parent, "WantQuit", {860.0f, 700.0f}, root);
    engine::Transform& p = panel.GetTransform();
    Label(scene, "Title", p, "Quit the game?", 84.0f, kTitleColour, true, {0.0f, 230.0f},
          {760.0f, 120.0f});
    Label(scene, "Description", p, "Leaving ends this game.", 46.0f, kTextColour, false,
          {0.0f, 90.0f}, {720.0f, 120.0f});
    auto& quit = root->AddComponent<WantQuitPopupManager>();
    ui::Button& resume = LabelButton(scene, "ResumeButton", p, "Resume", "ui/buttons/button_green",
                                     "", {0.0f, -80.0f}, {600.0f, 150.0f});
    ui::Button& leave = LabelButton(scene, "LeaveButton", p, "Leave", "ui/buttons/button_grey", "",
                                    {0.0f, -250.0f}, {600.0f, 150.0f});
    engine::Ref<WantQuitPopupManager> ref(quit);
    resume.AddListener([ref] {
        if (ref) ref->ResumeGame();
    });
    leave.AddListener([ref] {
        if (ref) ref->LeaveGame();
    });
    return *root;
}

// Connects the names the HUD uses to the factories above. A new popup of the puzzle needs its
// entry here as well as its factory.
void RegisterInGamePopups() {
    engine::ui::PopupSettings settings;
    // The continue offer and the game-over popup can't be dismissed with the back key: the game
    // waits for one of their buttons to decide what follows.
    settings.hideOnBackKey = false;
    // Fully transparent, so these two popups leave the board behind them undimmed, while the quit
    // question below darkens it by half.
    settings.overlayColor = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    engine::ui::PopupManager::Register(InGameUIManager::kContinuePopup, MakeContinuePopup,
                                       settings);
    engine::ui::PopupManager::Register(InGameUIManager::kGameOverPopup, MakeGameOverPopup,
                                       settings);
    // The back key answers the quit question with "Resume".
    settings.hideOnBackKey = true;
    settings.overlayColor = engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
    engine::ui::PopupManager::Register(InGameUIManager::kWantQuitPopup, MakeWantQuitPopup,
                                       settings);
}

}  // namespace ingame_popups

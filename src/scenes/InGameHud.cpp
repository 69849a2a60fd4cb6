// The HUD half of the puzzle scene. Two camera canvases share the view with the world: the
// board canvas under the bricks (the board's frame and pattern, the bars' plates) and the HUD
// canvas over them (score, buttons, preview, items, drawers and the popup overlay), on the
// sorting layer between the bricks and "INGAME_UI_OVER", so a brick an item can target is drawn
// above the overlay. Popups appear in an overlay canvas above everything.
//
// Nothing of the HUD covers the columns: the board touches are refused while the pointer is
// over a UI element, so every graphic between the score strip and the item bar is see-through
// for touches (raycast off), and the overlay catches them only while a popup wants it to.
#include <string>

#include "core/InGameLanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiView.h"
#include "scenes/InGameLayout.h"
#include "scenes/InGameResultDrawer.h"
#include "scenes/InGameSceneParts.h"
#include "scenes/SceneDecor.h"
#include "scenes/UiKit.h"

namespace scenes::ingame {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace L = scenes::layout;

constexpr Color kScoreInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBestInk{1.0f, 0.88f, 0.42f, 1.0f};
// A rounded face with every digit, the comma and the star of the best score.
constexpr const char* kNumberFont = "NanumSquareRound";
// Where the HUD's texts that an item's animation may cross are drawn: on the items' own layer,
// above every order they use (500 to 520), so the effects of an item sit below the HUD's texts.
constexpr const char* kOverItemsLayer = "INGAME_UI_OVER";
constexpr int kOverItemsOrder = 1000;

// A canvas drawn by the puzzle camera on that sorting layer and order.
GameObject& CameraCanvas(engine::Scene& scene, Parts& parts, const char* name, const char* layer,
                         int order) {
    GameObject& object = scene.CreateObject(name);
    auto& canvas = object.AddComponent<ui::Canvas>();
    canvas.SetRenderMode(ui::CanvasRenderMode::ScreenSpaceCamera);
    canvas.SetCamera(parts.camera);
    canvas.SetSortingLayerName(layer);
    canvas.SetSortingOrder(order);
    return object;
}

// A camera canvas of its own for HUD texts an item's animation may cross.
GameObject& OverItemsCanvas(engine::Scene& scene, Parts& parts, const char* name) {
    return CameraCanvas(scene, parts, name, kOverItemsLayer, kOverItemsOrder);
}

// A number or short label that must stay on one line: it shrinks (down to minSize) instead of
// wrapping.
void OneLine(ui::Text& text, float minSize) {
    text.SetWrap(false);
    text.SetBestFit(true, minSize, text.FontSize());
}

// The board canvas: the frame (tinted with the board skin), the tiled pattern, and the two
// plates of the bars, all under the bricks.
void BuildBoardCanvas(engine::Scene& scene, Parts& parts) {
    GameObject& canvasObject = CameraCanvas(scene, parts, "BoardCanvas", "Background", 0);
    engine::Transform& root = canvasObject.GetTransform();

    const float left = L::kBoardLeft * L::kCanvasPerUnit;
    const float right = L::kBoardRight * L::kCanvasPerUnit;
    const float top = L::kBoardTop * L::kCanvasPerUnit;
    const float bottom = L::kBoardBottom * L::kCanvasPerUnit;
    const Vec2 boardCentre{(left + right) * 0.5f, (top + bottom) * 0.5f};
    const Vec2 boardSize{right - left, top - bottom};

    // The top and bottom bands, tinted like the frame.
    ui::Image& topBand =
        kit::AddImage(kit::Element(scene, "TopBand", root, {0.0f, 862.0f}, {1120.0f, 236.0f}),
                      "ui/board_frame", ui::ImageType::Sliced);
    ui::Image& bottomBand =
        kit::AddImage(kit::Element(scene, "BottomBand", root, {0.0f, -868.0f}, {1120.0f, 224.0f}),
                      "ui/board_frame", ui::ImageType::Sliced);
    ui::Image& frame = kit::AddImage(
        kit::Element(scene, "BoardFrame", root, boardCentre, boardSize + Vec2{56.0f, 56.0f}),
        "ui/board_frame", ui::ImageType::Sliced);
    parts.outsidePattern = {&frame, &topBand, &bottomBand};

    ui::Image& pattern =
        kit::AddImage(kit::Element(scene, "BoardPattern", root, boardCentre, boardSize),
                      "boards/board_meadow", ui::ImageType::Tiled);
    parts.boardPattern = &pattern;
    // A soft shade over the pattern keeps every brick colour readable on every board skin.
    kit::AddImage(kit::Element(scene, "BoardShade", root, boardCentre, boardSize), "ui/white",
                  ui::ImageType::Simple)
        .SetColor(Color{0.08f, 0.1f, 0.18f, 0.16f});

    // Nothing here takes touches.
    for (ui::Image* image : {&topBand, &bottomBand, &frame, &pattern})
        image->SetRaycastTarget(false);
    for (auto* g : canvasObject.GetComponentsInChildren<ui::Graphic>(true))
        g->SetRaycastTarget(false);
}

GameObject& ItemButton(engine::Scene& scene, engine::Transform& root, const std::string& name,
                       const std::string& back, const std::string& icon, float x, Parts& parts,
                       int index) {
    GameObject& o = kit::Element(scene, name, root, {x, L::kBottomBarY + 8.0f}, {156.0f, 156.0f});
    ui::Image& image = kit::AddImage(o, back, ui::ImageType::Simple);
    auto& button = o.AddComponent<ui::Button>();
    (void)image;
    kit::AddImage(kit::Element(scene, "Icon", o.GetTransform(), {0.0f, 8.0f}, {104.0f, 104.0f}),
                  icon, ui::ImageType::Simple)
        .SetRaycastTarget(false);
    GameObject& badge =
        kit::Element(scene, "Badge", o.GetTransform(), {52.0f, 50.0f}, {64.0f, 64.0f});
    kit::AddImage(badge, "ui/badge", ui::ImageType::Simple).SetRaycastTarget(false);
    ui::Text& count = kit::AddText(scene, "Count", badge.GetTransform(), "0", 34.0f, kScoreInk,
                                   true, {0.0f, 3.0f}, {64.0f, 64.0f});
    count.SetRaycastTarget(false);
    OneLine(count, 20.0f);
    parts.itemButtons[static_cast<size_t>(index)] = &button;
    parts.itemCounts[static_cast<size_t>(index)] = &count;
    return o;
}

// Menu, score and best score, leaderboard, in one row under the banner.
void BuildTopBar(engine::Scene& scene, engine::Transform& root, Parts& parts) {
    const Vec2 roundButton{L::kTopBarHeight, L::kTopBarHeight};
    const Vec2 roundIcon{60.0f, 60.0f};
    GameObject& menu = kit::Element(scene, "MenuButton", root, {-440.0f, L::kTopBarY}, roundButton);
    kit::AddImage(menu, "ui/buttons/round_blue", ui::ImageType::Simple);
    parts.menuButton = &menu.AddComponent<ui::Button>();
    kit::AddImage(kit::Element(scene, "Icon", menu.GetTransform(), {0.0f, 4.0f}, roundIcon),
                  "ui/icons/icon_menu", ui::ImageType::Simple)
        .SetRaycastTarget(false);

    GameObject& rank = kit::Element(scene, "RankButton", root, {440.0f, L::kTopBarY}, roundButton);
    parts.rankButtonImage = &kit::AddImage(rank, "ui/buttons/round_blue", ui::ImageType::Simple);
    parts.rankButton = &rank.AddComponent<ui::Button>();
    kit::AddImage(kit::Element(scene, "Icon", rank.GetTransform(), {0.0f, 4.0f}, roundIcon),
                  "ui/icons/icon_rank", ui::ImageType::Simple)
        .SetRaycastTarget(false);

    // The score strip has a canvas of its own: it shows only numbers, so the HUD's translation
    // pass (which sets every label's font for the language) leaves it alone, and the best score
    // keeps a font that has the star it starts with. Like every text an item's animation may
    // cross, it draws over the item animations.
    GameObject& scoreCanvasObject = OverItemsCanvas(scene, parts, "ScoreCanvas");
    engine::Transform& scoreRoot = scoreCanvasObject.GetTransform();
    // One row under the banner: the score left of centre, the best score beside it.
    GameObject& plate =
        kit::Element(scene, "ScorePlate", scoreRoot, {-110.0f, L::kTopBarY}, {440.0f, 92.0f});
    kit::AddImage(plate, "ui/score_plate", ui::ImageType::Sliced).SetRaycastTarget(false);
    parts.currentScore = &kit::AddText(scene, "CurrentScore", plate.GetTransform(), "0", 66.0f,
                                       kScoreInk, true, {0.0f, 2.0f}, {420.0f, 86.0f});
    parts.currentScore->SetFontFamily(kNumberFont);
    // The score is an int: ten digits and their commas fit the plate on one line.
    OneLine(*parts.currentScore, 40.0f);
    GameObject& bestPlate =
        kit::Element(scene, "BestPlate", scoreRoot, {244.0f, L::kTopBarY}, {248.0f, 72.0f});
    kit::AddImage(bestPlate, "ui/score_plate", ui::ImageType::Sliced)
        .SetColor(Color{1.0f, 1.0f, 1.0f, 0.85f});
    bestPlate.GetComponent<ui::Image>()->SetRaycastTarget(false);
    parts.bestScore = &kit::AddText(scene, "BestScore", bestPlate.GetTransform(), "★ 0", 38.0f,
                                    kBestInk, true, {0.0f, 1.0f}, {236.0f, 64.0f});
    OneLine(*parts.bestScore, 20.0f);
    parts.bestScore->SetFontFamily(kNumberFont);
}

// The preview of the next bricks and the three items.
void BuildBottomBar(engine::Scene& scene, engine::Transform& root, Parts& parts) {
    // Unlocked, the next bricks show on their panel (previewImage, whose alpha the HUD sets and
    // the bricks follow); locked, the label and the unlock button cover the place.
    GameObject& preview = kit::Element(scene, "PreviewArea", root, {-262.0f, L::kBottomBarY + 4.0f},
                                       {500.0f, 150.0f});
    kit::AddImage(preview, "ui/score_plate", ui::ImageType::Sliced).SetRaycastTarget(false);
    GameObject& nextBricks =
        kit::Element(scene, "NextBricks", preview.GetTransform(), {0.0f, 0.0f}, {500.0f, 150.0f});
    parts.previewImage = &kit::AddImage(nextBricks, "ui/score_plate", ui::ImageType::Sliced);
    parts.previewImage->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    parts.previewImage->SetRaycastTarget(false);
    GameObject& contents =
        kit::Element(scene, "Contents", nextBricks.GetTransform(), {0.0f, 0.0f}, {500.0f, 150.0f});
    nextBricks.AddComponent<AlphaFollower>(parts.previewImage, &contents, true);
    kit::AddText(scene, "NextLabel", contents.GetTransform(), "Next", 30.0f, kBestInk, true,
                 {-192.0f, 40.0f}, {100.0f, 40.0f});
    for (int i = 0; i < 4; ++i) {
        // The slot's picture is its parent's image; the slot itself only marks the place.
        const float size = i == 0 ? 108.0f : 84.0f;
        const float x = i == 0 ? -66.0f : 30.0f + static_cast<float>(i - 1) * 92.0f;
        GameObject& slot = kit::Element(scene, "Preview " + std::to_string(i),
                                        contents.GetTransform(), {x, -2.0f}, {size, size});
        kit::AddImage(slot, "ui/preview_slot", ui::ImageType::Simple).SetRaycastTarget(false);
        slot.GetComponent<ui::Image>()->SetPreserveAspect(true);
        GameObject& marker =
            kit::Element(scene, "Value", slot.GetTransform(), {0.0f, 0.0f}, {size, size});
        parts.previewSlots[static_cast<size_t>(i)] = &marker.GetTransform();
    }
    parts.adRemainedTimerText =
        &kit::AddText(scene, "PreviewTimer", contents.GetTransform(), "", 30.0f, kScoreInk, true,
                      {-192.0f, -32.0f}, {110.0f, 40.0f});
    OneLine(*parts.adRemainedTimerText, 16.0f);
    parts.previewText =
        &kit::AddText(scene, "PreviewLabel", preview.GetTransform(), "Tap to see the next bricks",
                      28.0f, kScoreInk, true, {0.0f, 44.0f}, {480.0f, 44.0f});
    GameObject& unlock = kit::Element(scene, "PreviewUnlockButton", preview.GetTransform(),
                                      {0.0f, -20.0f}, {320.0f, 86.0f});
    ui::Image& unlockImage =
        kit::AddImage(unlock, "ui/buttons/button_orange", ui::ImageType::Sliced);
    parts.previewUnlockButton = &unlock.AddComponent<ui::Button>();
    unlock.AddComponent<ui::UiView>();
    unlock.AddComponent<AlphaFollower>(&unlockImage, &unlock, false);
    kit::AddImage(
        kit::Element(scene, "Icon", unlock.GetTransform(), {-104.0f, 2.0f}, {64.0f, 64.0f}),
        "ui/icons/icon_video", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    kit::AddText(scene, "Label", unlock.GetTransform(), "Next Bricks", 32.0f, kScoreInk, true,
                 {30.0f, 2.0f}, {200.0f, 64.0f})
        .SetRaycastTarget(false);

    ItemButton(scene, root, "SkipItemButton", "ui/buttons/round_skip", "ui/icons/icon_skip", 118.0f,
               parts, 0);
    ItemButton(scene, root, "MagicItemButton", "ui/buttons/round_magic", "ui/icons/icon_magic",
               290.0f, parts, 1);
    ItemButton(scene, root, "HammerItemButton", "ui/buttons/round_hammer", "ui/icons/icon_hammer",
               462.0f, parts, 2);
}

// The popup overlay, the item drawer and the guide of an item without a target.
void BuildOverlayAndItemDrawer(engine::Scene& scene, engine::Transform& root, Parts& parts) {
    // The overlay dims everything made before it; the item drawer's overlay moves just below the
    // item button in use (both are children of the canvas root, so bringing one to the front
    // orders them).
    GameObject& overlayHolder =
        kit::Element(scene, "ItemDrawerOverlay", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(overlayHolder).Stretch();
    parts.itemDrawerOverlay = &overlayHolder.GetTransform();
    GameObject& overlay = kit::Element(scene, "PopupOverlay", overlayHolder.GetTransform(),
                                       {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(overlay).SetSize({1400.0f, 2400.0f});
    kit::AddImage(overlay, "ui/white", ui::ImageType::Simple)
        .SetColor(Color{0.05f, 0.07f, 0.15f, 0.62f});
    auto& overlayView = overlay.AddComponent<ui::UiView>();
    overlayView.SetStartHidden(true);
    parts.popupOverlay = &overlay;

    // The item drawer slides down from the top while an item waits for its target. Its canvas
    // draws over the item animations: the wand or hammer that plays as the drawer closes passes
    // under its text.
    GameObject& drawerCanvas = OverItemsCanvas(scene, parts, "ItemDrawerCanvas");
    drawerCanvas.AddComponent<InGameLanguageManager>();
    GameObject& drawer = kit::Element(scene, "ItemUseDrawer", drawerCanvas.GetTransform(),
                                      {0.0f, L::kBannerBottom - L::kItemDrawerHeight * 0.5f},
                                      {900.0f, L::kItemDrawerHeight});
    kit::AddImage(drawer, "ui/panel", ui::ImageType::Sliced);
    parts.itemUseDrawerText =
        &kit::AddText(scene, "Guide", drawer.GetTransform(), "", 38.0f, Color::Hex(0x34456B), true,
                      {0.0f, 0.0f}, {860.0f, L::kItemDrawerHeight - 16.0f});
    parts.itemUseDrawerText->SetWrap(true);
    drawer.AddComponent<ui::UiDrawer>().SetSide(ui::DrawerSide::Top);
    drawer.AddComponent<ItemDrawerHint>(*parts.itemUseDrawerText);
    parts.itemUseDrawer = &drawer;

    // The guide text of an item without a target.
    parts.itemGuideText =
        &kit::AddText(scene, "ItemGuideText", root, "", 48.0f, Color{1.0f, 1.0f, 1.0f, 0.0f}, true,
                      {0.0f, 120.0f}, {1000.0f, 120.0f});
    parts.itemGuideText->SetRaycastTarget(false);
}

// The menu drawer: the score, retry and back to the game.
void BuildMenuDrawer(engine::Scene& scene, engine::Transform& root, Parts& parts) {
    // The menu drawer slides in from the left: the score, retry and back to the game.
    GameObject& menuDrawer =
        kit::Element(scene, "MenuDrawer", root, {0.0f, 0.0f}, {860.0f, 900.0f});
    kit::AddImage(menuDrawer, "ui/panel", ui::ImageType::Sliced);
    GameObject& menuContent =
        kit::Element(scene, "Content", menuDrawer.GetTransform(), {0.0f, 0.0f}, {860.0f, 900.0f});
    kit::AddText(scene, "Title", menuContent.GetTransform(), "Menu", 72.0f, Color::Hex(0x34456B),
                 true, {0.0f, 340.0f}, {800.0f, 100.0f});
    kit::AddText(scene, "ScoreLabel", menuContent.GetTransform(), "Score", 40.0f,
                 Color::Hex(0x7A869C), true, {0.0f, 230.0f}, {800.0f, 60.0f});
    parts.currentScoreOnMenu =
        &kit::AddText(scene, "CurrentScoreOnMenu", menuContent.GetTransform(), "0", 80.0f,
                      Color::Hex(0x34456B), true, {0.0f, 160.0f}, {800.0f, 100.0f});
    parts.bestScoreOnMenu =
        &kit::AddText(scene, "BestScoreOnMenu", menuContent.GetTransform(), "★ 0", 44.0f,
                      Color::Hex(0xE0A400), true, {0.0f, 80.0f}, {800.0f, 70.0f});
    OneLine(*parts.currentScoreOnMenu, 40.0f);
    OneLine(*parts.bestScoreOnMenu, 24.0f);
    parts.otherButtons[0] =
        &kit::LabelButton(scene, "ResumeButton", menuContent.GetTransform(), "Play",
                          "ui/buttons/button_green", {0.0f, -110.0f}, {520.0f, 130.0f});
    parts.otherButtons[1] =
        &kit::LabelButton(scene, "RetryButton", menuContent.GetTransform(), "Restart",
                          "ui/buttons/button_orange", {0.0f, -290.0f}, {520.0f, 130.0f});
    // The way back to town joins the menu when the lobby exists.
    menuDrawer.AddComponent<ui::UiDrawer>().SetSide(ui::DrawerSide::Left);
    menuDrawer.AddComponent<DrawerContentSleeper>(menuContent);
    parts.menuDrawer = &menuDrawer;
}

// The result drawer and the popup canvas.
void BuildResultDrawerAndPopups(engine::Scene& scene, engine::Transform& root, Parts& parts) {
    // The result drawer waits closed until the game-over popup closes.
    GameObject& result =
        kit::Element(scene, "GameResultDrawer", root, {0.0f, 0.0f}, {960.0f, 1400.0f});
    result.AddComponent<ui::UiDrawer>().SetSide(ui::DrawerSide::Bottom);
    BuildResultDrawer(scene, result);
    result.SetActive(false);
    parts.gameResultDrawer = &result;

    // Popups appear above everything, under their own canvas; its base child stays.
    GameObject& popupCanvas = scene.CreateObject("PopupCanvas");
    popupCanvas.AddComponent<ui::Canvas>().SetSortingOrder(10);
    GameObject& container =
        kit::Element(scene, "Popups", popupCanvas.GetTransform(), {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(container).Stretch();
    container.AddComponent<ui::PopupCanvas>();
    GameObject& base =
        kit::Element(scene, "Base", container.GetTransform(), {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(base).Stretch();
    parts.popupCanvas = &container.GetTransform();
}

}  // namespace

void BuildHud(engine::Scene& scene, Parts& parts) {
    BuildBoardCanvas(scene, parts);

    GameObject& canvasObject = CameraCanvas(scene, parts, "InGameCanvas", "Effect", 100);
    canvasObject.SetTag("InGameUIManager");
    engine::Transform& root = canvasObject.GetTransform();
    parts.hud = &canvasObject;
    // Every label of the HUD is authored in English and shown in the chosen language.
    canvasObject.AddComponent<InGameLanguageManager>();

    BuildTopBar(scene, root, parts);
    BuildBottomBar(scene, root, parts);
    BuildOverlayAndItemDrawer(scene, root, parts);
    BuildMenuDrawer(scene, root, parts);
    BuildResultDrawerAndPopups(scene, root, parts);
}

}  // namespace scenes::ingame

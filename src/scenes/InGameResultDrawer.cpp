/*
 * Builds the object tree of the result drawer and stores references to its changing parts in one
 * GameResultShowManager, which then runs the show. The manager is created first and passed through
 * the page builders, each of which fills its own share of the fields. Bonus rows and coins are not
 * built in advance: the manager gets callbacks that make them under a parent it chooses. Its start
 * hangs on the drawer's opened event, so the wiring must be finished before the drawer opens. The
 * callbacks and listeners keep the scene by reference or the manager by plain pointer, so neither
 * may be used beyond the life of the scene.
 */
#include "scenes/InGameResultDrawer.h"

#include <string>

#include "core/PopLanguageManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "ingame_ui/GameResultRowManager.h"
#include "ingame_ui/GameResultShowManager.h"
#include "meta/ObtainableObjManager.h"
#include "meta/TownSprites.h"
#include "scenes/UiKit.h"

namespace scenes::ingame {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// The size of one page and of the viewport; the scrolled content is exactly two of these widths.
constexpr float kPageWidth = 960.0f;
constexpr float kPageHeight = 1400.0f;
constexpr float kRowTop = 160.0f;
// A row is 96 high, so a step of 112 leaves a gap of 16 between rows.
constexpr float kRowStep = 112.0f;
constexpr Color kCard{0.16f, 0.19f, 0.33f, 1.0f};
constexpr Color kTitle{1.0f, 0.86f, 0.36f, 1.0f};
constexpr Color kText{0.93f, 0.94f, 1.0f, 1.0f};
constexpr Color kRowBack{1.0f, 1.0f, 1.0f, 0.08f};

ui::Image& Icon(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                const std::string& sprite, engine::Vec2 at, float size) {
    ui::Image& image = kit::AddImage(kit::Element(scene, name, parent, at, {size, size}), sprite,
                                     ui::ImageType::Simple);
    // The box is square whatever the picture's shape, so keeping the aspect avoids stretching it.
    image.SetPreserveAspect(true);
    // Icons are decoration and must not catch taps meant for something behind them.
    image.SetRaycastTarget(false);
    return image;
}

// Returns the text it was given, so the call can wrap AddText inside an assignment to a manager
// field.
ui::Text& LeftText(ui::Text& text) {
    text.SetAlignment(ui::TextAnchor::MiddleLeft);
    return text;
}

ui::Text& RightText(ui::Text& text) {
    text.SetAlignment(ui::TextAnchor::MiddleRight);
    return text;
}

GameResultRowManager& MakeRow(engine::Scene& scene, engine::Transform& parent) {
    // The place follows from the rows already there, so the count must be read before the new row
    // is added. The first row lies at 160, the second at 48, the third at -64. This works only
    // while the parent holds nothing but rows.
    const float y = kRowTop - kRowStep * static_cast<float>(parent.ChildCount());
    GameObject& row = kit::Element(scene, "GameResultRow", parent, {0.0f, y}, {820.0f, 96.0f});
    kit::AddImage(row, "ui/panel", ui::ImageType::Sliced).SetColor(kRowBack);
    auto& manager = row.AddComponent<GameResultRowManager>();
    // Centred at -120 and 520 wide, the title begins at -380; the value ends at 400. Both stay
    // inside the row's half width of 410, and their alignment pulls them to the outer edges with
    // the icon between them.
    manager.rowTitle = LeftText(kit::AddText(scene, "RowTitle", row.GetTransform(), "", 44.0f,
                                             kText, false, {-120.0f, 0.0f}, {520.0f, 80.0f}));
    manager.rowCashTypeSprite = Icon(scene, "RowCashTypeSprite", row.GetTransform(),
                                     "ui/icons/icon_gold", {170.0f, 0.0f}, 64.0f);
    manager.rowValue = RightText(kit::AddText(scene, "RowValue", row.GetTransform(), "0", 48.0f,
                                              kTitle, true, {300.0f, 0.0f}, {200.0f, 80.0f}));
    return manager;
}

// Called by the manager through goldPrefab, once for each coin it wants. The coin begins at the
// centre of the parent it is given.
GameObject& MakeCoin(engine::Scene& scene, engine::Transform& parent) {
    GameObject& coin = kit::Element(scene, "ResultCoin", parent, {0.0f, 0.0f}, {110.0f, 110.0f});
    // A coin passing over a button must not take the tap.
    kit::AddImage(coin, TownSprites::kCoinPiece, ui::ImageType::Simple).SetRaycastTarget(false);
    coin.AddComponent<ObtainableObjManager>();
    return coin;
}

void BuildScorePage(engine::Scene& scene, engine::Transform& page, GameResultShowManager& m) {
    kit::AddText(scene, "FinalScoreTitle", page, "Final Score", 56.0f, kText, true, {0.0f, 560.0f},
                 {800.0f, 80.0f});
    m.resultScore = kit::AddText(scene, "ResultScore", page, "0", 120.0f, kTitle, true,
                                 {0.0f, 440.0f}, {860.0f, 150.0f});
    GameObject& badge = kit::Element(scene, "NewRecord", page, {250.0f, 330.0f}, {300.0f, 84.0f});
    kit::AddImage(badge, "ui/panel", ui::ImageType::Sliced).SetColor(Color::Hex(0xE0503A));
    kit::AddText(scene, "NewRecordText", badge.GetTransform(), "New Record!", 40.0f,
                 Color{1, 1, 1, 1}, true, {0.0f, 0.0f}, {290.0f, 76.0f});
    // Hidden at first; the manager receives the whole badge, so showing it brings up the panel and
    // its text together.
    badge.SetActive(false);
    m.newRecordImageObj = engine::Ref<GameObject>(badge);

    // Keep this container empty and free of other children, since MakeRow derives a row's position
    // from the child count. The first four rows fit inside its height of 600.
    GameObject& rows =
        kit::Element(scene, "GameResultContents", page, {0.0f, 40.0f}, {860.0f, 600.0f});
    m.GameResultContentsRoot = engine::Ref<engine::Transform>(rows.GetTransform());
    // Runs long after this function has returned. The captured scene owns the manager that holds
    // the callback, so the reference outlives its user.
    m.GameResultRow = [&scene](engine::Transform& parent) -> GameResultRowManager& {
        return MakeRow(scene, parent);
    };

    ui::Button& next =
        kit::LabelButton(scene, "NextButton", page, "Next", "ui/buttons/button_green",
                         {0.0f, -570.0f}, {520.0f, 140.0f});
    // Inactive, so the player cannot turn the page until the manager shows the button.
    next.GetGameObject().SetActive(false);
    m.NextButton = engine::Ref<GameObject>(next.GetGameObject());
    GameResultShowManager* manager = &m;
    // The plain pointer is good only as long as the manager's object lives, so that object's watch
    // is handed over with the listener.
    next.AddListener([manager] { manager->ScrollToRightRow(); }, m.GetGameObject().Watch());
}

// The running totals, below both pages: the coins start from the gold total.
void BuildTotals(engine::Scene& scene, engine::Transform& drawer, GameResultShowManager& m) {
    // The parent is the drawer and not a page, so the totals stay in place while the pages scroll.
    GameObject& totals = kit::Element(scene, "Totals", drawer, {0.0f, -400.0f}, {820.0f, 110.0f});
    kit::AddImage(totals, "ui/panel", ui::ImageType::Sliced).SetColor(Color{0, 0, 0, 0.25f});
    engine::Transform& t = totals.GetTransform();
    ui::Image& gold = Icon(scene, "GoldIcon", t, "ui/icons/icon_gold", {-330.0f, 0.0f}, 76.0f);
    // The position of the gold icon is kept as the point the coins start from; the ruby icon needs
    // no such reference.
    m.totalGoldTransform = engine::Ref<engine::Transform>(gold.GetTransform());
    m.obtainedGoldValue = LeftText(kit::AddText(scene, "ObtainedGoldValue", t, "0", 56.0f, kTitle,
                                                true, {-130.0f, 0.0f}, {300.0f, 90.0f}));
    Icon(scene, "RubyIcon", t, "ui/icons/icon_ruby", {90.0f, 0.0f}, 76.0f);
    m.obtainedRubyValue =
        LeftText(kit::AddText(scene, "ObtainedRubyValue", t, "0", 56.0f, Color::Hex(0xFF7AB8), true,
                              {270.0f, 0.0f}, {260.0f, 90.0f}));
}

void BuildBuildingPage(engine::Scene& scene, engine::Transform& page, GameResultShowManager& m) {
    kit::AddText(scene, "ConstructionTitle", page, "Under Construction", 56.0f, kText, true,
                 {0.0f, 560.0f}, {800.0f, 80.0f});
    ui::Image& picture = Icon(scene, "CurrentConstructionImage", page,
                              TownSprites::kConstructionPicture, {0.0f, 250.0f}, 440.0f);
    // The picture, title and description are placeholders or empty until the manager fills in the
    // current building.
    m.currentConstructionImage = picture;
    m.currentBudilingTitleText = kit::AddText(scene, "CurrentBuildingTitle", page, "", 60.0f,
                                              kTitle, true, {0.0f, -20.0f}, {860.0f, 90.0f});
    ui::Text& description = kit::AddText(scene, "CurrentBuildingDescription", page, "", 40.0f,
                                         kText, false, {0.0f, -130.0f}, {820.0f, 130.0f});
    // A description can be longer than the 820 units of one line, so it has to break.
    description.SetWrap(true);
    m.currentBudilingDescripteionText = description;

    GameObject& bar = kit::Element(scene, "Progress", page, {0.0f, -250.0f}, {700.0f, 70.0f});
    kit::AddImage(bar, "ui/panel", ui::ImageType::Sliced).SetColor(Color{0, 0, 0, 0.35f});
    // 680 by 52 inside a bar of 700 by 70 leaves a rim of 10 at the sides and 9 above and below.
    GameObject& fill = kit::Element(scene, "Fill", bar.GetTransform(), {0, 0}, {680.0f, 52.0f});
    // The Filled type lets the progress bar show a share of the image without resizing it, so the
    // rim stays even.
    ui::Image& fillImage = kit::AddImage(fill, "ui/white", ui::ImageType::Filled);
    fillImage.SetColor(Color{0.49f, 0.82f, 0.36f, 1.0f});
    auto& progress = fill.AddComponent<ui::ProgressBar>();
    progress.SetFillImage(&fillImage);
    m.progressorIndicator = progress;
    // A child of the bar and created after the fill, so the percentage is drawn over the coloured
    // part and stays centred at any progress.
    m.currentBudilingProgressText =
        kit::AddText(scene, "ProgressText", bar.GetTransform(), "0%", 40.0f, Color{1, 1, 1, 1},
                     true, {0, 0}, {680.0f, 60.0f});
    // The bar ends at 350, so a badge centred at 380 and 90 wide covers its right end, from 335 to
    // 425.
    m.currentBudilingProgressCompleteImage =
        Icon(scene, "ProgressCompleteImage", bar.GetTransform(), "ui/badge", {380.0f, 6.0f}, 90.0f);

    ui::Button& lobby =
        kit::LabelButton(scene, "ToLobbyButton", page, "Lobby", "ui/buttons/button_blue",
                         {0.0f, -570.0f}, {520.0f, 140.0f});
    // The same place and size as "NextButton" on the first page, and likewise hidden until the
    // manager decides that the player may leave.
    lobby.GetGameObject().SetActive(false);
    m.ToLobbyButton = engine::Ref<GameObject>(lobby.GetGameObject());
    GameResultShowManager* manager = &m;
    lobby.AddListener([manager] { manager->CloseResultDrawer(); }, m.GetGameObject().Watch());
}

}  // namespace

// The drawer must already carry a UiDrawer, because its opened event is used at the end without a
// check. Call this once per drawer: a second call would add a second manager and a second set of
// pages.
void BuildResultDrawer(engine::Scene& scene, engine::GameObject& drawer) {
    engine::Transform& d = drawer.GetTransform();
    kit::AddImage(drawer, "ui/panel", ui::ImageType::Sliced).SetColor(kCard);
    drawer.AddComponent<PopLanguageManager>();
    auto& manager = drawer.AddComponent<GameResultShowManager>();
    manager.cashTypeSpriteImages = {"ui/icons/icon_gold", "ui/icons/icon_ruby"};
    // Captures the scene by reference for the same reason as the row callback in BuildScorePage.
    manager.goldPrefab = [&scene](engine::Transform& parent) -> GameObject& {
        return MakeCoin(scene, parent);
    };

    // The player turns the pages with the buttons only.
    GameObject& viewport =
        kit::Element(scene, "ResultView", d, {0.0f, 0.0f}, {kPageWidth, kPageHeight});
    // Clips the content to one page; without it the second page would show beside the first.
    viewport.AddComponent<ui::RectMask2D>();
    GameObject& content = scene.CreateObject("Pages", &viewport.GetTransform());
    ui::RectTransform::Of(content).Place({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                         {kPageWidth * 2.0f, kPageHeight});
    // With the pivot and the anchor both on the left edge, position 0 shows the first page and a
    // shift of -960 shows the second. A centred pivot would put the middle of the content on the
    // viewport's left edge.
    ui::RectTransform::Of(content).SetPivot({0.0f, 0.5f});
    auto& scroll = viewport.AddComponent<ui::ScrollRect>();
    scroll.SetVertical(false);
    scroll.SetViewport(&ui::RectTransform::Of(viewport));
    scroll.SetContent(&ui::RectTransform::Of(content));
    scroll.SetMovement(ui::MovementType::Clamped);
    // Switched off so that drags do not move the pages; the manager still gets the component and
    // turns the page from the listener of "NextButton".
    scroll.SetEnabled(false);
    manager.scrollRect = scroll;

    engine::Transform& pages = content.GetTransform();
    // The content spans -960 to 960 around its centre, so centres at -480 and 480 let the two
    // pages fill it without a gap.
    GameObject& first = kit::Element(scene, "ScorePage", pages, {-kPageWidth * 0.5f, 0.0f},
                                     {kPageWidth, kPageHeight});
    GameObject& second = kit::Element(scene, "BuildingPage", pages, {kPageWidth * 0.5f, 0.0f},
                                      {kPageWidth, kPageHeight});
    BuildScorePage(scene, first.GetTransform(), manager);
    BuildBuildingPage(scene, second.GetTransform(), manager);
    // Built after the viewport, so the totals are a later sibling and lie over the pages.
    BuildTotals(scene, d, manager);

    GameResultShowManager* m = &manager;
    // Starting on the opened event keeps the counting and the coins from running while the drawer
    // is still moving in.
    drawer.GetComponent<ui::UiDrawer>()->OnOpened().AddListener([m] { m->StartToShowResult(); },
                                                                drawer.Watch());
}

}  // namespace scenes::ingame

// The quest list drawer: it slides in from the left over the town with one row per quest of the
// road, scrolled to the open one. Its button sits in the left-hand menu.
#include <string>

#include "app/MainUIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "meta/QuestManager.h"
#include "meta/QuestRowManager.h"
#include "meta/TownSprites.h"
#include "scenes/LobbyParts.h"
#include "scenes/QuestInks.h"
#include "scenes/QuestTown.h"
#include "scenes/UiKit.h"

namespace scenes::quest_town {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;
using quest_inks::kBody;
using quest_inks::kTitle;
constexpr float kWidth = 860.0f;
constexpr float kHeight = 1400.0f;
constexpr float kListHeight = 1060.0f;
constexpr float kRowWidth = 780.0f;

// Builds the row for slot i and returns its manager with the widgets filled in. The level, title,
// description and progress texts start empty, so the row shows nothing useful until the quest
// manager has refreshed the list.
QuestRowManager& Row(engine::Scene& scene, engine::Transform& content, int i) {
    const float h = QuestManager::kQuestRowHeight;
    GameObject& row = scene.CreateObject("Quest " + std::to_string(i), &content);
    // The row hangs from the content's top centre, so y runs negative: row 0 has its centre half a
    // row height down, row 2 two and a half. Taking 14 off the height leaves a 14-unit gap between
    // neighbours while the spacing stays kQuestRowHeight, which the content's height also counts
    // on.
    ui::RectTransform::Of(row).Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -h * (i + 0.5f)},
                                     {kRowWidth, h - 14.0f});
    kit::AddImage(row, "ui/panel", ui::ImageType::Sliced).SetColor(Color{0.96f, 0.97f, 1, 1});
    auto& manager = row.AddComponent<QuestRowManager>();
    engine::Transform& r = row.GetTransform();
    GameObject& button = kit::Element(scene, "RowButton", r, {0, 0}, {kRowWidth, h - 14.0f});
    // Zero alpha lets the panel show through, while the button still has a graphic the size of the
    // row to take touches.
    kit::AddImage(button, "ui/white", ui::ImageType::Simple).SetColor(Color{1, 1, 1, 0.0f});
    manager.rowButton = button.AddComponent<ui::Button>();
    manager.questLevelText =
        kit::AddText(scene, "Level", r, "", 40.0f, kBody, true, {-340.0f, 0.0f}, {70.0f, 60.0f});
    // Across the row, which runs from -390 to 390, the level takes -375 to -305, the picture -305
    // to -155 and the title and description -140 to 360. Widening one of them means moving its
    // neighbours.
    GameObject& picture = kit::Element(scene, "Picture", r, {-230.0f, 0.0f}, {150.0f, 150.0f});
    // The drawer starts closed and shows a few rows at a time: each picture loads when it first
    // shows.
    auto& image = picture.AddComponent<ui::Image>();
    image.SetSpriteWhenSeen(TownSprites::QuestPicture(i));
    manager.buildingImage = image;
    manager.buildingImage->SetPreserveAspect(true);
    // The picture lies over the row button; as no raycast target it lets a tap through to it. The
    // gold icon below is set the same way.
    manager.buildingImage->SetRaycastTarget(false);
    manager.titleText =
        kit::AddText(scene, "Title", r, "", 44.0f, kTitle, true, {110.0f, 50.0f}, {500.0f, 60.0f});
    manager.questBuildingDescription = kit::AddText(scene, "Description", r, "", 30.0f, kBody,
                                                    false, {110.0f, -10.0f}, {500.0f, 80.0f});
    manager.questBuildingDescription->SetWrap(true);
    GameObject& progress = kit::Element(scene, "ProgressGroup", r, {110.0f, -72.0f}, {500, 44});
    kit::AddImage(kit::Element(scene, "GoldIcon", progress.GetTransform(), {-150, 0}, {44, 44}),
                  "ui/icons/icon_gold", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    manager.progressValueText = kit::AddText(scene, "ProgressText", progress.GetTransform(), "",
                                             34.0f, kTitle, true, {40.0f, 0.0f}, {340, 50});
    manager.progressGroup = progress;
    return manager;
}

}  // namespace

// Needs the canvas and the left menu group already built, and a quest manager that already has its
// slots, since the slot count is read once here. It appends to quest.questRows, so a second call
// on the same manager would double the rows.
void BuildQuestDrawer(engine::Scene& scene, const lobby::Parts& parts, QuestManager& quest) {
    engine::Transform& canvas = *parts.canvas;
    GameObject& drawerObject =
        kit::Element(scene, "QuestDrawer", canvas, {0.0f, 0.0f}, {kWidth, kHeight});
    kit::AddImage(drawerObject, "ui/panel", ui::ImageType::Sliced);
    auto& drawer = drawerObject.AddComponent<ui::UiDrawer>();
    drawer.SetSide(ui::DrawerSide::Left);
    engine::Transform& d = drawerObject.GetTransform();
    kit::AddText(scene, "Title", d, "Town Quests", 72.0f, kTitle, true, {0.0f, kHeight / 2 - 90.0f},
                 {700.0f, 110.0f});

    // In the drawer's coordinates the viewport covers -520 to 540. The title starts at 555 and the
    // close button ends at -535, so 15 units stay free on both sides; a taller list would run
    // under them.
    GameObject& viewport =
        kit::Element(scene, "Viewport", d, {0.0f, 10.0f}, {kRowWidth + 20.0f, kListHeight});
    viewport.AddComponent<ui::RectMask2D>();
    GameObject& content = scene.CreateObject("Content", &viewport.GetTransform());
    const int count = quest.SlotCount();
    ui::RectTransform::Of(content).Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                         {kRowWidth, QuestManager::kQuestRowHeight * count});
    // With the pivot on the top edge the list starts at the viewport's top and grows downwards. A
    // centred pivot would put half of the list above the viewport.
    ui::RectTransform::Of(content).SetPivot({0.5f, 1.0f});
    auto& scroll = viewport.AddComponent<ui::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(&ui::RectTransform::Of(viewport));
    scroll.SetContent(&ui::RectTransform::Of(content));
    scroll.SetMovement(ui::MovementType::Clamped);
    quest.questContentsRoot = ui::RectTransform::Of(content);

    // The listeners capture these references and test them on each tap, so a tap does nothing to a
    // drawer or manager that is gone.
    engine::Ref<ui::UiDrawer> drawerRef(drawer);
    engine::Ref<QuestManager> questRef(quest);
    for (int i = 0; i < count; ++i) {
        QuestRowManager& row = Row(scene, content.GetTransform(), i);
        // Rows are added in slot order, so questRows[i] belongs to slot i, the same index the tap
        // hands to MoveToTarget.
        quest.questRows.emplace_back(row);
        // Close the drawer, hide its close button, fly to the plot: in this order.
        row.rowButton->AddListener([drawerRef, questRef, i] {
            if (drawerRef) drawerRef->Close();
            engine::GameEvents::Send("HideQuestCloseButton");
            if (questRef) questRef->MoveToTarget(i);
        });
    }
    kit::LabelButton(scene, "CloseButton", d, "Close", "ui/buttons/button_orange",
                     {0.0f, -kHeight / 2 + 100.0f}, {420.0f, 130.0f})
        .AddListener([drawerRef] {
            if (drawerRef) drawerRef->Close();
        });

    engine::Ref<MainUIManager> ui(*parts.ui);
    lobby::MenuButton(scene, parts.ui->leftUIGroup->GetTransform(), "QuestButton",
                      "ui/icons/icon_home", "Town Quests", {0.0f, -240.0f})
        .AddListener([drawerRef, questRef, ui] {
            if (!drawerRef) return;
            // The menu button is a toggle: a tap on an open drawer closes it and returns, so the
            // tap is not counted as a menu press.
            if (drawerRef->IsOpen()) {
                drawerRef->Close();
                return;
            }
            // The rows are refreshed before the drawer opens, so it slides in with current texts
            // and not with the empty ones it was built with.
            if (questRef) questRef->UpdateQuestScrollView();
            drawerRef->Open();
            if (ui) ui->AddMenuButtonClickedCount("Quest");
        });
}

}  // namespace scenes::quest_town

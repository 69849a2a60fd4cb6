// The lobby's frame of buttons over the town. The banner strip of the advertising stand-in takes
// the top of the screen, so the balances sit below it. Nothing of the frame between the side
// menus takes touches: the town under it is dragged and pinched there.
#include <string>

#include "app/ButtonAlphaSet.h"
#include "app/MainUIManager.h"
#include "core/CDefine.h"
#include "core/StatisticsData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "scenes/LobbyParts.h"
#include "scenes/LobbyStandIns.h"
#include "scenes/UiKit.h"

namespace scenes::lobby {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Canvas units from the centre of a 1080 by 1920 layout, so the top edge is at 960. The balance
// row is 120 high and spans 680 to 800, which leaves 160 above it for the banner.
constexpr float kTopY = 740.0f;
// A 150 wide menu centred here spans 361 to 511, 29 short of the side edge at 540.
constexpr float kSideX = 436.0f;
constexpr float kMenuSize = 150.0f;
constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCaptionInk = Color{0.20f, 0.27f, 0.42f, 1.0f};

// Shows a balance or an item count as stored, with thousands separators; the text is set only
// when the number changed.
class BalanceLabel final : public engine::Behaviour {
  public:
    using Reader = int (*)();
    // The reader is a plain function pointer, so it can't carry state; each number needs its own
    // function.
    explicit BalanceLabel(Reader reader) : m_reader(reader) {}
    void Update() override {
        const int value = m_reader();
        if (value == m_shown) return;
        m_shown = value;
        // GetComponent looks on this object, so the label has to sit on the same object as its
        // Text.
        if (auto* text = GetComponent<ui::Text>())
            text->SetText(CDefine::ReturnNumberWithComma(static_cast<std::int64_t>(value)));
    }

  private:
    Reader m_reader;
    // No count of zero or more equals -1, so the first Update writes the text even when the
    // balance is 0.
    int m_shown = -1;
};

// A plate with an icon and a live number: a balance at the top, or an item count.
GameObject& CountPlate(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                       const std::string& icon, Vec2 at, Vec2 size, BalanceLabel::Reader reader) {
    // Everything inside is sized from the plate's height, so plates of different widths keep the
    // same look. For 400 by 104 the icon is 93.6 wide, centred at -148, and ends at -101.2; the
    // number's box is 285.6 wide, centred at 41.6, and starts exactly there. It ends at 184.4, a
    // little inside the plate's right edge at 200.
    GameObject& plate = kit::Element(scene, name, parent, at, size);
    kit::AddImage(plate, "ui/score_plate", ui::ImageType::Sliced).SetRaycastTarget(false);
    kit::AddImage(kit::Element(scene, "Icon", plate.GetTransform(),
                               {-size.x / 2 + size.y / 2, 4.0f}, {size.y * 0.9f, size.y * 0.9f}),
                  icon, ui::ImageType::Simple)
        .SetRaycastTarget(false);
    // The "0" stands only until the first Update of the BalanceLabel added below.
    ui::Text& amount = kit::AddText(scene, "Amount", plate.GetTransform(), "0", size.y * 0.5f, kInk,
                                    true, {size.y * 0.4f, 2.0f}, {size.x - size.y * 1.1f, size.y});
    amount.GetGameObject().AddComponent<BalanceLabel>(reader);
    return plate;
}

// These five readers fit BalanceLabel::Reader and are called on every Update, so they should stay
// cheap and free of side effects.
int Gold() {
    return StatisticsData::GetCurrentGold();
}
int Ruby() {
    return StatisticsData::GetCurrentRuby();
}
int Skip() {
    return StatisticsData::GetItemCount(e_ItemType::Skip);
}
int Magic() {
    return StatisticsData::GetItemCount(e_ItemType::Magic);
}
int Hammer() {
    return StatisticsData::GetItemCount(e_ItemType::Hammer);
}

}  // namespace

ui::Button& MenuButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                       const std::string& icon, const std::string& caption, Vec2 at) {
    // The root carries the round image, the Button and the ButtonAlphaSet together. BuildFrame
    // relies on this when it takes the Image straight from the returned button's object.
    GameObject& o = kit::Element(scene, name, parent, at, {kMenuSize, kMenuSize});
    kit::AddImage(o, "ui/buttons/round_blue", ui::ImageType::Simple);
    o.AddComponent<ButtonAlphaSet>();
    auto& button = o.AddComponent<ui::Button>();
    kit::AddImage(kit::Element(scene, "Icon", o.GetTransform(), {0.0f, 8.0f}, {96.0f, 96.0f}), icon,
                  ui::ImageType::Simple)
        .SetRaycastTarget(false);
    // The caption hangs over the button's lower edge: it spans -64 to -112 while the button ends
    // at -75. With buttons 220 apart, 33 units stay free between a caption and the next button.
    GameObject& tag =
        kit::Element(scene, "Caption", o.GetTransform(), {0.0f, -88.0f}, {200.0f, 48.0f});
    kit::AddImage(tag, "ui/panel", ui::ImageType::Sliced).SetRaycastTarget(false);
    // Best fit lets a long caption such as "Today's Mission" shrink from 30 down to 18 rather than
    // outgrow its plate.
    kit::AddText(scene, "Label", tag.GetTransform(), caption, 30.0f, kCaptionInk, true,
                 {0.0f, 2.0f}, {190.0f, 46.0f})
        .SetBestFit(true, 18.0f, 30.0f);
    return button;
}

// Needs parts.ui set beforehand, since it is dereferenced at once. It leaves parts.canvas,
// parts.popupCanvas and the manager's group references behind, and BuildSettings builds on the
// canvas and the right-hand group.
void BuildFrame(engine::Scene& scene, Parts& parts) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    engine::Transform& canvas = canvasObject.GetTransform();
    parts.canvas = &canvas;
    MainUIManager& m = *parts.ui;

    // ---- Balances and items ----
    GameObject& cash = kit::Element(scene, "CashGroup", canvas, {0.0f, kTopY}, {1000.0f, 120.0f});
    m.cashGroup = engine::Ref<GameObject>(cash);
    // The two plates span -430 to -30 and 30 to 430, so they stand evenly about the centre with 60
    // between them.
    m.goldObj =
        engine::Ref<GameObject>(CountPlate(scene, cash.GetTransform(), "Gold", "ui/icons/icon_gold",
                                           {-230.0f, 0.0f}, {400.0f, 104.0f}, Gold));
    m.rubyObj =
        engine::Ref<GameObject>(CountPlate(scene, cash.GetTransform(), "Ruby", "ui/icons/icon_ruby",
                                           {230.0f, 0.0f}, {400.0f, 104.0f}, Ruby));

    // Centred at 610 and 100 high, the row reaches up to 660, 20 below the balances.
    GameObject& items =
        kit::Element(scene, "TopItemGroup", canvas, {0.0f, kTopY - 130.0f}, {900.0f, 100.0f});
    auto& itemsView = items.AddComponent<ui::UiView>();
    itemsView.SetAnimation(ui::ViewAnimation::Scale);
    // The item counts are out of sight when the lobby appears. Nothing in this function shows
    // them; the manager gets the group through topItemGroup.
    itemsView.SetStartHidden(true);
    m.topItemGroup = engine::Ref<GameObject>(items);
    m.skipItemObj = engine::Ref<GameObject>(CountPlate(scene, items.GetTransform(), "Skip",
                                                       "ui/icons/icon_skip", {-290.0f, 0.0f},
                                                       {250.0f, 92.0f}, Skip));
    m.magicItemObj = engine::Ref<GameObject>(CountPlate(scene, items.GetTransform(), "Magic",
                                                        "ui/icons/icon_magic", {0.0f, 0.0f},
                                                        {250.0f, 92.0f}, Magic));
    m.hammerItemObj = engine::Ref<GameObject>(CountPlate(scene, items.GetTransform(), "Hammer",
                                                         "ui/icons/icon_hammer", {290.0f, 0.0f},
                                                         {250.0f, 92.0f}, Hammer));

    // ---- Side menus ----
    engine::Ref<MainUIManager> ui(m);
    // Both groups span 0 to 600 on the canvas. Positions of the buttons inside are relative to the
    // group's centre at 300, so a button at 200 stands at 500.
    GameObject& left =
        kit::Element(scene, "LeftUIGroup", canvas, {-kSideX, 300.0f}, {kMenuSize, 600.0f});
    GameObject& right =
        kit::Element(scene, "RightUIGroup", canvas, {kSideX, 300.0f}, {kMenuSize, 600.0f});
    m.leftUIGroup = engine::Ref<GameObject>(left);
    m.rightUIGroup = engine::Ref<GameObject>(right);

    // The local variable ui shares its name with the namespace alias. In front of :: the compiler
    // considers only namespaces, types and templates, so ui::Button still means the engine's class
    // while ui-> means the manager.
    ui::Button& timeAds = MenuButton(scene, left.GetTransform(), "TimeAdsButton",
                                     "ui/icons/icon_timed_gift", "Free Reward", {0.0f, 200.0f});
    // The listener keeps its own copy of the Ref and tests it on each press, because the button
    // may outlive the manager. The other listeners here do the same.
    timeAds.AddListener([ui] {
        if (!ui) return;
        // The press is counted first, then the popup is asked for.
        ui->AddMenuButtonClickedCount("TimeAds");
        ui->ShowPopup(kTimeAdsStandInPopup);
    });
    m.timeAdsButton = engine::Ref<GameObject>(timeAds.GetGameObject());

    ui::Button& mission = MenuButton(scene, left.GetTransform(), "TodayMissionButton",
                                     "ui/icons/icon_mission", "Today's Mission", {0.0f, -20.0f});
    mission.AddListener([ui] {
        if (!ui) return;
        ui->AddMenuButtonClickedCount("TodayMission");
        ui->ShowPopup(kTodayMissionStandInPopup);
    });
    m.todayMissionButton = engine::Ref<GameObject>(mission.GetGameObject());

    // The only button this function puts in the right-hand group. The slot below it, at -20, is
    // filled by BuildSettings.
    ui::Button& ranking = MenuButton(scene, right.GetTransform(), "RankingButton",
                                     "ui/icons/icon_rank", "Leaderboard", {0.0f, 200.0f});
    ranking.AddListener([ui] {
        if (!ui) return;
        ui->AddMenuButtonClickedCount("Ranking");
        ui->ShowLeaderboard();
    });
    m.rankingButton = engine::Ref<GameObject>(ranking.GetGameObject());
    // Dereferenced without a test because MenuButton puts an Image on every button's root.
    m.leaderBoardButtonImage =
        engine::Ref<ui::Image>(*ranking.GetGameObject().GetComponent<ui::Image>());
    // The same picture MenuButton has already given the button.
    m.aosRankButtonImage = "ui/buttons/round_blue";

    // ---- Play ----
    GameObject& bottom =
        kit::Element(scene, "BottomUIGroup", canvas, {0.0f, -740.0f}, {1080.0f, 300.0f});
    m.bottomUIGroup = engine::Ref<GameObject>(bottom);
    ui::Button& play = kit::LabelButton(scene, "PlayButton", bottom.GetTransform(), "Play",
                                        "ui/buttons/button_green", {0.0f, 0.0f}, {560.0f, 190.0f});
    // The pulse sits on the button's own object, so picture and label move together. The manager
    // gets the button and this view as separate references to that one object.
    auto& pulse = play.GetGameObject().AddComponent<ui::UiView>();
    pulse.SetLoop(ui::LoopAnimation::Pulse, 0.6f, 0.9f);
    // Unlike the side menu listeners, this one counts no menu press itself.
    play.AddListener([ui] {
        if (ui) ui->Play2048Game();
    });
    m.playButton = engine::Ref<ui::Button>(play);
    m.playButtonView = engine::Ref<ui::UiView>(pulse);

    // ---- Pieces in flight, the blocking overlay, popups ----
    GameObject& flying =
        kit::Element(scene, "FlyingPieces", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // Stretch ties the layer to its parent's size, so the 1080 by 1920 given above is only a
    // starting value. The overlay and the popup container are treated the same way.
    ui::RectTransform::Of(flying).Stretch();
    m.flyingLayer = engine::Ref<engine::Transform>(flying.GetTransform());

    GameObject& overlay =
        kit::Element(scene, "MainSceneOverlay", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(overlay).Stretch();
    // Practically invisible at this alpha. Unlike the plates and icons it keeps its raycast
    // target, because taking the touches is its whole purpose.
    kit::AddImage(overlay, "ui/white", ui::ImageType::Simple).SetColor(Color{0, 0, 0, 0.001f});
    // Play button and overlay are both wired before the SetPlayButtonActive call that follows;
    // keep that call after these assignments.
    m.mainSceneOverlayObj = engine::Ref<GameObject>(overlay);
    // Blocking until the lobby's start says otherwise.
    m.SetPlayButtonActive(false);

    // Popups get a canvas of their own with a higher sorting order, so they are drawn over the
    // frame and its overlay whatever is added to the first canvas later.
    GameObject& popupCanvas = scene.CreateObject("PopupCanvas");
    popupCanvas.AddComponent<ui::Canvas>().SetSortingOrder(10);
    GameObject& container =
        kit::Element(scene, "Popups", popupCanvas.GetTransform(), {0.0f, 0.0f}, {1080.0f, 1920.0f});
    ui::RectTransform::Of(container).Stretch();
    container.AddComponent<ui::PopupCanvas>();
    // Both references name the stretched child that carries the PopupCanvas component, not the
    // outer object of the same name. Popups have to be parented here.
    parts.popupCanvas = &container.GetTransform();
    m.mainPopupCanvas = engine::Ref<engine::Transform>(container.GetTransform());
}

}  // namespace scenes::lobby

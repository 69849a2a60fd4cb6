/*
 * Builds the lobby's code-made screens: popup builders that are registered by name, and one
 * long-lived canvas holding an ad banner and a full-screen ad. RegisterLobbyPopups hands the
 * builders to PopupManager, so it has to run before one of those popups is shown by name.
 * EnsurePlatformScreens creates the canvas with both ads hidden and gives PlatformScreens
 * references to the objects it switches. From then on PlatformScreens polls the desktop ad and
 * game service objects in Update: visibility follows the ad state, and a leaderboard request
 * becomes a ShowPopup call.
 */
#include "scenes/LobbyStandIns.h"

#include <cmath>
#include <string>

#include "core/CDefine.h"
#include "core/LanguageManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopAdsSdk.h"
#include "platform/DesktopGameServiceSdk.h"
#include "scenes/UiKit.h"

namespace scenes::lobby {

namespace {

using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

constexpr Color kTitleInk = Color{0.20f, 0.27f, 0.42f, 1.0f};
constexpr Color kBodyInk = Color{0.36f, 0.42f, 0.55f, 1.0f};
// Sets both the strip's height and, halved, its offset from the top, so changing it keeps the
// strip flush with the screen edge.
constexpr float kBannerHeight = 150.0f;

// Finds the popup at click time, since the builders below never add a ui::Popup themselves. An
// empty reference, or no popup found through the parents, makes the click do nothing.
void HideOwningPopup(const engine::Ref<GameObject>& self) {
    if (!self) return;
    if (auto* popup = self->GetComponentInParent<ui::Popup>()) popup->Hide();
}

// A panel with a title, a line of text and an OK button that closes the popup.
GameObject& MessagePanel(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                         const std::string& title, const std::string& body,
                         const std::string& icon) {
    GameObject& root = scene.CreateObject(name, parent);
    ui::RectTransform::Of(root).Stretch();
    GameObject& panel =
        kit::Element(scene, "Panel", root.GetTransform(), {0.0f, 40.0f}, {860.0f, 720.0f});
    kit::AddImage(panel, "ui/panel", ui::ImageType::Sliced);
    engine::Transform& p = panel.GetTransform();
    kit::AddText(scene, "Title", p, title, 72.0f, kTitleInk, true, {0.0f, 250.0f},
                 {780.0f, 110.0f});
    // The icon is only decoration, so it is taken out of touch handling and cannot catch a press.
    kit::AddImage(kit::Element(scene, "Icon", p, {0.0f, 80.0f}, {170.0f, 170.0f}), icon,
                  ui::ImageType::Simple)
        .SetRaycastTarget(false);
    kit::AddText(scene, "Description", p, body, 46.0f, kBodyInk, false, {0.0f, -90.0f},
                 {740.0f, 150.0f})
        .SetWrap(true);
    ui::Button& ok = kit::LabelButton(scene, "OkButton", p, "OK", "ui/buttons/button_green",
                                      {0.0f, -250.0f}, {460.0f, 136.0f});
    // The listener outlives this function, so it holds a Ref by value, which can be tested for
    // empty when the click comes.
    engine::Ref<GameObject> self(root);
    ok.AddListener([self] { HideOwningPopup(self); });
    // Comes last because it is handed the root: the title, the description and the OK label must
    // already be beneath it.
    LanguageManager::SetLanguagesToTexts(root.GetTransform());
    return root;
}

// "TimeAds" only names the created object. The popup is shown by kTimeAdsStandInPopup, the key
// RegisterLobbyPopups binds to this builder.
GameObject& MakeTimeAdsStandIn(engine::Scene& scene, engine::Transform* parent) {
    return MessagePanel(scene, parent, "TimeAds", "Free Reward", "Coming Soon",
                        "ui/icons/icon_timed_gift");
}

GameObject& MakeTodayMissionStandIn(engine::Scene& scene, engine::Transform* parent) {
    return MessagePanel(scene, parent, "TodayMission", "Today's Mission", "Coming Soon",
                        "ui/icons/icon_mission");
}

// The game service's leaderboard: the local player's best scores, best first.
GameObject& MakeLeaderboard(engine::Scene& scene, engine::Transform* parent) {
    GameObject& root = scene.CreateObject("LeaderBoard", parent);
    ui::RectTransform::Of(root).Stretch();
    GameObject& panel =
        kit::Element(scene, "Panel", root.GetTransform(), {0.0f, 0.0f}, {860.0f, 1300.0f});
    kit::AddImage(panel, "ui/panel", ui::ImageType::Sliced);
    engine::Transform& p = panel.GetTransform();
    kit::AddText(scene, "Title", p, "Leaderboard", 76.0f, kTitleInk, true, {0.0f, 540.0f},
                 {780.0f, 120.0f});
    kit::AddImage(kit::Element(scene, "Icon", p, {0.0f, 420.0f}, {120.0f, 120.0f}),
                  "ui/icons/icon_star", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    // Read once while the popup is being built, so a score added later does not change rows
    // already on screen. The order is used as delivered: a row's rank is simply its index plus
    // one.
    const std::vector<std::int64_t> scores =
        platform::DesktopGameService().Scores(CDefine::LEADERBOARD_ID);
    GameObject& list = kit::Element(scene, "Scores", p, {0.0f, 0.0f}, {760.0f, 700.0f});
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Rows step down by 72 and are 64 tall, which leaves a gap of 8. Row 0 is centred at 310,
        // row 1 at 238 and row 2 at 166, measured from the list's centre.
        const float y = 310.0f - static_cast<float>(i) * 72.0f;
        GameObject& row = kit::Element(scene, "Row " + std::to_string(i + 1), list.GetTransform(),
                                       {0.0f, y}, {740.0f, 64.0f});
        // Even indexes get a faint stripe, so ranks 1, 3, 5 and so on are shaded. The tint is
        // kBodyInk's colour at 8% opacity.
        if (i % 2 == 0)
            kit::AddImage(row, "ui/white", ui::ImageType::Simple)
                .SetColor(Color{0.36f, 0.42f, 0.55f, 0.08f});
        kit::AddText(scene, "Rank", row.GetTransform(), std::to_string(i + 1), 42.0f, kTitleInk,
                     true, {-300.0f, 0.0f}, {100.0f, 64.0f});
        kit::AddText(scene, "Score", row.GetTransform(), CDefine::ReturnNumberWithComma(scores[i]),
                     44.0f, kBodyInk, true, {80.0f, 0.0f}, {520.0f, 64.0f});
    }
    // With no scores the loop above adds no rows, and a single dash fills the list instead.
    if (scores.empty()) {
        kit::AddText(scene, "Empty", list.GetTransform(), "-", 60.0f, kBodyInk, true,
                     {0.0f, 200.0f}, {700.0f, 90.0f});
    }
    ui::Button& close =
        kit::LabelButton(scene, "CloseButton", p, "Close", "ui/buttons/button_orange",
                         {0.0f, -540.0f}, {460.0f, 136.0f});
    engine::Ref<GameObject> self(root);
    close.AddListener([self] { HideOwningPopup(self); });
    LanguageManager::SetLanguagesToTexts(root.GetTransform());
    return root;
}

// Draws the ad stand-in's banner and interstitial as the SDK's state says, and opens the
// leaderboard screen when the game service was asked for it.
class PlatformScreens final : public engine::Behaviour {
  public:
    // These references are filled in by BuildBanner and BuildInterstitial. Update tolerates an
    // empty one and skips that object.
    engine::Ref<GameObject> banner;
    engine::Ref<GameObject> interstitial;
    engine::Ref<GameObject> closeButton;
    engine::Ref<ui::Text> countdown;

    void Update() override {
        platform::DesktopAdsSdk& ads = platform::DesktopAds();
        SetActive(banner, ads.IsBannerShown());
        const bool showing = ads.IsInterstitialShowing();
        // Only the change from hidden to showing stores the start time, so each new interstitial
        // gets a full countdown. Unscaled time keeps the wait the same when the game's time scale
        // changes.
        if (showing && !m_wasShowing) m_shownAt = engine::Time::UnscaledTimeSinceStart();
        // Has to follow the comparison above; set earlier, it would hide the change and m_shownAt
        // would keep its old value.
        m_wasShowing = showing;
        SetActive(interstitial, showing);
        if (showing) {
            // With 3 seconds in total, 0.4 s after the start leaves 2.6 and shows "3", and 2.2 s
            // leaves 0.8 and shows "1". At 3 s nothing is left: the text empties and the close
            // button appears in the same frame.
            const double left =
                kInterstitialSeconds - (engine::Time::UnscaledTimeSinceStart() - m_shownAt);
            SetActive(closeButton, left <= 0.0);
            if (countdown) {
                const int seconds = left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
                countdown->SetText(seconds > 0 ? std::to_string(seconds) : "");
            }
        }
        const std::string board = platform::DesktopGameService().TakeLeaderboardRequest();
        // The board's id is only tested for being non-empty; whichever board was asked for, the
        // same popup opens.
        if (!board.empty()) ui::PopupManager::ShowPopup(kLeaderboardPopup, false);
    }

  private:
    // Called every frame, so it touches the object only when the flag differs. It compares the
    // object's own flag, so a child of a hidden parent, like the close button, is still judged by
    // its own setting.
    static void SetActive(const engine::Ref<GameObject>& o, bool on) {
        if (o && o->ActiveSelf() != on) o->SetActive(on);
    }
    bool m_wasShowing = false;
    // Start of the current interstitial's countdown; it has meaning only while m_wasShowing is
    // true.
    double m_shownAt = 0.0;
};

void BuildBanner(engine::Scene& scene, engine::Transform& canvas, PlatformScreens& screens) {
    GameObject& banner = scene.CreateObject("AdBanner", &canvas);
    // The anchors span the full width along the top edge, so the width of 0 adds nothing to the
    // parent's. Moving the centre down by 75 puts the 150-high strip just inside the screen.
    ui::RectTransform::Of(banner).Place({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kBannerHeight / 2},
                                        {0.0f, kBannerHeight});
    kit::AddImage(banner, "ui/white", ui::ImageType::Simple).SetColor(Color::Hex(0x2B3550));
    engine::Transform& b = banner.GetTransform();
    GameObject& badge = kit::Element(scene, "Badge", b, {-470.0f, 30.0f}, {90.0f, 50.0f});
    kit::AddImage(badge, "ui/white", ui::ImageType::Simple).SetColor(Color::Hex(0xF6C85F));
    kit::AddText(scene, "Label", badge.GetTransform(), "Ad", 34.0f, Color::Hex(0x2B3550), true,
                 {0.0f, 0.0f}, {90.0f, 50.0f});
    kit::AddText(scene, "Title", b, "Quillmere", 56.0f, Color{1, 1, 1, 1}, true, {0.0f, 20.0f},
                 {800.0f, 70.0f});
    kit::AddText(scene, "Line", b, "Drop. Merge. Build a little town.", 34.0f,
                 Color{1, 1, 1, 0.75f}, false, {0.0f, -36.0f}, {800.0f, 50.0f});
    // Hidden until Update finds the banner shown. PlatformScreens sits on the parent object, so it
    // keeps running while the banner is inactive.
    banner.SetActive(false);
    screens.banner = engine::Ref<GameObject>(banner);
}

void BuildInterstitial(engine::Scene& scene, engine::Transform& canvas, PlatformScreens& screens) {
    GameObject& ad = scene.CreateObject("AdInterstitial", &canvas);
    ui::RectTransform::Of(ad).Stretch();
    kit::AddImage(ad, "ui/white", ui::ImageType::Simple).SetColor(Color::Hex(0x1E2A3A));
    engine::Transform& a = ad.GetTransform();
    GameObject& card = kit::Element(scene, "Card", a, {0.0f, 60.0f}, {900.0f, 1200.0f});
    kit::AddImage(card, "ui/panel", ui::ImageType::Sliced);
    engine::Transform& c = card.GetTransform();
    kit::AddText(scene, "Title", c, "Quillmere", 110.0f, kTitleInk, true, {0.0f, 430.0f},
                 {840.0f, 150.0f});
    const char* icons[] = {"ui/icons/icon_gold", "ui/icons/icon_star", "ui/icons/icon_ruby"};
    for (int i = 0; i < 3; ++i) {
        // Offsets come out as -240, 0 and 240, centring the three icons on the card.
        kit::AddImage(kit::Element(scene, "Icon " + std::to_string(i), c,
                                   {(i - 1) * 240.0f, 150.0f}, {180.0f, 180.0f}),
                      icons[i], ui::ImageType::Simple)
            .SetRaycastTarget(false);
    }
    kit::AddText(scene, "Line", c, "Drop. Merge. Build a little town.", 52.0f, kBodyInk, false,
                 {0.0f, -60.0f}, {840.0f, 90.0f});
    GameObject& shot = kit::Element(scene, "Picture", c, {0.0f, -270.0f}, {760.0f, 240.0f});
    kit::AddImage(shot, "ui/panel", ui::ImageType::Sliced).SetColor(Color::Hex(0xD8EEF8));
    const char* bricks[] = {
        "bricks/brick_classic/brick_classic_01_2", "bricks/brick_classic/brick_classic_03_8",
        "bricks/brick_classic/brick_classic_05_32", "bricks/brick_classic/brick_classic_07_128"};
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres an even count: the bricks land at -255, -85, 85 and 255. At 150
        // wide they leave gaps of 20 and span 660 of the picture's 760.
        kit::AddImage(kit::Element(scene, "Brick", shot.GetTransform(), {(i - 1.5f) * 170.0f, 0.0f},
                                   {150.0f, 150.0f}),
                      bricks[i], ui::ImageType::Simple)
            .SetRaycastTarget(false);
    }
    // Looks like a button but is only a picture with a label; no ui::Button is added to it.
    GameObject& call = kit::Element(scene, "CallToAction", c, {0.0f, -480.0f}, {520.0f, 130.0f});
    kit::AddImage(call, "ui/buttons/button_green", ui::ImageType::Sliced).SetRaycastTarget(false);
    kit::AddText(scene, "Label", call.GetTransform(), "Play now", 56.0f, Color{1, 1, 1, 1}, true,
                 {0.0f, 4.0f}, {520.0f, 130.0f});
    GameObject& badge = kit::Element(scene, "Badge", a, {-440.0f, 860.0f}, {120.0f, 64.0f});
    kit::AddImage(badge, "ui/white", ui::ImageType::Simple).SetColor(Color::Hex(0xF6C85F));
    kit::AddText(scene, "Label", badge.GetTransform(), "Ad", 44.0f, Color::Hex(0x2B3550), true,
                 {0.0f, 0.0f}, {120.0f, 64.0f});
    // Shares its position with the close button below. Update empties this text when it shows the
    // button, so the two do not overlap. The starting "3" is replaced on the first frame the ad
    // shows.
    ui::Text& count = kit::AddText(scene, "Countdown", a, "3", 64.0f, Color{1, 1, 1, 1}, true,
                                   {430.0f, 860.0f}, {120.0f, 100.0f});
    GameObject& close = kit::Element(scene, "CloseButton", a, {430.0f, 860.0f}, {110.0f, 110.0f});
    kit::AddImage(close, "ui/buttons/round_blue", ui::ImageType::Simple);
    kit::AddImage(kit::Element(scene, "Icon", close.GetTransform(), {0.0f, 4.0f}, {64.0f, 64.0f}),
                  "ui/icons/icon_close", ui::ImageType::Simple)
        .SetRaycastTarget(false);
    // Only tells the ad object to close. The screen itself disappears when Update next sees
    // IsInterstitialShowing return false.
    close.AddComponent<ui::Button>().AddListener(
        [] { platform::DesktopAds().CloseInterstitial(); });
    close.SetActive(false);
    ad.SetActive(false);
    screens.interstitial = engine::Ref<GameObject>(ad);
    screens.closeButton = engine::Ref<GameObject>(close);
    screens.countdown = engine::Ref<ui::Text>(count);
}

}  // namespace

void RegisterLobbyPopups() {
    // One settings object serves all the registrations, so these popups share the same dark, 45%
    // opaque overlay.
    ui::PopupSettings settings;
    settings.overlayColor = Color{0.08f, 0.1f, 0.18f, 0.45f};
    ui::PopupManager::Register(kTimeAdsStandInPopup, MakeTimeAdsStandIn, settings);
    ui::PopupManager::Register(kTodayMissionStandInPopup, MakeTodayMissionStandIn, settings);
    // PlatformScreens opens the leaderboard by this same constant, so the key here and the one in
    // Update must stay the same.
    ui::PopupManager::Register(kLeaderboardPopup, MakeLeaderboard, settings);
}

void EnsurePlatformScreens(engine::Scene& scene) {
    engine::SceneManager& scenes = scene.Manager();
    // An earlier call moved its root into the persistent scene, so that is where to look. Finding
    // one there makes repeated lobby loads harmless.
    if (scenes.DontDestroyOnLoadScene().FindObjectOfType<PlatformScreens>(true)) return;
    GameObject& root = scene.CreateObject("PlatformScreens");
    // The high order draws the ads above canvases with a lower one.
    root.AddComponent<ui::Canvas>().SetSortingOrder(1000);
    auto& screens = root.AddComponent<PlatformScreens>();
    BuildBanner(scene, root.GetTransform(), screens);
    BuildInterstitial(scene, root.GetTransform(), screens);
    // Takes the root and everything built beneath it out of the lobby scene. Without this the
    // check at the top would find nothing on the next lobby load and a second set would be built.
    root.DontDestroyOnLoad();
}

}  // namespace scenes::lobby

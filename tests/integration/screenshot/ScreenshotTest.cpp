// A headless frame of the real render path (SDL's software renderer): a world sprite, a sliced
// panel, texts in English, Korean and Japanese, and a popup shown through the queue. Every
// expectation is derived from the layout below (where things are, what colour the art has), not
// from a stored picture; the PNGs land in the build folder for a person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/backend/video/SdlTtfRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenScale.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

constexpr unsigned kSky = 0x8FD3F4;        // camera background
constexpr unsigned kPanelEdge = 0x5B3A29;  // panel.svg: 14-unit dark rim
constexpr unsigned kPanelFill = 0xFFF4DC;  // panel.svg: cream inside
constexpr unsigned kCoinCentre = 0xF5B700;
constexpr unsigned kInk = 0x3A2A20;  // text colour
constexpr float kDim = 0.45f;        // alpha of the popup's overlay
constexpr Color kSecondTint{1.0f, 0.55f, 0.7f, 1.0f};
constexpr Vec3 kCoinWorld{-2.2f, 4.45f, 0.0f};  // the top-left corner of the view

struct Rgb {
    int r, g, b;
};
Rgb RgbOf(unsigned hex) {
    return {int(hex >> 16) & 255, int(hex >> 8) & 255, int(hex) & 255};
}
Rgb PixelAt(const engine::Image& image, Vec2 p) {
    const std::uint32_t v = image.At(int(p.x), int(p.y));
    return {int(v >> 24) & 255, int(v >> 16) & 255, int(v >> 8) & 255};
}
Rgb Dimmed(Rgb c, float dim) {
    return {int(std::lround(c.r * (1 - dim))), int(std::lround(c.g * (1 - dim))),
            int(std::lround(c.b * (1 - dim)))};
}
int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
::testing::AssertionResult Near(const engine::Image& image, Vec2 p, Rgb expected,
                                int tolerance = 10) {
    const Rgb got = PixelAt(image, p);
    if (Distance(got, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.x << ", " << p.y << ") is " << got.r << "," << got.g << "," << got.b
           << ", expected " << expected.r << "," << expected.g << "," << expected.b;
}
// Pixels of a screen rectangle close to a colour.
int CountNear(const engine::Image& image, const engine::Rect& r, Rgb colour, int tolerance) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x)
            if (Distance(PixelAt(image, {float(x), float(y)}), colour) <= tolerance) ++n;
    return n;
}
Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

std::string OutputPath(const std::string& name) {
    const std::string dir = std::string(QUILL_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

struct Label {
    const char* name;
    const char* text;
    const char* family;
};
const Label kLabels[] = {
    {"English", "Merge the bricks!", FontLibrary::kDefaultFamily},
    {"Korean", "벽돌을 합쳐 보세요!", FontLibrary::kKoreanFamily},
    {"Japanese", "ブロックを合わせよう！", FontLibrary::kDefaultFamily},
};

class ScreenshotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Resources::SetRoot(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/ui");
        SpriteLibrary::SetCacheFolder("");
    }

    ScreenshotTest() {
        SpriteLibrary::Clear();
        PopupManager::ClearRegistrations();
        text = std::make_unique<TextEngine>(std::make_unique<SdlTtfRasterizer>());
        TextEngine::SetCurrent(text.get());
    }
    ~ScreenshotTest() override {
        TextEngine::SetCurrent(nullptr);
        PopupManager::ClearRegistrations();
    }

    void Build(int width, int height) {
        device = SdlRenderDevice::Offscreen(width, height);
        ASSERT_NE(device, nullptr);
        ScreenScale::SetOutputSize(width, height);
        scene = &engine.Scenes().CreateScene("Screenshot");

        GameObject& cam = scene->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->SetBackgroundColor(Color::Hex(kSky));

        // A world sprite, drawn by the camera under the HUD.
        GameObject& coin = scene->CreateObject("Coin");
        coin.GetTransform().SetLocalPosition(kCoinWorld);
        coin.GetTransform().SetLocalScale({0.55f, 0.55f, 1.0f});
        coin.AddComponent<SpriteRenderer>().SetSprite("ui/coin");

        // The HUD: a camera canvas with a card of three labels and a play button.
        GameObject& hudObject = scene->CreateObject("Hud");
        hud = &hudObject.AddComponent<Canvas>();
        hud->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
        GameObject& gold = scene->CreateObject("GoldText", &hudObject.GetTransform());
        RectTransform::Of(gold).Place({0, 1}, {0, 1}, {420, -100}, {420, 100});
        Text& goldText = gold.AddComponent<Text>();
        goldText.SetText("1,250");
        goldText.SetFontSize(64);
        goldText.SetBold(true);
        goldText.SetAlignment(TextAnchor::MiddleLeft);
        card = &Panel("Card", hudObject, {540, 1180}, {960, 720});
        for (int i = 0; i < 3; ++i) {
            GameObject& o = scene->CreateObject(kLabels[i].name, &card->GetTransform());
            RectTransform::Of(o).Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -150.0f - 200.0f * i},
                                       {820, 150});
            Text& t = o.AddComponent<Text>();
            t.SetText(kLabels[i].text);
            t.SetFontFamily(kLabels[i].family);
            t.SetFontSize(68);
            t.SetBold(true);
            t.SetColor(Color::Hex(kInk));
            labels[i] = &t;
        }
        GameObject& play = scene->CreateObject("PlayButton", &hudObject.GetTransform());
        RectTransform::Of(play).Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 260}, {520, 180});
        Image& playImage = play.AddComponent<Image>();
        playImage.SetSprite("ui/button");
        playImage.SetType(ImageType::Sliced);
        play.AddComponent<Button>();
        GameObject& caption = scene->CreateObject("Label", &play.GetTransform());
        RectTransform::Of(caption).Stretch();
        Text& playText = caption.AddComponent<Text>();
        playText.SetText("PLAY");
        playText.SetFontSize(80);
        playText.SetBold(true);

        // The popup canvas above everything.
        GameObject& popupsObject = scene->CreateObject("PopupLayer");
        Canvas& popups = popupsObject.AddComponent<Canvas>();
        popups.SetSortingOrder(10);
        GameObject& container = scene->CreateObject("Popups", &popupsObject.GetTransform());
        RectTransform::Of(container).Stretch();
        container.AddComponent<PopupCanvas>();

        PopupSettings settings;
        settings.overlayColor = {0.0f, 0.0f, 0.0f, kDim};
        RegisterPopup("Popup - DailyBonus", "Daily Bonus", Color{}, settings);
        RegisterPopup("Popup - Second", "Second", kSecondTint, settings);
    }

    // A sliced panel of the fixture art under a parent, centred at a canvas point.
    Image& Panel(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& o = scene->CreateObject(name, &parent.GetTransform());
        RectTransform::Of(o).Place({0, 0}, {0, 0}, centre, size);
        Image& image = o.AddComponent<Image>();
        image.SetSprite("ui/panel");
        image.SetType(ImageType::Sliced);
        return image;
    }

    void RegisterPopup(const std::string& name, const std::string& title, Color tint,
                       const PopupSettings& settings) {
        PopupManager::Register(
            name,
            [title, tint](Scene& s, Transform* parent) -> GameObject& {
                GameObject& root = s.CreateObject("Root", parent);
                GameObject& panel = s.CreateObject("Panel", &root.GetTransform());
                RectTransform::Of(panel).SetSize(820, 640);
                Image& image = panel.AddComponent<Image>();
                image.SetSprite("ui/panel");
                image.SetType(ImageType::Sliced);
                image.SetColor(tint);
                GameObject& heading = s.CreateObject("Title", &panel.GetTransform());
                RectTransform::Of(heading).Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -110}, {700, 120});
                Text& t = heading.AddComponent<Text>();
                t.SetText(title);
                t.SetFontSize(72);
                t.SetBold(true);
                t.SetColor(Color::Hex(kInk));
                GameObject& coin = s.CreateObject("Reward", &panel.GetTransform());
                RectTransform::Of(coin).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {160, 160});
                coin.AddComponent<Image>().SetSprite("ui/coin");
                GameObject& close = s.CreateObject("CloseButton", &panel.GetTransform());
                RectTransform::Of(close).Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 110}, {400, 130});
                Image& button = close.AddComponent<Image>();
                button.SetSprite("ui/button");
                button.SetType(ImageType::Sliced);
                close.AddComponent<Button>();
                GameObject& ok = s.CreateObject("Label", &close.GetTransform());
                RectTransform::Of(ok).Stretch();
                Text& okText = ok.AddComponent<Text>();
                okText.SetText("OK");
                okText.SetFontSize(64);
                okText.SetBold(true);
                return root;
            },
            settings);
    }

    engine::Image Render(const std::string& png) {
        RenderPipeline::Render(*device);
        engine::Image image = device->ReadPixels();
        EXPECT_TRUE(device->SavePng(image, OutputPath(png)));
        return image;
    }

    Engine engine;
    std::unique_ptr<TextEngine> text;
    std::unique_ptr<SdlRenderDevice> device;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    Canvas* hud = nullptr;
    Image* card = nullptr;
    Text* labels[3] = {};
};

TEST_F(ScreenshotTest, HudSpriteTextsAndAQueuedPopup) {
    Build(540, 960);
    engine.Advance(0.1f, 1.0f / 60.0f);
    engine::Image before = Render("ui_before_popup.png");
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(before.height, 960);

    // The sky where nothing else is drawn.
    EXPECT_TRUE(Near(before, {20, 20}, RgbOf(kSky)));
    // The world sprite: its centre through the camera.
    const Vec2 coin = camera->WorldToScreenPoint(kCoinWorld);
    EXPECT_TRUE(Near(before, coin, RgbOf(kCoinCentre)));

    // The sliced card keeps a 14-unit rim (7 px here) whatever its size: a stretched sprite
    // would have a rim eight times as wide.
    const engine::Rect cardRect = card->Rect().ScreenRect();
    EXPECT_NEAR(cardRect.x, 30.0f, 0.5f);
    EXPECT_NEAR(cardRect.w, 480.0f, 0.5f);
    const float midY = cardRect.y + cardRect.h * 0.5f;
    EXPECT_TRUE(Near(before, {cardRect.x + 3, midY}, RgbOf(kPanelEdge)));
    EXPECT_TRUE(Near(before, {cardRect.x + 12, midY}, RgbOf(kPanelFill)));
    EXPECT_TRUE(Near(before, {cardRect.x + cardRect.w - 4, midY}, RgbOf(kPanelEdge)));
    EXPECT_TRUE(Near(before, {cardRect.x + cardRect.w * 0.5f, cardRect.y + 3}, RgbOf(kPanelEdge)));

    // Each label has ink inside its box, the font has every glyph, and no ink leaks into the
    // gaps between the boxes.
    for (int i = 0; i < 3; ++i) {
        const engine::Rect box = labels[i]->Rect().ScreenRect();
        const int ink = CountNear(before, box, RgbOf(kInk), 40);
        EXPECT_GT(ink, int(box.w * box.h * 0.04f)) << kLabels[i].name;
        EXPECT_TRUE(text->FontHasGlyphs(kLabels[i].family, true, kLabels[i].text))
            << kLabels[i].name;
        const engine::Rect gap{box.x, box.y + box.h + 2, box.w, 20};
        EXPECT_EQ(CountNear(before, gap, RgbOf(kInk), 40), 0) << kLabels[i].name;
    }
    // The Korean text with the Latin font would miss glyphs: the font choice matters.
    EXPECT_FALSE(text->FontHasGlyphs(FontLibrary::kDefaultFamily, true, kLabels[1].text));

    // Two popups through the queue: the first shows, the second waits.
    ASSERT_NE(PopupManager::ShowPopup("Popup - DailyBonus", true), nullptr);
    EXPECT_EQ(PopupManager::ShowPopup("Popup - Second", true), nullptr);
    engine.Advance(0.6f, 1.0f / 60.0f);
    engine::Image with = Render("ui_popup.png");

    GameObject* panel = GameObject::Find("PopupLayer/Popups/Popup - DailyBonus/Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect p = RectTransform::Of(*panel).ScreenRect();
    // On screen, centred, at its full size once its show animation is over.
    EXPECT_NEAR(p.w, 410.0f, 0.5f);
    EXPECT_NEAR(p.h, 320.0f, 0.5f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.x + p.w, 540.0f);
    EXPECT_LE(p.y + p.h, 960.0f);
    EXPECT_NEAR(Centre(p).x, 270.0f, 0.5f);
    EXPECT_TRUE(Near(with, {p.x + 3, Centre(p).y}, RgbOf(kPanelEdge)));
    EXPECT_TRUE(Near(with, {p.x + 20, Centre(p).y}, RgbOf(kPanelFill)));
    const engine::Rect title = RectTransform::Of(*panel->FindChild("Title")).ScreenRect();
    EXPECT_GT(CountNear(with, title, RgbOf(kInk), 40), int(title.w * title.h * 0.04f));
    // Everything else is dimmed by the popup's overlay; the waiting popup is nowhere.
    EXPECT_TRUE(Near(with, {20, 20}, Dimmed(RgbOf(kSky), kDim)));
    EXPECT_TRUE(Near(with, coin, Dimmed(RgbOf(kCoinCentre), kDim)));
    EXPECT_EQ(PopupManager::VisiblePopups(), std::vector<std::string>{"Popup - DailyBonus"});
    EXPECT_EQ(GameObject::Find("PopupLayer/Popups/Popup - Second"), nullptr);
}

TEST_F(ScreenshotTest, WideWindowLetterboxesAndThePopupStaysInTheViewport) {
    Build(800, 960);
    PopupManager::ShowPopup("Popup - DailyBonus", true);
    engine.Advance(0.6f, 1.0f / 60.0f);
    engine::Image wide = Render("ui_popup_wide.png");
    // Bars of 130 px on each side, the 540-wide picture between them.
    EXPECT_TRUE(Near(wide, {60, 480}, {0, 0, 0}, 2));
    EXPECT_TRUE(Near(wide, {740, 480}, {0, 0, 0}, 2));
    EXPECT_TRUE(Near(wide, {150, 20}, Dimmed(RgbOf(kSky), kDim)));
    const engine::Rect p =
        RectTransform::Of(*GameObject::Find("PopupLayer/Popups/Popup - DailyBonus/Panel"))
            .ScreenRect();
    EXPECT_NEAR(Centre(p).x, 400.0f, 0.5f);
    EXPECT_GE(p.x, 130.0f);
    EXPECT_LE(p.x + p.w, 670.0f);
    EXPECT_TRUE(Near(wide, {p.x + 20, Centre(p).y}, RgbOf(kPanelFill)));
}

}  // namespace
}  // namespace engine::ui

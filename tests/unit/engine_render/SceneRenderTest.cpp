// A headless frame of a small world: sprites drawn simple, sliced, tiled and tinted, overlapping
// ones sorted by layer and order, and text in three languages. Expected colours come from the
// geometry of the scene (96 output pixels per world unit at 540 x 960), not from a stored image.

#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/text/FontLibrary.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::SpriteDrawMode;
using engine::SpriteRenderer;
using engine::Vec3;

constexpr Color kBackground = Color::Hex(0x203040);

class SceneRenderTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto& cameraObject = scene->CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetBackgroundColor(kBackground);
    }

    SpriteRenderer& AddSprite(const std::string& name, const std::string& art, Vec3 position) {
        auto& object = scene->CreateObject(name);
        object.GetTransform().SetLocalPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(art);
        return renderer;
    }

    engine::Image Frame() {
        engine::RenderPipeline::Render(*device);
        engine::Image frame = device->ReadPixels();
        // QUILL_SAVE_FRAMES=1 keeps each test's frame for a look by eye.
        if (std::getenv("QUILL_SAVE_FRAMES")) {
            device->SavePng(frame, ScratchFolder() + "/" + Name() + ".png");
        }
        return frame;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(SceneRenderTest, SimpleSpriteCoversItsWorldRectangleAndNothingElse) {
    AddSprite("Red", "solid_red", {-1.5f, 3.0f});
    const engine::Image frame = Frame();
    const Rgba red{255, 0, 0, 255};
    EXPECT_TRUE(Near(At(frame, -1.5f, 3.0f), red));
    // 1 x 1 world unit around its centre: just inside each edge, then just outside.
    EXPECT_TRUE(Near(At(frame, -1.95f, 3.45f), red));
    EXPECT_TRUE(Near(At(frame, -1.05f, 2.55f), red));
    EXPECT_TRUE(Near(At(frame, -2.1f, 3.0f), ToRgba(kBackground)));
    EXPECT_TRUE(Near(At(frame, -0.9f, 3.0f), ToRgba(kBackground)));
    EXPECT_TRUE(Near(At(frame, -1.5f, 3.6f), ToRgba(kBackground)));
}

TEST_F(SceneRenderTest, TintMultipliesColourAndAlphaBlendsOverTheBackground) {
    auto& tinted = AddSprite("Tinted", "white", {1.5f, 3.0f});
    tinted.SetColor({0.0f, 1.0f, 0.0f, 0.5f});
    auto& quarter = AddSprite("Quarter", "solid_red", {1.5f, 1.5f});
    quarter.SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    const engine::Image frame = Frame();
    const Rgba bg = ToRgba(kBackground);
    EXPECT_TRUE(Near(At(frame, 1.5f, 3.0f), {bg.r / 2, (255 + bg.g) / 2, bg.b / 2, 255}));
    EXPECT_TRUE(
        Near(At(frame, 1.5f, 1.5f), {(255 + 3 * bg.r) / 4, 3 * bg.g / 4, 3 * bg.b / 4, 255}));
}

TEST_F(SceneRenderTest, SlicedSpriteKeepsItsBordersWhileTheMiddleStretches) {
    // frame: 1 x 1 unit, a blue border of a quarter unit round a white middle.
    auto& sliced = AddSprite("Sliced", "frame", {0.0f, 1.5f});
    sliced.SetDrawMode(SpriteDrawMode::Sliced);
    sliced.SetSize({3.0f, 1.0f});
    auto& stretched = AddSprite("Stretched", "frame", {0.0f, -1.5f});
    stretched.GetGameObject().GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    const engine::Image frame = Frame();
    const Rgba blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    // 0.1 unit in from the left edge is border in both; 0.4 in is middle only when sliced.
    EXPECT_TRUE(Near(At(frame, -1.4f, 1.5f), blue));
    EXPECT_TRUE(Near(At(frame, -1.1f, 1.5f), white));
    EXPECT_TRUE(Near(At(frame, 1.1f, 1.5f), white));
    EXPECT_TRUE(Near(At(frame, 1.4f, 1.5f), blue));
    EXPECT_TRUE(Near(At(frame, 0.0f, 1.9f), blue));
    EXPECT_TRUE(Near(At(frame, 0.0f, 1.5f), white));
    EXPECT_TRUE(Near(At(frame, -1.1f, -1.5f), blue));
    EXPECT_TRUE(Near(At(frame, -0.6f, -1.5f), white));
}

TEST_F(SceneRenderTest, TiledSpriteRepeatsAtItsOwnSizeAndCutsTheLastTile) {
    // quadrants: 1 x 1 unit, green top-left, yellow top-right, cyan bottom-left, magenta
    // bottom-right. Tiled over 2.5 x 1 from x = -1.25: two whole tiles and a half one.
    auto& tiled = AddSprite("Tiled", "quadrants", {0.0f, 0.0f});
    tiled.SetDrawMode(SpriteDrawMode::Tiled);
    tiled.SetSize({2.5f, 1.0f});
    const engine::Image frame = Frame();
    const Rgba green{0, 255, 0, 255}, yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255},
        magenta{255, 0, 255, 255};
    EXPECT_TRUE(Near(At(frame, -1.0f, 0.25f), green));
    EXPECT_TRUE(Near(At(frame, -0.5f, 0.25f), yellow));
    EXPECT_TRUE(Near(At(frame, -1.0f, -0.25f), cyan));
    EXPECT_TRUE(Near(At(frame, -0.5f, -0.25f), magenta));
    EXPECT_TRUE(Near(At(frame, 0.0f, 0.25f), green));
    EXPECT_TRUE(Near(At(frame, 0.5f, -0.25f), magenta));
    // The third tile is cut after its left half.
    EXPECT_TRUE(Near(At(frame, 1.0f, 0.25f), green));
    EXPECT_TRUE(Near(At(frame, 1.35f, 0.25f), ToRgba(kBackground)));
}

TEST_F(SceneRenderTest, ASpriteSetWhenSeenLoadsOnlyInViewAndDrawsAsOneSetAtOnce) {
    auto& object = scene->CreateObject("Later");
    object.GetTransform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    auto& later = object.AddComponent<SpriteRenderer>();
    later.SetSpriteWhenSeen("solid_red", {-0.5f, -0.5f, 1.0f, 1.0f});
    // Out of view: culled by the rectangle it was given, nothing loaded.
    const engine::Image empty = Frame();
    EXPECT_FALSE(engine::SpriteLibrary::IsLoaded("solid_red"));
    EXPECT_TRUE(Near(At(empty, 0.0f, 0.0f), ToRgba(kBackground)));

    // In view: loaded by the frame that first shows it, and drawn as a sprite set at once.
    object.GetTransform().SetLocalPosition({-1.5f, 2.0f, 0.0f});
    const engine::Image seen = Frame();
    EXPECT_TRUE(engine::SpriteLibrary::IsLoaded("solid_red"));
    EXPECT_TRUE(Near(At(seen, -1.5f, 2.0f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(seen, -0.8f, 2.0f), ToRgba(kBackground)));
    later.SetSprite("solid_red");
    const engine::Image direct = Frame();
    EXPECT_EQ(seen.rgba, direct.rgba);

    // Asking for the sprite loads it too.
    auto& asked = scene->CreateObject("Asked").AddComponent<SpriteRenderer>();
    asked.SetSpriteWhenSeen("white", {-0.5f, -0.5f, 1.0f, 1.0f});
    EXPECT_FALSE(engine::SpriteLibrary::IsLoaded("white"));
    ASSERT_NE(asked.GetSprite(), nullptr);
    EXPECT_EQ(asked.GetSprite()->Name(), "white");
}

TEST_F(SceneRenderTest, OverlapsAreSortedByLayerThenOrderThenCreation) {
    struct Case {
        const char* name;
        float x;
        // first made, then second made
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        bool firstOnTop;
    };
    const Case cases[] = {
        {"layer beats order", -1.5f, "Brick", 0, "Default", 50, true},
        {"later layer on top", -0.5f, "Background", 9, "Effect", -9, false},
        {"higher order on top", 0.5f, "Effect", 2, "Effect", 1, true},
        {"tie: later made on top", 1.5f, "Brick", 3, "Brick", 3, false},
    };
    for (const Case& c : cases) {
        auto& first = AddSprite(std::string(c.name) + " A", "solid_red", {c.x, -3.0f});
        first.SetSortingLayerName(c.firstLayer);
        first.SetSortingOrder(c.firstOrder);
        auto& second = AddSprite(std::string(c.name) + " B", "white", {c.x, -3.0f});
        second.SetColor({0.0f, 0.0f, 1.0f, 1.0f});
        second.SetSortingLayerName(c.secondLayer);
        second.SetSortingOrder(c.secondOrder);
    }
    const engine::Image frame = Frame();
    for (const Case& c : cases) {
        const Rgba expected = c.firstOnTop ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        EXPECT_TRUE(Near(At(frame, c.x, -3.0f), expected)) << c.name;
    }
}

TEST_F(SceneRenderTest, RenderersOutsideTheViewAreCulledAndInactiveOnesSkipped) {
    AddSprite("Visible", "solid_red", {0.0f, 0.0f});
    AddSprite("FarAway", "solid_red", {40.0f, 0.0f});
    auto& hidden = AddSprite("Hidden", "solid_red", {1.5f, 0.0f});
    hidden.GetGameObject().SetActive(false);
    auto& disabled = AddSprite("Disabled", "solid_red", {-1.5f, 0.0f});
    disabled.SetEnabled(false);
    const engine::Image frame = Frame();
    EXPECT_EQ(engine::RenderPipeline::LastStats().drawn, 1);
    EXPECT_EQ(engine::RenderPipeline::LastStats().culled, 1);
    EXPECT_TRUE(Near(At(frame, 1.5f, 0.0f), ToRgba(kBackground)));
    EXPECT_TRUE(Near(At(frame, -1.5f, 0.0f), ToRgba(kBackground)));
}

TEST_F(SceneRenderTest, FlipAndNegativeScaleMirrorTheSprite) {
    auto& flipped = AddSprite("Flipped", "quadrants", {-1.5f, 0.0f});
    flipped.SetFlipX(true);
    auto& mirrored = AddSprite("Mirrored", "quadrants", {1.5f, 0.0f});
    mirrored.GetGameObject().GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto& upsideDown = AddSprite("UpsideDown", "quadrants", {0.0f, 2.0f});
    upsideDown.SetFlipY(true);
    const engine::Image frame = Frame();
    const Rgba green{0, 255, 0, 255}, yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255};
    EXPECT_TRUE(Near(At(frame, -1.75f, 0.25f), yellow));
    EXPECT_TRUE(Near(At(frame, -1.25f, 0.25f), green));
    EXPECT_TRUE(Near(At(frame, 1.25f, 0.25f), yellow));
    EXPECT_TRUE(Near(At(frame, 1.75f, 0.25f), green));
    EXPECT_TRUE(Near(At(frame, -0.25f, 2.25f), cyan));
    EXPECT_TRUE(Near(At(frame, -0.25f, 1.75f), green));
}

TEST_F(SceneRenderTest, RotatedSpriteTurnsCounterClockwise) {
    auto& turned = AddSprite("Turned", "quadrants", {0.0f, 0.0f});
    turned.GetGameObject().GetTransform().SetLocalRotation(90.0f);
    const engine::Image frame = Frame();
    // A quarter turn to the left takes the top-left (green) quadrant to the bottom-left.
    EXPECT_TRUE(Near(At(frame, -0.25f, -0.25f), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(frame, -0.25f, 0.25f), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 0.25f, -0.25f), {0, 255, 255, 255}));
}

TEST_F(SceneRenderTest, WiderWindowIsLetterboxedWithBarsBesideTheSameWorldArea) {
    device = engine::SdlRenderDevice::Offscreen(800, 960);
    ASSERT_NE(device, nullptr);
    AddSprite("Edge", "solid_red", {2.3f, 0.0f});  // reaches past the 9:16 area's right edge
    const engine::Image frame = Frame();
    ASSERT_EQ(frame.width, 800);
    // The viewport is 540 pixels wide, centred: x in [130, 670).
    EXPECT_TRUE(Near(PixelAt(frame, 60, 480), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 740, 480), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 200, 480), ToRgba(kBackground)));
    // The sprite spans x 1.8..2.8 world: pixels 130 + 270 + 172.8 up to the viewport's edge.
    EXPECT_TRUE(Near(PixelAt(frame, 660, 480), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 680, 480), {0, 0, 0, 255}));
}

// Counts pixels of a region that differ from a colour: where text was drawn.
int InkPixels(const engine::Image& frame, int x0, int y0, int x1, int y1, Rgba background) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!Near(PixelAt(frame, x, y), background, 40)) ++ink;
        }
    }
    return ink;
}

TEST_F(SceneRenderTest, TextInThreeLanguagesInksOnlyItsBox) {
    struct Label {
        const char* text;
        std::string family;
        engine::Rect box;
    };
    const Label labels[] = {
        {"Hello, Quillmere!", engine::FontLibrary::DefaultFamilyFor("English"), {20, 100, 500, 80}},
        {"안녕하세요 친구들", engine::FontLibrary::DefaultFamilyFor("Korean"), {20, 300, 500, 80}},
        {"こんにちは、世界", engine::FontLibrary::DefaultFamilyFor("Japanese"), {20, 500, 500, 80}},
    };
    for (const Label& label : labels) {
        engine::TextStyle style;
        style.family = label.family;
        style.size = 40.0f;
        style.color = {1.0f, 1.0f, 1.0f, 1.0f};
        EXPECT_TRUE(text->Fonts().Covers(label.family, false, label.text)) << label.text;
        EXPECT_FALSE(text->Layout(label.text, style, {label.box.w, label.box.h}).missingGlyphs);
    }
    const int pass = engine::RenderPipeline::AddOverlayPass([&](engine::RenderDevice& d) {
        for (const Label& label : labels) {
            engine::TextStyle style;
            style.family = label.family;
            style.size = 40.0f;
            text->Draw(d, label.text, style, label.box);
        }
    });
    const engine::Image frame = Frame();
    engine::RenderPipeline::RemoveOverlayPass(pass);
    const Rgba bg = ToRgba(kBackground);
    for (const Label& label : labels) {
        const int x0 = int(label.box.x), y0 = int(label.box.y);
        const int x1 = int(label.box.x + label.box.w), y1 = int(label.box.y + label.box.h);
        // A 40 px line of text covers a good part of its box...
        EXPECT_GT(InkPixels(frame, x0, y0, x1, y1, bg), 1500) << label.text;
        // ...and nothing of the band above and below it.
        EXPECT_EQ(InkPixels(frame, x0, y0 - 40, x1, y0, bg), 0) << label.text;
        EXPECT_EQ(InkPixels(frame, x0, y1, x1, y1 + 40, bg), 0) << label.text;
    }
    device->SavePng(frame, ScratchFolder() + "/three_languages.png");
}

TEST_F(SceneRenderTest, KoreanWithTheLatinFontIsReportedMissing) {
    const std::string korean = "안녕하세요";
    std::u32string missing;
    EXPECT_FALSE(
        text->Fonts().Covers(engine::FontLibrary::kDefaultFamily, false, korean, &missing));
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing[0], U'안');
    EXPECT_FALSE(text->FontHasGlyphs(engine::FontLibrary::kDefaultFamily, false, korean));
    engine::TextStyle style;
    style.family = engine::FontLibrary::kDefaultFamily;
    EXPECT_TRUE(text->Layout(korean, style, {0, 0}).missingGlyphs);
    // And the Korean font does have them, in both weights.
    EXPECT_TRUE(text->Fonts().Covers(engine::FontLibrary::kKoreanFamily, true, korean));
    EXPECT_TRUE(text->FontHasGlyphs(engine::FontLibrary::kKoreanFamily, false, korean));
}

TEST_F(SceneRenderTest, WorldTextIsAnchoredAtItsPosition) {
    auto& object = scene->CreateObject("Score");
    object.GetTransform().SetLocalPosition({-1.0f, -2.0f, 0.0f});
    auto& label = object.AddComponent<engine::WorldText>();
    label.SetText("1024");
    label.SetFontSize(0.8f);
    label.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Bottom);
    Frame();  // the first frame learns the size
    const engine::Image frame = Frame();
    const engine::Vec2 anchor = Screen(-1.0f, -2.0f);
    const Rgba bg = ToRgba(kBackground);
    const int ax = int(anchor.x), ay = int(anchor.y);
    // Left / bottom anchor: the digits sit right of and above the anchor, never left or below.
    EXPECT_GT(InkPixels(frame, ax, ay - 80, ax + 160, ay, bg), 300);
    EXPECT_EQ(InkPixels(frame, ax - 60, ay - 80, ax - 2, ay, bg), 0);
    EXPECT_EQ(InkPixels(frame, ax, ay + 20, ax + 160, ay + 60, bg), 0);
    EXPECT_GT(label.LastSize().x, 0.8f);
    EXPECT_LT(label.LastSize().x, 3.0f);
}

}  // namespace
}  // namespace rendertest

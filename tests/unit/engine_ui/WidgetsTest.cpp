/*
 * Exercises the toggle, slider, progress bar, image drawing modes, deferred sprite loading and
 * scene loader on the fixture's overlay canvas. Widget tests drive simulated taps, drags and
 * frames, then read the widget's state. Drawing tests hand a RecordingDevice to
 * UiRenderer::DrawCanvas and compare the recorded calls in screen pixels, with y growing
 * downwards. The recorder keeps adding to its lists, so a test clears them before drawing again.
 * The time scale and the resource root are set through static calls, so the tests that change them
 * put them back.
 */
#include <cmath>
#include <string>

#include "RecordingDevice.h"
#include "UiFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui::test {
namespace {

using WidgetsTest = UiFixture;

// A 100 x 100 design-unit sprite rasterized at 2 pixels per unit, with 20-unit borders.
SpritePtr FramedSprite() {
    // Four bytes per pixel, each 255, make a plain opaque white sprite. The 20-unit borders
    // therefore cover 40 pixels of the texture.
    engine::Image pixels{200, 200, std::vector<std::uint8_t>(200 * 200 * 4, 255)};
    SpriteMeta meta;
    meta.border = {20, 20, 20, 20};
    return SpriteLibrary::Add("test/frame", pixels, {100, 100}, meta);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickShowsItsGraphicAndTellsListeners) {
    Image& box = MakeImage("SoundToggle", {540, 960}, {100, 100});
    Image& check = MakeImage("Check", {0, 0}, {80, 80}, &box.GetGameObject());
    // The check mark lies on top of the box, so it must let the pointer through for the tap to
    // reach the toggle underneath.
    check.SetRaycastTarget(false);
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    std::vector<bool> heard;
    toggle.OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(check.IsEnabled());
    Tap({540, 960});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.IsEnabled());
    // The toggle goes off without telling the listener, and the next tap meets a disabled toggle.
    // If either step notified, heard would hold more than the single true from the first tap.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetInteractable(false);
    Tap({540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(WidgetsTest, SliderFillFollowsTheValueAndThePointer) {
    GameObject& bar = Make("Volume", {540, 960}, {400, 40});
    GameObject& fill = scene->CreateObject("Fill", &bar.GetTransform());
    fill.AddComponent<Image>();
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&RectTransform::Of(fill));
    slider.SetRange(0, 10);
    slider.SetValue(2.5f);
    // The bar is 400 units wide and 2.5 of 10 is a quarter, so the fill is 100 wide.
    EXPECT_FLOAT_EQ(RectTransform::Of(fill).Size().x, 100.0f);
    slider.SetValue(42);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    // The bar spans canvas x 340 to 740. Releasing at 440 is 100 of 400 along, which gives 2.5 in
    // the range 0 to 10.
    Drag({{340, 960}, {400, 960}, {440, 960}});  // a quarter of the way along
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-3f);
    // Switching to whole numbers rounds the value already held, 2.5 to 3, without waiting for the
    // next change.
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    slider.SetInteractable(false);
    // x 720 would mean 9.5 on an interactable slider, so an unchanged 3 shows the drag was
    // ignored.
    Drag({{700, 960}, {720, 960}});
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
}

TEST_F(WidgetsTest, ProgressBarRunsOnUnscaledTimeAndDrivesItsFill) {
    Image& fill = MakeImage("Progress", {540, 960}, {400, 40});
    ProgressBar& bar = fill.GetGameObject().AddComponent<ProgressBar>();
    bar.SetFillImage(&fill);
    bar.SetRange(0, 200);
    bar.SetValue(50);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    Time::SetTimeScale(0.0f);
    bar.AnimateTo(400, 0.5f);  // clamped to the maximum
    // Half of the animation's 0.5 seconds: the fill must have left its start of 0.25 without
    // reaching the end, although scaled time stands still.
    Seconds(0.25f);
    EXPECT_GT(fill.FillAmount(), 0.25f);
    EXPECT_LT(fill.FillAmount(), 1.0f);
    // 0.55 seconds have now passed in total, just beyond the duration, so the bar must sit exactly
    // on its end value.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar.Value(), 200.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(WidgetsTest, SlicedImageKeepsItsCornersAndDrawsNinePatches) {
    Image& panel = MakeImage("Panel", {540, 960}, {600, 400});  // screen 120..420 x 380..580
    panel.SetSprite(FramedSprite());
    panel.SetType(ImageType::Sliced);
    RecordingDevice device;
    UiRenderer::DrawCanvas(device, *canvas);
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(device.draws.size(), 9u);
    // Corner patches are 20 canvas units (10 px) on screen whatever the box size, and come
    // from 40 texture pixels of the sprite.
    const auto& topLeft = device.draws[6];  // rows bottom to top, columns left to right
    EXPECT_EQ(topLeft.destination, (engine::Rect{120, 380, 10, 10}));
    EXPECT_FLOAT_EQ(topLeft.source.w, 40.0f);
    const auto& centre = device.draws[4];
    // Index 4 is the middle of the 3 x 3 grid. The 300 x 200 pixel box loses 10 pixels on each
    // side, leaving 280 x 180.
    EXPECT_EQ(centre.destination, (engine::Rect{130, 390, 280, 180}));

    panel.SetFillCenter(false);
    device.draws.clear();
    UiRenderer::DrawCanvas(device, *canvas);
    EXPECT_EQ(device.draws.size(), 8u);
}

TEST_F(WidgetsTest, FilledImagesShowTheirShare) {
    Image& bar = MakeImage("Bar", {540, 960}, {400, 100});  // screen 170..370 x 455..505
    bar.SetSprite(FramedSprite());
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.25f);
    RecordingDevice device;
    UiRenderer::DrawCanvas(device, *canvas);
    ASSERT_EQ(device.draws.size(), 1u);
    // The box is 200 pixels wide on screen, so a quarter is 50. The source is cut by the same
    // share, 50 of 200 texture pixels, so the sprite is cropped and not squeezed.
    EXPECT_EQ(device.draws[0].destination, (engine::Rect{170, 455, 50, 50}));
    EXPECT_FLOAT_EQ(device.draws[0].source.w, 50.0f);

    bar.SetFillOrigin(FillOrigin::Right);
    device.draws.clear();
    UiRenderer::DrawCanvas(device, *canvas);
    // Filling from the right keeps the width and moves the left edge to 370 - 50 = 320.
    EXPECT_EQ(device.draws[0].destination, (engine::Rect{320, 455, 50, 50}));

    // A radial fill of a quarter from the top, clockwise: a fan from the centre over the
    // upper-right quadrant only.
    bar.SetFillMethod(FillMethod::Radial360);
    bar.SetFillOrigin(FillOrigin::Top);
    device.draws.clear();
    UiRenderer::DrawCanvas(device, *canvas);
    ASSERT_EQ(device.triangles.size(), 1u);
    // The box centre is at (270, 480) on screen. The upper-right quadrant has x at or above 270
    // and y at or below 480.
    for (const Vertex& v : device.triangles[0].vertices) {
        EXPECT_GE(v.position.x, 270.0f - 1e-3f);
        EXPECT_LE(v.position.y, 480.0f + 1e-3f);
    }
    // The bounds above would also hold for a fan that stops short, so one vertex must lie on the
    // box's top-right corner (370, 455).
    bool reachesCorner = false;
    for (const Vertex& v : device.triangles[0].vertices)
        reachesCorner |=
            std::fabs(v.position.x - 370.0f) < 1e-3f && std::fabs(v.position.y - 455.0f) < 1e-3f;
    EXPECT_TRUE(reachesCorner);
}

TEST_F(WidgetsTest, TiledImageRepeatsTheSpriteAndCutsTheLastTiles) {
    Image& floor = MakeImage("Floor", {540, 960}, {250, 100});  // 2.5 x 1 tiles of 100
    floor.SetSprite(FramedSprite());
    floor.SetType(ImageType::Tiled);
    RecordingDevice device;
    UiRenderer::DrawCanvas(device, *canvas);
    ASSERT_EQ(device.draws.size(), 3u);
    // A tile of 100 canvas units is 50 pixels on screen. The 125-pixel width takes two whole tiles
    // and a 25-pixel remainder.
    EXPECT_FLOAT_EQ(device.draws[0].destination.w, 50.0f);
    EXPECT_FLOAT_EQ(device.draws[2].destination.w, 25.0f);  // half a tile
    EXPECT_FLOAT_EQ(device.draws[2].source.w, 100.0f);      // half the sprite's 200 pixels
}

TEST_F(WidgetsTest, RendererSkipsHiddenBranchesAndClipsToMasks) {
    Image& a = MakeImage("A", {540, 960}, {100, 100});
    GameObject& faded = Make("Faded", {540, 960}, {100, 100});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    // This image is opaque itself; it is the zero alpha of the group above it that keeps it from
    // being drawn.
    MakeImage("InFaded", {0, 0}, {50, 50}, &faded);
    GameObject& half = Make("Half", {540, 960}, {100, 100});
    half.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    half.AddComponent<RectMask2D>();
    Image& inHalf = MakeImage("InHalf", {0, 0}, {50, 50}, &half);
    inHalf.SetColor({1, 0, 0, 0.8f});
    GameObject& off = MakeImage("Off", {540, 960}, {100, 100}).GetGameObject();
    off.SetActive(false);
    RecordingDevice device;
    UiRenderer::DrawCanvas(device, *canvas);
    // Images without a sprite are recorded as fills, not draws, in the order they were created
    // here.
    ASSERT_EQ(device.fills.size(), 2u);  // A and InHalf only
    EXPECT_EQ(device.fills[0].color, a.GetColor());
    // The group's alpha multiplies the image's own: 0.5 x 0.8 = 0.4.
    EXPECT_NEAR(device.fills[1].color.a, 0.4f, 1e-6f);
    ASSERT_EQ(device.clips.size(), 1u);
    EXPECT_EQ(device.clips[0], (PixelRect{245, 455, 50, 50}));
    // One pop for the one clip pushed, so the mask does not leak onto whatever is drawn after it.
    EXPECT_EQ(device.pops, 1);
}

TEST_F(WidgetsTest, AnImageSetWhenSeenLoadsWhenFirstDrawnInsideTheClipAndDrawsAsOneSetAtOnce) {
    // The root is remembered so the last line can restore it. The library is then emptied, so
    // IsLoaded tells what this test loaded.
    const std::string root = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures");
    SpriteLibrary::Clear();
    SpriteLibrary::SetCacheFolder("");
    // Canvas x -300..-100 is left of the screen; -60..140 reaches into it.
    Image& out = MakeImage("Out", {-200, 960}, {200, 200});
    out.SetSpriteWhenSeen("solid_red");
    Image& edge = MakeImage("Edge", {40, 960}, {200, 200});
    edge.SetSpriteWhenSeen("white");
    Image& asked = MakeImage("Asked", {-200, 500}, {200, 200});
    asked.SetSpriteWhenSeen("coin");
    RecordingDevice device;
    UiRenderer::DrawCanvas(device, *canvas);
    EXPECT_FALSE(SpriteLibrary::IsLoaded("solid_red"));
    EXPECT_TRUE(SpriteLibrary::IsLoaded("white"));
    EXPECT_FALSE(SpriteLibrary::IsLoaded("coin"));
    ASSERT_EQ(device.draws.size(), 1u) << "only the image inside the screen draws";
    EXPECT_TRUE(device.fills.empty()) << "an image still to load is not drawn as a plain box";
    // A copy, not a reference, because the list is cleared before the comparison below.
    const RecordingDevice::Draw seen = device.draws[0];

    // Set at once, it draws the same.
    edge.SetSprite("white");
    device.draws.clear();
    UiRenderer::DrawCanvas(device, *canvas);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].source, seen.source);
    EXPECT_EQ(device.draws[0].destination, seen.destination);

    // Asking for the sprite, or for what depends on it, loads it.
    EXPECT_EQ(asked.PreferredSize(), SpriteLibrary::Get("coin")->DesignSize());
    // Out was never drawn inside the screen, so asking for its sprite is what loads it here.
    ASSERT_NE(out.GetSprite(), nullptr);
    EXPECT_EQ(out.GetSprite()->Name(), "solid_red");
    SpriteLibrary::Clear();
    engine::Resources::SetRoot(root);
}

TEST_F(WidgetsTest, SceneLoaderLoadsByNameAndTellsWhenDone) {
    // Registering only stores the builder under the name; the scene does not count as loaded until
    // a load request has been carried out.
    engine.Scenes().RegisterScene("GuideLoadingScene", [](Scene& s) { s.CreateObject("Tip"); });
    GameObject& o = scene->CreateObject("Loader");
    SceneLoader& loader = o.AddComponent<SceneLoader>();
    std::vector<std::string> loaded;
    loader.OnLoaded().AddListener([&](const std::string& n) { loaded.push_back(n); });
    loader.LoadSceneAdditive("GuideLoadingScene");
    // The request is pending until the next frame: the loader is already busy while the scene is
    // not there yet.
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_FALSE(engine.Scenes().IsLoaded("GuideLoadingScene"));
    Frames(1);
    EXPECT_TRUE(engine.Scenes().IsLoaded("GuideLoadingScene"));
    // An additive load leaves the scene that holds the loader in place.
    EXPECT_TRUE(engine.Scenes().IsLoaded("UiTest"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"GuideLoadingScene"}));
    loader.UnloadScene("GuideLoadingScene");
    Frames(1);
    EXPECT_FALSE(engine.Scenes().IsLoaded("GuideLoadingScene"));
    // An unregistered name leaves no pending load behind, so the loader is not stuck in its
    // loading state.
    loader.LoadSceneSingle("NoSuchScene");
    EXPECT_FALSE(loader.IsLoading());
}

}  // namespace
}  // namespace engine::ui::test

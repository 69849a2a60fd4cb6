// A button with ButtonAlphaSet takes touches only where its picture is opaque enough.
#include "AppFixture.h"
#include "app/ButtonAlphaSet.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A 4 x 4 picture: the left half clear (alpha 0), the right half opaque, one faint pixel
// (alpha 0.05) at the top right.
engine::SpritePtr HalfClearSprite() {
    // Pixels are stored row by row, four bytes each with alpha last, so the alpha of column x in
    // row y is at (y * 4 + x) * 4 + 3.
    engine::Image pixels;
    pixels.width = 4;
    pixels.height = 4;
    pixels.rgba.assign(4 * 4 * 4, 255);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x)
            pixels.rgba[static_cast<std::size_t>((y * 4 + x) * 4 + 3)] = 0;
    }
    // Row 0, column 3 gives byte 15. The value 13 of 255 is about 0.051: not fully clear, yet
    // under the 0.1 threshold. Row 0 is the top row, since the test finds this pixel at positive
    // y.
    pixels.rgba[static_cast<std::size_t>((0 * 4 + 3) * 4 + 3)] = 13;
    return engine::SpriteLibrary::Add("test/half_clear", pixels, {4.0f, 4.0f});
}

class ButtonAlphaSetTest : public AppTest {
  protected:
    engine::ui::Image& MakeImage(bool alphaSet) {
        engine::GameObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& o = scene->CreateObject("Button", &canvas.GetTransform());
        // A centred box of 400 units spreads the 4 x 4 picture so that one pixel covers 100 units,
        // and local points run from -200 to 200 on both axes. The point (190, 190) thus falls in
        // column 3 of the top row.
        engine::ui::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                               {400.0f, 400.0f});
        auto& image = o.AddComponent<engine::ui::Image>();
        image.SetSprite(HalfClearSprite());
        if (alphaSet) o.AddComponent<ButtonAlphaSet>();
        return image;
    }
};

TEST_F(ButtonAlphaSetTest, ClearPixelsDoNotHit) {
    engine::ui::Image& image = MakeImage(true);
    // No frame has been stepped yet, so adding the component is enough to set the threshold.
    EXPECT_FLOAT_EQ(image.AlphaHitTestMinimumThreshold(), 0.1f);
    EXPECT_FALSE(image.HitsLocalPoint({-100.0f, 0.0f})) << "left half is clear";
    EXPECT_TRUE(image.HitsLocalPoint({100.0f, -100.0f})) << "right half is opaque";
    EXPECT_FALSE(image.HitsLocalPoint({190.0f, 190.0f})) << "the faint top-right pixel";
    EXPECT_FALSE(image.HitsLocalPoint({300.0f, 0.0f})) << "outside the box";
}

TEST_F(ButtonAlphaSetTest, WithoutItTheWholeBoxHits) {
    engine::ui::Image& image = MakeImage(false);
    // The same clear and faint points as above now hit, which shows that the refusals come from
    // the component and not from the sprite.
    EXPECT_TRUE(image.HitsLocalPoint({-100.0f, 0.0f}));
    EXPECT_TRUE(image.HitsLocalPoint({190.0f, 190.0f}));
}

}  // namespace

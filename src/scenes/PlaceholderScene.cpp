/*
 * Builds a greeting screen whose pictures and sound are all made in code: a sky gradient, a title
 * with a chime, a tagline, a row of bobbing number bricks and a footer. BuildPlaceholderScene sets
 * up the camera and canvas first, then hangs each element beneath the canvas. The helpers register
 * what they make under "placeholder" names, and one white brick sprite serves bricks and shadows
 * alike, coloured by each image's tint. Once built, the screen is driven by two small behaviours:
 * PlayOnStart sounds the clip and Bob moves the bricks.
 */
#include "scenes/PlaceholderScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Bobs a UI element up and down around where it was placed, each with its own phase.
class Bob final : public engine::Behaviour {
  public:
    // The phase is in radians. The height is the swing to each side, so 14 means a total travel of
    // 28.
    Bob(float phase, float height) : m_phase(phase), m_height(height) {}
    // The resting place is read once, so the element must be placed before Start runs. Later moves
    // by other code are overwritten by Update.
    void Start() override { m_base = ui::RectTransform::Of(GetGameObject()).AnchoredPosition(); }
    void Update() override {
        float t = static_cast<float>(engine::Time::TimeSinceStart());
        // Worked out from the base and the clock rather than added to the last position, so no
        // error builds up. At 2.2 radians a second one full bob takes about 2.9 seconds.
        ui::RectTransform::Of(GetGameObject())
            .SetAnchoredPosition({m_base.x, m_base.y + m_height * std::sin(2.2f * t + m_phase)});
    }

  private:
    float m_phase;
    float m_height;
    Vec2 m_base;
};

// Plays its source's clip once, as soon as the scene starts.
class PlayOnStart final : public engine::Behaviour {
  public:
    // The source is looked up on the same object; without one, nothing plays.
    void Start() override {
        if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    }
};

// A soft bell arpeggio, the greeting of the placeholder screen.
engine::AudioClipPtr Chime() {
    namespace synth = engine::synth;
    // The clip is kept by name, so building the scene again reuses it instead of synthesising it
    // anew.
    if (engine::AudioLibrary::Has("placeholder_chime"))
        return engine::AudioLibrary::Find("placeholder_chime");
    synth::Voice bell;
    bell.envelope = {0.004f, 0.9f, 0.0f, 0.05f};
    bell.harmonics = {0.35f, 0.12f, 0.05f};
    bell.gain = 0.45f;
    synth::Buffer chime = synth::Arpeggio(
        {synth::NoteHz("C5"), synth::NoteHz("E5"), synth::NoteHz("G5"), synth::NoteHz("C6")}, 0.11,
        0.9, bell);
    synth::Echo(chime, 0.18, 0.25f, 2);
    // Done after the echo, because the repeats add to the signal and could push it past a level
    // set earlier.
    synth::Normalize(chime, 0.6f);
    return synth::MakeClip("placeholder_chime", std::move(chime));
}

// A vertical gradient picture, drawn stretched as the background.
engine::SpritePtr SkySprite() {
    // The colour changes only from row to row, so two columns are enough; the background image
    // stretches them across the screen.
    engine::Image image;
    image.width = 2;
    image.height = 256;
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    const Color top = Color::Hex(0x9FD8F0);
    const Color bottom = Color::Hex(0xFFF1D6);
    for (int y = 0; y < image.height; ++y) {
        // Dividing by height - 1 makes the last row reach exactly 1, so row 0 is purely the top
        // colour and row 255 purely the bottom one.
        float t = static_cast<float>(y) / static_cast<float>(image.height - 1);
        // The smoothstep curve flattens the blend at both ends: t = 0.25 gives about 0.16, t = 0.5
        // stays 0.5.
        Color c = engine::Lerp(top, bottom, t * t * (3.0f - 2.0f * t));
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
            p[3] = 255;
        }
    }
    return engine::SpriteLibrary::Add("placeholder/sky", image, {2.0f, 256.0f});
}

// A white rounded square with soft edges, tinted per brick.
engine::SpritePtr BrickSprite() {
    constexpr int kSize = 128;
    constexpr float kRadius = 28.0f;
    engine::Image image;
    image.width = kSize;
    image.height = kSize;
    // Fills every channel with 255. The loop rewrites alpha only, so even the transparent edge
    // pixels stay white and take a tint without a dark fringe.
    image.rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance outside the rounded square, for a one-pixel anti-aliased edge.
            float cx = std::clamp(x + 0.5f, kRadius, kSize - kRadius);
            float cy = std::clamp(y + 0.5f, kRadius, kSize - kRadius);
            // cx and cy are the nearest point of the inner square from 28 to 100. Pixel (0, 0) is
            // about 38.9 away from it, so d is 10.9 and alpha 0; pixel (0, 64) is 27.5 away, so d
            // is -0.5 and alpha 1.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - kRadius;
            float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            image.rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    engine::SpriteMeta meta;
    // The border equals the corner radius, so sliced drawing stretches only the 72-pixel middle
    // and keeps the corners round at other sizes.
    meta.border = {kRadius, kRadius, kRadius, kRadius};
    return engine::SpriteLibrary::Add("placeholder/brick", image, {kSize, kSize}, meta);
}

// Both anchors are the parent's centre, so `at` is an offset from there and `box` is the size.
// Returning the object lets a caller add more components, as the title does.
GameObject& Label(engine::Scene& scene, engine::Transform& parent, const char* name,
                  const std::string& text, float size, Color color, bool bold, Vec2 at, Vec2 box) {
    GameObject& o = scene.CreateObject(name, &parent);
    ui::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, box);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    return o;
}

}  // namespace

void BuildPlaceholderScene(engine::Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The same colour as the bottom of the sky gradient.
    camera.SetBackgroundColor(Color::Hex(0xFFF1D6));

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    engine::Transform& canvas = canvasObject.GetTransform();

    GameObject& sky = scene.CreateObject("Background", &canvas);
    ui::RectTransform::Of(sky).Stretch();
    sky.AddComponent<ui::Image>().SetSprite(SkySprite());

    GameObject& title = Label(scene, canvas, "Title", "Quillmere", 168.0f, Color::Hex(0x34456B),
                              true, {0.0f, 330.0f}, {1000.0f, 240.0f});
    title.AddComponent<engine::AudioSource>(Chime(), 0.5f);
    // Needs the AudioSource added just above on this same object.
    title.AddComponent<PlayOnStart>();
    Label(scene, canvas, "Tagline", "Drop. Merge. Build a little town.", 54.0f,
          Color::Hex(0x5B6B8C), false, {0.0f, 170.0f}, {1000.0f, 90.0f});

    struct BrickLook {
        int value;
        unsigned color;
    };
    const BrickLook bricks[] = {
        {2, 0xF6C85F}, {4, 0xF29E4C}, {8, 0xEF6F6C}, {16, 0x9C89E0}, {32, 0x56C1E8}};
    // Made once before the loop, so all the bricks and shadows share one picture.
    engine::SpritePtr brickSprite = BrickSprite();
    GameObject& row = scene.CreateObject("Bricks", &canvas);
    ui::RectTransform::Of(row).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -180.0f}, {950.0f, 180.0f});
    // The count must match the length of `bricks`. Centres run from -380 to 380 in steps of 190,
    // and with 160-wide bricks the row reaches 460 to each side, inside its 950 width.
    for (int i = 0; i < 5; ++i) {
        // The shadow stays on the ground while its brick bobs above it.
        GameObject& shadow = scene.CreateObject("Shadow", &row.GetTransform());
        ui::RectTransform::Of(shadow).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 2) * 190.0f, -18.0f},
                                            {150.0f, 150.0f});
        auto& shade = shadow.AddComponent<ui::Image>();
        shade.SetSprite(brickSprite);
        shade.SetType(ui::ImageType::Sliced);
        shade.SetColor({0.20f, 0.27f, 0.42f, 0.16f});

        GameObject& brick =
            scene.CreateObject("Brick " + std::to_string(bricks[i].value), &row.GetTransform());
        ui::RectTransform::Of(brick).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 2) * 190.0f, 0.0f},
                                           {160.0f, 160.0f});
        auto& image = brick.AddComponent<ui::Image>();
        image.SetSprite(brickSprite);
        image.SetType(ui::ImageType::Sliced);
        image.SetColor(Color::Hex(bricks[i].color));
        // Added after Place, so Bob starts from the final position. Each brick is 0.9 radians
        // ahead of its left neighbour, which makes the motion run along the row as a wave.
        brick.AddComponent<Bob>(i * 0.9f, 14.0f);
        // A child of the brick, so the number moves with it.
        Label(scene, brick.GetTransform(), "Value", std::to_string(bricks[i].value), 72.0f,
              Color::Hex(0xFFFFFF), true, {0.0f, 0.0f}, {160.0f, 160.0f});
    }

    Label(scene, canvas, "Footer", "The town is being built. Come back soon!", 42.0f,
          Color::Hex(0x7A6A58), false, {0.0f, -760.0f}, {1000.0f, 80.0f});
}

}  // namespace scenes

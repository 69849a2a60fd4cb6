#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
class GameObject;
class Transform;
class WorldText;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class TouchPadManager;

// Small behaviours that make the puzzle scene feel alive without touching the game's rules:
// drifting clouds, the running arrows of a held column pad, a gentle bob. They read the game's
// state, never write it, and run on game time so a paused game stands still.
namespace scenes {

// Drifts its object sideways at a steady speed and wraps it around past the view's edges, so a
// few clouds make an endless sky.
class CloudDrift final : public engine::Behaviour {
  public:
    // Speed in world units per second (negative: to the left) and the x range it wraps within.
    CloudDrift(float speed, float minX, float maxX) : m_speed(speed), m_minX(minX), m_maxX(maxX) {}
    void Update() override;

  private:
    float m_speed;
    float m_minX;
    float m_maxX;
};

// Lights the arrows of its column pad one after the other while the finger that pressed the pad
// is still on it, and lights the column's lane; both go dark when the finger leaves or lifts.
// The pad's TouchPadManager does the lighting (ChangeArrowColor / TouchPadTouching); this is the
// scene set-up that drives it.
class PadArrowRunner final : public engine::Behaviour {
  public:
    // Seconds between two arrows.
    static constexpr float kStep = 0.06f;

    // lane: the column's light, faded in while the pad is held (may be null).
    explicit PadArrowRunner(engine::SpriteRenderer* lane);
    void Update() override;

  private:
    // True while the controller's current touch is this pad and the pointer is held.
    bool IsHeld() const;

    engine::Ref<engine::SpriteRenderer> m_lane;
    float m_clock = 0.0f;
    bool m_wasHeld = false;
};

// Bobs its object up and down around its resting local position (the gift bubble waiting off
// screen, the launcher's glow).
class Bob final : public engine::Behaviour {
  public:
    Bob(float height, float period) : m_height(height), m_period(period) {}
    void Start() override;
    void Update() override;

  private:
    float m_height;
    float m_period;
    engine::Vec3 m_home;
    float m_clock = 0.0f;
};

// Keeps the canvas group of a content object as opaque as an image's colour says, so a panel's
// children (the preview's bricks, a button's icon and label) fade with the panel when the HUD
// fades only the panel's own image. With `sleep`, a content fully faded out is switched off, so
// the UI's per-frame passes skip it. The follower sits on an object that stays active.
class AlphaFollower final : public engine::Behaviour {
  public:
    AlphaFollower(engine::ui::Image* image, engine::GameObject* content, bool sleep);
    void LateUpdate() override;

  private:
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::GameObject> m_content;
    bool m_sleep;
};

// Switches a drawer's content off while the drawer is closed and still, and on as soon as it
// starts to open, so a closed drawer costs the UI's per-frame passes nothing.
class DrawerContentSleeper final : public engine::Behaviour {
  public:
    explicit DrawerContentSleeper(engine::GameObject& content) : m_content(content) {}
    void LateUpdate() override;

  private:
    engine::Ref<engine::GameObject> m_content;
};

// Writes on the item drawer what the armed item wants the player to tap, in the player's
// language, each time the drawer opens.
class ItemDrawerHint final : public engine::Behaviour {
  public:
    explicit ItemDrawerHint(engine::ui::Text& label);
    void LateUpdate() override;

  private:
    engine::Ref<engine::ui::Text> m_label;
    bool m_wasOpen = false;
};

// A soft dark copy of a world text just behind and below it (the floating points and combo
// texts), following its text, size and fade every frame, so the text reads on every brick and
// board colour.
class WorldTextShadow final : public engine::Behaviour {
  public:
    explicit WorldTextShadow(engine::WorldText& source);
    void LateUpdate() override;

  private:
    engine::Ref<engine::WorldText> m_source;
};

}  // namespace scenes

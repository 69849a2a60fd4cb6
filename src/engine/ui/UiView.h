#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Math.h"

namespace engine::ui {

// How a view comes in and goes out.
enum class ViewAnimation {
    Fade,     // alpha only
    Scale,    // alpha and a grow from 80 %
    SlideUp,  // alpha and a slide in from below (out downwards)
    None,     // at once
};

// The looping attention animation of a view (a play button that calls for a tap).
enum class LoopAnimation {
    Pulse,  // grows a little and back
    Shake,  // wobbles its rotation
};

// A part of a screen that shows and hides with a short animation (on unscaled time, so it moves
// while the game is paused) and can play a looping attention animation on a timer. Hidden views
// are deactivated (unless told otherwise) and shown views active; alpha goes through a
// CanvasGroup on the view's object. A view's "home" is its anchored position, scale and rotation
// when it wakes; animations always return there.
class UiView final : public Behaviour {
  public:
    ViewAnimation Animation() const { return m_animation; }
    void SetAnimation(ViewAnimation a) { m_animation = a; }
    // Seconds of the show and hide animations.
    void SetDurations(float show, float hide);
    // Whether a hidden view deactivates its object (default true).
    void SetDeactivateWhenHidden(bool on) { m_deactivateWhenHidden = on; }
    // Whether the view starts hidden when it wakes (default false).
    void SetStartHidden(bool on) { m_startHidden = on; }

    // Shows the view (activating its object); instant skips the animation.
    void Show(bool instant = false);
    // Hides the view; instant skips the animation.
    void Hide(bool instant = false);
    // Hides the view after a delay of unscaled seconds (a later Show cancels it).
    void HideAfter(float seconds);
    // Shown or showing.
    bool IsVisible() const { return m_visible; }
    // An animation of showing or hiding is running.
    bool IsAnimating() const { return m_tween.IsActive(); }

    UiEvent<>& OnShown() { return m_onShown; }
    UiEvent<>& OnHidden() { return m_onHidden; }

    // The attention loop: the animation, its length and the pause between two plays (seconds),
    // and its strength (scale gain for a pulse, default 0.08; degrees for a shake, default 10).
    void SetLoop(LoopAnimation kind, float duration = 0.5f, float interval = 1.0f,
                 float strength = -1.0f);
    // Starts the loop (nothing when it runs already); it plays at once, then after each pause.
    void StartLoopAnimation();
    // Stops the loop and puts the view back at its home scale and rotation.
    void StopLoopAnimation();
    bool IsLoopPlaying() const { return m_loop.IsActive(); }

    void Awake() override;

  private:
    void CaptureHome();
    void Animate(bool show, bool instant);

    ViewAnimation m_animation = ViewAnimation::Fade;
    float m_showDuration = 0.2f;
    float m_hideDuration = 0.15f;
    bool m_deactivateWhenHidden = true;
    bool m_startHidden = false;
    bool m_visible = true;
    bool m_homeKnown = false;
    bool m_inShow = false;
    Vec2 m_homePosition;
    Vec3 m_homeScale{1.0f, 1.0f, 1.0f};
    float m_homeRotation = 0.0f;
    TweenRef m_tween;
    TweenRef m_delayedHide;

    LoopAnimation m_loopKind = LoopAnimation::Pulse;
    float m_loopDuration = 0.5f;
    float m_loopInterval = 1.0f;
    float m_loopStrength = -1.0f;
    Sequence m_loop;

    UiEvent<> m_onShown;
    UiEvent<> m_onHidden;
};

}  // namespace engine::ui

#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Math.h"

namespace engine::ui {

// The edge of the canvas a drawer slides in from.
enum class DrawerSide { Left, Right, Top, Bottom };

// A panel that slides in from an edge of its canvas and back out: open, close or toggle, with
// events when it starts moving and when it arrives. Its open place is its anchored position when
// it wakes; its closed place lies just beyond its side of the canvas (or where told). It starts
// closed. Moves run on unscaled time. Opening while closing (or the reverse) turns around from
// where it is; asking for the state it is in or moving to does nothing.
class UiDrawer final : public Behaviour {
  public:
    DrawerSide Side() const { return m_side; }
    void SetSide(DrawerSide side);
    void SetDuration(float seconds) { m_duration = seconds; }
    // Overrides the closed place (an anchored position).
    void SetClosedPosition(Vec2 anchored);
    // Whether the drawer starts open instead (default closed).
    void SetStartOpen(bool on) { m_startOpen = on; }

    void Open();
    void Close();
    void Toggle();
    // Open or opening.
    bool IsOpen() const { return m_open; }
    // A slide is under way.
    bool IsMoving() const { return m_tween.IsActive(); }

    // The drawer started to open, arrived open, started to close, arrived closed.
    UiEvent<>& OnOpenStarted() { return m_onOpenStarted; }
    UiEvent<>& OnOpened() { return m_onOpened; }
    UiEvent<>& OnCloseStarted() { return m_onCloseStarted; }
    UiEvent<>& OnClosed() { return m_onClosed; }

    // The anchored positions of the two places.
    Vec2 OpenPosition() const { return m_openPosition; }
    Vec2 ClosedPosition() const;

    void Awake() override;

  private:
    void Setup();
    void MoveTo(bool open);

    DrawerSide m_side = DrawerSide::Bottom;
    float m_duration = 0.3f;
    bool m_startOpen = false;
    bool m_setup = false;
    bool m_open = false;
    bool m_hasClosedPosition = false;
    Vec2 m_openPosition;
    Vec2 m_closedPosition;
    TweenHandle m_tween;
    UiEvent<> m_onOpenStarted;
    UiEvent<> m_onOpened;
    UiEvent<> m_onCloseStarted;
    UiEvent<> m_onClosed;
};

}  // namespace engine::ui

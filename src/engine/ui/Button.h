#pragma once

#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// A pressable button. It clicks when the pointer goes down and up over it without dragging past
// the threshold, and only while it is interactable (its own flag, live, and every canvas group
// above it interactable); its listeners then run in the order they were added.
class Button final : public Selectable {
  public:
    // The click event: add and remove listeners by handle.
    UiEvent<>& OnClick() { return m_onClick; }
    // Shortcut: adds a click listener bound to an owner's lifetime (dropped when it dies).
    ListenerHandle AddListener(std::function<void()> listener, Lifetime::Watch owner) {
        return m_onClick.AddListener(std::move(listener), std::move(owner));
    }
    ListenerHandle AddListener(std::function<void()> listener) {
        return m_onClick.AddListener(std::move(listener));
    }
    bool RemoveListener(ListenerHandle handle) { return m_onClick.RemoveListener(handle); }

    // Clicks the button as the player would (nothing when it is not interactable); true when the
    // click went through.
    bool Click();

    void OnPointerClick(const PointerEvent& e) override;

  private:
    UiEvent<> m_onClick;
};

}  // namespace engine::ui

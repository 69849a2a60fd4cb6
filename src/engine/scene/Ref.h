#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/util/Lifetime.h"

namespace engine {

// A safe reference to a scene object (GameObject, Component, Transform or anything exposing
// GetLifetime()). It reads as null once the target is really destroyed at the end of the frame,
// so one object may keep a reference to another across frames without ever dangling. It owns
// nothing.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : m_ptr(&target), m_watch(target.GetLifetime().Observe()) {}
    Ref(T* target)
        : m_ptr(target), m_watch(target ? target->GetLifetime().Observe() : Lifetime::Watch{}) {}
    // A reference to a derived type converts to one of its base.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_ptr(other.m_ptr), m_watch(other.m_watch) {}

    // The target, or null once it has been destroyed (or when never set).
    T* Get() const { return m_watch.Expired() ? nullptr : m_ptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Dereferences a live target; the caller checks for null first, as with a pointer.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // True while the target lives but Destroy was called on it this frame.
    bool IsDestroying() const {
        T* p = Get();
        return p != nullptr && p->IsDestroying();
    }
    // Forgets the target.
    void Reset() { *this = Ref(); }

    // Two references are equal when they point at the same live target (or both read null).
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    template <typename U>
    friend class Ref;
    T* m_ptr = nullptr;
    Lifetime::Watch m_watch;
};

}  // namespace engine

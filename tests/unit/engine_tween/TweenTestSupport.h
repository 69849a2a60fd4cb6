#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace tween_test {

// The frame time the game runs at.
constexpr float kFrame = 1.0f / 60.0f;

// Drives a manager frame by frame the way the engine's loop does and remembers in which frame
// each named event happened (frame 1 is the first Update after the tweens were built).
class Clock {
  public:
    explicit Clock(engine::TweenManager& manager) : m_manager(manager) {}

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            ++m_frame;
            m_manager.Update(dt, dt);
        }
    }
    // Runs frames until `done` holds (at most `limit`); returns the frame it held in, or -1.
    template <class Done>
    int Until(Done done, int limit = 1000, float dt = kFrame) {
        for (int i = 0; i < limit; ++i) {
            Frames(1, dt);
            if (done()) return m_frame;
        }
        return -1;
    }
    int Frame() const { return m_frame; }

    // A callback that records `name` with the current frame.
    engine::TweenCallback Mark(std::string name) {
        return [this, name] { m_events.emplace_back(name, m_frame); };
    }
    const std::vector<std::pair<std::string, int>>& Events() const { return m_events; }
    // The frame of the first event of that name, or -1.
    int FrameOf(const std::string& name) const {
        for (const auto& e : m_events) {
            if (e.first == name) return e.second;
        }
        return -1;
    }
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const auto& e : m_events)
            n += e.first == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : m_events)
            names.push_back(e.first);
        return names;
    }

  private:
    engine::TweenManager& m_manager;
    int m_frame = 0;
    std::vector<std::pair<std::string, int>> m_events;
};

// A float property with its own getter and setter, counting writes.
struct Property {
    float value = 0.0f;
    int writes = 0;
    engine::TweenGetter<float> Get() {
        return [this] { return value; };
    }
    engine::TweenSetter<float> Set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

}  // namespace tween_test

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Math.h"
#include "platform/DesktopAnalyticsSdk.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class InGameManager;
class InGameUIManager;

// The puzzle scene as the game builds it (tests/support/PuzzleScene), headless and without the
// control-protocol handlers, for the controller's tests. Each test runs on its own in-memory
// preference store, a frozen clock and a fixed random seed; the tutorial counts as finished
// unless a test says otherwise. The geometry is the scene's own (scenes/InGameLayout.h).
class ControllerTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene (the controller's start-up runs at the end); call once, after writing
    // whatever stored game the test starts from.
    void BuildScene();
    // Ends the running engine without any quit callback (as a killed app) and builds the scene
    // again on the same preference store.
    void Restart();

    // ---- Time ----
    void Frame() { m_engine->Step(kFrame); }
    void Run(float seconds) { m_engine->Advance(seconds, kFrame); }
    // Runs frames until no move is pending and a brick waits to be shot (at most `limit` s);
    // false when that never happened.
    bool RunUntilReady(float limit = 10.0f);

    // ---- Input through the real path ----
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    void Press(engine::Vec3 world);
    void Move(engine::Vec3 world);
    void Release(engine::Vec3 world);
    // Press over the pad, one frame, release over it, one frame (as the control command does).
    void Shoot(int column);
    // A tap on a world point: press, one frame, release, one frame.
    void Tap(engine::Vec3 world);
    engine::Vec3 PadPosition(int column) const;

    // ---- The board ----
    std::array<int, 35> Cells() const;
    std::array<int, 35> SavedCells() const;
    // The stored queue "PVK0".."PVK4" as ints.
    std::array<int, 5> StoredQueue() const;
    // The value whose sprite preview slot i shows (0 when none is recognised).
    int PreviewShown(int i) const;
    // The value whose sprite the waiting brick shows.
    int WaitingShown() const;
    float BoardY() const;
    // Writes a stored game in progress: cells, queue, board y, status isPlaying.
    void StoreGame(const std::array<int, 35>& cells, const std::array<int, 5>& queue,
                   float boardY = -3.04f);
    // True when some captured log line contains the text.
    static bool Logged(const std::string& text);

    std::unique_ptr<engine::Engine> m_engine;
    engine::PreferenceStore m_store;
    platform::DesktopAnalyticsSdk m_sdk;
    engine::Scene* m_scene = nullptr;
    InGameManager* m_controller = nullptr;
    InGameUIManager* m_hud = nullptr;
    engine::Camera* m_camera = nullptr;
    engine::Transform* m_board = nullptr;
    std::array<engine::Transform*, 5> m_pads{};
    std::array<engine::Transform*, 4> m_previewSlots{};

  private:
    engine::PreferenceStore* m_previousStore = nullptr;
};

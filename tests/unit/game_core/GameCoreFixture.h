#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"

// Every game-core test runs on its own in-memory preference store (the previous one is put back
// afterwards), a frozen clock, and a private analytics SDK in test mode whose events the test
// reads back.
class GameCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousStore = engine::PreferenceStore::Installed();
        engine::PreferenceStore::Install(&m_store);
        m_sdk.SetTestMode(true);
        platform::InstallAnalytics(&m_sdk);
        platform::DataFolder::Set("");
        engine::Clock::Set({2024, 3, 9, 10, 0, 0});
        engine::log::CaptureForTests(true);
    }

    void TearDown() override {
        engine::log::CaptureForTests(false);
        engine::Clock::Reset();
        platform::InstallAnalytics(nullptr);
        engine::PreferenceStore::Install(m_previousStore);
    }

    // The events logged so far, oldest first.
    std::vector<platform::DesktopAnalyticsSdk::Event> Events() const { return m_sdk.Events(); }

    // True when some captured log line contains the text.
    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::log::Captured()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::PreferenceStore m_store;
    platform::DesktopAnalyticsSdk m_sdk;

  private:
    engine::PreferenceStore* m_previousStore = nullptr;
};

// A game-core test with a running engine and one empty active scene.
class GameCoreEngineTest : public GameCoreTest {
  protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        m_engine = std::make_unique<engine::Engine>();
        m_scene = &m_engine->Scenes().CreateScene("Test");
    }
    void TearDown() override {
        m_engine.reset();
        GameCoreTest::TearDown();
    }
    // Runs frames of 20 ms until `seconds` have passed.
    void Run(float seconds) { m_engine->Advance(seconds, 0.02f); }
    void Frame(float dt = 0.02f) { m_engine->Step(dt); }

    std::unique_ptr<engine::Engine> m_engine;
    engine::Scene* m_scene = nullptr;
};

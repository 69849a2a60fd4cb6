#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "services/AnalyticsManager.h"
#include "services/VersionManager.h"

// Each test gets its own data folder, in-memory preference store and desktop SDK (test mode
// unless the test turns it off), and a fresh start-up state of the analytics manager.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousStore = engine::PreferenceStore::Installed();
        engine::PreferenceStore::Install(&m_store);
        m_folder = m_temp.Path();
        platform::DataFolder::Set(m_folder.string());
        m_sdk = std::make_unique<platform::DesktopAnalyticsSdk>();
        m_sdk->SetTestMode(true);
        platform::InstallAnalytics(m_sdk.get());
        // The analytics start-up and the version texts start fresh: the shared test
        // environment resets them.
        engine::log::CaptureForTests(true);
    }

    void TearDown() override {
        engine::log::CaptureForTests(false);
        m_engine.reset();
        AnalyticsManager::ResetForTests();
        platform::InstallAnalytics(nullptr);
        m_sdk.reset();
        platform::DataFolder::Set("");
        engine::PreferenceStore::Install(m_previousStore);
    }

    // The lines of a file in the data folder (none when it does not exist).
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> lines;
        std::ifstream in(m_folder / name);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_folder / name) << text;
    }

    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::log::Captured()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::Scene& StartEngine() {
        m_engine = std::make_unique<engine::Engine>();
        return m_engine->Scenes().CreateScene("StartScene");
    }

    engine::PreferenceStore m_store;
    TempFolder m_temp;
    std::filesystem::path m_folder;
    std::unique_ptr<platform::DesktopAnalyticsSdk> m_sdk;
    std::unique_ptr<engine::Engine> m_engine;

  private:
    engine::PreferenceStore* m_previousStore = nullptr;
};

// An SDK whose dependency answer comes only when the test gives it, as a slow device's would.
class SlowSdk : public platform::DesktopAnalyticsSdk {
  public:
    void CheckAndFixDependenciesAsync(
        std::function<void(platform::DependencyStatus)> done) override {
        m_pending = std::move(done);
    }
    void Answer(platform::DependencyStatus status) {
        auto done = std::move(m_pending);
        m_pending = nullptr;
        if (done) done(status);
    }
    bool Waiting() const { return static_cast<bool>(m_pending); }

  private:
    std::function<void(platform::DependencyStatus)> m_pending;
};

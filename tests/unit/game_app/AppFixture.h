#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameServices.h"
#include "app/HapticFeedback.h"
#include "app/SettingStatusManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"

// Every app test runs an engine at 60 frames per second on a fresh in-memory preference store,
// with a silent audio device whose log tells what played, and a haptic motor that records what
// it was asked for.
class AppTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    using Effect = SettingStatusManager::e_NoramlSoundEffect;
    using Pulse = HapticFeedback::e_HapticPulse;

    void SetUp() override {
        m_services.Install();
        engine::Audio::Reset();
        engine::Audio::SetDevice(&device);
        HapticFeedback::SetMotor([this](Pulse p) { pulses.push_back(p); });
        m_engine = std::make_unique<engine::Engine>();
        engine::Audio::AttachTo(*m_engine);
        scene = &m_engine->Scenes().CreateScene("AppTest");
    }

    void TearDown() override {
        m_engine.reset();
        HapticFeedback::SetMotor({});
        engine::Audio::Reset();
        engine::Audio::SetDevice(nullptr);
        m_services.Remove();
    }

    // A sound manager on a root object of the test scene; start-up runs at once.
    SettingStatusManager& MakeManager() {
        engine::GameObject& object = scene->CreateObject("SettingStatusManager");
        return object.AddComponent<SettingStatusManager>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_engine->Step(kFrame);
    }
    void Seconds(float s) { m_engine->Advance(s, kFrame); }

    // Clip names started on the device, oldest first.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& record : device.Log())
            names.push_back(record.clip);
        return names;
    }

    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::log::Captured()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    GameServices m_services;
    engine::PreferenceStore& store = m_services.store;
    engine::HeadlessAudioDevice device;
    std::vector<Pulse> pulses;
    engine::Scene* scene = nullptr;

  private:
    std::unique_ptr<engine::Engine> m_engine;
};

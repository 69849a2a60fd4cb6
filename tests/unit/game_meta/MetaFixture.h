#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameServices.h"
#include "core/CSVReader.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "meta/SkinDataManager.h"
#include "meta/TodayMissionData.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"

// Every meta test runs on a fresh in-memory preference store, a frozen clock (Saturday
// 2024-03-09 10:00), a silent analytics SDK, an engine with one empty scene, and empty skin and
// mission state.
class MetaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_services.Install();
        engine::Clock::Set({2024, 3, 9, 10, 0, 0});
        // The skin and mission state start empty: the shared test environment resets them.
        m_engine = std::make_unique<engine::Engine>();
        scene = &m_engine->Scenes().CreateScene("MetaTest");
    }

    void TearDown() override {
        m_engine.reset();
        engine::Clock::Reset();
        m_services.Remove();
    }

    // Runs frames of 20 ms until `seconds` have passed.
    void Run(float seconds) { m_engine->Advance(seconds, 0.02f); }

    // True when some captured log line contains the text.
    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::log::Captured()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Table rows from CSV text (header line first).
    static std::vector<CSVRow> Rows(std::string_view csv) { return CSVReader::Parse(csv); }

    GameServices m_services;
    engine::PreferenceStore& store = m_services.store;
    engine::Scene* scene = nullptr;

  private:
    std::unique_ptr<engine::Engine> m_engine;
};

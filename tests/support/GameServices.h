#pragma once

#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"

// The process-wide services a game test runs on: a fresh in-memory preference store, the desktop
// analytics stand-in answering at once, no data folder and a log kept for the test to read.
// Install in SetUp before anything reads them; Remove in TearDown once whatever used them is gone
// (the engine first), which puts back the store that was installed before.
class GameServices {
  public:
    void Install() {
        m_previousStore = engine::PreferenceStore::Installed();
        engine::PreferenceStore::Install(&store);
        sdk.SetTestMode(true);
        platform::InstallAnalytics(&sdk);
        platform::DataFolder::Set("");
        engine::log::CaptureForTests(true);
    }
    void Remove() {
        engine::log::CaptureForTests(false);
        platform::InstallAnalytics(nullptr);
        engine::PreferenceStore::Install(m_previousStore);
    }

    engine::PreferenceStore store;
    platform::DesktopAnalyticsSdk sdk;

  private:
    engine::PreferenceStore* m_previousStore = nullptr;
};

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PuzzleScene.h"
#include "board/BrickManager.h"
#include "board/CObjectPoolingManager.h"
#include "board/ComboEfffectManager.h"
#include "board/InGameData.h"
#include "board/InGameEffectManager.h"
#include "board/ScoreManager.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/CSingletonMono.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "meta/SkinDataManager.h"
#include "meta/TodayMissionData.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "scenes/InGamePrefabs.h"

// The 35 cell values, index = row * 5 + column (row 0, next to the launcher, first).
using Cells = std::array<int, 35>;

// A board from the occupied cells only: {{cell, value}, ...}.
inline Cells MakeCells(std::initializer_list<std::pair<int, int>> occupied) {
    Cells cells{};
    for (const auto& [cell, value] : occupied)
        cells[cell] = value;
    return cells;
}

// A puzzle board without its controller: a fresh in-memory store, a frozen clock, a seeded
// random generator, a silent analytics SDK, one scene holding the puzzle scene's own board (its
// 35 anchors, row 6 the highest, as on screen) and its own pool of the game's templates. Frames
// step at 1/60 s.
class BoardTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    // Seconds the before-merge effect plays (the merge waits that long).
    static constexpr float kBeforeMerge = scenes::kBeforeMergeSeconds;
    // The main stage of every merge.
    static constexpr float kMainMerge = 0.4095f;

    void SetUp() override {
        m_previousStore = engine::PreferenceStore::Installed();
        m_store = std::make_unique<engine::PreferenceStore>();
        engine::PreferenceStore::Install(m_store.get());
        m_sdk.SetTestMode(true);
        platform::InstallAnalytics(&m_sdk);
        platform::DataFolder::Set("");
        engine::Clock::Set({2024, 3, 9, 10, 0, 0});
        engine::Random::Seed(7);
        engine::SpriteLibrary::SetCacheFolder("");
        engine::Resources::SetRoot(QUILL_SOURCE_DIR "/assets");
        engine::log::CaptureForTests(true);
        SkinDataManager::ResetForTests();
        TodayMissionData::Unload();
        SkinDataManager::EnsureLoaded();
        effectName = SkinDataManager::GetSelectedEffectSkinName();
        InGameData::InitializeAllLists();
        ScoreManager::comboCount = 0;
        ScoreManager::i_myFinalScore = 0;
        testsupport::puzzle::RegisterPrefabs();
        m_engine = std::make_unique<engine::Engine>();
        scene = &m_engine->Scenes().CreateScene("InGameScene");
        board = &testsupport::puzzle::BuildBoard(*scene);
        pool = &testsupport::puzzle::BuildPool(*scene);
    }

    void TearDown() override {
        m_engine.reset();
        InGameData::InitializeAllLists();
        SkinDataManager::ResetForTests();
        TodayMissionData::Unload();
        engine::log::CaptureForTests(false);
        engine::Clock::Reset();
        platform::InstallAnalytics(nullptr);
        engine::PreferenceStore::Install(m_previousStore);
        m_store.reset();
    }

    // ---- Time ----
    void Run(float seconds, float dt = kDt) { m_engine->Advance(seconds, dt); }
    void Frames(int n, float dt = kDt) {
        for (int k = 0; k < n; ++k)
            m_engine->Step(dt);
    }
    engine::Engine& Engine() { return *m_engine; }

    // ---- Board ----
    // A resting brick of that value in that cell, saved as the game would have it.
    BrickManager* Put(int cell, int value) {
        return &testsupport::puzzle::PutBrick(*pool, *board, cell, value);
    }
    // Every occupied cell of a board, at rest.
    void Place(const Cells& cells) {
        for (int k = 0; k < 35; ++k) {
            if (cells[k] != 0) Put(k, cells[k]);
        }
    }
    // A shot brick arriving in its cell: its flight is the one pending move, then it scans.
    BrickMergeData Land(int cell, int value) {
        ScoreManager::InitializeComboCountValue();
        BrickManager* brick = Put(cell, value);
        brick->HoldPendingMove();
        return brick->SetupBrickMatrixMerge(cell);
    }
    // A resting brick scanning again (the board's rescan does this): it holds no pending move.
    BrickMergeData Rescan(int cell) { return BrickAtIndex(cell)->SetupBrickMatrixMerge(cell); }
    static Cells Values() {
        Cells cells{};
        for (int k = 0; k < 35; ++k)
            cells[k] = InGameData::GetBrickValueAtIndex(k);
        return cells;
    }
    static Cells SavedValues() {
        Cells cells{};
        for (int k = 0; k < 35; ++k)
            cells[k] = CPrefs::ReturnIndexValue(k);
        return cells;
    }
    static engine::GameObject* ObjectAt(int cell) {
        return InGameData::GetBrickObjectAtIndex(cell);
    }

    // The at-rest rules of the board: no move pending; a cell holds a value exactly when it holds
    // a live brick, which knows its cell, rests (CanMove) with its game-over bar on and sits on its
    // anchor; rows 1-6 of every column are one unbroken run from row 6; the saved board equals the
    // board.
    ::testing::AssertionResult AtRest() const {
        if (InGameData::GetBoolBrickValue() != 0) {
            return ::testing::AssertionFailure()
                   << InGameData::GetBoolBrickValue() << " moves still pending";
        }
        for (int k = 0; k < 35; ++k) {
            const int value = InGameData::GetBrickValueAtIndex(k);
            engine::GameObject* obj = ObjectAt(k);
            if ((value != 0) != (obj != nullptr)) {
                return ::testing::AssertionFailure()
                       << "cell " << k << " value " << value << " object " << obj;
            }
            if (!obj) continue;
            const auto* brick = obj->GetComponent<BrickManager>();
            if (!obj->ActiveInHierarchy() || brick->i_brickManagerIndex != k ||
                brick->e_myMovingStatus != e_BrickMoveStatus::CanMove ||
                !brick->GetGameOverCheckerCollider()) {
                return ::testing::AssertionFailure()
                       << "brick of cell " << k << " is not at rest (index "
                       << brick->i_brickManagerIndex << ", status "
                       << static_cast<int>(brick->e_myMovingStatus) << ", bar "
                       << brick->GetGameOverCheckerCollider() << ")";
            }
            const engine::Vec3 at = obj->GetTransform().LocalPosition();
            const engine::Vec3 anchor = board->GetChild(k).LocalPosition();
            if (std::abs(at.x - anchor.x) > 1e-4f || std::abs(at.y - anchor.y) > 1e-4f) {
                return ::testing::AssertionFailure()
                       << "brick of cell " << k << " is off its anchor";
            }
        }
        for (int column = 0; column < 5; ++column) {
            bool gap = false;
            for (int row = 6; row >= 1; --row) {
                const bool occupied = InGameData::GetBrickValueAtIndex(row * 5 + column) != 0;
                if (occupied && gap) {
                    return ::testing::AssertionFailure()
                           << "column " << column << " has a hole below row " << row;
                }
                if (!occupied) gap = true;
            }
        }
        if (SavedValues() != Values()) {
            return ::testing::AssertionFailure() << "the saved board differs from the board";
        }
        return ::testing::AssertionSuccess();
    }

    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::log::Captured()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The in-memory store of this test (a fresh one at every SetUp).
    engine::PreferenceStore& Store() { return *m_store; }
    // Bricks in play: pooled bricks that are active.
    int LiveBricks() const {
        int live = 0;
        for (const auto& obj : pool->poolingObjectsList) {
            if (obj && obj->GetName() == CDefine::NEW_BRICK && obj->ActiveSelf()) ++live;
        }
        return live;
    }
    static int Occupied(const Cells& cells) {
        int n = 0;
        for (int v : cells)
            n += v != 0 ? 1 : 0;
        return n;
    }

    engine::Scene* scene = nullptr;
    engine::Transform* board = nullptr;
    CObjectPoolingManager* pool = nullptr;
    std::string effectName;

  private:
    engine::PreferenceStore* m_previousStore = nullptr;
    std::unique_ptr<engine::PreferenceStore> m_store;
    platform::DesktopAnalyticsSdk m_sdk;
    std::unique_ptr<engine::Engine> m_engine;
};

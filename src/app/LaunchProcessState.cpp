/*
 * Guards the launch sequence with a process-wide mark and paces the review question with two
 * stored values. The mark lives in memory and is released only by the scope that took it. The
 * review check advances its own counter, so each call moves the next yes closer.
 */
#include "app/LaunchProcessState.h"

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

#include <limits>

namespace {

constexpr int kReviewEvery = 30;

}  // namespace

LaunchProcessState::RunningScope::RunningScope() {
    if (s_running) return;
    s_running = true;
    m_acquired = true;
}

LaunchProcessState::RunningScope::~RunningScope() {
    if (m_acquired) s_running = false;
}

bool LaunchProcessState::GetReviewPossiblility() {
    engine::PreferenceStore& store = CPrefs::Store();
    const int status = store.GetInt(CDefine::REVIEW_KEY, 0);
    if (status == 1) return false;
    int count = store.GetInt(CDefine::REVIEW_COUNT_KEY, 0);
    if (count < 0) {
        engine::log::Warn("launch: review count {} is negative, read as 0", count);
        count = 0;
    }
    // The count stops at the int maximum instead of overflowing; 2147483647 % 30 is 7, so a count
    // stuck there answers false.
    if (count < std::numeric_limits<int>::max()) store.SetInt(CDefine::REVIEW_COUNT_KEY, count + 1);
    return count % kReviewEvery == 0;
}

void LaunchProcessState::SetReviewPossiblility() {
    CPrefs::Store().SetInt(CDefine::REVIEW_KEY, 1);
}

void LaunchProcessState::ResetReviewValues() {
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    CPrefs::Store().SetInt(CDefine::REVIEW_KEY, 0);
    CPrefs::Store().SetInt(CDefine::REVIEW_COUNT_KEY, 0);
}

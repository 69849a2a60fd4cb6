/*
 * Reads and writes the saved board, the brick queue and the last acted position as entries in the
 * preference store. Board cells and queue slots are kept as text under keys taken from fixed
 * lists; an index outside its list is logged and neither read nor written. Clearing writes "0"
 * instead of erasing keys, and the number of board cells to clear comes from a callback that must
 * be set beforehand.
 */
#include "core/CPrefs.h"

#include <algorithm>
#include <memory>

#include "core/CDefine.h"
#include "core/NumberText.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

namespace {

std::function<int()>& BrickListSizeSource() {
    static std::function<int()> source;
    return source;
}

bool IsCell(int i) {
    // The size is cast to int so that the comparison stays signed.
    return i >= 0 && i < static_cast<int>(CDefine::MATRIX_KEYS.size());
}
bool IsSlot(int i) {
    return i >= 0 && i < static_cast<int>(CDefine::PREVIEW_KEYS.size());
}

}  // namespace

engine::PreferenceStore& CPrefs::Store() {
    // The installed store is looked up on every call, so one installed later takes over at once;
    // values already written to the fallback are not carried across.
    if (engine::PreferenceStore* store = engine::PreferenceStore::Installed()) return *store;
    // The app always installs its store before the first scene; this keeps a tool or a test that
    // forgot it running on defaults instead of crashing.
    static engine::PreferenceStore* fallback = [] {
        engine::log::Error("no preference store installed; values live in memory only");
        return new engine::PreferenceStore();
    }();
    return *fallback;
}

int CPrefs::ReturnIndexValue(int i_index) {
    if (!IsCell(i_index)) {
        engine::log::Error("saved board has no cell {}", i_index);
        return 0;
    }
    const char* key = CDefine::MATRIX_KEYS[static_cast<std::size_t>(i_index)];
    // A missing key reads as "0" and so gives 0 without a log entry; only text that fails to parse
    // is reported.
    std::string text = Store().GetString(key, "0");
    int value = 0;
    if (NumberText::TryParseInt(text, value)) return value;
    engine::log::Error("saved cell {} holds \"{}\", not a number; read as empty", key, text);
    return 0;
}

void CPrefs::SaveIndexValue(int i_index, const std::string& s_value) {
    if (!IsCell(i_index)) {
        engine::log::Error("saved board has no cell {}; \"{}\" not written", i_index, s_value);
        return;
    }
    // The text is stored unchecked; one that is not a number shows up only when ReturnIndexValue
    // reads it as 0.
    Store().SetString(CDefine::MATRIX_KEYS[static_cast<std::size_t>(i_index)], s_value);
}

int CPrefs::LoadPreviewBrickValueToInt(int i_index) {
    if (!IsSlot(i_index)) {
        engine::log::Error("brick queue has no slot {}", i_index);
        return 0;
    }
    // A slot that is missing or not a number reads as a cleared slot, never as a crash.
    return NumberText::ToIntOr(LoadPreviewBrickValueToString(i_index), 0);
}

std::string CPrefs::LoadPreviewBrickValueToString(int i_index) {
    if (!IsSlot(i_index)) {
        engine::log::Error("brick queue has no slot {}", i_index);
        return {};
    }
    // A slot never written gives an empty string and a cleared one gives "0"; the int version
    // turns both into 0.
    return Store().GetString(CDefine::PREVIEW_KEYS[static_cast<std::size_t>(i_index)], "");
}

void CPrefs::SavePreviewBrickValue(int i_index, const std::string& s_value) {
    if (!IsSlot(i_index)) {
        engine::log::Error("brick queue has no slot {}; \"{}\" not written", i_index, s_value);
        return;
    }
    Store().SetString(CDefine::PREVIEW_KEYS[static_cast<std::size_t>(i_index)], s_value);
}

void CPrefs::RemovePreviewBrickValue() {
    for (const char* key : CDefine::PREVIEW_KEYS)
        Store().SetString(key, "0");
}

void CPrefs::ClearSavedDataInArray() {
    const std::function<int()>& source = BrickListSizeSource();
    // With no source set the count is 0: the board cells keep their values and only the queue is
    // cleared.
    int cells = source ? source() : 0;
    // The count comes from outside, so it is held within the key list: -1 becomes 0, and a count
    // beyond the list stops at its last key.
    cells = std::clamp(cells, 0, static_cast<int>(CDefine::MATRIX_KEYS.size()));
    for (int i = 0; i < cells; ++i) {
        Store().SetString(CDefine::MATRIX_KEYS[static_cast<std::size_t>(i)], "0");
    }
    RemovePreviewBrickValue();
}

void CPrefs::SaveLastActionedPos(int index) {
    Store().SetInt(CDefine::LAST_MOVE_MERGE_KEY, index);
}

int CPrefs::LoadLastActionedPos() {
    // The default -1 is no valid cell index, so "nothing saved" stays distinct from cell 0.
    return Store().GetInt(CDefine::LAST_MOVE_MERGE_KEY, -1);
}

// The function is kept and called at each later clear, so whatever it captures must live that
// long. Passing an empty function removes the source.
void CPrefs::SetBrickListSizeSource(std::function<int()> source) {
    BrickListSizeSource() = std::move(source);
}

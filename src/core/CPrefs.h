#pragma once

#include <functional>
#include <string>

namespace engine {
class PreferenceStore;
}

// The thin static wrapper through which the saved game's cells ("MKV0".."MKV34"), its brick
// queue ("PVK0" waiting brick, "PVK1".."PVK4" previews) and its last-actioned cell
// ("LAST_MOVE_MERGE_KEY") are written and read. Every write goes to the preference store at once.
// Values are decimal texts; "0" is an empty cell or a cleared queue slot.
class CPrefs {
  public:
    CPrefs() = delete;

    // The store every static helper of the game reads and writes: the installed
    // engine::PreferenceStore, or (logged once) an in-memory one when none is installed.
    static engine::PreferenceStore& Store();

    // Cell i_index's value: its text (default "0") as an int; a text that is not a number reads
    // as 0 (logged), an index outside 0..34 reads as 0 (logged).
    static int ReturnIndexValue(int i_index);
    // Writes s_value as cell i_index's text; an index outside 0..34 writes nothing (logged).
    static void SaveIndexValue(int i_index, const std::string& s_value);

    // Queue slot i_index as an int; a missing or non-numeric slot reads as 0.
    static int LoadPreviewBrickValueToInt(int i_index);
    // Queue slot i_index's text, empty when it was never written.
    static std::string LoadPreviewBrickValueToString(int i_index);
    // Writes s_value into queue slot i_index (0..4).
    static void SavePreviewBrickValue(int i_index, const std::string& s_value);
    // Writes "0" into all five queue slots; the cells stay as they are.
    static void RemovePreviewBrickValue();
    // Writes "0" into the first N cells, N being the board's cell-list size (0 before the
    // board's lists exist in this run), then "0" into all five queue slots.
    static void ClearSavedDataInArray();

    // Writes the last-actioned cell index.
    static void SaveLastActionedPos(int index);
    // The last-actioned cell index, -1 when never written.
    static int LoadLastActionedPos();

    // Who answers the board's cell-list size for ClearSavedDataInArray: the board model installs
    // it when it creates its lists. Without one the size is 0.
    static void SetBrickListSizeSource(std::function<int()> source);
};

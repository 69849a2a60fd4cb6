#pragma once

#include "engine/storage/PreferenceStore.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One open preference file: the SQLite connection, its cached upsert statement and the checks
// made when it opens. Private to the preference store; used from one thread at a time.
class PreferenceDatabase {
  public:
    // Why an open failed. Only Damaged means the file itself is bad (move it aside); a file in
    // use elsewhere (Busy), one that may be read but not written (ReadOnly) or one that cannot
    // even be read (Unreadable) is kept exactly as it is.
    enum class Failure { None, Damaged, Busy, ReadOnly, Unreadable };

    // Opens or creates the file, switches it to WAL, checks it and reads every row into values.
    // Returns null with failure and error set when the file cannot be written; values then hold
    // what could still be read (ReadOnly) or nothing. The caller owns the returned database.
    static std::unique_ptr<PreferenceDatabase> Open(
        const std::string& path, std::unordered_map<std::string, PreferenceStore::Value>& values,
        Failure& failure, std::string& error);

    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Writes one value in its own transaction; false with error set when it did not commit.
    bool Write(const std::string& key, const PreferenceStore::Value& value, std::string& error);

    // Opens, commits or rolls back one explicit transaction: while one is open, Write joins it
    // instead of committing on its own. False with error set when SQLite refused.
    bool Begin(std::string& error);
    bool Commit(std::string& error);
    void Rollback();

  private:
    PreferenceDatabase() = default;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

// Renames a damaged file and its -wal / -shm companions to "<path>.damaged-<n>" (with the same
// suffixes), n the first number for which none of those names exists. Returns the new name of the
// file, or an empty text with error set when nothing could be moved.
std::string MoveAsideDamaged(const std::string& path, std::string& error);

}  // namespace engine

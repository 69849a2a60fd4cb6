/*
 * Times a preference write and a preference read through the store, and sets the write against the
 * same upsert made directly on SQLite. Each benchmark works on its own database file in a fresh
 * temporary folder, so no run sees rows left by another. Opening, table creation and filling
 * happen before the timed loop, which holds just the repeated call. The bare upsert runs twice,
 * with and without the store's connection settings, to separate their cost from that of the
 * store's own code.
 */
#include "engine/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// A fresh folder on the disk the temporary folder lives on, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
        // mkdtemp writes the real name over the six X characters in place, so pattern must be a
        // writable buffer and is copied to m_path only after success.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const char* name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

void BM_PreferenceWrite(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the folder outlasts the open
    // database.
    BenchFolder folder;
    engine::PreferenceStore store(folder.File("prefs.db"));
    if (!store.IsDurable()) {
        state.SkipWithError("the store did not open a file");
        return;
    }
    const std::string key = "INGAME_PLAY_TIME";
    int value = 0;
    // Creates the row up front, so each timed write updates an existing key, with a value that
    // differs from the last: 1, 2, 3.
    store.SetInt(key, value);
    for (auto _ : state)
        store.SetInt(key, ++value);
}
BENCHMARK(BM_PreferenceWrite);

// The reference: the same upsert on a bare connection in WAL mode with the same synchronous
// setting. With storeSettings it also takes the store's exclusive lock and small pages, which
// leaves only the store's own work as the difference.
void BareUpsert(benchmark::State& state, bool storeSettings) {
    BenchFolder folder;
    const std::string path = folder.File("bare.db");
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // The chain stops at the first failure. Page size has to come before WAL mode and the table,
    // because SQLite cannot change it once the database is in WAL mode.
    if (sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        (storeSettings && sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA page_size=1024",
                                       nullptr, nullptr, nullptr) != SQLITE_OK) ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db,
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,"
                     " type INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (key) DO UPDATE SET type = excluded.type,"
                           " value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is read before the close.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const std::string key = "INGAME_PLAY_TIME";
    int value = 0;
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy; key outlives the
        // statement.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, 0);
        sqlite3_bind_int(stmt, 3, ++value);
        if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(stmt);
    }
    // Finalized first, since sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_BareSqliteUpsert(benchmark::State& state) {
    BareUpsert(state, false);
}
BENCHMARK(BM_BareSqliteUpsert);

void BM_BareSqliteUpsertStoreSettings(benchmark::State& state) {
    BareUpsert(state, true);
}
BENCHMARK(BM_BareSqliteUpsertStoreSettings);

void BM_PreferenceRead(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.File("prefs.db"));
    // A store of realistic size: the saved board, the statistics and the per-skin flags.
    for (int i = 0; i < 400; ++i)
        store.SetInt("KEY_" + std::to_string(i), i);
    const std::string key = "_BEST_SCORE_KEY";
    store.SetInt(key, 123456);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt(key, 0));
}
BENCHMARK(BM_PreferenceRead);

}  // namespace

BENCHMARK_MAIN();

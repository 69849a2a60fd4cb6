#include "engine/storage/PreferenceDatabase.h"

#include "engine/util/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// A second copy of the game holding the file should not stall the start for long.
constexpr int kBusyTimeoutMs = 200;
// No preference is anywhere near this long; a text that is must come from a runaway bug, and
// writing it every frame would fill the disk.
constexpr int kMaxValueBytes = 16 * 1024 * 1024;

// The type column holds these numbers; they are part of the file format and never change.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What SQLite says about the file itself, as opposed to about access to it.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A refusal of an existing file: the file is damaged, in use, or just out of reach.
PreferenceDatabase::Failure CheckFailure(int rc) {
    if (IsDamage(rc)) return PreferenceDatabase::Failure::Damaged;
    if (IsBusy(rc)) return PreferenceDatabase::Failure::Busy;
    return PreferenceDatabase::Failure::Unreadable;
}

std::string Describe(sqlite3* db, int rc) {
    // The connection's message only when it is about this code (a refusal of ours has none).
    const bool own = db != nullptr && (sqlite3_extended_errcode(db) & 0xff) == (rc & 0xff);
    const char* message = own ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (code {})", message != nullptr ? message : "unknown error", rc);
}

// Runs a statement that returns one text row and hands back that text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), bytes)
                           : std::string();
}

// Reads every row. Rows that do not hold a value of their declared type (edited by hand, or
// written by a later version of the game) are skipped, so those keys read as defaults.
int LoadAll(sqlite3* db, std::unordered_map<std::string, PreferenceStore::Value>& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        const int type = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values.insert_or_assign(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (type == kTypeFloat && storage == SQLITE_FLOAT) {
            values.insert_or_assign(std::move(key),
                                    static_cast<float>(sqlite3_column_double(stmt, 2)));
            continue;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            values.insert_or_assign(std::move(key), ColumnText(stmt, 2));
            continue;
        }
        log::Warn("preference \"{}\" has an unreadable value (type {}), it reads as its default",
                  key, type);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status so that a dangling link still counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A path as the file part of an SQLite URI: '%', '?' and '#' are escaped.
std::string UriEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

// A file SQLite would not recognise is refused before SQLite opens it: SQLite removes a
// stray -wal file when it closes such a file, and a damaged store must be kept whole.
bool HasDatabaseHeader(const std::string& path, std::string& reason, bool& unreadable) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot be read";
        unreadable = true;
        return false;
    }
    char header[16] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    // An empty file is a valid empty database.
    if (got == 0 && in.eof()) return true;
    static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating zero
    if (got != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) {
        reason = "not a database";
        return false;
    }
    return true;
}

// Checks an existing file through a read-only connection, which never checkpoints, truncates or
// removes anything, and reads its rows. Returns an SQLite code, SQLITE_OK when usable.
int CheckExistingFile(const std::string& path,
                      std::unordered_map<std::string, PreferenceStore::Value>& values,
                      std::string& reason, bool immutable) {
    bool unreadable = false;
    if (!HasDatabaseHeader(path, reason, unreadable))
        return unreadable ? SQLITE_CANTOPEN : SQLITE_NOTADB;
    sqlite3* db = nullptr;
    // An immutable open takes no locks and needs no -shm file, so it also reads a file in a
    // folder nobody may write to; it is only tried when the plain read-only open was refused.
    const std::string name = immutable ? "file:" + UriEscape(path) + "?immutable=1" : path;
    int rc = sqlite3_open_v2(
        name.c_str(), &db,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    auto finish = [&](int code, const char* what) {
        if (code != SQLITE_OK) reason = fmt::format("{}: {}", what, Describe(db, code));
        sqlite3_close(db);
        return code;
    };
    if (rc != SQLITE_OK) return finish(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::string check;
    rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return finish(rc, "check");
    if (check != "ok") {
        reason = fmt::format("check: {}", check);
        sqlite3_close(db);
        return SQLITE_CORRUPT;
    }
    std::string table;
    rc = QueryText(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", table);
    if (rc != SQLITE_OK) return finish(rc, "read schema");
    if (table.empty()) return finish(SQLITE_OK, "");

    // Preparing the upsert proves the table has our columns and a unique key.
    sqlite3_stmt* upsert = nullptr;
    rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
    sqlite3_finalize(upsert);
    if (rc != SQLITE_OK) {
        // A table of that name but not of our making: a database, yet not a store of ours.
        reason = fmt::format("schema: {}", Describe(db, rc));
        sqlite3_close(db);
        return SQLITE_NOTADB;
    }
    rc = LoadAll(db, values);
    return finish(rc, "read");
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(
    const std::string& path, std::unordered_map<std::string, PreferenceStore::Value>& values,
    Failure& failure, std::string& error) {
    failure = Failure::None;
    error.clear();
    values.clear();

    // An existing file is checked before anything may write to it: a file that turns out to be
    // damaged is moved aside exactly as it was found, with its companions.
    if (Exists(path)) {
        std::string reason;
        int rc = CheckExistingFile(path, values, reason, false);
        if (rc != SQLITE_OK && !IsDamage(rc) && !IsBusy(rc)) {
            // Out of reach for a normal reader (no -shm can be made beside it): read it as a
            // file that never changes before calling it unreadable.
            values.clear();
            std::string second;
            if (CheckExistingFile(path, values, second, true) == SQLITE_OK) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            failure = CheckFailure(rc);
            error = reason;
            values.clear();
            return nullptr;
        }
    }

    // From here on the file is known to be sound (or does not exist yet): whatever refuses to
    // write it is about access, never damage, and the values read stay valid.
    std::unique_ptr<PreferenceDatabase> result(new PreferenceDatabase());
    auto fail = [&](int rc, const std::string& what) {
        failure = IsBusy(rc) ? Failure::Busy : Failure::ReadOnly;
        error = fmt::format("{}: {}", what, Describe(result->m_db, rc));
        if (failure == Failure::Busy) values.clear();
        return nullptr;
    };

    int rc =
        sqlite3_open_v2(path.c_str(), &result->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(result->m_db, 1);
    sqlite3_busy_timeout(result->m_db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(result->m_db, "main") == 1) return fail(SQLITE_READONLY, "open");
    sqlite3_limit(result->m_db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);

    // The store holds the file for itself while it is open. The in-memory copy of the values is
    // only right if nobody else writes the file, so a second copy of the game is kept out (it
    // runs from memory) instead of silently mixing its writes with ours. It also spares every
    // commit the lock and unlock calls, and keeps the log index out of a shared-memory file.
    rc = sqlite3_exec(result->m_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "lock");

    // Every set commits one page to the log; small pages make that write a quarter of the
    // default, and a store of a few hundred short rows does not need more. Only a new file takes
    // the setting.
    rc = sqlite3_exec(result->m_db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "set page size");

    std::string mode;
    rc = QueryText(result->m_db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, "switch to WAL");
    if (mode != "wal") {
        failure = Failure::ReadOnly;
        error = fmt::format("switch to WAL: the file stays in journal mode \"{}\"", mode);
        return nullptr;
    }
    // In WAL mode NORMAL still puts every commit into the log before the commit returns, so a
    // killed process loses nothing; only a power cut may roll back the last commits.
    rc = sqlite3_exec(result->m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "set synchronous");
    rc = sqlite3_exec(result->m_db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");
    // The exclusive lock is taken by the first write; take it now, so that a file another
    // process holds shows up here and not as a failing set later.
    rc = sqlite3_exec(result->m_db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "lock");
    rc = sqlite3_prepare_v3(result->m_db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &result->m_upsert,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare");
    return result;
}

PreferenceDatabase::~PreferenceDatabase() {
    sqlite3_finalize(m_upsert);
    // The last connection to close checkpoints the log into the file and removes it.
    sqlite3_close(m_db);
}

bool PreferenceDatabase::Write(const std::string& key, const PreferenceStore::Value& value,
                               std::string& error) {
    // The statement is stepped before the texts go out of scope, so SQLite need not copy them.
    int rc =
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_upsert, 2, kTypeInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_upsert, 2, kTypeFloat);
        // A double holds every float exactly, so the value reads back bit for bit.
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(m_upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_upsert, 2, kTypeString);
        if (rc == SQLITE_OK) {
            rc =
                sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    // A parameter that did not bind would be stored as NULL: such a row is never written.
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(m_upsert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = Describe(m_db, rc);
    sqlite3_reset(m_upsert);
    // Drop the borrowed texts so no stale pointer stays bound.
    sqlite3_clear_bindings(m_upsert);
    return rc == SQLITE_OK;
}

bool PreferenceDatabase::Begin(std::string& error) {
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = Describe(m_db, rc);
    return rc == SQLITE_OK;
}

bool PreferenceDatabase::Commit(std::string& error) {
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = Describe(m_db, rc);
    // A commit that failed leaves the transaction open: end it, so later writes commit again.
    Rollback();
    return false;
}

void PreferenceDatabase::Rollback() {
    if (sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string MoveAsideDamaged(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    static constexpr const char* kCompanions[] = {"", "-wal", "-shm"};
    if (!Exists(path)) {
        error = "there is no file to move aside";
        return {};
    }
    for (int n = 1; n < 10000; ++n) {
        const std::string target = fmt::format("{}.damaged-{}", path, n);
        bool taken = false;
        for (const char* suffix : kCompanions)
            taken = taken || Exists(target + suffix);
        if (taken) continue;

        std::error_code ec;
        fs::rename(path, target, ec);
        if (ec) {
            error = fmt::format("rename to {} failed: {}", target, ec.message());
            return {};
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string companion = path + suffix;
            if (!Exists(companion)) continue;
            fs::rename(companion, target + suffix, ec);
            // A log left behind would be replayed into the fresh file, so say so loudly.
            if (ec) log::Error("could not move {} aside: {}", companion, ec.message());
        }
        return target;
    }
    error = "every name for the moved file is taken";
    return {};
}

}  // namespace engine

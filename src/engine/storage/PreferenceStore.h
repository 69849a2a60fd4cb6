#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// The durable key-value store of the game: every key holds one int, float or text. Every set is
// written through at once as one upsert in its own transaction, in SQLite's WAL mode with
// synchronous NORMAL: the commit is in the write-ahead log before the set returns, so a process
// killed at any moment loses no write that returned. Only a power cut or a crash of the operating
// system may roll back the last few commits; the file stays consistent even then. Keys and values
// are always bound as parameters, never spliced into SQL. Reads come from an in-memory copy that
// every set updates with the file, so they never touch the disk.
//
// A database file that SQLite finds corrupt, or that is not a store database at all, is renamed
// aside (to "<file>.damaged-<n>", with its -wal / -shm files, never deleted), the fault is
// logged, and the store starts empty so the game runs from defaults. A sound file that only may
// not be written (a read-only file or folder, an immutable file) is never renamed or written:
// the store serves the values it holds from memory, and NotSavedReason says so (logged once). A
// file that cannot be read at all is kept too, and the store runs from defaults. While open, the
// store holds its file exclusively: a second copy of the game on the same file leaves it alone
// and runs in memory (logged) rather than mixing its writes in. A set that fails later (a full
// disk; a key or text over 16 MiB) is logged and keeps its value in memory for this run only;
// nothing here throws. A store is used from one thread at a time.
class PreferenceStore {
  public:
    enum class Type { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    // When a store whose file does not exist yet makes it: at once, or when CreateFile asks.
    enum class NewFile { AtOnce, WhenAsked };

    // Opens (or creates) the store in a file. Never throws: a file that cannot be used is moved
    // aside and a fresh one is created; if even that fails the store lives in memory only.
    // With NewFile::WhenAsked a file that does not exist yet is not made now: the store starts
    // empty and keeps its sets in memory until CreateFile writes them all in one commit. The
    // browser puts a first visit's file off until its first frame is up: making the database is
    // a sizeable part of its start, and its file lasts only once copied out after a commit
    // anyway. An existing file is opened at once either way.
    explicit PreferenceStore(const std::string& path, NewFile newFile = NewFile::AtOnce);
    // A store that keeps its values in memory only (tests, tools).
    PreferenceStore();
    // Closes the file (folding the write-ahead log into it) and uninstalls the store if installed.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Typed reads: the stored value, or the caller's default when the key was never written or
    // holds another type (logged once per key until it is set again).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Typed writes: replace whatever the key held (its type too), durable on return. Floats read
    // back bit for bit (NaN reads back as a NaN).
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Makes the file that a store opened with NewFile::WhenAsked put off, and writes every value
    // set meanwhile to it in one commit (over what a file made meanwhile by somebody else holds).
    // Nothing to do for any other store, or once done. Called outside any transaction scope.
    void CreateFile();
    // True while the store's file waits for CreateFile.
    bool FileIsPutOff() const;

    // True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    // The stored value with its type, or nothing for a key never written.
    std::optional<Value> Get(const std::string& key) const;

    // A scope whose sets reach the file together: everything set while it lives commits in one
    // transaction when the outermost scope ends, so a process killed at any moment keeps all of
    // them or none. Scopes nest (an inner one joins the outer). Reads inside see the new values
    // at once. A commit that fails is logged and the values stay in memory for this run, as for a
    // single set. Spending and what it buys, a claim and its reward, a stored step and its
    // effects are each written inside one scope.
    class Transaction {
      public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        PreferenceStore& m_store;
    };

    // True while a transaction scope is open on this store.
    bool InTransaction() const;

    // Called after each commit that reached the file: a set made outside any scope, and the end
    // of each outermost scope whose transaction committed. Where the file lives in memory until
    // it is copied to lasting storage (the browser), the copy starts here. Empty to stop.
    void SetCommitListener(std::function<void()> listener);

    // The file moved aside when this store opened, empty if none was.
    const std::string& MovedAsidePath() const;
    // True when sets reach a file; false for a memory store, when no file could be used, and
    // while the file is put off.
    bool IsDurable() const;
    // For a store opened on a file that it cannot save to this run (read-only, unreadable, or
    // damaged beyond replacing), the sentence to tell the player; empty otherwise, also for an
    // in-memory store and a second copy of the game.
    const std::string& NotSavedReason() const;

    // The store the game's static preference helpers use; owned by the caller (the app or a test),
    // which must keep it alive while installed. Null until one is installed.
    static void Install(PreferenceStore* store);
    static PreferenceStore* Installed();

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

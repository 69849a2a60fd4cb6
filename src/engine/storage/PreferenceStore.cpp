#include "engine/storage/PreferenceStore.h"

#include "engine/storage/PreferenceDatabase.h"
#include "engine/util/Log.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// Design notes. Every value lives twice: in the file, written at once by each Set, and in a map
// loaded when the store opens and updated by the same Set, so a read never touches the disk. The
// two agree because the store holds the file exclusively while open, so nothing else writes it.
// A write that fails is logged and its value kept in the map: the game goes on consistently for
// this run, and the next start reads what the file holds.
namespace engine {
namespace {

PreferenceStore* g_installed = nullptr;

const char* TypeName(std::size_t index) {
    static constexpr const char* kNames[] = {"an int", "a float", "a string"};
    return index < 3 ? kNames[index] : "a value";
}

std::string DefaultText(int v) {
    return fmt::format("{}", v);
}
std::string DefaultText(float v) {
    return fmt::format("{}", v);
}
std::string DefaultText(const std::string& v) {
    return fmt::format("\"{}\"", v);
}

}  // namespace

struct PreferenceStore::Impl {
    std::unique_ptr<PreferenceDatabase> database;
    std::unordered_map<std::string, Value> values;
    std::string path;
    // True while a store opened with NewFile::WhenAsked has yet to make its file at `path`.
    bool putOff = false;
    std::string movedAside;
    // Why a store opened on a file saves nothing this run; empty when it saves.
    std::string notSaved;
    // Open transaction scopes; the file transaction spans the outermost one.
    int transactionDepth = 0;
    // False when the outermost scope could not begin a file transaction: its sets commit singly.
    bool fileTransaction = false;
    std::function<void()> commitListener;

    void Open(const std::string& file);
    // Records and logs why this run saves nothing, and what it plays from instead.
    void SaveNothing(const std::string& why, const char* playsFrom);
    void Set(const std::string& key, Value value);
    // Keys already logged for holding another type than a read asked for, so a value read every
    // frame logs once; a set of the key forgets it.
    mutable std::unordered_set<std::string> mistyped;

    // The value of type T under key, or null. A key that holds another type is logged once.
    template <typename T, typename Default>
    const T* Find(const std::string& key, const Default& fallback) const {
        const auto it = values.find(key);
        if (it == values.end()) return nullptr;
        if (const T* v = std::get_if<T>(&it->second)) return v;
        if (mistyped.insert(key).second) {
            log::Warn("preference \"{}\" holds {} where {} is read; it reads as the default {}",
                      key, TypeName(it->second.index()), TypeName(Value(T{}).index()),
                      DefaultText(fallback));
        }
        return nullptr;
    }
};

void PreferenceStore::Impl::Open(const std::string& file) {
    path = file;
    if (file.empty()) {
        log::Error("preference store has no file name; values are kept in memory only");
        return;
    }
    // A missing data folder is made here rather than counted as a damaged store.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    using Failure = PreferenceDatabase::Failure;
    Failure failure = Failure::None;
    std::string error;
    database = PreferenceDatabase::Open(file, values, failure, error);
    if (database) return;

    switch (failure) {
        case Failure::Busy:
            // Another copy of the game holds a healthy file: keep it and run from memory.
            log::Error("preference store {} is in use ({}); values are kept in memory only", file,
                       error);
            return;
        case Failure::ReadOnly:
            // A sound file that may not be written (a read-only file or folder, an immutable
            // file): play from what it holds and never touch it.
            return SaveNothing(fmt::format("the saved game {} cannot be written ({})", file, error),
                               "the stored values");
        case Failure::Unreadable:
            return SaveNothing(
                fmt::format("the saved game {} cannot be read ({}); it is kept as it is", file,
                            error),
                "defaults");
        case Failure::None:
        case Failure::Damaged:
            break;
    }
    log::Error("preference store {} is damaged ({})", file, error);
    std::string moveError;
    movedAside = MoveAsideDamaged(file, moveError);
    if (movedAside.empty()) {
        return SaveNothing(
            fmt::format("the damaged saved game {} could not be moved aside ({})", file, moveError),
            "defaults");
    }
    log::Error("damaged preference store {} moved to {}; the game starts from defaults", file,
               movedAside);
    database = PreferenceDatabase::Open(file, values, failure, error);
    if (!database) {
        values.clear();
        SaveNothing(fmt::format("a fresh saved game {} cannot be created ({})", file, error),
                    "defaults");
    }
}

void PreferenceStore::Impl::SaveNothing(const std::string& why, const char* playsFrom) {
    notSaved =
        fmt::format("{}: this run plays from {} and saves nothing (values are kept in memory only)",
                    why, playsFrom);
    log::Error("{}", notSaved);
}

void PreferenceStore::Impl::Set(const std::string& key, Value value) {
    if (database) {
        std::string error;
        if (!database->Write(key, value, error)) {
            log::Error("preference \"{}\" was not saved to {}: {}", key, path, error);
        } else if (!fileTransaction && commitListener) {
            // A set inside a scope commits with the scope; one outside is its own commit.
            commitListener();
        }
    }
    mistyped.erase(key);
    values.insert_or_assign(key, std::move(value));
}

PreferenceStore::PreferenceStore(const std::string& path, NewFile newFile)
    : m_impl(std::make_unique<Impl>()) {
    std::error_code ec;
    // A file whose existence cannot be told is opened now, where its troubles are handled.
    const bool missing = !path.empty() && !std::filesystem::exists(path, ec) && !ec;
    if (newFile == NewFile::WhenAsked && missing) {
        m_impl->path = path;
        m_impl->putOff = true;
        return;
    }
    m_impl->Open(path);
}

void PreferenceStore::CreateFile() {
    Impl& impl = *m_impl;
    if (!impl.putOff) return;
    impl.putOff = false;
    std::unordered_map<std::string, Value> setMeanwhile = std::exchange(impl.values, {});
    impl.Open(impl.path);
    if (setMeanwhile.empty()) return;
    Transaction scope(*this);
    for (auto& [key, value] : setMeanwhile)
        impl.Set(key, std::move(value));
}

bool PreferenceStore::FileIsPutOff() const {
    return m_impl->putOff;
}

PreferenceStore::PreferenceStore() : m_impl(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() {
    // A store that goes away must not stay reachable through the static accessor.
    if (g_installed == this) g_installed = nullptr;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const int* v = m_impl->Find<int>(key, defaultValue);
    return v != nullptr ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = m_impl->Find<float>(key, defaultValue);
    return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    const std::string* v = m_impl->Find<std::string>(key, defaultValue);
    return v != nullptr ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    m_impl->Set(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    m_impl->Set(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    m_impl->Set(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return m_impl->values.find(key) != m_impl->values.end();
}

std::optional<PreferenceStore::Value> PreferenceStore::Get(const std::string& key) const {
    const auto it = m_impl->values.find(key);
    if (it == m_impl->values.end()) return std::nullopt;
    return it->second;
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : m_store(store) {
    Impl& impl = *m_store.m_impl;
    if (impl.transactionDepth++ > 0 || !impl.database) return;
    std::string error;
    impl.fileTransaction = impl.database->Begin(error);
    if (!impl.fileTransaction) {
        log::Error(
            "preference store {}: a transaction could not begin ({}); its values are "
            "saved one by one",
            impl.path, error);
    }
}

PreferenceStore::Transaction::~Transaction() {
    Impl& impl = *m_store.m_impl;
    if (--impl.transactionDepth > 0 || !impl.fileTransaction) return;
    impl.fileTransaction = false;
    std::string error;
    if (!impl.database->Commit(error))
        log::Error("preference store {}: a transaction was not saved: {}", impl.path, error);
    else if (impl.commitListener)
        impl.commitListener();
}

void PreferenceStore::SetCommitListener(std::function<void()> listener) {
    m_impl->commitListener = std::move(listener);
}

bool PreferenceStore::InTransaction() const {
    return m_impl->transactionDepth > 0;
}

const std::string& PreferenceStore::MovedAsidePath() const {
    return m_impl->movedAside;
}

bool PreferenceStore::IsDurable() const {
    return m_impl->database != nullptr;
}

const std::string& PreferenceStore::NotSavedReason() const {
    return m_impl->notSaved;
}

void PreferenceStore::Install(PreferenceStore* store) {
    g_installed = store;
}

PreferenceStore* PreferenceStore::Installed() {
    return g_installed;
}

}  // namespace engine

#include "engine/storage/PreferenceStore.h"

#include "engine/storage/PreferenceDatabase.h"
#include "engine/util/Log.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

// Design notes. Every value lives twice: in the file, written at once by each Set, and in a map
// loaded when the store opens and updated by the same Set, so a read never touches the disk. The
// two agree because the store holds the file exclusively while open, so nothing else writes it.
// A write that fails is logged and its value kept in the map: the game goes on consistently for
// this run, and the next start reads what the file holds.
namespace engine {
namespace {

PreferenceStore* g_installed = nullptr;

}  // namespace

struct PreferenceStore::Impl {
    std::unique_ptr<PreferenceDatabase> database;
    std::unordered_map<std::string, Value> values;
    std::string path;
    std::string movedAside;
    // Open transaction scopes; the file transaction spans the outermost one.
    int transactionDepth = 0;
    // False when the outermost scope could not begin a file transaction: its sets commit singly.
    bool fileTransaction = false;
    std::function<void()> commitListener;

    void Open(const std::string& file);
    void Set(const std::string& key, Value value);
    template <typename T>
    const T* Find(const std::string& key) const {
        const auto it = values.find(key);
        return it != values.end() ? std::get_if<T>(&it->second) : nullptr;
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

    PreferenceDatabase::Failure failure = PreferenceDatabase::Failure::None;
    std::string error;
    database = PreferenceDatabase::Open(file, values, failure, error);
    if (database) return;

    if (failure == PreferenceDatabase::Failure::Busy) {
        // Another copy of the game holds a healthy file: keep it and run from memory.
        log::Error("preference store {} is in use ({}); values are kept in memory only", file,
                   error);
        return;
    }
    log::Error("preference store {} cannot be used ({})", file, error);
    std::string moveError;
    movedAside = MoveAsideDamaged(file, moveError);
    if (movedAside.empty()) {
        log::Error(
            "preference store {} could not be moved aside ({}); values are kept in memory "
            "only",
            file, moveError);
        return;
    }
    log::Error("damaged preference store {} moved to {}; the game starts from defaults", file,
               movedAside);
    database = PreferenceDatabase::Open(file, values, failure, error);
    if (!database) {
        log::Error(
            "fresh preference store {} cannot be created ({}); values are kept in memory "
            "only",
            file, error);
    }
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
    values.insert_or_assign(key, std::move(value));
}

PreferenceStore::PreferenceStore(const std::string& path) : m_impl(std::make_unique<Impl>()) {
    m_impl->Open(path);
}

PreferenceStore::PreferenceStore() : m_impl(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() {
    // A store that goes away must not stay reachable through the static accessor.
    if (g_installed == this) g_installed = nullptr;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const int* v = m_impl->Find<int>(key);
    return v != nullptr ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = m_impl->Find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    const std::string* v = m_impl->Find<std::string>(key);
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

void PreferenceStore::Install(PreferenceStore* store) {
    g_installed = store;
}

PreferenceStore* PreferenceStore::Installed() {
    return g_installed;
}

}  // namespace engine

/*
 * Keeps events, remote values and crash reports in memory and in the data folder. The two
 * asynchronous calls hand a closure to RunAnswer, which runs it at once, on a worker thread or, in
 * the browser, on the next frame. Remote values move in stages: FetchNow reads the published file
 * into m_fetched, ActivateFetched makes that set active and saves it, and GetRemoteString looks in
 * the active values before the defaults. m_mutex guards this state and is not recursive, so it is
 * released before a callback or another method that locks it runs; m_workersMutex guards just the
 * thread list.
 */
#include "platform/DesktopAnalyticsSdk.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/util/Log.h"
#include "platform/CrashReports.h"
#include "platform/DataFolder.h"
#include "platform/RemoteConfigFile.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/NextFrame.h"
#endif

namespace platform {

namespace {

constexpr const char* kEventsFile = "analytics.jsonl";
constexpr const char* kRemoteFile = "remote_config.json";
constexpr const char* kActiveFile = "remote_config_active.json";
constexpr std::size_t kKeptEvents = 4096;

nlohmann::ordered_json ValueToJson(const AnalyticsValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) {
        // Through the float's shortest text, so 0.1f is written 0.1 and not 0.10000000149...
        return std::stod(fmt::format("{}", *f));
    }
    return std::get<std::string>(value);
}

const char* TypeName(const AnalyticsValue& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

bool AppendLine(const std::string& path, const std::string& line) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    // Flushes so that a failed write shows in the stream state returned here, and not unnoticed in
    // the destructor.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

std::string RemoteValueToString(const RemoteValue& value) {
    if (const double* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return fmt::format("{}", *i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return std::get<std::string>(value);
}

DesktopAnalyticsSdk::DesktopAnalyticsSdk() = default;

DesktopAnalyticsSdk::~DesktopAnalyticsSdk() {
    // Pending closures hold this, so they must finish while the members still exist.
    WaitForPending();
}

void DesktopAnalyticsSdk::SetTestMode(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testMode = on;
}

void DesktopAnalyticsSdk::SetAnswersInline(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answersInline = on;
}

void DesktopAnalyticsSdk::SetDependencyAnswer(std::optional<DependencyStatus> answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_forcedAnswer = answer;
}

void DesktopAnalyticsSdk::Reset() {
    // Waits before locking: a pending answer needs m_mutex to finish, and one that came later
    // would put old values back. The test settings, the forced answer and the mark for installed
    // handlers are kept.
    WaitForPending();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_collectionEnabled = true;
    m_unavailable = false;
    m_seq = 0;
    m_events.clear();
    m_defaults.clear();
    m_fetched.clear();
    m_hasFetched = false;
    m_active.clear();
    m_activeRestored = false;
    m_lastCrashReport.clear();
}

DependencyStatus DesktopAnalyticsSdk::CheckNow() const {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_forcedAnswer) return *m_forcedAnswer;
    }
    if (DataFolder::Get().empty()) return DependencyStatus::Available;
    if (!DataFolder::Ensure()) return DependencyStatus::Unavailable;
    // Opening for append creates the file when missing and leaves existing lines untouched, so
    // this tries out writing without logging anything.
    std::ofstream probe(DataFolder::PathOf(kEventsFile), std::ios::app | std::ios::binary);
    return probe ? DependencyStatus::Available : DependencyStatus::Unavailable;
}

void DesktopAnalyticsSdk::RunAnswer(std::function<void()> work) {
    bool inline_ = false;
    {
        // Copies the flags and unlocks before work runs, because the answers lock m_mutex
        // themselves and would deadlock when run inline.
        std::lock_guard<std::mutex> lock(m_mutex);
        inline_ = m_testMode || m_answersInline;
    }
    if (inline_) {
        work();
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the answer arrives at the start of the next frame.
    web::PostNextFrame(std::move(work));
#else
    // The thread is kept so that WaitForPending can join it; destroying a std::thread that is
    // still joinable ends the program.
    std::lock_guard<std::mutex> lock(m_workersMutex);
    m_workers.emplace_back(std::move(work));
#endif
}

void DesktopAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    RunAnswer([this, done = std::move(done)]() {
        DependencyStatus status = CheckNow();
        bool install = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // One Unavailable answer counts for the rest of the run: a later Available one does
            // not clear the mark, only Reset does.
            if (status == DependencyStatus::Unavailable) m_unavailable = true;
            // Test mode leaves the process's handlers alone, while SetAnswersInline on its own
            // still lets them be installed.
            install = status == DependencyStatus::Available && !m_testMode && !m_handlersInstalled;
        }
        if (install) InstallCrashHandlers();
        // Comes before done, so that the callback can already read the values kept from an earlier
        // run.
        if (status == DependencyStatus::Available) RestoreActivated();
        if (done) done(status);
    });
}

void DesktopAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_collectionEnabled = enabled;
}

std::string DesktopAnalyticsSdk::FormatLine(long long seq, const Event& event) {
    // ordered_json writes the keys in the order they are set here; plain json would sort them by
    // name.
    nlohmann::ordered_json line;
    line["seq"] = seq;
    line["event"] = event.name;
    line["parameter"] = event.parameter;
    line["type"] = TypeName(event.value);
    line["value"] = ValueToJson(event.value);
    // Invalid UTF-8 in a name must not throw out of an analytics call: replace it.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter,
                                   const AnalyticsValue& value) {
    // Held through the file write, so that numbers and lines stay in the same order when several
    // threads log. An event refused below uses up no number.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_unavailable || !m_collectionEnabled) return;
    Event event{name, parameter, value};
    long long seq = ++m_seq;
    std::string path = DataFolder::PathOf(kEventsFile);
    if (!path.empty() && DataFolder::Ensure() && !AppendLine(path, FormatLine(seq, event))) {
        engine::log::Warn("analytics event {} could not be written to {}", name, path);
    }
    m_events.push_back(std::move(event));
    // The 4097th event pushes the first one out of memory; a line already written to the file
    // stays.
    if (m_events.size() > kKeptEvents) m_events.pop_front();
}

void DesktopAnalyticsSdk::LogLoginEvent() {
    LogEvent("login", "method", std::string("desktop"));
}

void DesktopAnalyticsSdk::SetRemoteDefaults(const std::map<std::string, RemoteValue>& defaults) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Merges into what is there: a key given again takes the new value, and the other keys stay.
    for (const auto& [key, value] : defaults)
        m_defaults[key] = value;
}

bool DesktopAnalyticsSdk::FetchNow() {
    // Nothing published yet (or nothing readable) leaves the values as they are.
    std::optional<std::map<std::string, RemoteValue>> fetched =
        remote_config_file::Read(DataFolder::PathOf(kRemoteFile));
    if (!fetched) return false;
    // The file was read without the lock, so other calls could go on meanwhile. The new values
    // replace an earlier fetch that was not activated.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fetched = std::move(*fetched);
    m_hasFetched = true;
    return true;
}

void DesktopAnalyticsSdk::RestoreActivated() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_activeRestored) return;
        // Marked before the file is read, so that a second check does not read it again, even when
        // there was nothing to restore.
        m_activeRestored = true;
    }
    std::optional<std::map<std::string, RemoteValue>> kept =
        remote_config_file::Read(DataFolder::PathOf(kActiveFile));
    if (!kept) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A value activated during this run already is newer than the kept one.
    for (auto& [key, value] : *kept)
        m_active.emplace(key, std::move(value));
}

void DesktopAnalyticsSdk::FetchRemoteAsync(std::function<void(bool)> done) {
    RunAnswer([this, done = std::move(done)]() {
        bool ok = FetchNow();
        if (done) done(ok);
    });
}

bool DesktopAnalyticsSdk::ActivateFetched() {
    std::map<std::string, RemoteValue> active;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_hasFetched) return false;
        // Replaces the whole set instead of merging: with a=1 and b=2 active and only a=3 fetched,
        // b falls back to its default.
        m_active = std::move(m_fetched);
        m_fetched.clear();
        m_hasFetched = false;
        // Stops a later dependency check from mixing older kept values into this set.
        m_activeRestored = true;
        active = m_active;
    }
    // Kept for the next start, as the real service caches what it activated.
    const std::string path = DataFolder::PathOf(kActiveFile);
    if (!path.empty() && DataFolder::Ensure()) remote_config_file::Write(path, active);
    return true;
}

std::string DesktopAnalyticsSdk::GetRemoteString(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (auto it = m_active.find(key); it != m_active.end()) return RemoteValueToString(it->second);
    if (auto it = m_defaults.find(key); it != m_defaults.end()) {
        return RemoteValueToString(it->second);
    }
    return {};
}

void DesktopAnalyticsSdk::RecordCrash(const std::string& reason, const std::string& details) {
    // Built before the error is logged below, so that this message is not part of the trail in the
    // report.
    std::string text =
        fmt::format("reason: {}\ndetails: {}\n", reason, details) + CrashReports::Context();
    engine::log::Error("crash report: {}: {}", reason, details);
    if (!DataFolder::Ensure()) return;
    // The first free number, so earlier reports are never overwritten.
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        std::string path = DataFolder::PathOf(fmt::format("crash-{}.txt", n));
        // With crash-1.txt and crash-2.txt there, the third round writes crash-3.txt and returns.
        if (std::filesystem::exists(path, ec)) continue;
        std::ofstream out(path, std::ios::binary);
        out << text;
        if (out) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastCrashReport = path;
        }
        return;
    }
}

std::vector<DesktopAnalyticsSdk::Event> DesktopAnalyticsSdk::Events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_events.begin(), m_events.end()};
}

std::string DesktopAnalyticsSdk::LastCrashReportPath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastCrashReport;
}

bool DesktopAnalyticsSdk::IsUnavailable() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_unavailable;
}

void DesktopAnalyticsSdk::WaitForPending() {
    // Answers may start further work (a fetch after the check), so drain until none is left.
#ifdef __EMSCRIPTEN__
    while (web::HasNextFrameCalls())
        web::RunNextFrameCalls();
#else
    for (;;) {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(m_workersMutex);
            // Takes the threads out so that they are joined without the lock: a worker that starts
            // another answer needs m_workersMutex in RunAnswer, and the two would wait for each
            // other. The next round finds the thread it added.
            workers.swap(m_workers);
        }
        if (workers.empty()) return;
        for (std::thread& worker : workers) {
            if (worker.get_id() == std::this_thread::get_id()) {
                worker.detach();  // an answer waiting for itself would never return
            } else if (worker.joinable()) {
                worker.join();
            }
        }
    }
#endif
}

void DesktopAnalyticsSdk::InstallCrashHandlers() {
    {
        // Checked again under the lock, since two dependency checks may both have seen the mark
        // unset.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_handlersInstalled) return;
        m_handlersInstalled = true;
    }
    CrashReports::InstallHandlers();
}

}  // namespace platform

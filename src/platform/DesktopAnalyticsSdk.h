#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsSdk.h"

namespace platform {

// The desktop stand-in of the analytics / remote-configuration / crash-reporting SDK. What a real
// SDK would send away it keeps in the data folder (platform::DataFolder), where a developer can
// read it:
//   - analytics.jsonl: one JSON object per event, appended:
//       {"seq":3,"event":"Tutorial_7","parameter":"Tutorial_step","type":"int","value":7}
//     ("type" is "int", "float" or "string"; a float value is always written with a fraction);
//   - remote_config.json: a JSON object of published values, read by a fetch;
//   - remote_config_active.json: the values the last fetch activated, in the same form; the
//     dependency check of the next start makes them active again, so what one run fetched
//     counts from the next run on;
//   - crash-<n>.txt: one crash report per file.
// Without a data folder everything stays in memory. The dependency check answers Available
// when the data folder can be written (or none is set) and Unavailable otherwise; after an
// Unavailable answer events are dropped for the rest of the run.
//
// Normally the two answers arrive on worker threads, as a real SDK's would. In test mode they
// arrive at once on the calling thread, so a test is deterministic without waiting.
class DesktopAnalyticsSdk : public AnalyticsSdk {
  public:
    // One event as it was logged.
    struct Event {
        std::string name;
        std::string parameter;
        AnalyticsValue value;
    };

    DesktopAnalyticsSdk();
    // Waits for outstanding answers.
    ~DesktopAnalyticsSdk() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::string& parameter,
                  const AnalyticsValue& value) override;
    void LogLoginEvent() override;
    void SetRemoteDefaults(const std::map<std::string, RemoteValue>& defaults) override;
    void FetchRemoteAsync(std::function<void(bool)> done) override;
    bool ActivateFetched() override;
    std::string GetRemoteString(const std::string& key) const override;
    void RecordCrash(const std::string& reason, const std::string& details) override;
    void WaitForPending() override;

    // Answers arrive at once on the calling thread (true) or on worker threads (false).
    void SetTestMode(bool on);
    // Answers arrive at once on the calling thread, everything else as in normal use (a
    // scripted run of the program, whose frames do not follow the wall clock).
    void SetAnswersInline(bool on);
    // Forces the dependency answer; nothing restores the real check of the data folder.
    void SetDependencyAnswer(std::optional<DependencyStatus> answer);
    // Forgets events, defaults, fetched and active values and the unavailable mark (tests); the
    // next dependency check reads the kept activated values again, as a new start does.
    void Reset();

    // The newest events logged (at most the last 4096), oldest first.
    std::vector<Event> Events() const;
    // The line an event is written as in analytics.jsonl (without the line feed).
    static std::string FormatLine(long long seq, const Event& event);
    // The path of the last crash report written, empty when none was.
    std::string LastCrashReportPath() const;
    // True once a dependency answer was Unavailable.
    bool IsUnavailable() const;

  private:
    DependencyStatus CheckNow() const;
    void RunAnswer(std::function<void()> work);
    bool FetchNow();
    // Makes the values kept by an earlier activation active (once per start).
    void RestoreActivated();
    void InstallCrashHandlers();

    mutable std::mutex m_mutex;
    bool m_testMode = false;
    bool m_answersInline = false;
    std::optional<DependencyStatus> m_forcedAnswer;
    bool m_collectionEnabled = true;
    bool m_unavailable = false;
    long long m_seq = 0;
    std::deque<Event> m_events;
    std::map<std::string, RemoteValue> m_defaults;
    std::map<std::string, RemoteValue> m_fetched;
    bool m_hasFetched = false;
    std::map<std::string, RemoteValue> m_active;
    bool m_activeRestored = false;
    std::string m_lastCrashReport;
    bool m_handlersInstalled = false;

    std::mutex m_workersMutex;
    std::vector<std::thread> m_workers;
};

// The desktop SDK that Analytics() answers while no other is installed (never destroyed).
DesktopAnalyticsSdk& DefaultDesktopAnalytics();

// The text form of a remote value: 0.9, 1, false, or the text itself.
std::string RemoteValueToString(const RemoteValue& value);

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// The answer of the SDK's dependency check.
enum class DependencyStatus { Available, Unavailable };

// The value of an analytics event's one parameter.
using AnalyticsValue = std::variant<int, float, std::string>;

// A value of remote configuration: a double, a text, an integer or a flag.
using RemoteValue = std::variant<double, std::string, std::int64_t, bool>;

// The analytics, remote-configuration and crash-reporting SDK, as the game sees it. One SDK
// serves all three. Every method is safe to call from any thread; the two answers (dependency
// check, fetch) may arrive on a worker thread, so their callbacks must only touch thread-safe
// state (atomics, this SDK).
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    // Starts checking (and where possible fixing) what the SDK needs; done runs once with the
    // answer, later and possibly on another thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

    // Turns collection of analytics events on or off.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Logs one event with exactly one parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const AnalyticsValue& value) = 0;
    // Logs the SDK's own standard sign-in event.
    virtual void LogLoginEvent() = 0;

    // Installs the values remote configuration reads before anything was fetched.
    virtual void SetRemoteDefaults(const std::map<std::string, RemoteValue>& defaults) = 0;
    // Starts fetching published values; done(true) once they are fetched (not yet active),
    // done(false) when the fetch failed. done may run on another thread.
    virtual void FetchRemoteAsync(std::function<void(bool)> done) = 0;
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    virtual bool ActivateFetched() = 0;
    // The active value of a key as text (over the defaults); empty when neither has the key.
    virtual std::string GetRemoteString(const std::string& key) const = 0;

    // Records a crash report with a reason and details (written where the SDK keeps them).
    virtual void RecordCrash(const std::string& reason, const std::string& details) = 0;

    // Blocks until every answer started so far has been delivered (tests, shutdown).
    virtual void WaitForPending() = 0;
};

// The SDK the game talks to: the installed one, or the desktop stand-in by default.
AnalyticsSdk& Analytics();
// Installs an SDK (owned by the caller, kept alive while installed); null restores the default.
void InstallAnalytics(AnalyticsSdk* sdk);

}  // namespace platform

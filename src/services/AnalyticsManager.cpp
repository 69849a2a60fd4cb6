/*
 * Starts the analytics SDK, then passes events and the remote version between the game and the
 * SDK. Init's callback publishes the outcome of the dependency check through two atomics:
 * GetDependencyComplete polls one, and GetRemoteVersion consults the other before it fetches. Init
 * has to be called for a wait on GetDependencyComplete to end.
 */
#include "services/AnalyticsManager.h"

#include <map>

#include "core/NumberText.h"
#include "engine/scene/Transform.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"
#include "services/VersionManager.h"

namespace {

std::map<std::string, platform::RemoteValue> RemoteDefaults() {
    return {
        {AnalyticsManager::kNewUpdateVersionKey, AnalyticsManager::kNewUpdateVersionDefault},
        {"new_update_version_string", std::string("default local string")},
        {"new_update_version_int", std::int64_t{1}},
        {"new_update_version_bool", false},
    };
}

}  // namespace

void AnalyticsManager::Awake() {
    // Only an object without a parent is marked; one placed under another gets no mark of its own.
    if (GetTransform().Parent() == nullptr) GetGameObject().DontDestroyOnLoad();
}

void AnalyticsManager::Init() {
    // The answer may come on a worker thread and after this component is gone: it captures
    // nothing but touches only the SDK and the atomics.
    platform::Analytics().CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        platform::AnalyticsSdk& sdk = platform::Analytics();
        if (status == platform::DependencyStatus::Available) {
            sdk.SetAnalyticsCollectionEnabled(true);
            sdk.LogLoginEvent();
            sdk.SetRemoteDefaults(RemoteDefaults());
            s_available.store(true);
        } else {
            engine::log::Error("analytics is unavailable on this device; events are not sent");
        }
        // Set last, after s_available: whoever reads true here and then reads s_available gets the
        // check's final answer, not a value from before it.
        b_isDone.store(true);
    });
}

engine::Routine AnalyticsManager::GetDependencyComplete() {
    // The flag is tested before each wait, so an answer that came early costs no frame in this
    // loop.
    while (!b_isDone.load())
        co_await engine::NextFrame{};
    co_await engine::WaitForSeconds(0.0f);
}

float AnalyticsManager::GetRemoteVersion() {
    platform::AnalyticsSdk& sdk = platform::Analytics();
    // Read from the values active now, before the fetch below can land: a newly published value
    // counts from the next read on, whatever thread the fetch completes on and how fast.
    std::string text = sdk.GetRemoteString(kNewUpdateVersionKey);
    // Without an Available answer nothing is fetched, but the text read above is still used.
    if (s_available.load()) {
        sdk.FetchRemoteAsync([](bool fetched) {
            if (fetched) platform::Analytics().ActivateFetched();
        });
    }
    // Stored before the number is parsed, so a text such as "1.0.1" reaches VersionManager's
    // part-by-part comparison whatever the float parse makes of it. An empty text leaves the
    // earlier value in place.
    if (!text.empty()) VersionManager::SetRemoteGameVersion(text);
    float version = 0.0f;
    if (!NumberText::TryParseFloat(text, version)) {
        if (!text.empty()) engine::log::Warn("remote version \"{}\" is not a number", text);
        return 0.0f;
    }
    return version;
}

void AnalyticsManager::Log(const std::string& name, const std::string& parameter, int value) {
    platform::Analytics().LogEvent(name, parameter, value);
}

void AnalyticsManager::Log(const std::string& name, const std::string& parameter, float value) {
    platform::Analytics().LogEvent(name, parameter, value);
}

void AnalyticsManager::Log(const std::string& name, const std::string& parameter, double value) {
    // The value is narrowed to float, which keeps about seven significant digits: 16777217.0 is
    // sent as 16777216.
    platform::Analytics().LogEvent(name, parameter, static_cast<float>(value));
}

void AnalyticsManager::Log(const std::string& name, const std::string& parameter,
                           const std::string& value) {
    platform::Analytics().LogEvent(name, parameter, value);
}

void AnalyticsManager::Log(const std::string& name, const std::string& parameter,
                           const char* value) {
    // Null is sent as an empty text, because building a std::string from a null pointer is
    // undefined behaviour.
    platform::Analytics().LogEvent(name, parameter, std::string(value ? value : ""));
}

void AnalyticsManager::ResetForTests() {
    // Waiting comes first: a check still running could otherwise set the flags after they were
    // cleared, and the next test would see b_isDone true before its own Init had answered.
    platform::Analytics().WaitForPending();
    b_isDone.store(false);
    s_available.store(false);
}

/*
 * Answers the commands that move the game's clock and those that read or write stored preferences.
 * Each handler checks its fields before it changes anything, so a refused command leaves the clock
 * and the preferences as they were. Preferences carry their type next to the value, because JSON
 * alone does not tell a float from an int reliably.
 */
#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/control/BuiltinCommands.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Clock.h"

namespace engine::control {

using Json = nlohmann::json;

namespace {

// Dates travel over the protocol as "YYYY-MM-DD HH:MM:SS".
std::string ProtocolDate(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

// Looked up anew for each command, so a missing store becomes an error answer rather than a null
// pointer in the handlers.
PreferenceStore& Store() {
    PreferenceStore* store = PreferenceStore::Installed();
    if (!store) throw CommandError("no preference store");
    return *store;
}

// A float as the shortest decimal that reads back as the same float, so 0.1f answers 0.1.
double ShortestDouble(float value) {
    // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives
    // the double nearest to 0.1.
    return std::stod(fmt::format("{}", value));
}

}  // namespace

Json ClockCommand(const Json& command) {
    bool set = HasField(command, "set");
    bool advance = HasField(command, "advance");
    // Equal flags mean both fields or neither. A field that is null counts as not given.
    if (set == advance)
        throw CommandError("give exactly one of the fields \"set\" and \"advance\"");
    if (set) {
        std::string text = RequireString(command, "set");
        LocalDateTime moment;
        if (!Clock::Parse(text, moment))
            throw CommandError("field \"set\" must be a date \"YYYY-MM-DD HH:MM:SS\"");
        Clock::Set(moment);
    } else {
        double seconds = RequireNumber(command, "advance");
        if (!Clock::Advance(seconds)) {
            throw CommandError(
                fmt::format("field \"advance\" would move the clock outside {} to {}",
                            ProtocolDate(Clock::Earliest()), ProtocolDate(Clock::Latest())));
        }
    }
    // Read back from the clock, so the client sees the time that is now in force.
    return Json{{"now", ProtocolDate(Clock::Now())}};
}

Json GetPref(const Json& command) {
    std::string key = RequireString(command, "key");
    std::optional<PreferenceStore::Value> value = Store().Get(key);
    // An unknown key is a successful answer with null type and value, which tells it apart from a
    // stored empty string.
    if (!value) return Json{{"type", nullptr}, {"value", nullptr}};
    if (const int* i = std::get_if<int>(&*value)) return Json{{"type", "int"}, {"value", *i}};
    if (const float* f = std::get_if<float>(&*value))
        return Json{{"type", "float"}, {"value", ShortestDouble(*f)}};
    // Whatever is neither int nor float must be a string here; std::get throws on any other
    // alternative, so a new value type needs its own branch above.
    return Json{{"type", "string"}, {"value", std::get<std::string>(*value)}};
}

Json SetPref(const Json& command) {
    std::string key = RequireString(command, "key");
    std::string type = RequireString(command, "type");
    PreferenceStore& store = Store();
    if (type == "int") {
        store.SetInt(key, RequireInt(command, "value"));
    } else if (type == "float") {
        double v = RequireNumber(command, "value");
        // The limit lies just under the largest float, about 3.4028e38, so the cast below stays in
        // range.
        if (!std::isfinite(v) || std::abs(v) > 3.4e38)
            throw CommandError("field \"value\" is out of range of a float");
        store.SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        store.SetString(key, RequireString(command, "value"));
    } else {
        throw CommandError("field \"type\" must be \"int\", \"float\" or \"string\"");
    }
    return Json::object();
}

}  // namespace engine::control

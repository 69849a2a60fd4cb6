/*
 * Turns a command name into the handler that answers it, and implements the commands that run
 * frames or quit. ControlServer::Execute comes here only after the game's registry had no such
 * name, so a registered command wins over one listed here. Handlers return the fields to add to
 * the answer and throw CommandError for a mistake of the client.
 */
#include "engine/control/BuiltinCommands.h"

#include <cmath>

#include "engine/control/ControlHost.h"

namespace engine::control {

using Json = nlohmann::json;

namespace {

// Longest stretch one command may run, so a typo such as 1e9 cannot hang the client forever.
constexpr double kMaxAdvanceSeconds = 24.0 * 3600.0;
constexpr int kMaxFrames = 24 * 3600 * 60;

// The game's commands until the game registers them.
Json NoBoard(const Json&) {
    throw CommandError("no board");
}
// Throwing makes the answer a failure with this reason, instead of the "unknown command" that an
// empty handler would give.
Json NoAdService(const Json&) {
    throw CommandError("no ad service");
}

}  // namespace

ControlServer::Handler BuiltinCommand(ControlServer& server, const std::string& name) {
    // The handlers keep this pointer, so they must not be called after the server is gone.
    ControlServer* s = &server;
    if (name == "advance") return [s](const Json& c) { return Advance(*s, c); };
    if (name == "frames") return [s](const Json& c) { return Frames(*s, c); };
    if (name == "state") return [s](const Json&) { return s->State(); };
    if (name == "tap") return [s](const Json& c) { return Tap(*s, c); };
    // The name is captured by value because it doubles as the phase that Pointer reads when the
    // handler runs later.
    if (name == "press" || name == "move" || name == "release")
        return [s, name](const Json& c) { return Pointer(*s, c, name); };
    if (name == "key") return KeyPress;
    if (name == "find") return Find;
    if (name == "buttons") return Buttons;
    if (name == "pref") return GetPref;
    if (name == "set_pref") return SetPref;
    if (name == "clock") return ClockCommand;
    if (name == "screenshot") return [s](const Json& c) { return Screenshot(*s, c); };
    if (name == "quit") return [s](const Json& c) { return QuitCommand(*s, c); };
    if (name == "shoot") return NoBoard;
    if (name == "ads") return NoAdService;
    return {};
}

Json Advance(ControlServer& server, const Json& command) {
    double seconds = RequireNumber(command, "seconds");
    // The negated comparison refuses NaN along with negative numbers.
    if (!(seconds >= 0.0) || seconds > kMaxAdvanceSeconds)
        throw CommandError("field \"seconds\" must be between 0 and 86400");
    // Part of a step counts as a whole frame: 0.05 s at a step of 0.02 is 2.5 steps, so 3 frames
    // run. A quotient of 3.0000000001 still gives 3, and zero seconds run none.
    double step = server.Host().FrameStep();
    // The last frame may overshoot by less than one step; a hair of rounding never adds a frame.
    long frames = static_cast<long>(std::ceil(seconds / step - 1e-9));
    for (long i = 0; i < frames; ++i)
        server.Host().RunFrame();
    return Json{{"frames", frames}};
}

Json Frames(ControlServer& server, const Json& command) {
    int count = RequireInt(command, "count");
    if (count < 0 || count > kMaxFrames)
        throw CommandError("field \"count\" must be between 0 and " + std::to_string(kMaxFrames));
    for (int i = 0; i < count; ++i)
        server.Host().RunFrame();
    return Json{{"frames", count}};
}

// The host's Quit has to return here, because the answer is still to be built and written before
// the program ends.
Json QuitCommand(ControlServer& server, const Json&) {
    server.Host().Quit();
    return Json::object();
}

}  // namespace engine::control

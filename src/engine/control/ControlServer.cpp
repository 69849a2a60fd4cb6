/*
 * Takes a line of text through parsing, lookup and a handler to a one-line JSON answer.
 * HandleInput sorts out overlong lines, HandleLine parses, and Execute finds the handler, runs it
 * and adds "ok" to its fields. Commands and state fields registered by the game sit in one static
 * registry shared by all servers, while the host and the quit flag belong to each server. The
 * Require functions at the end are how handlers read their fields: they throw CommandError, which
 * Execute turns into a failure answer.
 */
#include "engine/control/ControlServer.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/control/BuiltinCommands.h"
#include "engine/control/ControlHost.h"
#include "engine/util/CrashTrail.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct Registry {
    std::map<std::string, ControlServer::Handler> commands;
    std::map<std::string, ControlServer::StateField> fields;
};

// Created on first use, so code that registers during static initialisation finds it ready.
Registry& GameRegistry() {
    static Registry registry;
    return registry;
}

// The game's fields of "state": present from the start, null until their subsystem registers.
const char* const kGameFields[] = {"tutorial", "gold", "ruby",     "items",
                                   "score",    "best", "language", "board"};

Json Failure(const std::string& message) {
    return Json{{"ok", false}, {"error", message}};
}

}  // namespace

ControlServer::ControlServer(ControlHost& host) : m_host(host) {}

// An empty handler is ignored and leaves an earlier registration in place; RemoveCommand is the
// way to take one out.
void ControlServer::AddCommand(const std::string& name, Handler handler) {
    if (handler) GameRegistry().commands[name] = std::move(handler);
}

void ControlServer::RemoveCommand(const std::string& name) {
    GameRegistry().commands.erase(name);
}

void ControlServer::AddStateField(const std::string& name, StateField field) {
    if (field) GameRegistry().fields[name] = std::move(field);
}

void ControlServer::RemoveStateField(const std::string& name) {
    GameRegistry().fields.erase(name);
}

void ControlServer::ClearRegistrations() {
    GameRegistry().commands.clear();
    GameRegistry().fields.clear();
}

// Failures of the command itself come back from Execute as answers; the catches here deal with
// what parsing throws.
std::string ControlServer::HandleLine(const std::string& line) {
    // A crash report names the commands that led up to it.
    crashtrail::NoteCommand(line);
    Json answer;
    // Carriage returns count as blank too. Without this test the client would get the parser's
    // message about unexpected end of input.
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
        answer = Failure("empty line: every line must hold one command, a JSON object");
    } else {
        try {
            answer = Execute(Json::parse(line));
        } catch (const Json::exception& e) {
            // The parser's own message names the byte where the line went wrong; a number too
            // big for a double ends up here too.
            answer = Failure(std::string("malformed JSON: ") + e.what());
        } catch (const std::exception& e) {
            answer = Failure(std::string("internal error: ") + e.what());
        }
    }
    // Invalid UTF-8 (echoed from a bad line, or in a stored text) is replaced rather than
    // allowed to break the answer line.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The text of an overlong line was dropped by the assembler, so there is nothing to parse or to
// note in the crash trail.
std::string ControlServer::HandleInput(const InputLine& line) {
    if (!line.overlong) return HandleLine(line.text);
    return Failure(fmt::format("line longer than {} bytes; ignored", LineAssembler::kMaxLineBytes))
        .dump();
}

Json ControlServer::Execute(const Json& command) {
    if (!command.is_object()) return Failure("a command must be a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end()) return Failure("missing field \"cmd\"");
    if (!cmd->is_string()) return Failure("field \"cmd\" must be a string");
    const std::string name = cmd->get<std::string>();

    Handler handler;
    auto game = GameRegistry().commands.find(name);
    if (game != GameRegistry().commands.end()) {
        // Copied out of the registry, so a command that removes or replaces itself while running
        // does not destroy the function being executed.
        handler = game->second;
    } else {
        handler = control::BuiltinCommand(*this, name);
    }
    if (!handler) return Failure("unknown command \"" + name + "\"");

    try {
        Json fields = handler(command);
        Json answer = Json::object();
        answer["ok"] = true;
        // A handler that returns something other than an object gets a bare {"ok": true}. Fields
        // are added after "ok", so one of that name would overwrite it.
        if (fields.is_object()) {
            for (auto it = fields.begin(); it != fields.end(); ++it)
                answer[it.key()] = it.value();
        }
        // Reached only when the handler did not throw, so a failed "quit" leaves the server
        // running. It goes by name and so covers a "quit" registered by the game too.
        if (name == "quit") m_quit = true;
        return answer;
    } catch (const CommandError& e) {
        // CommandError is itself a std::exception, so its catch has to come first. It is not
        // logged, being the client's mistake and not a fault in the game.
        return Failure(e.what());
    } catch (const std::exception& e) {
        // A fault inside a handler is reported to the client; the game itself goes on.
        log::Error("control: \"{}\" failed: {}", name, e.what());
        return Failure(std::string("internal error: ") + e.what());
    } catch (...) {
        log::Error("control: \"{}\" failed", name);
        return Failure("internal error");
    }
}

// Later writes win: the engine's fields come first, then nulls for the game's fields, then the
// registered values. A registered field may therefore replace one of the engine's.
Json ControlServer::State() const {
    Json state = control::BuiltinState();
    for (const char* field : kGameFields)
        state[field] = nullptr;
    for (const auto& [name, field] : GameRegistry().fields) {
        try {
            state[name] = field();
        } catch (const std::exception& e) {
            log::Error("control: state field \"{}\" failed: {}", name, e.what());
            // One failing field reads null, and the rest of the state is still answered.
            state[name] = nullptr;
        }
    }
    return state;
}

namespace control {

// The result refers into the command, so it is valid only as long as the command is. An explicit
// null counts as missing, as in HasField.
const Json& RequireField(const Json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end() || it->is_null())
        throw CommandError(std::string("missing field \"") + name + "\"");
    return *it;
}

double RequireNumber(const Json& command, const char* name) {
    const Json& v = RequireField(command, name);
    if (!v.is_number()) throw CommandError(std::string("field \"") + name + "\" must be a number");
    return v.get<double>();
}

double RequireNumberIn(const Json& command, const char* name, double min, double max) {
    const double v = RequireNumber(command, name);
    // Both bounds are allowed; the negation also refuses NaN.
    if (!(v >= min && v <= max)) {
        throw CommandError(fmt::format("field \"{}\" must be between {} and {}", name, min, max));
    }
    return v;
}

int RequireInt(const Json& command, const char* name) {
    const Json& v = RequireField(command, name);
    // Some clients write whole numbers as floats, so 10.0 is accepted as 10 while 10.5 is refused.
    bool integral = v.is_number_integer();
    if (v.is_number_float()) {
        double d = v.get<double>();
        integral = std::isfinite(d) && std::floor(d) == d;
    }
    if (!integral) throw CommandError(std::string("field \"") + name + "\" must be an integer");
    // The range is checked on a double, which holds every 32-bit int exactly. Read straight as an
    // int, 3000000000 would wrap to a wrong value instead of being refused.
    double d = v.get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw CommandError(std::string("field \"") + name + "\" is out of range");
    return static_cast<int>(d);
}

std::string RequireString(const Json& command, const char* name) {
    const Json& v = RequireField(command, name);
    if (!v.is_string()) throw CommandError(std::string("field \"") + name + "\" must be a string");
    return v.get<std::string>();
}

// Numbers are not converted: 0 and 1 are refused.
bool RequireBool(const Json& command, const char* name) {
    const Json& v = RequireField(command, name);
    if (!v.is_boolean())
        throw CommandError(std::string("field \"") + name + "\" must be true or false");
    return v.get<bool>();
}

bool HasField(const Json& command, const char* name) {
    auto it = command.find(name);
    return it != command.end() && !it->is_null();
}

}  // namespace control

}  // namespace engine

#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/control/LineAssembler.h"

namespace engine {

class ControlHost;

// A command the client got wrong (missing or ill-typed field, unknown target): its message is
// the "error" of the answer, and the game goes on.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The control protocol: one JSON object per line in, one JSON object per line out. A command
// names itself in the field "cmd" ({"cmd": "frames", "count": 10}); every answer carries "ok",
// and a failure is {"ok": false, "error": "..."}. Nothing runs between commands: frames happen
// only when a command asks for them.
//
// The engine provides the game-agnostic commands (advance, frames, state, tap, press, move,
// release, key, find, buttons, pref, set_pref, clock, screenshot, quit). The game fills in the
// rest through the registries below, which exist whether or not a server is running, so game
// code registers unconditionally.
class ControlServer {
  public:
    using Json = nlohmann::json;
    // Answers one command; the returned object's fields are added to {"ok": true}. Throws
    // CommandError for a failure the client should see.
    using Handler = std::function<Json(const Json& command)>;
    // Produces the current value of one field of "state".
    using StateField = std::function<Json()>;

    // A server driving a host (which must outlive it); registers the built-in commands.
    explicit ControlServer(ControlHost& host);
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Adds or replaces a command. Built-in ones can be replaced too (the game's "shoot", "ads").
    static void AddCommand(const std::string& name, Handler handler);
    // Forgets a command the game registered; a built-in placeholder answers again afterwards.
    static void RemoveCommand(const std::string& name);
    // Adds or replaces one field of "state". Until registered, the game's fields (tutorial,
    // gold, ruby, items, score, best, language, board) answer null.
    static void AddStateField(const std::string& name, StateField field);
    // Forgets a state field (a scene that registered it is being unloaded); it reads null again
    // when it is one of the game's fields.
    static void RemoveStateField(const std::string& name);
    // Drops everything the game registered (tests).
    static void ClearRegistrations();

    // Handles one line of input and returns the one-line answer (without a newline). Never
    // throws: a line that is blank, not JSON, or holds a number no double can hold is answered
    // with an error, and so is any fault while the command runs.
    std::string HandleLine(const std::string& line);
    // The same for a line as the reader delivers it: an overlong line is answered with an error.
    std::string HandleInput(const InputLine& line);
    // Runs one parsed command; never throws.
    Json Execute(const Json& command);
    // The whole observable state, as the "state" command answers it (without "ok").
    Json State() const;
    // True once "quit" has been handled.
    bool QuitRequested() const { return m_quit; }
    // The program the commands run frames on.
    ControlHost& Host() { return m_host; }

  private:
    ControlHost& m_host;
    bool m_quit = false;
};

// Typed reads of command fields; each throws CommandError naming the field when it is missing or
// of the wrong type.
namespace control {
const nlohmann::json& RequireField(const nlohmann::json& command, const char* name);
double RequireNumber(const nlohmann::json& command, const char* name);
// A number within [min, max]; anything outside is refused, naming the range.
double RequireNumberIn(const nlohmann::json& command, const char* name, double min, double max);
// An integral JSON number within the range of int.
int RequireInt(const nlohmann::json& command, const char* name);
std::string RequireString(const nlohmann::json& command, const char* name);
bool RequireBool(const nlohmann::json& command, const char* name);
// True when the command has the field (of any type, null excluded).
bool HasField(const nlohmann::json& command, const char* name);
}  // namespace control

}  // namespace engine

#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/control/ControlServer.h"

// The engine's own commands of the control protocol, looked up by the server when the game has
// not registered a command of that name.
namespace engine::control {

// The handler of a built-in command bound to a server, or an empty one for an unknown name.
ControlServer::Handler BuiltinCommand(ControlServer& server, const std::string& name);
// The engine's fields of "state": scenes, active_scene, time_scale, popups, popup_queue.
nlohmann::json BuiltinState();

// Groups of built-in commands, one file each; every one answers the fields to add to "ok".
nlohmann::json Advance(ControlServer& server, const nlohmann::json& command);
nlohmann::json Frames(ControlServer& server, const nlohmann::json& command);
nlohmann::json Screenshot(ControlServer& server, const nlohmann::json& command);
nlohmann::json QuitCommand(ControlServer& server, const nlohmann::json& command);
nlohmann::json ClockCommand(const nlohmann::json& command);
nlohmann::json GetPref(const nlohmann::json& command);
nlohmann::json SetPref(const nlohmann::json& command);
nlohmann::json Pointer(ControlServer& server, const nlohmann::json& command,
                       const std::string& phase);
nlohmann::json KeyPress(const nlohmann::json& command);
nlohmann::json Tap(ControlServer& server, const nlohmann::json& command);
nlohmann::json Find(const nlohmann::json& command);
nlohmann::json Buttons(const nlohmann::json& command);

}  // namespace engine::control

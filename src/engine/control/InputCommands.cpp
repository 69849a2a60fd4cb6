/*
 * Plays the part of the player by feeding pointer and key events into the engine's Input. Pointer
 * and KeyPress only inject an event and run no frame, so the client must ask for frames before the
 * game reacts. Tap is complete in itself: it finds an object, presses and releases at its centre,
 * and runs the frames in between. World points are converted to screen pixels first, because input
 * is injected in pixels.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/control/BuiltinCommands.h"
#include "engine/control/ControlHost.h"
#include "engine/control/ObjectQuery.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace engine::control {

using Json = nlohmann::json;

namespace {

// Asked for on each command, since the engine may not exist yet; the client then gets an error
// answer.
Input& TheInput() {
    Engine* engine = Engine::Current();
    if (!engine) throw CommandError("the game is not running");
    return engine->GetInput();
}

// Far beyond any window or scene, yet safely inside a float and the camera's arithmetic.
constexpr double kMaxCoordinate = 1e6;

// A point of a command in screen pixels; "space" is "screen" (the default) or "world".
Vec2 ScreenPoint(const Json& command) {
    // The range is checked on the double before it is narrowed to a float.
    float x = static_cast<float>(RequireNumberIn(command, "x", -kMaxCoordinate, kMaxCoordinate));
    float y = static_cast<float>(RequireNumberIn(command, "y", -kMaxCoordinate, kMaxCoordinate));
    // An absent or null "space" means screen pixels, so a camera is needed only for world points.
    std::string space = HasField(command, "space") ? RequireString(command, "space") : "screen";
    if (space == "screen") return {x, y};
    if (space != "world") throw CommandError("field \"space\" must be \"world\" or \"screen\"");
    const Camera* camera = Camera::Main();
    if (!camera) throw CommandError("no camera to place a world point");
    return camera->WorldToScreenPoint(Vec3(x, y));
}

}  // namespace

// The phase is the command's own name, and BuiltinCommand binds only "press", "move" and
// "release", so the last branch is the release. The answer holds screen pixels even when the
// command gave a world point.
Json Pointer(ControlServer&, const Json& command, const std::string& phase) {
    Vec2 at = ScreenPoint(command);
    Input& input = TheInput();
    if (phase == "press")
        input.InjectPointerDown(at);
    else if (phase == "move")
        input.InjectPointerMove(at);
    else
        input.InjectPointerUp(at);
    // Like a finger, the event reaches the game in the next frame.
    return Json{{"x", at.x}, {"y", at.y}};
}

Json KeyPress(const Json& command) {
    // Names must match exactly, in lower case. "escape" and "back" inject the same key.
    static const std::pair<const char*, engine::Key> kKeys[] = {{"escape", Key::Escape},
                                                                {"back", Key::Escape},
                                                                {"return", Key::Return},
                                                                {"space", Key::Space},
                                                                {"backspace", Key::Backspace},
                                                                {"tab", Key::Tab},
                                                                {"left", Key::Left},
                                                                {"right", Key::Right},
                                                                {"up", Key::Up},
                                                                {"down", Key::Down},
                                                                {"f1", Key::F1},
                                                                {"f2", Key::F2},
                                                                {"f3", Key::F3},
                                                                {"f4", Key::F4}};
    std::string name = RequireString(command, "key");
    for (const auto& [text, key] : kKeys) {
        if (name == text) {
            TheInput().InjectKey(key);
            return Json::object();
        }
    }
    throw CommandError("unknown key \"" + name + "\"");
}

Json Tap(ControlServer& server, const Json& command) {
    std::string target = RequireString(command, "target");
    // When several objects match, the first one found is tapped.
    std::vector<GameObject*> found = FindMatching(target, false);
    if (found.empty()) throw CommandError("no active object \"" + target + "\"");
    GameObject& object = *found.front();
    std::optional<Rect> rect = ScreenRectOf(object);
    if (!rect) throw CommandError("\"" + target + "\" has no place on the screen");
    // A rectangle at x 100 with width 40 is tapped at x 120.
    Vec2 centre{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
    // Path and centre are taken before the frames run, because the tap itself may destroy the
    // object; the reference must not be used after that.
    std::string path = object.Path();

    // Listening to the button tells the client whether the tap went through its gating.
    Ref<ui::Button> button = object.GetComponent<ui::Button>();
    // Set by the listener during the frames below. An object without a button is tapped all the
    // same, but its answer has no "clicked".
    bool clicked = false;
    ListenerHandle listening;
    if (button) listening = button->AddListener([&clicked] { clicked = true; });

    Input& input = TheInput();
    // Press and release go into separate frames, so the game sees the pointer held down before it
    // is lifted. A tap therefore moves the game on by two frames.
    input.InjectPointerDown(centre);
    server.Host().RunFrame();
    input.InjectPointerUp(centre);
    server.Host().RunFrame();

    Json answer{{"path", path}, {"x", centre.x}, {"y", centre.y}};
    if (button) {
        // The listener refers to the local flag, so it must be off the button before this function
        // returns.
        button->RemoveListener(listening);
        answer["clicked"] = clicked;
    } else if (listening) {
        answer["clicked"] = clicked;  // the button went away during the tap
    }
    return answer;
}

}  // namespace engine::control

/*
 * Builds the JSON answers to questions about the running scenes: a summary of the state, the
 * objects that fit a name, and the buttons on the screen. Find and Buttons take their objects from
 * the scene manager at the moment of the call and get the boxes from ScreenRectOf. Having no scene
 * manager leads to empty lists rather than an error.
 */
#include "engine/control/BuiltinCommands.h"
#include "engine/control/ObjectQuery.h"
#include "engine/render/ScreenScale.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// After RectTransform.h: Popup.h keeps a Ref<RectTransform> of a type it only declares.
#include "engine/ui/PopupManager.h"

namespace engine::control {

using Json = nlohmann::json;

Json BuiltinState() {
    Json state = Json::object();
    SceneManager* scenes = SceneManager::Current();
    // Both scene keys are written in every case, as an empty array and null when there is no scene
    // manager, so a client need not test for them.
    state["scenes"] = scenes ? Json(scenes->LoadedSceneNames()) : Json::array();
    Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    state["active_scene"] = active ? Json(active->Name()) : Json(nullptr);
    state["time_scale"] = Time::TimeScale();
    state["popups"] = ui::PopupManager::VisiblePopups();
    state["popup_queue"] = ui::PopupManager::Queue();
    return state;
}

// The label an object shows: its own text, else the first text inside it (a button's label);
// null when it has none.
Json LabelJson(const GameObject& o) {
    const ui::Text* text = o.GetComponent<ui::Text>();
    if (!text) text = o.GetComponentInChildren<ui::Text>(true);
    return text ? Json(text->GetText()) : Json(nullptr);
}

Json Find(const Json& command) {
    std::string name = RequireString(command, "name");
    Json objects = Json::array();
    // Inactive objects are included, so a client can tell a hidden object ("active" false, "rect"
    // null) from one that does not exist (an empty list).
    for (GameObject* o : FindMatching(name, true)) {
        objects.push_back({{"path", o->Path()},
                           {"active", o->ActiveInHierarchy()},
                           {"interactable", InteractableJson(*o)},
                           {"rect", o->ActiveInHierarchy() ? RectJson(ScreenRectOf(*o)) : nullptr},
                           {"text", LabelJson(*o)}});
    }
    return Json{{"objects", objects}};
}

Json Buttons(const Json&) {
    Json buttons = Json::array();
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) return Json{{"buttons", buttons}};
    // The whole output as a rectangle from (0, 0), to test the button boxes against.
    Rect screen{0.0f, 0.0f, static_cast<float>(ScreenScale::OutputWidth()),
                static_cast<float>(ScreenScale::OutputHeight())};
    for (ui::Button* button : scenes->FindObjectsOfType<ui::Button>(false)) {
        GameObject& o = button->GetGameObject();
        if (!button->IsActiveAndEnabled() || o.IsDestroying()) continue;
        std::optional<Rect> rect = ScreenRectOf(o);
        // "On screen": some part of its box is inside the output.
        if (!rect || rect->w <= 0.0f || rect->h <= 0.0f || !rect->Overlaps(screen)) continue;
        // A button that is not interactable is still listed, with the flag false. The box is
        // reported uncut: one that hangs over the left edge has a negative x, and its centre may
        // lie outside the output.
        buttons.push_back({{"path", o.Path()},
                           {"interactable", button->IsInteractable()},
                           {"rect", RectJson(rect)}});
    }
    return Json{{"buttons", buttons}};
}

}  // namespace engine::control

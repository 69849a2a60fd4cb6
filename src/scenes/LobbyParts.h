#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class MainUIManager;

namespace engine::ui {
class Button;
}

// The lobby's builder in parts: each fills what it makes into this record, the next wires to it.
namespace scenes::lobby {

// The town map as the art tool describes it (assets/art/town/town_map.json).
struct TownMap {
    engine::Vec2 size;  // world units
    float tile = 8.0f;  // world units per tile side
    int columns = 0;
    int rows = 0;
    float pixelUnits = 100.0f;        // picture pixels per world unit
    std::vector<engine::Vec2> plots;  // 21 anchors, world units from the map's centre
};

// Reads the map description; a missing or broken file gives an empty map (logged).
TownMap LoadTownMap();

struct Parts {
    engine::Camera* camera = nullptr;
    engine::GameObject* town = nullptr;     // MainSceneGraphManager: the map and what stands on it
    std::vector<engine::Transform*> plots;  // the plot anchors "Plot 0" ... "Plot 20"
    engine::Transform* canvas = nullptr;
    engine::Transform* popupCanvas = nullptr;
    MainUIManager* ui = nullptr;
};

// The lobby camera (with its Camera2D) and the town map: tiles, and the plot anchors
// "Plot 0" ... "Plot 20" under "TownMap/Plots".
void BuildTown(engine::Scene& scene, Parts& parts);
// The frame: balances, item counts, side menus, the play button, the overlay, the popup canvas.
void BuildFrame(engine::Scene& scene, Parts& parts);
// A round side-menu button with an icon and a caption under it.
engine::ui::Button& MenuButton(engine::Scene& scene, engine::Transform& parent,
                               const std::string& name, const std::string& icon,
                               const std::string& caption, engine::Vec2 at);
// The settings drawer and its button.
void BuildSettings(engine::Scene& scene, Parts& parts);

}  // namespace scenes::lobby

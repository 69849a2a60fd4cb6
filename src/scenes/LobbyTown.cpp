// The lobby's world: the camera and the town map. The map is a grid of picture tiles (one picture
// of the whole map would not fit a texture page), each loaded when it first comes into view; the
// camera's bounds come from the whole grid.
// The plot anchors are empty objects the town's buildings are placed on, numbered along the
// road from the harbour.
#include <nlohmann/json.hpp>
#include <string>

#include "app/Camera2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"
#include "scenes/LobbyParts.h"

namespace scenes::lobby {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kStartZoom = 8.0f;
constexpr float kPlotZ = -0.1f;

bool IsPoint(const nlohmann::json& p) {
    return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
}

}  // namespace

TownMap LoadTownMap() {
    TownMap map;
    std::optional<std::string> text = engine::Resources::LoadText("art/town/town_map.json");
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !IsPoint(j["size"]) || !j["plots"].is_array() || !j["tile"].is_number() ||
        !j["columns"].is_number_integer() || !j["rows"].is_number_integer()) {
        engine::log::Error("the town map description art/town/town_map.json is missing or broken");
        return map;
    }
    map.size = {j["size"][0].get<float>(), j["size"][1].get<float>()};
    map.tile = j["tile"].get<float>();
    map.columns = j["columns"].get<int>();
    map.rows = j["rows"].get<int>();
    for (const auto& p : j["plots"]) {
        if (IsPoint(p)) map.plots.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return map;
}

void BuildTown(engine::Scene& scene, Parts& parts) {
    const TownMap map = LoadTownMap();

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kStartZoom);
    camera.SetBackgroundColor(Color::Hex(0x5EC4E0));
    cameraObject.GetTransform().SetLocalPosition({0.0f, -map.size.y * 0.25f, -10.0f});
    parts.camera = &camera;

    GameObject& graph = scene.CreateObject("MainSceneGraphManager");
    parts.town = &graph;
    GameObject& area = scene.CreateObject("TownMap", &graph.GetTransform());
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            GameObject& tile = scene.CreateObject(
                "Tile " + std::to_string(row) + "_" + std::to_string(column), &area.GetTransform());
            // Tile centres: row 0 is the top of the map.
            const float x = -map.size.x / 2.0f + (column + 0.5f) * map.tile;
            const float y = map.size.y / 2.0f - (row + 0.5f) * map.tile;
            tile.GetTransform().SetLocalPosition({x, y, 0.0f});
            auto& r = tile.AddComponent<engine::SpriteRenderer>();
            // A tile is loaded when the camera first sees it: the start pays for the part of
            // the map on screen only.
            r.SetSpriteWhenSeen("town/tile_" + std::to_string(row) + "_" + std::to_string(column),
                                {-map.tile / 2.0f, -map.tile / 2.0f, map.tile, map.tile});
            r.SetSortingLayerName("Background");
        }
    }
    GameObject& plots = scene.CreateObject("Plots", &area.GetTransform());
    for (std::size_t i = 0; i < map.plots.size(); ++i) {
        GameObject& plot = scene.CreateObject("Plot " + std::to_string(i), &plots.GetTransform());
        plot.GetTransform().SetLocalPosition({map.plots[i].x, map.plots[i].y, kPlotZ});
        parts.plots.push_back(&plot.GetTransform());
    }

    auto& control = cameraObject.AddComponent<Camera2D>();
    control.SetMap(area.GetTransform(), map.size * map.pixelUnits, map.pixelUnits);
}

}  // namespace scenes::lobby

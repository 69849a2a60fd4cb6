#pragma once

#include "scenes/InGameSceneParts.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class BrickManager;
class CObjectPoolingManager;

// The puzzle scene's own pieces for the tests that drive a part of it: the templates the real
// scene pools, and the board it lays out. A fixture builds what it needs from these, so a change
// to a real template or to the board's geometry reaches its tests.
namespace testsupport::puzzle {

// Registers the puzzle's templates exactly as the game does at start-up.
void RegisterPrefabs();

// The scene's board (its 35 anchors are the board transform's first children), with the pads,
// the launcher, the game-over area and the bubble around it, as the puzzle scene lays them out.
engine::Transform& BuildBoard(engine::Scene& scene);

// The whole puzzle scene as the game builds it (world, HUD, popup canvas and managers), without
// the control-protocol handlers; its parts come back for the test to reach into.
scenes::ingame::Parts BuildScene(engine::Scene& scene);

// The scene's object pool, filled with copies of every registered template.
CObjectPoolingManager& BuildPool(engine::Scene& scene);

// A resting brick of that value in that cell of the board, taken from the pool and saved as the
// game would have it (its game-over bar on, its own collider off until an item targets it).
BrickManager& PutBrick(CObjectPoolingManager& pool, engine::Transform& board, int cell, int value);

}  // namespace testsupport::puzzle

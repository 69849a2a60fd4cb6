#pragma once

#include <array>
#include <string>

namespace engine {
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The pieces the puzzle scene is built from, one file each: the world (camera, sky, board,
// pads, launcher, game-over area, bubble), the HUD canvas, the popup canvas, and the managers
// wired to them. Each builder fills the references the later ones need. Private to src/scenes.
namespace scenes::ingame {

// What one builder hands to the next; every pointer is owned by the scene being built.
struct Parts {
    engine::Camera* camera = nullptr;
    engine::Transform* board = nullptr;          // the 35 anchors are its first children
    std::array<engine::Transform*, 5> pads{};    // named "0".."4"
    engine::Transform* shootPosition = nullptr;  // five launcher positions
    engine::Transform* poolParent = nullptr;     // the object pool goes under it
    engine::GameObject* gameOverArea = nullptr;
    engine::GameObject* bubble = nullptr;

    // HUD
    engine::GameObject* hud = nullptr;  // carries InGameUIManager
    engine::ui::Text* currentScore = nullptr;
    engine::ui::Text* bestScore = nullptr;
    engine::ui::Text* currentScoreOnMenu = nullptr;
    engine::ui::Text* bestScoreOnMenu = nullptr;
    std::array<engine::ui::Button*, 3> itemButtons{};  // skip, magic, hammer
    std::array<engine::ui::Text*, 3> itemCounts{};
    engine::ui::Button* menuButton = nullptr;
    engine::ui::Button* rankButton = nullptr;
    engine::ui::Button* previewUnlockButton = nullptr;
    engine::ui::Text* previewText = nullptr;
    engine::ui::Text* adRemainedTimerText = nullptr;
    engine::ui::Image* previewImage = nullptr;
    std::array<engine::Transform*, 4> previewSlots{};
    engine::GameObject* itemUseDrawer = nullptr;
    engine::ui::Text* itemUseDrawerText = nullptr;
    engine::Transform* itemDrawerOverlay = nullptr;
    engine::GameObject* menuDrawer = nullptr;
    engine::GameObject* gameResultDrawer = nullptr;
    engine::GameObject* popupOverlay = nullptr;
    std::array<engine::ui::Image*, 3> outsidePattern{};
    engine::ui::Image* boardPattern = nullptr;
    engine::ui::Text* itemGuideText = nullptr;
    engine::ui::Image* rankButtonImage = nullptr;
    std::array<engine::ui::Button*, 4> otherButtons{};  // menu, rank, menu drawer's buttons
    engine::Transform* popupCanvas = nullptr;
};

// The camera at the origin, the sky and its clouds.
void BuildBackdrop(engine::Scene& scene, Parts& parts);
// The board with its anchors, the pads with their arrows, the launcher, the game-over area and
// the gift bubble.
void BuildBoard(engine::Scene& scene, Parts& parts);
// The HUD canvas (score, buttons, preview, items, drawers, overlay) and the popup canvas.
void BuildHud(engine::Scene& scene, Parts& parts);
// The managers of the puzzle, their scene references set from the parts.
void BuildManagers(engine::Scene& scene, Parts& parts);

// The whole puzzle scene without its control-protocol handlers: the statics reset, the board
// wired to the HUD, then the four parts above in order. The tests build their scene with it.
Parts BuildPuzzle(engine::Scene& scene);

}  // namespace scenes::ingame

// The program's frame loop draws each screen canvas once a frame, over the world: a
// half-transparent white panel over a black camera shows mid grey, not the lighter grey of a
// canvas blended twice.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/backend/GameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

TEST(GameLoopPictureTest, AScreenCanvasIsBlendedOnceAFrame) {
    RunOptions options;
    options.headless = true;
    options.control = true;
    options.width = 120;
    options.height = 200;
    GameLoop loop(options);
    std::string error;
    ASSERT_TRUE(loop.Open(error)) << error;

    SceneManager& scenes = loop.GetEngine().Scenes();
    scenes.RegisterScene("Panel", [](Scene& scene) {
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetBackgroundColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        GameObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
        ui::RectTransform::Of(panel).Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
        panel.AddComponent<ui::Image>().SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
    });
    scenes.LoadScene("Panel");
    loop.RunFrame();

    const TempFolder folder;
    const std::string path = folder.File("panel.png");
    ASSERT_TRUE(loop.SaveScreenshot(path, error)) << error;
    Image picture;
    ASSERT_TRUE(PngFile::Read(path, picture));
    const std::uint32_t centre = picture.At(picture.width / 2, picture.height / 2);
    const int red = int(centre >> 24) & 255;
    EXPECT_NEAR(red, 128, 2) << "a canvas blended twice shows 191";
}

}  // namespace
}  // namespace engine

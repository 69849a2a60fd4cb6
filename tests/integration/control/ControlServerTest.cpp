/*
 * Drives the control server inside the test process: JSON commands go in through Execute or
 * HandleLine, the server runs frames through a fake host, and the host steps a real engine. The
 * fixture builds one lobby scene from code, so positions, paths and blocked buttons are known in
 * advance. Tests then check both the JSON answers and the side effects, such as recorded clicks,
 * counted frames and files on disk. Commands, state fields and popups are registered statically,
 * outside the fixture's objects, so they are cleared around the tests to keep one from leaking
 * into the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/control/ControlHost.h"
#include "engine/control/ControlServer.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenScale.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"

using Json = nlohmann::json;
using engine::ControlServer;
using engine::GameObject;
namespace ui = engine::ui;

namespace {

// Runs frames of an in-process engine, as the backend does for the real program.
class FakeHost final : public engine::ControlHost {
  public:
    explicit FakeHost(engine::Engine& engine) : m_engine(engine) {}
    void RunFrame() override {
        // Counts the frames a command costs; tests compare the difference before and after, since
        // SetUp has already run one.
        ++frames;
        m_engine.Step(static_cast<float>(FrameStep()));
    }
    // The advance test depends on this step: 1.0 second divided by 1/60 is 60 frames.
    double FrameStep() const override { return 1.0 / 60.0; }
    // Writes `picture` and claims success when a test gave one, as a save that trusts its
    // writes would; otherwise has no picture.
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        if (picture.empty()) {
            error = "no picture in this test";
            return false;
        }
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // success is returned. The result of the write is not looked at, which leaves it to the
        // server to notice an incomplete picture.
        std::ofstream(path, std::ios::binary) << picture;
        return true;
    }
    std::string picture;
    void Quit() override { m_engine.Quit(); }
    int frames = 0;

  private:
    // A reference, so the engine has to exist before the host and stay alive for as long as frames
    // are run.
    engine::Engine& m_engine;
};

// A lobby with a camera, a canvas of buttons and a popup container, on a 540 x 960 output.
class ControlServerTest : public ::testing::Test {
  protected:
    // The order matters: the host needs the engine, the server needs the host, and the scene must
    // be registered under its name before it can be loaded.
    void SetUp() override {
        engine::ScreenScale::SetOutputSize(540, 960);
        ControlServer::ClearRegistrations();
        eng = std::make_unique<engine::Engine>();
        host = std::make_unique<FakeHost>(*eng);
        server = std::make_unique<ControlServer>(*host);
        eng->Scenes().RegisterScene("Lobby", [this](engine::Scene& scene) { Build(scene); });
        eng->Scenes().LoadScene("Lobby");
        // Runs one frame through the server itself, so each test starts with the lobby loaded and
        // its objects ready to be found.
        Ok({{"cmd", "frames"}, {"count", 1}});
    }
    void TearDown() override {
        // The server goes first because it reaches the engine through the host.
        server.reset();
        eng.reset();
        ui::PopupManager::ClearRegistrations();
        ControlServer::ClearRegistrations();
    }

    GameObject& MakeButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                           engine::Vec2 at) {
        GameObject& o = scene.CreateObject(name, &parent);
        // Anchor and pivot are both the middle, so `at` is the offset of the button's centre from
        // its parent's centre, in canvas units.
        ui::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, {300.0f, 150.0f});
        o.AddComponent<ui::Image>();
        // The listener keeps the bare `name` pointer, so callers must pass text that outlives the
        // scene; the string literals used here do.
        o.AddComponent<ui::Button>().AddListener([this, name] { clicks.push_back(name); });
        return o;
    }

    // Siblings made later are drawn above earlier ones, which is why the blocker is created after
    // the buttons it has to cover.
    void Build(engine::Scene& scene) {
        scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        engine::Transform& root = canvas.GetTransform();
        MakeButton(scene, root, "PlayButton", {0.0f, 0.0f});
        // Stays active and on screen but not interactable, to tell "listed" apart from
        // "clickable".
        MakeButton(scene, root, "ShopButton", {0.0f, 400.0f})
            .GetComponent<ui::Button>()
            ->SetInteractable(false);
        // At half scale this centre lies 2500 pixels right of the middle of a 540 pixel wide
        // output, so the button is active but out of view.
        MakeButton(scene, root, "FarButton", {5000.0f, 0.0f});
        GameObject& hidden = scene.CreateObject("Hidden", &root);
        // The button is itself active; it is its parent, switched off below, that makes it
        // inactive in the scene.
        MakeButton(scene, hidden.GetTransform(), "CloseButton", {0.0f, -400.0f});
        hidden.SetActive(false);
        GameObject& shade = scene.CreateObject("Blocker", &root);
        // Covers the whole canvas and, though mostly transparent, still takes presses. It starts
        // inactive so that tests can tap the buttons until one turns it on.
        ui::RectTransform::Of(shade).Stretch();
        shade.AddComponent<ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.3f});
        shade.SetActive(false);
        // Kept so a test can switch the blocker on later without looking it up.
        blocker = shade;
        GameObject& popups = scene.CreateObject("Popups", &root);
        ui::RectTransform::Of(popups).Stretch();
        popups.AddComponent<ui::PopupCanvas>();
    }

    Json Ask(const Json& command) { return server->Execute(command); }
    // For commands that must succeed. The check is not fatal, so a refused command is reported
    // with its text and the test still goes on with the answer.
    Json Ok(const Json& command) {
        Json answer = Ask(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }

    // Declared in order of dependence: members are destroyed in reverse, so the server and host
    // would still go before the engine if TearDown had not reset them.
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<ControlServer> server;
    std::vector<std::string> clicks;
    engine::Ref<GameObject> blocker;
};

}  // namespace

TEST_F(ControlServerTest, TapClicksThroughTheRealInputPath) {
    int before = host->frames;
    Json tap = Ok({{"cmd", "tap"}, {"target", "PlayButton"}});
    EXPECT_EQ(tap["path"], "Canvas/PlayButton");
    EXPECT_EQ(tap["clicked"], true);
    // The button sits at the canvas centre, so the tap lands in the middle of the output: 540 / 2
    // = 270 and 960 / 2 = 480.
    EXPECT_NEAR(tap["x"].get<double>(), 270.0, 0.5);
    EXPECT_NEAR(tap["y"].get<double>(), 480.0, 0.5);
    EXPECT_EQ(host->frames - before, 2);  // press frame, release frame
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
}

TEST_F(ControlServerTest, TapObeysGating) {
    // A button that is not interactable takes the tap but does not click.
    Json shop = Ok({{"cmd", "tap"}, {"target", "ShopButton"}});
    EXPECT_EQ(shop["clicked"], false);
    // Something drawn above the button takes the press.
    ASSERT_TRUE(blocker);
    // PlayButton itself is unchanged and interactable; the one difference from a tap that clicks
    // is the image now above it.
    blocker->SetActive(true);
    EXPECT_EQ(Ok({{"cmd", "tap"}, {"target", "PlayButton"}})["clicked"], false);
    EXPECT_TRUE(clicks.empty());
    // An inactive object cannot be tapped at all.
    Json closed = Ask({{"cmd", "tap"}, {"target", "Hidden/CloseButton"}});
    // Here the command itself fails, unlike the two taps above, which succeed and report that
    // nothing was clicked.
    EXPECT_EQ(closed["ok"], false);
}

TEST_F(ControlServerTest, FindAndButtonsDescribeWhatIsOnScreen) {
    Json found = Ok({{"cmd", "find"}, {"name", "CloseButton"}})["objects"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["path"], "Canvas/Hidden/CloseButton");
    EXPECT_EQ(found[0]["active"], false);
    EXPECT_EQ(found[0]["interactable"], false);
    // An inactive object is still found by name, but it has no place on screen to report.
    EXPECT_TRUE(found[0]["rect"].is_null());

    Json play = Ok({{"cmd", "find"}, {"name", "Canvas/PlayButton"}})["objects"][0];
    EXPECT_EQ(play["interactable"], true);
    EXPECT_NEAR(play["rect"]["w"].get<double>(), 150.0, 0.5);  // 300 canvas units at half scale
    // The rect gives the left edge, not the centre: 270 - 150 / 2 = 195.
    EXPECT_NEAR(play["rect"]["x"].get<double>(), 195.0, 0.5);

    Json buttons = Ok({{"cmd", "buttons"}})["buttons"];
    // Four buttons exist. FarButton is out of view and CloseButton is inactive, so two are left;
    // not being interactable does not drop ShopButton from the list.
    ASSERT_EQ(buttons.size(), 2u) << buttons.dump();
    EXPECT_EQ(buttons[0]["path"], "Canvas/PlayButton");
    EXPECT_EQ(buttons[0]["interactable"], true);
    EXPECT_EQ(buttons[1]["path"], "Canvas/ShopButton");
    EXPECT_EQ(buttons[1]["interactable"], false);
}

TEST_F(ControlServerTest, StateShowsPopupsAndTheQueue) {
    // Both popups share this factory, so their panels have the same inner names and a button can
    // be told apart only through its popup.
    auto factory = [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& panel = scene.CreateObject("Panel", parent);
        ui::RectTransform::Of(panel).SetSize(600.0f, 400.0f);
        scene.CreateObject("CloseButton", &panel.GetTransform()).AddComponent<ui::Button>();
        return panel;
    };
    ui::PopupManager::Register("Popup - A", factory);
    ui::PopupManager::Register("Popup - B", factory);
    ui::PopupManager::ShowPopup("Popup - A", true);
    // A is still open, so B waits. The queue includes the popup being shown, hence A appears in
    // both lists below and B just in the queue.
    ui::PopupManager::ShowPopup("Popup - B", true);
    Json state = Ok({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], Json::array({"Popup - A"}));
    EXPECT_EQ(state["popup_queue"], Json::array({"Popup - A", "Popup - B"}));
    // A popup's button is named through the popup, whatever lies between.
    EXPECT_EQ(Ok({{"cmd", "find"}, {"name", "Popup - A/CloseButton"}})["objects"].size(), 1u);

    ui::PopupManager::HidePopup("Popup - A");
    // Gives the popup manager a second of frames to finish hiding A and bring up B.
    Ok({{"cmd", "advance"}, {"seconds", 1.0}});
    state = Ok({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], Json::array({"Popup - B"}));
    EXPECT_EQ(state["popup_queue"], Json::array({"Popup - B"}));
}

TEST_F(ControlServerTest, AdvanceRunsOnUnscaledTimeWhateverTheTimeScale) {
    // With the scale at 0 scaled time stands still, so an advance measured by it would never reach
    // its end.
    engine::Time::SetTimeScale(0.0f);
    int before = host->frames;
    double start = engine::Time::UnscaledTimeSinceStart();
    Ok({{"cmd", "advance"}, {"seconds", 1.0}});
    EXPECT_EQ(host->frames - before, 60);
    // The tolerance covers the rounding built up by adding 60 float steps.
    EXPECT_NEAR(engine::Time::UnscaledTimeSinceStart() - start, 1.0, 1e-4);
    EXPECT_EQ(Ok({{"cmd", "state"}})["time_scale"], 0.0);
}

TEST_F(ControlServerTest, TheGameFillsStateFieldsAndCommandsAndCanTakeThemBack) {
    ControlServer::AddStateField("gold", [] { return Json(1250); });
    ControlServer::AddCommand("shoot", [](const Json& c) {
        return Json{{"accepted", engine::control::RequireInt(c, "column") < 5}};
    });
    EXPECT_EQ(Ok({{"cmd", "state"}})["gold"], 1250);
    EXPECT_EQ(Ok({{"cmd", "shoot"}, {"column", 2}})["accepted"], true);
    Json missing = Ask({{"cmd", "shoot"}});
    // The handler does no checking of its own: RequireInt's failure on the absent field becomes an
    // error answer that names the field.
    EXPECT_EQ(missing["error"], "missing field \"column\"");

    ControlServer::RemoveStateField("gold");
    ControlServer::RemoveCommand("shoot");
    // Indexing a missing key in a non-const Json yields null, so this holds whether the field is
    // left out or sent as null.
    EXPECT_TRUE(Ok({{"cmd", "state"}})["gold"].is_null());
    // With the game's handler gone the command is still known to the server, which answers by
    // itself that there is no board.
    EXPECT_EQ(Ask({{"cmd", "shoot"}, {"column", 2}})["error"], "no board");
}

TEST_F(ControlServerTest, AFaultInsideAHandlerIsReportedAndTheServerGoesOn) {
    ControlServer::AddCommand("explode",
                              [](const Json&) -> Json { throw std::runtime_error("boom"); });
    // A throwing state field costs just its own value: the state command below still succeeds,
    // with null for "board".
    ControlServer::AddStateField("board", []() -> Json { throw std::runtime_error("bad board"); });
    Json answer = Ask({{"cmd", "explode"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], "internal error: boom");
    Json state = Ok({{"cmd", "state"}});
    EXPECT_TRUE(state["board"].is_null());
    // The protocol's text form: one line in, one line out, failures as JSON too.
    EXPECT_EQ(Json::parse(server->HandleLine("{oops")).value("ok", true), false);
    // Compared as raw text, so the compact form without spaces or a trailing newline is pinned as
    // well.
    EXPECT_EQ(server->HandleLine(R"({"cmd":"quit"})"), R"({"ok":true})");
    EXPECT_TRUE(server->QuitRequested());
    EXPECT_TRUE(eng->IsQuitting());
}

TEST_F(ControlServerTest, AScreenshotIsAnsweredOnlyOnceAWholePictureIsWritten) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("quill-shot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "shot.png";
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes; without it the string would end
    // at the first one and be empty. Four zeros, four letters and four more bytes make 12.
    const std::string end = std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);

    // A write cut short (a full disk under a save that does not notice) is an error, and
    // leaves nothing under the name asked for.
    host->picture = signature + "IHDR half a picture";
    Json cut = Ask({{"cmd", "screenshot"}, {"path", target.string()}});
    EXPECT_EQ(cut["ok"], false);
    // The host claimed success for this picture, so the error can only come from the server
    // checking what was written.
    EXPECT_NE(cut.value("error", "").find("could not be written in full"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));

    host->picture = signature + "IHDR a whole picture" + end;
    EXPECT_EQ(Ok({{"cmd", "screenshot"}, {"path", target.string()}})["path"], target.string());
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), host->picture);
    // One entry means the picture alone: no partial or temporary file stays behind, neither from
    // this save nor from the failed one before it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

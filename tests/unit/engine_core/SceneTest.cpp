/*
 * Drives a bare Engine to check when scenes are loaded, replaced and unloaded and which objects
 * survive, then uses the shared fixture to check prefabs. Load and unload requests are queued and
 * carried out by the next Frame, so the tests make a request, step once and then look at the scene
 * list. Recorder components write their callbacks to one journal, which shows the order of
 * teardown and waking. Awake is held back until a scene or prefab tree is complete.
 */
#include "CoreFixture.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Ref.h"
#include "engine/util/Log.h"

using namespace engine;
using Journal = std::vector<std::string>;
using Names = std::vector<std::string>;

namespace {
// Scene loading without the fixture's pre-made scene.
class SceneLoading : public ::testing::Test {
  protected:
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    // A reference into engine, so it has to be declared after it.
    SceneManager& scenes = engine.Scenes();

    void SetUp() override {
        for (const char* name : {"Lobby", "Puzzle", "Loading"}) {
            // The builder runs when the scene is loaded, not here. The name is a pointer to a
            // string literal, so copying the pointer into the lambda is enough.
            scenes.RegisterScene(name, [this, name](Scene& s) {
                GameObject& root = s.CreateObject(std::string(name) + "Root");
                root.AddComponent<Recorder>(journal, name);
            });
        }
    }
    void Frame() { engine.Step(0.02f); }
};
}  // namespace

TEST_F(SceneLoading, ALoadCompletesAtTheSceneChangeStepOfTheNextFrame) {
    SceneOperation op = scenes.LoadScene("Lobby");
    // The request changes nothing yet; the handle reports the result once a frame has run.
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(scenes.SceneCount(), 0);
    Frame();
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Failed());
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Lobby"}));
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Lobby");
    // Loaded before the frame's updates, so the new objects already ran them.
    EXPECT_EQ(journal, (Journal{"Lobby:Awake", "Lobby:OnEnable", "Lobby:Start", "Lobby:Update",
                                "Lobby:LateUpdate"}));
}

TEST_F(SceneLoading, AdditiveAddsSingleReplacesAndUnloadRemoves) {
    scenes.LoadScene("Lobby");
    Frame();
    scenes.LoadScene("Loading", LoadSceneMode::Additive);
    scenes.LoadScene("Puzzle", LoadSceneMode::Additive);
    // Both additive loads are carried out in this one frame, in the order requested.
    Frame();
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Lobby", "Loading", "Puzzle"}));
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Lobby");  // additive loads keep the active scene
    EXPECT_EQ(scenes.SceneCount(), 3);
    EXPECT_TRUE(scenes.IsLoaded("Puzzle"));

    // The Ref turns empty when the scene is destroyed, so it can be tested after the unload, when
    // a plain pointer would dangle.
    Ref<Scene> loading(scenes.GetSceneByName("Loading"));
    SceneOperation unload = scenes.UnloadScene("Loading");
    EXPECT_TRUE(scenes.IsLoaded("Loading"));
    Frame();
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(loading);
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Lobby", "Puzzle"}));

    journal.clear();
    // Without a mode the load is a single one and replaces both open scenes.
    scenes.LoadScene("Loading");
    Frame();
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Loading"}));
    // The old scenes are torn down before the new one wakes, so the two never overlap.
    EXPECT_EQ(Only(journal, {"OnDestroy", "Awake"}),
              (Journal{"Lobby:OnDestroy", "Puzzle:OnDestroy", "Loading:Awake"}));
}

TEST_F(SceneLoading, UnloadingTheActiveScenePassesActivityOn) {
    scenes.LoadScene("Lobby");
    scenes.LoadScene("Puzzle", LoadSceneMode::Additive);
    Frame();
    // Takes effect at once: the object created next already lands in Puzzle.
    EXPECT_TRUE(scenes.SetActiveScene(*scenes.GetSceneByName("Puzzle")));
    GameObject& made = GameObject::Create("ByCode");
    EXPECT_EQ(made.GetScene().Name(), "Puzzle");
    scenes.UnloadScene("Puzzle");
    Frame();
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Lobby");
}

TEST_F(SceneLoading, KeptObjectsSurviveSingleLoadsAndStayFindable) {
    scenes.LoadScene("Lobby");
    Frame();
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.AddComponent<Recorder>(journal, "keeper");
    // Kid is made in the keeper's scene first and has to move along with its parent.
    GameObject& kid = keeper.GetScene().CreateObject("Kid", &keeper.GetTransform());
    keeper.DontDestroyOnLoad();
    Ref<GameObject> k(keeper);

    scenes.LoadScene("Puzzle");
    Frame();
    ASSERT_TRUE(k);
    EXPECT_EQ(keeper.GetScene().Name(), SceneManager::kDontDestroyOnLoadName);
    EXPECT_EQ(&kid.GetScene(), &keeper.GetScene());
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Puzzle"}));  // the keeper's scene is not counted
    EXPECT_EQ(GameObject::Find("Keeper/Kid"), &kid);
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(Only(journal, {"OnDestroy"}), (Journal{"Lobby:OnDestroy"}));
    // The last Update of the frame belongs to the keeper, so the kept scene is updated after the
    // loaded one.
    EXPECT_EQ(Only(journal, {"Update"}).back(), "keeper:Update");

    // A child cannot be kept on its own.
    log::CaptureForTests(true);
    GameObject& lonely = scenes.GetActiveScene()->CreateObject(
        "Lonely", &scenes.GetActiveScene()->RootObjects()[0]->GetTransform());
    // The call is refused with a log entry, and the object stays in its scene under its parent.
    lonely.DontDestroyOnLoad();
    EXPECT_EQ(lonely.GetScene().Name(), "Puzzle");
    EXPECT_FALSE(log::Captured().empty());
    log::CaptureForTests(false);
}

TEST_F(SceneLoading, RequestsForUnknownScenesFailWithoutChangingAnything) {
    scenes.LoadScene("Lobby");
    Frame();
    SceneOperation bad = scenes.LoadScene("Nowhere");
    // An unknown name fails at once, without a frame.
    EXPECT_TRUE(bad.IsDone());
    EXPECT_TRUE(bad.Failed());
    // Puzzle is registered but not loaded, so there is nothing to unload.
    SceneOperation badUnload = scenes.UnloadScene("Puzzle");
    Frame();
    EXPECT_TRUE(badUnload.Failed());
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Lobby"}));
}

TEST_F(SceneLoading, ALoadRequestedWhileLoadingWaitsForTheFrameAfter) {
    scenes.RegisterScene("Start", [this](Scene& s) {
        s.CreateObject("StartRoot");
        // Requested from within a running load. It is not carried out in the same step, so Start
        // stays loaded for one full frame before Lobby replaces it.
        scenes.LoadScene("Lobby");
    });
    scenes.LoadScene("Start");
    Frame();
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Start"}));
    Frame();
    EXPECT_EQ(scenes.LoadedSceneNames(), (Names{"Lobby"}));
}

TEST_F(SceneLoading, ABuilderWakesItsObjectsOnlyOnceTheSceneIsBuilt) {
    struct Needy : Behaviour {
        bool foundFriend = false;
        void Awake() override { foundFriend = GameObject::Find("Friend") != nullptr; }
    };
    Needy* needy = nullptr;
    scenes.RegisterScene("Built", [&](Scene& s) {
        // Needy is added before Friend exists, so waking it here would make its search fail. The
        // pointer is kept outside the builder and stays null if the builder never runs.
        needy = &s.CreateObject("Needy").AddComponent<Needy>();
        s.CreateObject("Friend");
    });
    scenes.LoadScene("Built");
    Frame();
    ASSERT_NE(needy, nullptr);
    EXPECT_TRUE(needy->foundFriend);
}

// ---- Prefabs ----

TEST_F(CoreTest, PrefabsAreFactoriesThatBuildAWholeTreeBeforeItWakes) {
    struct Part : Behaviour {
        // The value -1 tells an Awake that never ran from one that saw no children.
        int children = -1;
        void Awake() override { children = GetTransform().ChildCount(); }
    };
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and try to return a copy.
    Prefabs::Register("Brick", [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& o = s.CreateObject("Brick", parent);
        o.AddComponent<Part>();
        // Label is attached after Part, so a count of 1 in Awake shows that waking waited for the
        // whole tree.
        s.CreateObject("Label", &o.GetTransform());
        return o;
    });
    EXPECT_TRUE(Prefabs::Has("Brick"));
    GameObject& board = Make("Board");
    GameObject* a = Prefabs::Make("Brick", &board.GetTransform());
    // Given a scene in place of a parent, the prefab becomes a root object.
    GameObject* b = Prefabs::Make("Brick", scene);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform().Parent(), &board.GetTransform());
    EXPECT_EQ(a->GetComponent<Part>()->children, 1);
    EXPECT_EQ(b->GetTransform().Parent(), nullptr);

    log::CaptureForTests(true);
    EXPECT_EQ(Prefabs::Make("Missing", scene), nullptr);
    EXPECT_FALSE(log::Captured().empty());
    log::CaptureForTests(false);
    // The registry is static and shared between tests, so it is emptied here.
    Prefabs::Clear();
    EXPECT_FALSE(Prefabs::Has("Brick"));
}

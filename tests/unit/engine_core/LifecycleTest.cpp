/*
 * Checks when behaviour callbacks fire and in what order. Recorders write their callbacks into the
 * fixture's journal, and tests compare it with the exact expected list, clearing it between
 * phases. Awake, OnEnable and OnDisable run inside the call that causes them, whereas Start and
 * the updates wait for a stepped frame. The last test builds its own engine to check shutdown.
 */
#include "CoreFixture.h"

using namespace engine;
using Journal = std::vector<std::string>;

TEST_F(CoreTest, ABehaviourWakesWhenAddedAndStartsBeforeItsFirstUpdate) {
    GameObject& o = Make("Hero");
    o.AddComponent<Recorder>(j, "a");
    // Adding the component to an active object wakes it before AddComponent returns; no frame has
    // run yet.
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));

    Frames(1);
    // Start comes right before the first Update. This first frame contains no fixed step, which is
    // why the next one is checked separately.
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));

    j.clear();
    Frames(1);  // one fixed step per frame at 0.02 s
    EXPECT_EQ(j, (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    j.clear();
    // The object still gets its full round of updates in this frame, and its teardown comes after
    // LateUpdate.
    o.Destroy();
    Frames(1);
    EXPECT_EQ(j,
              (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(CoreTest, ABehaviourOnAnInactiveObjectWakesOnItsFirstActivation) {
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", &parent.GetTransform());
    // The child's own flag stays on, but an inactive parent is enough to hold back Awake.
    parent.SetActive(false);
    child.AddComponent<Recorder>(j, "c");
    Frames(2);
    EXPECT_TRUE(j.empty());

    parent.SetActive(true);
    // Waking happens inside SetActive; Start still has to wait for the frame below.
    EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Only(j, {"Start", "Update"}), (Journal{"c:Start", "c:Update"}));

    // Awake never repeats; going inactive and back only toggles OnDisable / OnEnable.
    j.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(CoreTest, DeactivatingATreeDisablesInHierarchyOrderAndStopsItsUpdates) {
    GameObject& root = Make("Root");
    GameObject& a = Make("A", &root.GetTransform());
    GameObject& a1 = Make("A1", &a.GetTransform());
    GameObject& b = Make("B", &root.GetTransform());
    root.AddComponent<Recorder>(j, "root");
    a.AddComponent<Recorder>(j, "a");
    a1.AddComponent<Recorder>(j, "a1");
    b.AddComponent<Recorder>(j, "b");
    Frames(1);
    j.clear();

    root.SetActive(false);
    // Parents come before their children, and the branch under A is finished before B's turn.
    EXPECT_EQ(j, (Journal{"root:OnDisable", "a:OnDisable", "a1:OnDisable", "b:OnDisable"}));
    EXPECT_FALSE(a1.ActiveInHierarchy());
    // Only the effective state changed. The object's own flag is kept, so it can return together
    // with its parent.
    EXPECT_TRUE(a1.ActiveSelf());

    j.clear();
    Frames(2);
    EXPECT_TRUE(j.empty());

    // A child switched off by itself stays off when its parent comes back.
    a.SetActive(false);
    root.SetActive(true);
    // Root and B come back. A is off by its own flag, which also keeps A1 down although A1's flag
    // is on.
    EXPECT_EQ(j, (Journal{"root:OnEnable", "b:OnEnable"}));
    EXPECT_FALSE(a1.ActiveInHierarchy());
}

TEST_F(CoreTest, DisablingABehaviourStopsItsUpdatesButNotItsNeighbours) {
    GameObject& o = Make("Two");
    Recorder& first = o.AddComponent<Recorder>(j, "1");
    o.AddComponent<Recorder>(j, "2");
    Frames(1);
    j.clear();

    first.SetEnabled(false);
    first.SetEnabled(false);  // no second OnDisable
    Frames(1);
    // OnDisable is written during the SetEnabled call, ahead of the frame in which only the
    // neighbour is updated.
    EXPECT_EQ(j, (Journal{"1:OnDisable", "2:FixedUpdate", "2:Update", "2:LateUpdate"}));
    EXPECT_FALSE(first.IsActiveAndEnabled());

    j.clear();
    first.SetEnabled(true);
    EXPECT_EQ(j, (Journal{"1:OnEnable"}));
}

TEST_F(CoreTest, ABehaviourDisabledBeforeItWasLiveNeverStarts) {
    GameObject& o = Make("Quiet");
    Recorder& r = o.AddComponent<Recorder>(j, "q");
    // Awake and OnEnable have already run, but no frame has, so Start is still due. Disabling
    // postpones it until the behaviour is enabled again instead of dropping it.
    r.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(j, (Journal{"q:Awake", "q:OnEnable", "q:OnDisable"}));
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only(j, {"Start"}), (Journal{"q:Start"}));
}

namespace {
// Adds a Recorder to a fresh object during its first Update.
class Spawner : public Behaviour {
  public:
    explicit Spawner(Journal& j) : m_j(j) {}
    void Update() override {
        // The guard limits this to one spawn however many frames the test runs.
        if (m_done) return;
        m_done = true;
        m_j.push_back("spawning");
        GameObject& o = GetGameObject().GetScene().CreateObject("Spawned");
        o.AddComponent<Recorder>(m_j, "late");
    }

  private:
    Journal& m_j;
    bool m_done = false;
};

// Turns itself off while being turned on.
class Reluctant : public Behaviour {
  public:
    explicit Reluctant(Journal& j) : m_j(j) {}
    void OnEnable() override {
        m_j.push_back("OnEnable");
        // Calls back into the enable logic while that is still delivering OnEnable, so the engine
        // must cope with the state changing under it.
        SetEnabled(false);
    }
    void OnDisable() override { m_j.push_back("OnDisable"); }
    void Update() override { m_j.push_back("Update"); }

  private:
    Journal& m_j;
};

// Reads its configuration in Awake, as scene builders set it after AddComponent.
class Configured : public Behaviour {
  public:
    int value = 0;
    // -1 means Awake has not run. A 0 would mean that it ran before the value was configured.
    int seenInAwake = -1;
    bool sawSibling = false;
    void Awake() override {
        seenInAwake = value;
        // The parent is tested first, as an object at the root has none to search.
        sawSibling = GetGameObject().GetTransform().Parent() &&
                     GetGameObject().GetTransform().Parent()->Find("Sibling") != nullptr;
    }
};
}  // namespace

TEST_F(CoreTest, ABehaviourAddedDuringUpdateStartsInTheNextFrame) {
    Make("Spawner").AddComponent<Spawner>(j);
    Frames(1);
    // The new component wakes inside the Update that adds it, yet gets no Start or Update in that
    // same frame.
    EXPECT_EQ(j, (Journal{"spawning", "late:Awake", "late:OnEnable"}));
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, {"Start", "Update"}), (Journal{"late:Start", "late:Update"}));
}

TEST_F(CoreTest, ACallbackThatChangesStateAgainIsHonoured) {
    Reluctant& r = Make("R").AddComponent<Reluctant>(j);
    Frames(2);
    // Two frames add nothing more: one enable, one disable, and no Update in between.
    EXPECT_EQ(j, (Journal{"OnEnable", "OnDisable"}));
    EXPECT_FALSE(r.IsActiveAndEnabled());
}

TEST_F(CoreTest, AnAwakeBatchWakesTheTreeOnlyOnceItIsBuiltAndConfigured) {
    Configured* c = nullptr;
    {
        // Holds back Awake for objects built in this scope and releases it when the scope closes.
        // Without it, AddComponent would wake the component before its value is set and before the
        // sibling exists.
        AwakeBatch batch;
        GameObject& root = Make("Root");
        GameObject& child = Make("Child", &root.GetTransform());
        c = &child.AddComponent<Configured>();
        c->value = 7;
        Make("Sibling", &root.GetTransform());
        EXPECT_EQ(c->seenInAwake, -1);
    }
    // The pointer is declared outside the scope so that the result can be read after the batch has
    // closed.
    EXPECT_EQ(c->seenInAwake, 7);
    EXPECT_TRUE(c->sawSibling);
    EXPECT_TRUE(c->IsActiveAndEnabled());
}

TEST_F(CoreTest, ApplicationMessagesReachLiveBehavioursOnce) {
    Make("Live").AddComponent<Recorder>(j, "on");
    Recorder& off = Make("Off").AddComponent<Recorder>(j, "off");
    off.SetEnabled(false);
    j.clear();

    engine.SetApplicationPaused(true);
    // Repeating the current state sends nothing, so the two calls produce one Pause. Quit is
    // likewise delivered once.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(false);
    engine.Quit();
    engine.Quit();
    // The disabled behaviour receives none of these messages. Quit alone destroys nothing, so no
    // OnDisable or OnDestroy appears here.
    EXPECT_EQ(j, (Journal{"on:Pause", "on:Resume", "on:Blur", "on:Quit"}));
    EXPECT_TRUE(engine.IsQuitting());
}

TEST(EngineLifetime, TheEngineShutsEveryObjectDownAndUninstallsItsServices) {
    // Declared outside the inner scope because the engine's destructor still writes to it. The
    // test uses no fixture, since that would install an engine of its own.
    Journal j;
    {
        Engine engine;
        Scene& s = engine.Scenes().CreateScene("S");
        s.CreateObject("A").AddComponent<Recorder>(j, "a");
        EXPECT_EQ(Engine::Current(), &engine);
        EXPECT_NE(SceneManager::Current(), nullptr);
    }
    // No frame was stepped, so there is no Start, but the component did wake and therefore gets
    // both teardown calls.
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(SceneManager::Current(), nullptr);
    EXPECT_EQ(Time::Current(), nullptr);
    // Without an engine the static time query falls back to 0 instead of needing a current
    // instance.
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

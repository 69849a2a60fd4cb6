/*
 * Checks that destruction is deferred: Destroy marks an object or component, the current frame
 * still runs, and removal happens at its end. Refs show when a target is gone, and the journal
 * shows which callbacks ran and in what order. Tests therefore look at the state between the
 * Destroy call and the next step, and again after that step.
 */
#include "CoreFixture.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {
// A behaviour with a long routine and a delayed call, both writing to the journal.
class Busy : public Behaviour {
  public:
    explicit Busy(Journal& j) : m_j(j) {}
    void Start() override {
        StartCoroutine(Loop());
        // 0.1 s is five frames at the fixture's step. The test destroys the object earlier, so
        // this entry appears only if the call outlives its owner.
        Invoke([this] { m_j.push_back("invoked"); }, 0.1f);
    }
    // Never finishes by itself, so it stops only when its owner goes. It waits before its first
    // entry, which is why the frame that starts it writes no tick.
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            m_j.push_back("tick");
        }
    }

  private:
    Journal& m_j;
};

// Destroys another object from its OnDestroy.
class Chain : public Behaviour {
  public:
    Ref<GameObject> next;
    // Set after AddComponent and used unchecked in OnDestroy, so it must be assigned before the
    // object is destroyed.
    Journal* j = nullptr;
    void OnDestroy() override {
        j->push_back(GetGameObject().GetName() + ":OnDestroy");
        // A Ref reads as null when unset, which ends the chain at the last object.
        if (next) next->Destroy();
    }
};
}  // namespace

TEST_F(CoreTest, ADestroyedObjectLivesToTheEndOfTheFrameThenReadsNull) {
    GameObject& o = Make("Doomed");
    GameObject& child = Make("Child", &o.GetTransform());
    Recorder& r = child.AddComponent<Recorder>(j, "c");
    Ref<GameObject> obj(o);
    Ref<GameObject> kid(child);
    Ref<Recorder> rec(r);
    Ref<Transform> tr(child.GetTransform());
    // A Ref to a derived type converts to one of its base, and both must turn null together.
    Ref<Behaviour> asBase = rec;

    o.Destroy();
    // Between the call and the end of the frame the references still work; only the destroying
    // flag has changed.
    EXPECT_TRUE(obj.IsDestroying());
    EXPECT_EQ(obj.Get(), &o);
    EXPECT_TRUE(rec);

    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(kid);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(tr);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(scene.RootCount(), 0);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(CoreTest, DestroyingAnObjectStopsItsRoutinesDelayedCallsAndTweens) {
    GameObject& o = Make("Busy");
    o.AddComponent<Busy>(j);
    float tweened = 0.0f;
    // The link ties the tween to the object's life. Its lambdas capture a local variable, so the
    // tween must not run after this test returns.
    TweenManager::Current()
        ->To<float>([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 1.0f)
        .SetLink(o.Watch());
    Frames(3);
    // Three frames give two ticks: the first one starts the routine, which then waits for the
    // next.
    EXPECT_EQ(j, (Journal{"tick", "tick"}));
    EXPECT_GT(tweened, 0.0f);

    o.Destroy();
    Frames(1);
    EXPECT_EQ(j, (Journal{"tick", "tick", "tick"}));  // the frame of the Destroy still ran
    const float atDeath = tweened;
    // Ten frames are 0.2 s, long enough for the 0.1 s delayed call to show itself if it had
    // survived. The tween has had less than its full second, so a value of 1 could come only from
    // jumping to the end.
    Frames(10);
    EXPECT_EQ(j, (Journal{"tick", "tick", "tick"}));
    EXPECT_EQ(RoutineScheduler::Current()->RunningCount(), 0);
    EXPECT_EQ(tweened, atDeath);  // killed, not completed
    EXPECT_LT(tweened, 1.0f);
    EXPECT_EQ(TweenManager::Current()->ActiveTweenCount(), 0);
}

TEST_F(CoreTest, DestroyingAComponentLeavesTheObjectAndItsOtherComponents) {
    GameObject& o = Make("Two");
    Recorder& a = o.AddComponent<Recorder>(j, "a");
    o.AddComponent<Recorder>(j, "b");
    Frames(1);
    j.clear();

    Ref<Recorder> ra(a);
    a.Destroy();
    Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_EQ(o.Components().size(), 1u);
    // Both components still get their Update in the frame of the Destroy; the teardown of one
    // follows after that.
    EXPECT_EQ(Only(j, {"OnDisable", "OnDestroy", "Update"}),
              (Journal{"a:Update", "b:Update", "a:OnDisable", "a:OnDestroy"}));
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, {"Update"}), (Journal{"b:Update"}));
}

TEST_F(CoreTest, DestroyingAChildDetachesItAndDestroyingTwiceIsHarmless) {
    GameObject& parent = Make("Parent");
    GameObject& a = Make("A", &parent.GetTransform());
    Make("B", &parent.GetTransform());
    a.Destroy();
    a.Destroy();
    // A is marked but still attached as child 0, so B is found at index 1.
    parent.GetTransform().GetChild(1).GetGameObject().Destroy();
    Frames(1);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(parent.IsDestroying());
}

TEST_F(CoreTest, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c = Make("C");
    Chain& ca = a.AddComponent<Chain>();
    Chain& cb = b.AddComponent<Chain>();
    Chain& cc = c.AddComponent<Chain>();
    ca.j = cb.j = cc.j = &j;
    ca.next = b;
    cb.next = c;
    Ref<GameObject> last(c);
    a.Destroy();
    // One frame has to clear all three: the end-of-frame pass must also take objects that are
    // marked while it runs.
    Frames(1);
    EXPECT_EQ(j, (Journal{"A:OnDestroy", "B:OnDestroy", "C:OnDestroy"}));
    EXPECT_FALSE(last);
}

TEST_F(CoreTest, OnDisableComesBeforeAnyOnDestroyAcrossTheTree) {
    GameObject& root = Make("Root");
    root.AddComponent<Recorder>(j, "root");
    Make("Kid", &root.GetTransform()).AddComponent<Recorder>(j, "kid");
    Frames(1);
    j.clear();
    root.Destroy();
    Frames(1);
    // Teardown makes two passes over the tree, parents first in both, so an OnDestroy can count on
    // the whole tree being disabled.
    EXPECT_EQ(Only(j, {"OnDisable", "OnDestroy"}),
              (Journal{"root:OnDisable", "kid:OnDisable", "root:OnDestroy", "kid:OnDestroy"}));
}

TEST_F(CoreTest, ABehaviourThatNeverWokeGetsNoOnDestroy) {
    GameObject& o = Make("Sleeper");
    // Switched off before the component is added, so Awake never runs and there is nothing for
    // OnDestroy to pair with.
    o.SetActive(false);
    o.AddComponent<Recorder>(j, "s");
    o.Destroy();
    Frames(1);
    EXPECT_TRUE(j.empty());
}

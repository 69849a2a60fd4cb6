/*
 * Checks the transform hierarchy: composing local values into world ones and back, changing
 * parents, ordering siblings, and moving objects between scenes. Tests build small trees with
 * Make, change one transform and compare world and local values through Near, which allows for
 * float rounding. The last test also reads the journal that a Recorder writes, to see which enable
 * and disable calls a move causes.
 */
#include <cmath>

#include "CoreFixture.h"

using namespace engine;

namespace {
::testing::AssertionResult Near(Vec3 a, Vec3 b) {
    // The tolerance is absolute and applies per component; a NaN fails the comparison and so
    // counts as different.
    const float e = 1e-4f;
    if (std::fabs(a.x - b.x) < e && std::fabs(a.y - b.y) < e && std::fabs(a.z - b.z) < e) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}
}  // namespace

TEST_F(CoreTest, WorldValuesComposeTranslationRotationAndScale) {
    Transform& parent = Make("Parent").GetTransform();
    parent.SetLocalPosition({10, 0, 1});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    Transform& child = Make("Child", &parent).GetTransform();
    child.SetLocalPosition({1, 0, 2});

    EXPECT_TRUE(
        Near(child.WorldPosition(), {10, 2, 3}));  // (1, 0) scaled to (2, 0), turned to (0, 2)
    EXPECT_FLOAT_EQ(child.WorldRotation(), 90);
    EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 1}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(parent.TransformPoint({3, -4, 5})), {3, -4, 5}));

    // Moving the parent moves the cached world position of the child.
    parent.SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(child.WorldPosition(), {0, 2, 2}));

    child.SetWorldPosition({5, 5, 0});
    EXPECT_TRUE(Near(child.WorldPosition(), {5, 5, 0}));
    // The parent sits at the origin, so (5, 5) is turned back by 90 degrees to (5, -5) and halved
    // by the scale to (2.5, -2.5).
    EXPECT_TRUE(Near(child.LocalPosition(), {2.5f, -2.5f, 0}));
}

TEST_F(CoreTest, ReparentingKeepsTheWorldPlaceOrTheLocalOneAsAsked) {
    Transform& a = Make("A").GetTransform();
    a.SetLocalPosition({4, 0, 0});
    a.SetLocalScale({2, 2, 1});
    Transform& b = Make("B").GetTransform();
    b.SetLocalPosition({6, 2, 0});

    b.SetParent(&a);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(scene.RootCount(), 1);
    EXPECT_TRUE(Near(b.WorldPosition(), {6, 2, 0}));
    // Local place that keeps the world one: ((6 - 4) / 2, 2 / 2) = (1, 1).
    EXPECT_TRUE(Near(b.LocalPosition(), {1, 1, 0}));
    EXPECT_TRUE(Near(b.LossyScale(), {1, 1, 1}));

    // With false the local (1, 1) is kept, so the world place jumps there from (6, 2).
    b.SetParent(nullptr, false);
    EXPECT_EQ(scene.RootCount(), 2);
    EXPECT_TRUE(Near(b.WorldPosition(), {1, 1, 0}));

    // A cycle is refused.
    b.SetParent(&a);
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(CoreTest, SiblingOrderCanBeChanged) {
    Transform& list = Make("List").GetTransform();
    Transform& r0 = Make("R0", &list).GetTransform();
    Transform& r1 = Make("R1", &list).GetTransform();
    Transform& r2 = Make("R2", &list).GetTransform();
    r0.SetAsLastSibling();
    EXPECT_EQ(&list.GetChild(0), &r1);
    EXPECT_EQ(&list.GetChild(2), &r0);
    EXPECT_EQ(r0.GetSiblingIndex(), 2);
    r2.SetAsFirstSibling();
    // An index past the end is clamped to the last place: R2, R1, R0 becomes R2, R0, R1.
    r1.SetSiblingIndex(99);
    EXPECT_EQ(&list.GetChild(0), &r2);
    EXPECT_EQ(&list.GetChild(1), &r0);
    EXPECT_EQ(&list.GetChild(2), &r1);
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDisablesAndMovingScenesFollows) {
    GameObject& off = Make("Off");
    off.SetActive(false);
    GameObject& mover = Make("Mover");
    mover.AddComponent<Recorder>(j, "m");
    j.clear();
    mover.GetTransform().SetParent(&off.GetTransform());
    // The mover's own active flag is untouched; the inactive parent alone disables it.
    EXPECT_EQ(j, (std::vector<std::string>{"m:OnDisable"}));

    Scene& other = engine.Scenes().CreateScene("Other");
    GameObject& host = other.CreateObject("Host");
    mover.GetTransform().SetParent(&host.GetTransform());
    EXPECT_EQ(&mover.GetScene(), &other);
    EXPECT_EQ(other.FindObjectOfType<Recorder>(), mover.GetComponent<Recorder>());
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr);
    // The active host enables it again, and the scene change itself adds no further calls.
    EXPECT_EQ(j, (std::vector<std::string>{"m:OnDisable", "m:OnEnable"}));
}

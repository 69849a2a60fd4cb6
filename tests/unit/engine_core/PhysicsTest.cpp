/*
 * Steps the engine frame by frame and checks which trigger messages reach a Sensor and in what
 * order, then checks world bounds and point queries, which are read without running a frame. Box
 * places the colliders, and a contact is found during the next frame, so positions and flags have
 * to be set before Frames is called. Sensors add to one log per object, which the tests clear
 * between phases so that each comparison covers just the latest frames.
 */
#include "CoreFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {
// Notes trigger messages as "<Kind>:<other object>".
class Sensor : public Behaviour {
  public:
    Journal log;
    void OnTriggerEnter2D(BoxCollider2D& o) override {
        log.push_back("Enter:" + o.GetGameObject().GetName());
    }
    void OnTriggerStay2D(BoxCollider2D& o) override {
        log.push_back("Stay:" + o.GetGameObject().GetName());
    }
    void OnTriggerExit2D(BoxCollider2D& o) override {
        log.push_back("Exit:" + o.GetGameObject().GetName());
    }
};

class PhysicsTest : public CoreTest {
  protected:
    // A 1 × 1 box at (x, y); a brick carries a kinematic body, an area is a trigger.
    BoxCollider2D& Box(const std::string& name, float x, float y, bool trigger, bool body) {
        GameObject& o = Make(name);
        o.GetTransform().SetLocalPosition({x, y, 0});
        BoxCollider2D& c = o.AddComponent<BoxCollider2D>();
        c.SetTrigger(trigger);
        // Without a body of its own or on a parent, a box makes contact only with a box that has
        // one.
        if (body) o.AddComponent<Rigidbody2D>();
        return c;
    }
};
}  // namespace

TEST_F(PhysicsTest, AnOverlapEntersThenStaysAndEndsWhenTheColliderIsDisabled) {
    BoxCollider2D& area = Box("Area", 0, 0, true, false);
    // Brick spans 2.5 to 3.5 on x and Area spans -0.5 to 0.5, so they start apart.
    BoxCollider2D& brick = Box("Brick", 3, 0, false, true);
    Sensor& areaSensor = area.GetGameObject().AddComponent<Sensor>();
    Sensor& brickSensor = brick.GetGameObject().AddComponent<Sensor>();

    Frames(1);
    EXPECT_TRUE(areaSensor.log.empty());

    brick.GetTransform().SetLocalPosition({0.5f, 0.5f, 0});
    Frames(3);
    // The first frame gives Enter alone and the next two give one Stay each; a contact does not
    // report both in the same frame.
    EXPECT_EQ(areaSensor.log, (Journal{"Enter:Brick", "Stay:Brick", "Stay:Brick"}));
    EXPECT_EQ(brickSensor.log, (Journal{"Enter:Area", "Stay:Area", "Stay:Area"}));

    areaSensor.log.clear();
    brick.SetEnabled(false);
    Frames(3);
    // One Exit arrives although three frames ran, so an ended contact is reported once and then
    // forgotten.
    EXPECT_EQ(areaSensor.log, (Journal{"Exit:Brick"}));
    EXPECT_EQ(Physics2D::Current()->ContactCount(), 0);
}

TEST_F(PhysicsTest, ContactsNeedATriggerAndABody) {
    struct Case {
        const char* name;
        bool triggerA, bodyA, triggerB, bodyB;
        bool touches;
    };
    const std::vector<Case> cases = {
        {"trigger and body", true, false, false, true, true},
        {"both triggers, one body", true, true, true, false, true},
        {"two bodies, one trigger", true, true, false, true, true},
        {"no body", true, false, true, false, false},
        {"no trigger", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D& a = Box("A", 0, 0, c.triggerA, c.bodyA);
        // A ends at x = 0.5 and B begins at 0.4, so the boxes overlap by 0.1 in every case and
        // only the flags decide the result.
        BoxCollider2D& b = Box("B", 0.9f, 0, c.triggerB, c.bodyB);
        Sensor& s = a.GetGameObject().AddComponent<Sensor>();
        Frames(1);
        EXPECT_EQ(s.log.size(), c.touches ? 1u : 0u);
        a.GetGameObject().Destroy();
        b.GetGameObject().Destroy();
        // Runs the destruction through, so that the next case does not meet leftover boxes at the
        // same place.
        Frames(1);
    }
}

TEST_F(PhysicsTest, DeactivatingAnObjectEndsItsContactsAndDestroyingOneIsSilent) {
    BoxCollider2D& area = Box("Area", 0, 0, true, false);
    // A spans -0.3 to 0.7 and B spans -0.7 to 0.3. They also overlap each other, but neither is a
    // trigger.
    BoxCollider2D& a = Box("A", 0.2f, 0, false, true);
    Box("B", -0.2f, 0, false, true);
    Sensor& s = area.GetGameObject().AddComponent<Sensor>();
    Frames(1);
    EXPECT_EQ(s.log, (Journal{"Enter:A", "Enter:B"}));

    s.log.clear();
    a.GetGameObject().SetActive(false);
    Frames(1);
    // Contacts that still hold are reported before those that ended, so Stay:B precedes Exit:A
    // even though A was made first.
    EXPECT_EQ(s.log, (Journal{"Stay:B", "Exit:A"}));

    s.log.clear();
    a.GetGameObject().SetActive(true);
    Frames(1);
    // Enter and Stay share one pass in the order of the boxes, so A is back in front of B.
    EXPECT_EQ(s.log, (Journal{"Enter:A", "Stay:B"}));

    s.log.clear();
    GameObject* b = GameObject::Find("B");
    ASSERT_NE(b, nullptr);
    b->Destroy();
    Frames(2);
    // Destroy leaves B in place for the rest of the next frame, hence one more Stay:B. In the
    // second frame B is gone and no Exit is sent for it.
    EXPECT_EQ(s.log, (Journal{"Stay:A", "Stay:B", "Stay:A"}));
}

TEST_F(PhysicsTest, MessagesAreDeliveredAfterThePassAndToTheBodysObject) {
    // A child collider reports to its own object and to the parent carrying the body.
    GameObject& brick = Make("Brick");
    brick.AddComponent<Rigidbody2D>();
    Sensor& onBrick = brick.AddComponent<Sensor>();
    GameObject& bar = Make("Bar", &brick.GetTransform());
    // Bar has no body itself; the one on its parent Brick makes the contact with Line possible.
    bar.AddComponent<BoxCollider2D>();
    Sensor& onBar = bar.AddComponent<Sensor>();
    BoxCollider2D& line = Box("Line", 0, 0, true, false);
    Frames(1);
    EXPECT_EQ(onBar.log, (Journal{"Enter:Line"}));
    EXPECT_EQ(onBrick.log, (Journal{"Enter:Line"}));

    // The contacts of a step are all found before any message goes out: moving a box away in
    // the first message does not take back the second one.
    struct Mover : Behaviour {
        int enters = 0;
        void OnTriggerEnter2D(BoxCollider2D&) override {
            // Y is moved during the first Enter, when its own Enter is still waiting to be sent.
            if (++enters == 1) GameObject::Find("Y")->GetTransform().SetLocalPosition({50, 50, 0});
        }
    };
    Mover& m = line.GetGameObject().AddComponent<Mover>();
    Box("X", 0.1f, 0, false, true);
    Box("Y", -0.1f, 0, false, true);
    Frames(1);
    EXPECT_EQ(m.enters, 2);
    // Drops the Stay from the frame in which X and Y entered, so that just the next frame is
    // compared.
    onBar.log.clear();
    Frames(1);
    EXPECT_EQ(onBar.log, (Journal{"Stay:Line"}));
    EXPECT_EQ(Physics2D::Current()->ContactCount(), 2);  // Bar and X; Y has left
}

TEST_F(PhysicsTest, NoMessagesFlowWhileTheTimeScaleIsZero) {
    Box("Area", 0, 0, true, false);
    // Both boxes lie at the origin from the start, so nothing but the time scale holds the message
    // back.
    Sensor& s = Box("Brick", 0, 0, false, true).GetGameObject().AddComponent<Sensor>();
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_TRUE(s.log.empty());
    Time::SetTimeScale(1.0f);
    Frames(1);
    // The contact counts as new once time runs again: Enter, not Stay.
    EXPECT_EQ(s.log, (Journal{"Enter:Area"}));
}

TEST_F(PhysicsTest, BoundsFollowWorldPositionOffsetAndScale) {
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalScale({2, 3, 1});
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& o = Make("Box", &parent.GetTransform());
    BoxCollider2D& c = o.AddComponent<BoxCollider2D>();
    // The offset is scaled by the parent and then moved: x = 10 + 1 × 2 = 12 and y = 0 + 1 × 3 =
    // 3. Half of the scaled size (2, 6) is taken off to give the corner (11, 0).
    c.SetOffset({1, 1});
    c.SetSize({1, 2});
    EXPECT_EQ(c.WorldBounds(), (Rect{11.0f, 0.0f, 2.0f, 6.0f}));  // centre (12, 3), size (2, 6)
}

TEST_F(PhysicsTest, APointQueryAnswersTheTopColliderOnTheGivenLayers) {
    BoxCollider2D& back = Box("Back", 0, 0, false, false);
    BoxCollider2D& front = Box("Front", 0.2f, 0, true, false);
    // A lower z is nearer the top. Back and Newer share z = 0, and between equals the later one
    // comes first.
    front.GetTransform().SetLocalPosition({0.2f, 0, -1});
    BoxCollider2D& newer = Box("Newer", 0, 0.1f, false, false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &front);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}),
              (std::vector<BoxCollider2D*>{&front, &newer, &back}));
    EXPECT_EQ(Physics2D::RaycastPoint({5, 5}), nullptr);

    front.GetGameObject().SetLayer(5);
    // The mask has every bit set except bit 5, so Front is passed over and the next collider down
    // answers.
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}, ~(1u << 5)), &newer);
    newer.SetEnabled(false);
    back.GetGameObject().SetActive(false);
    // A disabled collider and an inactive object both drop out at once, without a frame. Front
    // returns because no mask is given here.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}), (std::vector<BoxCollider2D*>{&front}));
}

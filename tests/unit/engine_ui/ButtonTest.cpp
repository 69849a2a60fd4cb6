/*
 * Drives a Button through simulated pointer input and checks when its listeners run and which tint
 * its image shows. The fixture puts one button in the middle of the canvas with a listener that
 * bumps a shared counter, so a test taps or drags in canvas units and then compares the counter.
 * Input is handled as frames advance, so the tests that inject pointer events by hand step a frame
 * after each one. Later tests add groups, captions and covers to change what the pointer reaches.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

class ButtonTest : public UiFixture {
  protected:
    ButtonTest() {
        // The box spans x 390 to 690 and y 900 to 1020, so a tap counts within 150 units sideways
        // and 60 units up or down of the centre.
        image = &MakeImage("PlayButton", {540, 960}, {300, 120});
        button = &image->GetGameObject().AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
    }
    Image* image;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksWhenPressedAndReleasedOverIt) {
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    Tap({540 + 140, 960 + 50});  // near a corner, still inside
    EXPECT_EQ(clicks, 2);
    Tap({540 + 160, 960});  // just outside
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NotInteractableDoesNotClickAndShowsTheDisabledTint) {
    const Color grey{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    button->SetDisabledColor(grey);
    button->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), grey);
    // A direct Click() is refused as well as a tap, and its false return reports that; the zero
    // count below covers both attempts.
    EXPECT_FALSE(button->Click());
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    EXPECT_EQ(image->StateTint(), button->Colors().normalColor);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, CanvasGroupAboveGatesTheButton) {
    GameObject& group = Make("Group", {540, 960}, {1080, 1920});
    button->GetTransform().SetParent(&group.GetTransform(), true);
    CanvasGroup& g = group.AddComponent<CanvasGroup>();
    g.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    Frames(1);  // the tint follows the group in LateUpdate
    EXPECT_EQ(image->StateTint(), button->Colors().disabledColor);

    g.SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAreRemovedByHandleAndDropWithTheirOwner) {
    std::vector<char> order;
    ListenerHandle a = button->AddListener([&] { order.push_back('a'); });
    button->AddListener([&] { order.push_back('b'); });
    GameObject& owner = scene->CreateObject("Owner");
    // The second argument ties this listener to the owner object, so it needs no handle to be
    // removed.
    button->AddListener([&] { order.push_back('c'); }, owner.Watch());

    Tap({540, 960});
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));

    EXPECT_TRUE(button->RemoveListener(a));
    // A handle works once: removing it again reports false and leaves the other listeners alone.
    EXPECT_FALSE(button->RemoveListener(a));
    owner.Destroy();
    Frames(1);
    order.clear();
    Tap({540, 960});
    EXPECT_EQ(order, (std::vector<char>{'b'}));
    // Two taps, two counts: the fixture's own listener is untouched by the removals above.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenerRemovingItselfDuringTheClickIsSafe) {
    int once = 0;
    // Declared before the lambda because the lambda captures it by reference and reads it at click
    // time, after AddListener has filled it in.
    ListenerHandle h;
    h = button->AddListener([&] {
        ++once;
        button->RemoveListener(h);
        button->AddListener([&] { once += 100; });  // hears only the next click
    });
    Tap({540, 960});
    EXPECT_EQ(once, 1);
    Tap({540, 960});
    // 1 from the first tap plus 100 from the listener added during it; had the first listener
    // survived, this would be 102.
    EXPECT_EQ(once, 101);
}

TEST_F(ButtonTest, DragPastTheThresholdOrReleaseElsewhereIsNoClick) {
    // Moving 60 canvas units (30 px) is past the threshold even when released back over it.
    Drag({{540, 960}, {600, 960}, {540, 960}});
    EXPECT_EQ(clicks, 0);
    // A small wobble stays a click.
    Drag({{540, 960}, {545, 962}, {542, 960}});
    EXPECT_EQ(clicks, 1);
    // Pressed here, released over another button: neither clicks.
    Image& other = MakeImage("Other", {540, 400}, {300, 120});
    int otherClicks = 0;
    other.GetGameObject().AddComponent<Button>().AddListener([&] { ++otherClicks; });
    // Press, move and release get a frame apiece so the input code sees three separate phases. The
    // other button spans y 340 to 460, well clear of this one.
    engine.GetInput().InjectPointerDown(Screen({540, 960}));
    Frames(1);
    engine.GetInput().InjectPointerMove(Screen({540, 400}));
    Frames(1);
    engine.GetInput().InjectPointerUp(Screen({540, 400}));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, CaptionDoesNotHideTheButtonButACoverDoes) {
    GameObject& caption = Make("Label", {0, 0}, {300, 120}, &button->GetGameObject());
    caption.AddComponent<Text>().SetText("Play");
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // Created after the button and spanning y 760 to 1160, the cover takes the tap although it has
    // no click handler of its own.
    Image& cover = MakeImage("Cover", {540, 960}, {1080, 400});
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    cover.SetRaycastTarget(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    // Deactivated before its raycast flag is turned back on, so the last tap proves that an
    // inactive object does not block even when it is a raycast target.
    cover.GetGameObject().SetActive(false);
    cover.SetRaycastTarget(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, PressedTintWhileHeld) {
    engine.GetInput().InjectPointerDown(Screen({540, 960}));
    Frames(1);
    EXPECT_EQ(image->StateTint(), button->Colors().pressedColor);
    engine.GetInput().InjectPointerUp(Screen({540, 960}));
    Frames(1);
    EXPECT_EQ(image->StateTint(), button->Colors().normalColor);
}

}  // namespace
}  // namespace engine::ui::test

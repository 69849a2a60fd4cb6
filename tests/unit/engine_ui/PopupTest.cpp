/*
 * Checks how PopupManager shows, queues and hides popups that are registered by name. The fixture
 * makes a container and registers three names with a factory; a test calls ShowPopup and steps
 * time, because a queued popup gives way to the next one only after its hide animation ends.
 * Visible names, queue names and the container's children are compared side by side, since the
 * three change at different moments. Other tests cover the back key, overlay taps, events,
 * pausing, missing containers and the unloading of a scene.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"

namespace engine::ui::test {
namespace {

using Names = std::vector<std::string>;

class PopupTest : public UiFixture {
  protected:
    PopupTest() {
        GameObject& container = Make("PopupCanvas", {540, 960}, {1080, 1920});
        RectTransform::Of(container).Stretch();
        container.AddComponent<PopupCanvas>();
        popupCanvas = &container.GetTransform();
        for (const char* name : {"Popup - A", "Popup - B", "Popup - C"})
            Register(name, {});
    }

    // A popup whose panel is a 600 x 400 image in the middle of the screen, with a close button.
    void Register(const std::string& name, PopupSettings settings) {
        // The factory builds a fresh object tree under the given parent and returns its root. It
        // captures nothing, so it can be kept and run after Register returns.
        PopupManager::Register(
            name,
            [](Scene& s, Transform* parent) -> GameObject& {
                GameObject& root = s.CreateObject("Root", parent);
                GameObject& panel = s.CreateObject("Panel", &root.GetTransform());
                RectTransform::Of(panel).SetSize(600, 400);
                panel.AddComponent<Image>();
                GameObject& close = s.CreateObject("CloseButton", &panel.GetTransform());
                RectTransform::Of(close).SetSize(100, 100);
                close.AddComponent<Image>();
                close.AddComponent<Button>();
                return root;
            },
            settings);
    }

    // Names of the popup canvas's children that are not on their way out.
    Names Children() const {
        Names out;
        for (int i = 0; i < popupCanvas->ChildCount(); ++i) {
            GameObject& o = popupCanvas->GetChild(i).GetGameObject();
            // A destroyed object can still be listed under its parent until the engine removes it,
            // so such children are skipped.
            if (!o.IsDestroying()) out.push_back(o.GetName());
        }
        return out;
    }

    Transform* popupCanvas;
};

TEST_F(PopupTest, QueuedPopupWaitsWhileAnotherQueuedOneIsVisible) {
    Popup* a = PopupManager::ShowPopup("Popup - A", true);
    ASSERT_NE(a, nullptr);
    // A null result here means that the popup is waiting, not that it failed; the queue check
    // below tells the two apart.
    EXPECT_EQ(PopupManager::ShowPopup("Popup - B", true), nullptr);
    EXPECT_EQ(PopupManager::ShowPopup("Popup - C", true), nullptr);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - A"}));
    // The queue includes the popup now on screen, at its front, until that popup is gone.
    EXPECT_EQ(PopupManager::Queue(), (Names{"Popup - A", "Popup - B", "Popup - C"}));
    EXPECT_EQ(Children(), (Names{"Popup - A"}));
    Seconds(1.0f);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - A"}));

    // A hides; B shows once A's hide animation is over, and A is destroyed.
    PopupManager::HidePopup("Popup - A");
    // The name leaves the visible list as soon as hiding starts, while the queue stays blocked
    // until the animation is over.
    EXPECT_TRUE(PopupManager::VisiblePopups().empty());
    Frames(2);
    EXPECT_FALSE(PopupManager::IsVisible("Popup - B"));
    Seconds(0.2f);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - B"}));
    EXPECT_EQ(PopupManager::Queue(), (Names{"Popup - B", "Popup - C"}));
    // One more frame lets the destroyed popup really leave the tree, which the Find() below
    // depends on.
    Frames(1);
    EXPECT_EQ(Children(), (Names{"Popup - B"}));
    EXPECT_EQ(popupCanvas->Find("Popup - A"), nullptr);

    // The popup side hides itself the same way.
    PopupManager::Find("Popup - B")->Hide();
    Seconds(0.3f);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - C"}));
    PopupManager::HidePopup("Popup - C");
    Seconds(0.3f);
    EXPECT_TRUE(PopupManager::Queue().empty());
    EXPECT_TRUE(Children().empty());
}

TEST_F(PopupTest, AtOncePopupShowsImmediatelyBesideTheQueue) {
    PopupManager::ShowPopup("Popup - A", true);
    PopupManager::ShowPopup("Popup - B", true);
    Popup* c = PopupManager::ShowPopup("Popup - C", false);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsQueued());
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - A", "Popup - C"}));
    EXPECT_EQ(PopupManager::Queue(), (Names{"Popup - A", "Popup - B"}));
    EXPECT_EQ(Children(), (Names{"Popup - A", "Popup - C"}));

    // An at-once popup going away does not release the queue.
    PopupManager::HidePopup("Popup - C");
    // Long enough for the hide to finish: "Popup - B" still waits, because the queue is held by
    // "Popup - A" alone.
    Seconds(0.5f);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - A"}));
}

TEST_F(PopupTest, ClearingTheQueueDropsOnlyTheWaitingOnes) {
    PopupManager::ShowPopup("Popup - A", true);
    PopupManager::ShowPopup("Popup - B", true);
    PopupManager::ShowPopup("Popup - C", true);
    // "Popup - A" keeps its place because it is already showing, so it must still be hidden in the
    // normal way.
    PopupManager::ClearQueue();
    EXPECT_EQ(PopupManager::Queue(), (Names{"Popup - A"}));
    PopupManager::HidePopup("Popup - A");
    Seconds(0.5f);
    EXPECT_TRUE(PopupManager::VisiblePopups().empty());
    EXPECT_EQ(PopupManager::QueueCount(), 0);
    // With the queue empty, the next queued popup shows at once.
    EXPECT_NE(PopupManager::ShowPopup("Popup - B", true), nullptr);
}

TEST_F(PopupTest, BackKeyHidesTheTopmostPopupOnlyWhenItsFlagSaysSo) {
    PopupSettings sticky;
    sticky.hideOnBackKey = false;
    Register("Popup - Sticky", sticky);

    PopupManager::ShowPopup("Popup - A", false);
    PopupManager::ShowPopup("Popup - Sticky", false);
    // The key stops at the topmost popup: the sticky one ignores it, and it does not fall through
    // to "Popup - A" beneath.
    engine.GetInput().InjectKey(Key::Escape);
    Seconds(0.5f);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - A", "Popup - Sticky"}));

    PopupManager::HidePopup("Popup - Sticky");
    Seconds(0.5f);
    engine.GetInput().InjectKey(Key::Escape);
    Seconds(0.5f);
    // The second press reaches "Popup - A", whose default settings allow the back key.
    EXPECT_TRUE(PopupManager::VisiblePopups().empty());
    // No popup: the key is not taken.
    EXPECT_FALSE(PopupManager::HandleBackKey());
}

TEST_F(PopupTest, OverlayTapHidesOnlyWithTheFlagAndNeverReachesWhatIsBelow) {
    int below = 0;
    // Spans y 200 to 400 across the whole width, while the popup panel spans y 760 to 1160, so a
    // tap at (540, 300) is over this button but off the panel.
    Image& under = MakeImage("Under", {540, 300}, {1080, 200});
    under.GetGameObject().SetActive(true);
    under.GetGameObject().AddComponent<Button>().AddListener([&] { ++below; });
    // Under the popup canvas in sibling order, so popups draw above it.
    under.GetTransform().SetSiblingIndex(0);

    PopupManager::ShowPopup("Popup - A", false);
    Seconds(0.5f);
    Tap({540, 300});  // on the overlay, outside the panel
    Seconds(0.5f);
    // The overlay swallows the tap even when its popup is not set to close on it.
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(PopupManager::IsVisible("Popup - A"));

    PopupSettings tapToClose;
    tapToClose.hideOnOverlayTap = true;
    Register("Popup - Tap", tapToClose);
    PopupManager::ShowPopup("Popup - Tap", false);
    Seconds(0.5f);
    Tap({540, 960});  // on the panel: stays
    Seconds(0.5f);
    EXPECT_TRUE(PopupManager::IsVisible("Popup - Tap"));
    // The same point as before, but now the topmost overlay belongs to a popup with the flag set,
    // so this tap closes it and still does not reach the button.
    Tap({540, 300});
    Seconds(0.5f);
    EXPECT_FALSE(PopupManager::IsVisible("Popup - Tap"));
    EXPECT_EQ(below, 0);
}

TEST_F(PopupTest, ShowAndHideEventsAndThePopupObjectTree) {
    Names events;
    // The manager's events are reached through static calls and are not owned by this test, so the
    // listeners are tied to the canvas and drop with it.
    PopupManager::OnPopupShown().AddListener(
        [&](const std::string& n) { events.push_back("+" + n); }, canvas->Watch());
    PopupManager::OnPopupHidden().AddListener(
        [&](const std::string& n) { events.push_back("-" + n); }, canvas->Watch());
    Popup* a = PopupManager::ShowPopup("Popup - A", true);
    ASSERT_NE(a, nullptr);
    int shown = 0;
    // Added after ShowPopup has returned and still in time, because the popup's own shown event
    // comes at the end of its show animation.
    a->OnShown().AddListener([&] { ++shown; });
    // The factory named its root "Root"; the manager renames it to the registered name.
    EXPECT_EQ(a->GetGameObject().GetName(), "Popup - A");
    EXPECT_EQ(a->GetTransform().Parent(), popupCanvas);
    EXPECT_NE(a->GetGameObject().FindChild("Panel/CloseButton"), nullptr);
    // The overlay is the first child, ahead of the panel, so it draws behind the panel and the
    // panel gets taps first.
    EXPECT_EQ(a->GetTransform().GetChild(0).GetGameObject().GetName(), "Overlay");
    EXPECT_EQ(a->GetGameObject().FindChild("Panel/CloseButton")->Path(),
              "Canvas/PopupCanvas/Popup - A/Panel/CloseButton");
    EXPECT_EQ(shown, 0);
    Seconds(0.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(a->IsShown());
    PopupManager::ShowPopup("Popup - B", true);
    a->Hide();
    Seconds(0.3f);
    // "Popup - B" was queued while A was up, so its event can only follow the one for A being
    // hidden.
    EXPECT_EQ(events, (Names{"+Popup - A", "-Popup - A", "+Popup - B"}));
}

TEST_F(PopupTest, PopupsMoveWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    Popup* a = PopupManager::ShowPopup("Popup - A", true);
    PopupManager::ShowPopup("Popup - B", true);
    // Animations and the hand-over to the next queued popup both run on unscaled time, so they
    // finish with the time scale at zero.
    Seconds(0.3f);
    EXPECT_TRUE(a->IsShown());
    a->Hide();
    Seconds(0.3f);
    EXPECT_TRUE(PopupManager::IsVisible("Popup - B"));
    Time::SetTimeScale(1.0f);
}

TEST_F(PopupTest, UnknownNameOrMissingContainerShowsNothing) {
    EXPECT_EQ(PopupManager::ShowPopup("Popup - Nope", true), nullptr);
    // A request that cannot be met is dropped rather than queued; otherwise it would hold up the
    // popups behind it. The same goes for a known popup whose container key has no match.
    EXPECT_EQ(PopupManager::QueueCount(), 0);
    PopupSettings elsewhere;
    elsewhere.container = "lobby";
    Register("Popup - Lobby", elsewhere);
    EXPECT_EQ(PopupManager::ShowPopup("Popup - Lobby", true), nullptr);
    EXPECT_EQ(PopupManager::QueueCount(), 0);

    // A second container with that key takes the popup.
    GameObject& lobby = Make("LobbyPopups", {540, 960}, {1080, 1920});
    // The key is set after the component is added, and the lookup in the next ShowPopup must find
    // it under the new key.
    lobby.AddComponent<PopupCanvas>().SetKey("lobby");
    Popup* p = PopupManager::ShowPopup("Popup - Lobby", false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTransform().Parent(), &lobby.GetTransform());
}

TEST_F(PopupTest, QueuedPopupThatVanishesWithItsSceneReleasesTheQueue) {
    // A separate scene with its own canvas and container, so the popup shown there can disappear
    // without Hide() being called.
    Scene& other = engine.Scenes().CreateScene("Other");
    GameObject& c2 = other.CreateObject("Canvas2");
    c2.AddComponent<Canvas>();
    GameObject& box = other.CreateObject("Popups2", &c2.GetTransform());
    box.AddComponent<PopupCanvas>().SetKey("other");
    PopupSettings s;
    s.container = "other";
    Register("Popup - Other", s);

    ASSERT_NE(PopupManager::ShowPopup("Popup - Other", true), nullptr);
    PopupManager::ShowPopup("Popup - A", true);
    EXPECT_FALSE(PopupManager::IsVisible("Popup - A"));
    engine.Scenes().UnloadScene("Other");
    // Frames have to run for the manager to notice that the popup is gone, drop its queue entry
    // and show the next one. Without that release "Popup - A" would wait forever.
    Frames(2);
    EXPECT_EQ(PopupManager::VisiblePopups(), (Names{"Popup - A"}));
    EXPECT_EQ(PopupManager::Queue(), (Names{"Popup - A"}));
}

}  // namespace
}  // namespace engine::ui::test

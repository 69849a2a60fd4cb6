/*
 * Builds popups from their registered factories, tracks the ones on screen and lets queued ones
 * out one at a time. Both ways of showing end in Create, which puts the popup in the visible list
 * and starts it; queued names first wait in a list that Pump works through. A popup that finishes
 * hiding comes back through PopupGone, which pumps again. One that vanishes with its scene makes
 * no such call, so Update has to run regularly to move the queue on.
 */
#include "engine/ui/PopupManager.h"

#include <algorithm>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine::ui {

namespace {

struct Registration {
    PopupManager::Factory factory;
    PopupSettings settings;
};

// An entry that was shown but whose reference is now empty had its popup vanish, and Pump drops
// it.
struct QueueEntry {
    std::string name;
    Ref<Popup> popup;  // set once it has been shown
    bool shown = false;
};

struct State {
    std::map<std::string, Registration> registry;
    std::vector<Ref<Popup>> visible;  // show order
    std::vector<QueueEntry> queue;
    UiEvent<const std::string&> onShown;
    UiEvent<const std::string&> onHidden;
    bool pumping = false;
};

State& S() {
    static State state;
    return state;
}

// The container for a key: live, the active scene's first, else the one loaded last.
Transform* ContainerFor(const std::string& key) {
    SceneManager* scenes = SceneManager::Current();
    if (!scenes) return nullptr;
    PopupCanvas* chosen = nullptr;
    for (PopupCanvas* c : scenes->FindObjectsOfType<PopupCanvas>()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroying() || c->Key() != key) continue;
        if (&c->GetGameObject().GetScene() == scenes->GetActiveScene()) return &c->GetTransform();
        // Each later match replaces the one before, so the last one found wins when the active
        // scene has none.
        chosen = c;
    }
    return chosen ? &chosen->GetTransform() : nullptr;
}

// Lookups call this first, which is why they can dereference the entries of the visible list
// without a null check.
void Prune() {
    auto& v = S().visible;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const Ref<Popup>& p) { return !p || p->IsDestroying(); }),
            v.end());
}

}  // namespace

// Popups on screen keep the settings Begin copied. Waiting queue entries hold just a name, so they
// are built from whatever is registered when their turn comes.
void PopupManager::Register(const std::string& name, Factory factory, PopupSettings settings) {
    S().registry[name] = {std::move(factory), std::move(settings)};
}

bool PopupManager::IsRegistered(const std::string& name) {
    return S().registry.count(name) > 0;
}

// A queued popup still waiting under this name fails in Create when its turn comes, and Pump moves
// on to the next entry.
void PopupManager::Unregister(const std::string& name) {
    S().registry.erase(name);
}

void PopupManager::ClearRegistrations() {
    S().registry.clear();
}

Popup* PopupManager::Create(const std::string& name, bool queued) {
    auto it = S().registry.find(name);
    if (it == S().registry.end()) {
        log::Error("popup \"{}\" is not registered", name);
        return nullptr;
    }
    const Registration& reg = it->second;
    Transform* container = ContainerFor(reg.settings.container);
    if (!container) {
        log::Error("no popup canvas \"{}\" is loaded for popup \"{}\"", reg.settings.container,
                   name);
        return nullptr;
    }
    Popup* popup = nullptr;
    {
        // The tree wakes once it is complete, overlay and popup component included.
        AwakeBatch batch;
        GameObject& root = reg.factory(container->GetGameObject().GetScene(), container);
        root.SetName(name);
        // A factory may build its root elsewhere; the popup still has to end up under the
        // container.
        if (root.GetTransform().Parent() != container)
            root.GetTransform().SetParent(container, false);
        RectTransform::Of(root).Stretch();
        CanvasGroup::Of(root);
        GameObject& overlay =
            container->GetGameObject().GetScene().CreateObject("Overlay", &root.GetTransform());
        // The overlay is created after the factory's content, so it must be moved to the front of
        // the sibling order to lie behind the panel and not cover its buttons.
        overlay.GetTransform().SetAsFirstSibling();
        RectTransform::Of(overlay).Stretch();
        overlay.AddComponent<Image>().SetColor(reg.settings.overlayColor);
        overlay.AddComponent<PopupOverlay>();
        popup = root.GetComponent<Popup>();
        if (!popup) popup = &root.AddComponent<Popup>();
        // Begin sets the name too, but it runs after the batch; set here, it is already there when
        // the tree wakes.
        popup->m_name = name;
    }
    // Listed before Begin, because an instant show fires the popup's shown event inside that call,
    // and listeners should be able to find the popup.
    S().visible.push_back(Ref<Popup>(popup));
    popup->Begin(name, reg.settings, queued);
    log::Debug("popup \"{}\" shown{}", name, queued ? " from the queue" : "");
    // Fires once the show has started, not when its animation ends; the popup's own OnShown
    // reports that.
    S().onShown.Invoke(name);
    return popup;
}

Popup* PopupManager::ShowPopup(const std::string& name, bool queued) {
    if (!IsRegistered(name)) {
        log::Error("popup \"{}\" is not registered", name);
        return nullptr;
    }
    if (!queued) return Create(name, false);
    S().queue.push_back({name, {}, false});
    Pump();
    // The new entry was added at the back, so it is on screen only if Pump got that far. With an
    // empty queue, queuing A returns A's popup; queuing B while A is up returns null.
    const QueueEntry* last = S().queue.empty() ? nullptr : &S().queue.back();
    return last && last->name == name && last->shown ? last->popup.Get() : nullptr;
}

void PopupManager::Pump() {
    // Listeners run inside Create and may queue or hide popups, which calls Pump again. The inner
    // call returns here, and the outer loop picks up the change on its next turn.
    if (S().pumping) return;
    S().pumping = true;
    auto& q = S().queue;
    while (!q.empty()) {
        QueueEntry& head = q.front();
        if (head.shown) {
            // The head holds the queue while its popup lives.
            if (head.popup && !head.popup->m_finished) break;
            q.erase(q.begin());
            continue;
        }
        Popup* popup = Create(head.name, true);
        if (!popup) {
            q.erase(q.begin());
            continue;
        }
        // Create may have run listeners that touched the queue: find the entry again.
        QueueEntry& entry = q.front();
        entry.popup = popup;
        entry.shown = true;
    }
    S().pumping = false;
}

// The popup leaves the visible list before listeners run, so they no longer find it. Pump comes
// last, so the next queued popup normally appears after they have heard of this one.
void PopupManager::PopupGone(Popup& popup) {
    Prune();
    auto& v = S().visible;
    v.erase(
        std::remove_if(v.begin(), v.end(), [&](const Ref<Popup>& p) { return p.Get() == &popup; }),
        v.end());
    log::Debug("popup \"{}\" hidden", popup.Name());
    S().onHidden.Invoke(popup.Name());
    Pump();
}

bool PopupManager::HidePopup(const std::string& name) {
    Prune();
    auto& v = S().visible;
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        Popup* p = it->Get();
        if (p && p->IsVisible() && p->Name() == name) {
            // An instant hide erases from the visible list inside this call, so the iterator must
            // not be used afterwards.
            p->Hide();
            return true;
        }
    }
    return false;
}

void PopupManager::HideAll() {
    Prune();
    // Hide can change the visible list while the loop runs, hence the copy. A queued popup that
    // comes up meanwhile is not in the copy and stays.
    std::vector<Ref<Popup>> copy = S().visible;
    for (auto& p : copy)
        if (p && p->IsVisible()) p->Hide();
}

std::vector<std::string> PopupManager::VisiblePopups() {
    Prune();
    std::vector<std::string> out;
    for (auto& p : S().visible)
        if (p->IsVisible()) out.push_back(p->Name());
    return out;
}

bool PopupManager::IsVisible(const std::string& name) {
    return Find(name) != nullptr;
}

Popup* PopupManager::Find(const std::string& name) {
    Prune();
    auto& v = S().visible;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->Name() == name) return it->Get();
    return nullptr;
}

Popup* PopupManager::Topmost() {
    Prune();
    auto& v = S().visible;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->IsVisible()) return it->Get();
    return nullptr;
}

std::vector<std::string> PopupManager::Queue() {
    // Reading the queue also brings it up to date, so this call, and QueueCount with it, can put
    // the next popup on screen.
    Update();
    std::vector<std::string> out;
    for (const QueueEntry& e : S().queue)
        out.push_back(e.name);
    return out;
}

int PopupManager::QueueCount() {
    return static_cast<int>(Queue().size());
}

void PopupManager::ClearQueue() {
    auto& q = S().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [](const QueueEntry& e) { return !e.shown; }),
            q.end());
}

UiEvent<const std::string&>& PopupManager::OnPopupShown() {
    return S().onShown;
}
UiEvent<const std::string&>& PopupManager::OnPopupHidden() {
    return S().onHidden;
}

bool PopupManager::HandleBackKey() {
    // Popups on their way out are skipped, so a second press during a hide animation goes to the
    // popup below.
    Popup* top = Topmost();
    if (!top) return false;
    if (top->Settings().hideOnBackKey) top->Hide();
    return true;
}

void PopupManager::Update() {
    Prune();
    Pump();
}

// Just the tracking is dropped: no popup is hidden and no event fires. Listeners of the two events
// stay attached, like the registrations.
void PopupManager::ResetState() {
    S().visible.clear();
    S().queue.clear();
}

}  // namespace engine::ui

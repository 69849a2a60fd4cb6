/*
 * Runs a popup from its first frame to its removal. Begin takes over the name and settings, then
 * fades and grows the popup in; Hide stops that animation and plays the closing one; Finish fires
 * the hidden event, destroys the object and reports to PopupManager, which may then show the next
 * queued popup. Without a tween manager, or with a duration of zero, the animation is skipped and
 * its end is reached within the same call.
 */
#include "engine/ui/Popup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr float kShownFromScale = 0.85f;
constexpr float kHiddenToScale = 0.92f;

// A uniform scale tween of a transform, linked to the popup so it dies with it.
TweenHandle ScaleTo(TweenManager& tm, Transform& t, float to, float duration) {
    return tm.To<Vec3>([&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); },
                       Vec3{to, to, 1.0f}, duration);
}
TweenHandle AlphaTo(TweenManager& tm, CanvasGroup& g, float to, float duration) {
    return tm.To<float>([&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, to, duration);
}
}  // namespace

// A panel that was set comes first, then a child named "Panel", then the root. Begin and Hide
// dereference the result, so the root needs a RectTransform.
RectTransform* Popup::Panel() const {
    if (RectTransform* p = m_panel.Get()) return p;
    if (GameObject* panel = GetGameObject().FindChild("Panel")) {
        if (auto* rt = panel->GetComponent<RectTransform>()) return rt;
    }
    return GetGameObject().GetComponent<RectTransform>();
}

void Popup::SetPanel(RectTransform* panel) {
    m_panel = panel;
}

void Popup::Begin(std::string name, const PopupSettings& settings, bool queued) {
    m_name = std::move(name);
    m_settings = settings;
    m_queued = queued;
    CanvasGroup& group = CanvasGroup::Of(GetGameObject());
    Transform& panel = Panel()->GetTransform();
    TweenManager* tm = TweenManager::Current();
    if (!tm || m_settings.showDuration <= 0.0f) {
        m_shown = true;
        m_onShown.Invoke();
        return;
    }
    group.SetAlpha(0.0f);
    // The built scale is the animation's target, so it is read before shrinking: a panel at 2
    // starts at 1.7 and grows back to 2.
    const Vec3 full = panel.LocalScale();
    panel.SetLocalScale({full.x * kShownFromScale, full.y * kShownFromScale, full.z});
    const float d = m_settings.showDuration;
    m_animation = tm->CreateSequence();
    // The fade takes 60% of the time (0.15 s of 0.25 s), so the panel is opaque while it is still
    // settling.
    m_animation.Append(AlphaTo(*tm, group, 1.0f, d * 0.6f).SetEase(Ease::OutQuad))
        .Join(tm->To<Vec3>([&panel] { return panel.LocalScale(); },
                           [&panel](Vec3 s) { panel.SetLocalScale(s); }, full, d)
                  .SetEase(Ease::OutBack))
        .SetUpdate(UpdateType::Unscaled)
        .SetLink(Watch())
        .OnComplete([this] {
            m_shown = true;
            m_onShown.Invoke();
        });
}

void Popup::Hide() {
    if (m_hiding) return;
    // Set before listeners run, so one that calls Hide again returns at once.
    m_hiding = true;
    // Left running, the show animation would keep writing the alpha and scale that the closing one
    // drives.
    m_animation.Kill();
    CanvasGroup& group = CanvasGroup::Of(GetGameObject());
    // No second tap lands on a popup on its way out.
    group.SetInteractable(false);
    m_onHideStarted.Invoke();
    TweenManager* tm = TweenManager::Current();
    if (!tm || m_settings.hideDuration <= 0.0f) {
        Finish();
        return;
    }
    Transform& panel = Panel()->GetTransform();
    const float d = m_settings.hideDuration;
    const float to = panel.LocalScale().x * kHiddenToScale;
    m_animation = tm->CreateSequence();
    m_animation.Append(AlphaTo(*tm, group, 0.0f, d).SetEase(Ease::InQuad))
        .Join(ScaleTo(*tm, panel, to, d).SetEase(Ease::InQuad))
        .SetUpdate(UpdateType::Unscaled)
        .SetLink(Watch())
        .OnComplete([this] { Finish(); });
}

void Popup::Finish() {
    if (m_finished) return;
    // Besides guarding against a second run, this tells Pump that the queue's head is over.
    m_finished = true;
    m_onHidden.Invoke();
    GetGameObject().Destroy();
    PopupManager::PopupGone(*this);
}

void Popup::OverlayTapped() {
    if (m_settings.hideOnOverlayTap && !m_hiding) Hide();
}

void PopupOverlay::OnPointerClick(const PointerEvent&) {
    if (auto* popup = GetComponentInParent<Popup>()) popup->OverlayTapped();
}

}  // namespace engine::ui

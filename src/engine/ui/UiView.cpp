/*
 * Shows and hides an object by tweening its alpha, and its scale or position, between a remembered
 * home pose and a displaced one. Show and Hide both end in Animate, which cancels whatever show,
 * hide or delayed hide is pending, then either jumps to the end state or builds a sequence whose
 * completion fires the event. The home pose has to be captured before anything moves the view, so
 * each entry point does that first. The attention loop runs as a separate sequence on the same
 * transform and returns to the same home.
 */
#include "engine/ui/UiView.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr float kScaleFrom = 0.8f;
constexpr float kDefaultPulse = 0.08f;
constexpr float kDefaultShakeDegrees = 10.0f;
}  // namespace

void UiView::SetDurations(float show, float hide) {
    m_showDuration = show;
    m_hideDuration = hide;
}

void UiView::Awake() {
    CaptureHome();
    CanvasGroup::Of(GetGameObject());
    m_visible = GetGameObject().ActiveSelf();
    // When the view wakes inside Show, m_inShow keeps the start-hidden setting from undoing that
    // very Show.
    if (m_startHidden && !m_inShow) Hide(true);
}

void UiView::CaptureHome() {
    // The first capture wins; a later one could take a half-finished slide or scale for home.
    if (m_homeKnown) return;
    m_homeKnown = true;
    Transform& t = GetTransform();
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    m_homePosition = rect ? rect->AnchoredPosition() : t.LocalPosition().XY();
    m_homeScale = t.LocalScale();
    m_homeRotation = t.LocalRotation();
}

void UiView::Show(bool instant) {
    m_inShow = true;
    CaptureHome();
    Animate(true, instant);
    m_inShow = false;
}

void UiView::Hide(bool instant) {
    CaptureHome();
    Animate(false, instant);
}

void UiView::HideAfter(float seconds) {
    // A new delay replaces the pending one. With no tween manager, or a delay of 0 or less, the
    // view hides at once.
    m_delayedHide.Kill();
    TweenManager* tm = TweenManager::Current();
    if (!tm || seconds <= 0.0f) {
        Hide();
        return;
    }
    m_delayedHide = tm->DelayedCall(seconds, [this] { Hide(); })
                        .SetUpdate(UpdateType::Unscaled)
                        .SetLink(Watch());
}

void UiView::Animate(bool show, bool instant) {
    m_tween.Kill();
    m_delayedHide.Kill();
    GameObject& object = GetGameObject();
    Transform& t = GetTransform();
    auto* rect = object.GetComponent<RectTransform>();
    CanvasGroup& group = CanvasGroup::Of(object);
    // Read before m_visible and the active flag are overwritten below.
    const bool wasShown = m_visible && object.ActiveSelf();
    m_visible = show;
    // Input follows the target state from the start, so a view that is fading out no longer takes
    // clicks.
    group.SetInteractable(show);
    group.SetBlocksRaycasts(show);
    if (show) object.SetActive(true);

    auto setPosition = [rect, &t](Vec2 p) {
        if (rect) {
            rect->SetAnchoredPosition(p);
        } else {
            t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
        }
    };
    // One view height below home: home y 40 and height 100 give -60. Without a RectTransform it is
    // one unit below.
    const Vec2 away{m_homePosition.x,
                    m_homePosition.y - (rect ? rect->Size().y : 1.0f)};  // SlideUp comes from here

    TweenManager* tm = TweenManager::Current();
    const float duration = show ? m_showDuration : m_hideDuration;
    // This path invokes the listeners before Show or Hide returns; the animated path does so on
    // completion.
    if (instant || m_animation == ViewAnimation::None || !tm || duration <= 0.0f) {
        group.SetAlpha(show ? 1.0f : 0.0f);
        setPosition(m_homePosition);
        t.SetLocalScale(m_homeScale);
        if (!show && m_deactivateWhenHidden) object.SetActive(false);
        (show ? m_onShown : m_onHidden).Invoke();
        return;
    }

    // Showing a view that is already shown or showing carries on from its current alpha. After a
    // Hide, even an unfinished one, m_visible is false, so the show starts again from the
    // displaced pose.
    if (show && !wasShown) {
        group.SetAlpha(0.0f);
        if (m_animation == ViewAnimation::Scale) t.SetLocalScale(m_homeScale * kScaleFrom);
        if (m_animation == ViewAnimation::SlideUp) setPosition(away);
    }
    const Ease ease = show ? Ease::OutCubic : Ease::InQuad;
    Sequence seq = tm->CreateSequence();
    seq.Append(tm->To<float>([&group] { return group.Alpha(); },
                             [&group](float a) { group.SetAlpha(a); }, show ? 1.0f : 0.0f, duration)
                   .SetEase(ease));
    // OutBack overshoots before settling, so a show from 0.8 briefly passes the home scale.
    if (m_animation == ViewAnimation::Scale) {
        const Vec3 to = show ? m_homeScale : m_homeScale * kScaleFrom;
        seq.Join(tm->To<Vec3>([&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); },
                              to, duration)
                     .SetEase(show ? Ease::OutBack : Ease::InQuad));
    } else if (m_animation == ViewAnimation::SlideUp) {
        const Vec2 to = show ? m_homePosition : away;
        seq.Join(
            tm->To<Vec2>(
                  [rect, &t] { return rect ? rect->AnchoredPosition() : t.LocalPosition().XY(); },
                  setPosition, to, duration)
                .SetEase(ease));
    }
    seq.SetUpdate(UpdateType::Unscaled).SetLink(Watch()).OnComplete([this, show, setPosition] {
        if (show) {
            m_onShown.Invoke();
            return;
        }
        // Back home, so the next show starts from the designed place.
        setPosition(m_homePosition);
        GetTransform().SetLocalScale(m_homeScale);
        if (m_deactivateWhenHidden) GetGameObject().SetActive(false);
        // Invoked last, so listeners find the view already home and, if so configured, inactive.
        m_onHidden.Invoke();
    });
    m_tween = seq;
}

void UiView::SetLoop(LoopAnimation kind, float duration, float interval, float strength) {
    // A running loop has its old values built into the sequence, so it is rebuilt to pick up the
    // new ones.
    const bool running = IsLoopPlaying();
    if (running) StopLoopAnimation();
    m_loopKind = kind;
    m_loopDuration = duration;
    m_loopInterval = interval;
    m_loopStrength = strength;
    if (running) StartLoopAnimation();
}

void UiView::StartLoopAnimation() {
    if (IsLoopPlaying()) return;
    TweenManager* tm = TweenManager::Current();
    if (!tm) return;
    CaptureHome();
    Transform& t = GetTransform();
    // The floor keeps a zero or negative duration from giving an endless loop of no length.
    const float d = std::max(0.01f, m_loopDuration);
    m_loop = tm->CreateSequence();
    if (m_loopKind == LoopAnimation::Pulse) {
        // A negative strength selects the default, while 0 is kept and gives no movement. With the
        // defaults, home scale 1 grows to 1.08 in 0.25 s and returns in another 0.25 s.
        const float gain = m_loopStrength >= 0.0f ? m_loopStrength : kDefaultPulse;
        const Vec3 home = m_homeScale;
        m_loop
            .Append(tm->To<Vec3>([&t] { return t.LocalScale(); },
                                 [&t](Vec3 s) { t.SetLocalScale(s); }, home * (1.0f + gain),
                                 d * 0.5f)
                        .SetEase(Ease::OutSine))
            .Append(tm->To<Vec3>([&t] { return t.LocalScale(); },
                                 [&t](Vec3 s) { t.SetLocalScale(s); }, home, d * 0.5f)
                        .SetEase(Ease::InSine));
    } else {
        const float degrees = m_loopStrength >= 0.0f ? m_loopStrength : kDefaultShakeDegrees;
        m_loop.Append(tm->Punch(
            [&t] {
                // The single rotation angle rides in x of a Vec3, and the setter reads back just
                // that component.
                return Vec3{t.LocalRotation(), 0.0f, 0.0f};
            },
            [&t](Vec3 r) { t.SetLocalRotation(r.x); }, Vec3{degrees, 0.0f, 0.0f}, d, 6, 1.0f));
    }
    // The pause is part of the repeated sequence, so the loop still counts as playing during it.
    if (m_loopInterval > 0.0f) m_loop.AppendInterval(m_loopInterval);
    m_loop.SetLoops(-1).SetUpdate(UpdateType::Unscaled).SetLink(Watch());
}

void UiView::StopLoopAnimation() {
    // Without a running loop the pose is left alone, so a stray stop does not disturb a show or
    // hide in progress.
    if (!IsLoopPlaying()) return;
    m_loop.Kill();
    GetTransform().SetLocalScale(m_homeScale);
    GetTransform().SetLocalRotation(m_homeRotation);
}

}  // namespace engine::ui

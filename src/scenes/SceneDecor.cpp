/*
 * Moves, fades and switches scene objects frame by frame; the behaviours share no state with each
 * other. Three work in Update, while the others follow an image, a drawer or another text in
 * LateUpdate. PadArrowRunner and ItemDrawerHint must notice a change, so they store this frame's
 * answer last and compare it with the next one. Where a reference is empty, the part that needs it
 * is skipped.
 */
#include "scenes/SceneDecor.h"

#include <algorithm>
#include <cmath>

#include "board/InGameManager.h"
#include "board/TouchPadManager.h"
#include "core/LanguageManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "ingame_ui/InGameUIManager.h"

namespace scenes {

void CloudDrift::Update() {
    engine::Transform& t = GetTransform();
    engine::Vec3 p = t.LocalPosition();
    p.x += m_speed * engine::Time::DeltaTime();
    const float span = m_maxX - m_minX;
    // Shifting by the whole span, not jumping to the edge, keeps the overshoot: in a range of -10
    // to 10, x = 10.25 becomes -9.75. An empty or reversed range turns wrapping off.
    if (span > 0.0f) {
        if (p.x > m_maxX) p.x -= span;
        if (p.x < m_minX) p.x += span;
    }
    t.SetLocalPosition(p);
}

PadArrowRunner::PadArrowRunner(engine::SpriteRenderer* lane) {
    if (lane) m_lane = engine::Ref<engine::SpriteRenderer>(*lane);
}

bool PadArrowRunner::IsHeld() const {
    if (!engine::Input::GetMouseButton(0)) return false;
    // Looked up, never made: a scene without a controller has no touch to follow.
    InGameManager* game = engine::FindObjectOfType<InGameManager>();
    return game && game->TouchedPad() == &GetTransform() && game->b_loadedNewBrick;
}

void PadArrowRunner::Update() {
    TouchPadManager* pad = GetComponent<TouchPadManager>();
    const bool held = IsHeld();
    if (held) {
        m_clock += engine::Time::DeltaTime();
        if (!m_wasHeld) {
            // Drops the frame time just added, so the next arrow comes a full kStep after the
            // press.
            m_clock = 0.0f;
            if (pad) pad->TouchPadTouching();
        }
        // A long frame catches up: 0.15 s on the clock gives two steps and leaves 0.03 s.
        while (m_clock >= kStep) {
            m_clock -= kStep;
            if (pad) {
                pad->ChangeArrowColor();
                pad->TouchPadTouching();
            }
        }
    } else if (m_wasHeld && pad) {
        // The finger slid away or the shot went: the controller hides the arrows on a release
        // over this pad; a slide to another pad is the scene's to tidy.
        pad->InitChildren();
    }
    m_wasHeld = held;
    if (m_lane) {
        // At 1.2 per second the light takes about 0.13 s to reach 0.16; min and max stop it
        // exactly on the target.
        const float target = held ? 0.16f : 0.0f;
        const float alpha = m_lane->GetAlpha();
        const float step = engine::Time::DeltaTime() * 1.2f;
        m_lane->SetAlpha(alpha < target ? std::min(target, alpha + step)
                                        : std::max(target, alpha - step));
    }
}

void Bob::Start() {
    m_home = GetTransform().LocalPosition();
}

void Bob::Update() {
    m_clock += engine::Time::DeltaTime();
    if (m_period <= 0.0f) return;
    const float phase = m_clock / m_period * 6.2831853f;
    // Offset from the stored home, not from the current position, so no error builds up. With a
    // period of 2 s, a clock of 0.5 s gives a quarter turn and the full height.
    GetTransform().SetLocalPosition({m_home.x, m_home.y + m_height * std::sin(phase), m_home.z});
}

AlphaFollower::AlphaFollower(engine::ui::Image* image, engine::GameObject* content, bool sleep)
    : m_sleep(sleep) {
    if (image) m_image = engine::Ref<engine::ui::Image>(*image);
    if (content) m_content = engine::Ref<engine::GameObject>(*content);
}

void AlphaFollower::LateUpdate() {
    if (!m_image || !m_content) return;
    const float alpha = m_image->GetColor().a;
    if (m_sleep) {
        // The content is woken before its alpha is set in the same pass; a hidden one returns
        // early with its group untouched.
        const bool visible = alpha > 0.001f;
        if (m_content->ActiveSelf() != visible) m_content->SetActive(visible);
        if (!visible) return;
    }
    engine::ui::CanvasGroup::Of(*m_content).SetAlpha(alpha);
}

ItemDrawerHint::ItemDrawerHint(engine::ui::Text& label) : m_label(label) {}

void ItemDrawerHint::LateUpdate() {
    auto* drawer = GetComponent<engine::ui::UiDrawer>();
    if (!drawer || !m_label) return;
    const bool open = drawer->IsOpen();
    // The text is chosen only on the change from closed to open, so a flag that changes later
    // waits for the next opening. With no flag set the label is emptied.
    if (open && !m_wasOpen) {
        const char* hint = "";
        if (InGameUIManager::b_touchedSkipItemToUse) {
            hint = "Tap the waiting brick and the cat will swipe it away.";
        } else if (InGameUIManager::b_touchedMagicItemToUse) {
            hint = "Tap a brick below 256 to double its number.";
        } else if (InGameUIManager::b_touchedHammerItemToUse) {
            hint = "Tap a brick to smash it off the board.";
        }
        m_label->SetText(*hint ? LanguageManager::GetSpecificWordToTexts(hint) : std::string());
    }
    m_wasOpen = open;
}

void DrawerContentSleeper::LateUpdate() {
    auto* drawer = GetComponent<engine::ui::UiDrawer>();
    if (!drawer || !m_content) return;
    // IsMoving keeps the content on through the closing slide too.
    const bool awake = drawer->IsOpen() || drawer->IsMoving();
    if (m_content->ActiveSelf() != awake) m_content->SetActive(awake);
}

WorldTextShadow::WorldTextShadow(engine::WorldText& source) : m_source(source) {}

void WorldTextShadow::LateUpdate() {
    auto* own = GetComponent<engine::WorldText>();
    if (!own || !m_source) return;
    if (own->Text() != m_source->Text()) own->SetText(m_source->Text());
    own->SetFontSize(m_source->FontSize());
    engine::Color c = own->GetColor();
    // Only alpha follows the source (0.8 gives 0.44); red, green and blue stay the shadow's own.
    c.a = m_source->GetAlpha() * 0.55f;
    own->SetColor(c);
}

}  // namespace scenes

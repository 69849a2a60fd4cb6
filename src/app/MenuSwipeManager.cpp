/*
 * Each frame recomputes the page positions, picks the page around f_scrollPos and eases the bar
 * and the page sizes toward it. f_scrollPos changes only while the button is held, so the gliding
 * bar cannot change the choice.
 */
#include "app/MenuSwipeManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/util/Math.h"

void MenuSwipeManager::Start() {
    const int n = GetTransform().ChildCount();
    pos.assign(static_cast<std::size_t>(n), 0.0f);
    if (n == 1 && unlockedSkinPopupManager) unlockedSkinPopupManager(0);
}

int MenuSwipeManager::PageAt(float value) const {
    const int n = static_cast<int>(pos.size());
    if (n < 2) return -1;
    // Three pages sit at 0, 0.5 and 1 with half at 0.25: 0.3 gives page 1, exactly 0.25 gives page
    // 0, and 1.3 gives -1.
    const float half = 0.5f / static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        if (std::abs(value - pos[static_cast<std::size_t>(i)]) <= half) return i;
    }
    return -1;
}

void MenuSwipeManager::Update() {
    const int n = GetTransform().ChildCount();
    if (n < 2 || !scrollBar) return;
    pos.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pos[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(n - 1);
    if (engine::Input::GetMouseButton(0)) {
        f_scrollPos = scrollBar->Value();
    }
    const int current = PageAt(f_scrollPos);
    if (!engine::Input::GetMouseButton(0) && current >= 0) {
        scrollBar->SetValue(
            engine::Lerp(scrollBar->Value(), pos[static_cast<std::size_t>(current)], kGlide));
    }
    for (int i = 0; i < n; ++i) {
        engine::Transform& page = GetTransform().GetChild(i);
        const float target = i == current ? 1.0f : kSmallScale;
        const engine::Vec3 s = page.LocalScale();
        // Covers a tenth of the remaining way per frame: 0.7, 0.73, 0.757.
        const float next = engine::Lerp(s.x, target, kGlide);
        page.SetLocalScale({next, next, s.z});
    }
    // Called every frame, not only when the page changes.
    if (current >= 0 && unlockedSkinPopupManager) unlockedSkinPopupManager(current);
}

#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Scrollbar;
}

// Turns a horizontal scroll list into snapping pages: each child of its object is a page; while
// the finger is up the bar glides to the page nearest to where it was left, that page grows to
// full size and the others shrink to 0.7. The popup around the list (the newly unlocked skins)
// is told which page is the current one, to show that page's texts.
class MenuSwipeManager : public engine::Behaviour {
  public:
    static constexpr float kGlide = 0.1f;
    static constexpr float kSmallScale = 0.7f;

    engine::Ref<engine::ui::Scrollbar> scrollBar;
    // The bar value while the finger was last down.
    float f_scrollPos = 0.0f;
    // The page positions on the bar, i / (n - 1).
    std::vector<float> pos;
    // Told the index of the current page (with a single page, once when the list starts).
    std::function<void(int page)> unlockedSkinPopupManager;

    void Start() override;
    void Update() override;

    // The page within half a page of a bar value; -1 with fewer than two pages.
    int PageAt(float value) const;
};

/*
 * Sets the threshold once on waking; an object without an image is left alone.
 */
#include "app/ButtonAlphaSet.h"

#include "engine/ui/Image.h"

void ButtonAlphaSet::Awake() {
    if (auto* image = GetComponent<engine::ui::Image>())
        image->SetAlphaHitTestMinimumThreshold(kAlphaThreshold);
}

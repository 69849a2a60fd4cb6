#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One bonus row of the result screen: its localised title, the amount it counts up to and the
// icon of what it pays (gold or ruby). Created hidden from the row template; shown when its
// count starts.
class GameResultRowManager : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> rowTitle;
    engine::Ref<engine::ui::Text> rowValue;
    engine::Ref<engine::ui::Image> rowCashTypeSprite;

    // The row's title (a language key, localised here), its icon sprite and the value "0".
    void Setup(const std::string& titleKey, const std::string& cashSprite);
    // The shown amount (plain below 1,000, grouped by thousands from there).
    void ShowValue(int value);
};

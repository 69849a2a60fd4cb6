#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"

// Translates screens: every label's English text is replaced by the chosen language's text and
// gets the font of that language (the Korean font for Korean, the other font for every other
// language). The lobby carries one; its fonts are the ones every screen uses. Translating a label
// twice leaves it as it is (a translated text is not an English source text).
class LanguageManager : public engine::Behaviour {
  public:
    // The tag of the object whose labels the lobby's manager translates when it starts.
    static constexpr const char* kRootTag = "RootObject";

    // The two font families.
    std::string krFont = engine::FontLibrary::kKoreanFamily;
    std::string enFont = engine::FontLibrary::kDefaultFamily;
    // The labels translated at start (the scene's list, or every label under "RootObject").
    std::vector<engine::Ref<engine::ui::Text>> textList;
    // Kept for scenes that set it; nothing reads it.
    std::vector<int> textCodeList;

    // Collects the labels under the object tagged "RootObject" (inactive ones too) when there is
    // one, and translates textList.
    void Start() override;

    // Translates every label under a transform, inactive ones included.
    static void SetLanguagesToTexts(engine::Transform& myTransform);
    // Translates labels at their size when the chosen language is one the game knows ("Korean",
    // "Japanese", "English", "Chinese", "ChineseTraditional", "ChineseSimplified"); leaves them
    // as they are otherwise.
    static void ChangeFontRatio(const std::vector<engine::ui::Text*>& myTextList);
    // For each label in order: the language's font, the translated text, and the size times
    // ratio truncated to a whole number.
    static void ChangeFontTo(const std::vector<engine::ui::Text*>& myTextList, float ratio);
    // krFont for Korean, enFont otherwise.
    std::string ReturnFont() const;
    // The chosen language's text of an English source text (itself when the table lacks it).
    static std::string GetSpecificWordToTexts(std::string_view myWord);

    // The font every label gets: the lobby manager's ReturnFont(), or the engine's family for
    // the chosen language when no manager is loaded.
    static std::string CurrentFont();
};

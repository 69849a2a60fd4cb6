#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
class UiDrawer;
}  // namespace engine::ui

// The lobby's settings drawer: the three switches, the version and four outside links, each
// opened through the platform's link operation.
class SettingDrawerManager : public engine::Behaviour {
  public:
    // The maker's social page and privacy policy.
    static constexpr const char* kFanPageUrl = "https://quillmere.example/community";
    static constexpr const char* kTermsAndPolicyUrl = "https://quillmere.example/privacy";

    engine::Ref<engine::ui::Text> versionText;
    engine::Ref<engine::ui::UiDrawer> drawer;

    // "Version " and the current version, then the drawer's texts in the chosen language.
    void Start() override;

    // The store page of a game: "varnholt" the sibling game's, "quillmere" this game's, any other
    // name the maker's page on the store. Plays the click.
    void LinkToMoreGame(const std::string& gameName);
    void GotoFanPage();
    void GotoReviewWrite();
    void GotoTermAndPolicy();

    bool IsOpen() const;
    void Open();
    void Close();
};

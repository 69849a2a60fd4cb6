#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SceneLoader.h"

// The start scene's one manager: it starts analytics and the language, asks for consent to the
// notice on the first run, otherwise checks the app's version against the newest published one,
// and then leaves for "TutorialScene" (tutorial not begun) or for the scene its loader names (the
// lobby). Reached through CSingletonMono<StartSceneLoader> (the notice popup calls it).
class StartSceneLoader : public engine::Behaviour {
  public:
    static constexpr const char* kSceneName = "StartScene";
    static constexpr const char* kTutorialSceneName = "TutorialScene";
    static constexpr const char* kNoticePopup = "Popup - Notice";
    static constexpr const char* kUpdatePopup = "Popup - UpdateGamePopup";
    // The longest wait for the analytics start-up check before the version check goes on
    // without it (seconds of real time).
    static constexpr float kAnalyticsWaitLimit = 2.0f;

    // The scene loader on the same object, whose scene is where the app goes after the start
    // scene; found on the object when not set.
    engine::Ref<engine::ui::SceneLoader> mySceneLoader;
    // The start screen's texts, translated once the language is known.
    engine::Ref<engine::Transform> screenRoot;
    // The "Loading..." line, hidden while a popup waits for the player.
    engine::Ref<engine::GameObject> statusLine;

    // Starts analytics and crash reporting and chooses the language.
    void Awake() override;
    // Starts the social SDK and the game-service sign-in, records the app's version, translates
    // the screen, then shows the notice (not yet agreed) or starts the version check.
    void Start() override;

    // Leaves the start scene: "TutorialScene" while the tutorial progress is 0, otherwise the
    // loader's scene, both singly. Only the first call does anything.
    void StartSceneLoad();
    // Shows a popup at once (without the queue); the status line gives way to it.
    void ShowPopup(const std::string& name);
    // The version check: waits for the analytics check (at most kAnalyticsWaitLimit), reads the
    // newest published version and shows the update popup when it is later than the app's;
    // otherwise leaves the start scene.
    engine::Routine CheckRemoteConfig();

    // True once StartSceneLoad() has asked for the next scene.
    bool IsLeaving() const { return m_leaving; }

  private:
    engine::ui::SceneLoader* Loader();

    bool m_leaving = false;
};

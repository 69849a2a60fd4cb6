#include "scenes/LobbyControl.h"

#include "app/Camera2D.h"
#include "app/MainUIManager.h"
#include "app/SettingDrawerManager.h"
#include "core/CDefine.h"
#include "engine/control/ControlServer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "meta/QuestManager.h"
#include "platform/DesktopAdsSdk.h"
#include "platform/DesktopGameServiceSdk.h"
#include "platform/Links.h"
#include "scenes/QuestTown.h"

namespace scenes::lobby {

namespace {

using Json = engine::ControlServer::Json;

// Goes through the scene manager instead of keeping a pointer to the lobby, so it can be asked at
// any time: with no manager or no loaded lobby the whole field is null.
Json LobbyState() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* lobby = scenes ? scenes->GetSceneByName(CDefine::MainSceneName) : nullptr;
    if (!lobby) return nullptr;
    // All six keys start as null and are overwritten only when their component is found, so a
    // reader can count on every key being there.
    Json state{{"camera", nullptr},  {"settings_open", nullptr}, {"menu_presses", nullptr},
               {"overlay", nullptr}, {"quest", nullptr},         {"buildings", nullptr}};
    if (auto* control = lobby->FindObjectOfType<Camera2D>(true)) {
        if (auto* camera = control->GetComponent<engine::Camera>()) {
            const engine::Vec3 p = control->GetTransform().WorldPosition();
            state["camera"] = {{"x", p.x}, {"y", p.y}, {"size", camera->OrthographicSize()}};
        }
    }
    if (auto* drawer = lobby->FindObjectOfType<SettingDrawerManager>(true))
        state["settings_open"] = drawer->IsOpen();
    state["quest"] = quest_town::QuestState();
    if (auto* quest = lobby->FindObjectOfType<QuestManager>(true))
        state["buildings"] = quest_town::BuildingsState(*quest);
    if (auto* ui = lobby->FindObjectOfType<MainUIManager>(true)) {
        state["menu_presses"] = ui->i_menuClickedCount;
        state["overlay"] = ui->GetMainSceneOverlayStatus();
    }
    return state;
}

Json ServicesState() {
    platform::DesktopGameServiceSdk& service = platform::DesktopGameService();
    // A negative score means none was posted. Zero is a real score and is reported as 0, not as
    // null.
    const std::int64_t posted = service.LastPostedScore();
    return {{"signed_in", service.IsAuthenticated()},
            {"posted_best", posted >= 0 ? Json(posted) : Json(nullptr)},
            {"links_opened", platform::Links::Opened()},
            {"notifications", nullptr}};
}

Json AdsState() {
    platform::DesktopAdsSdk& ads = platform::DesktopAds();
    return {{"banner", ads.IsBannerShown()},
            {"interstitials_shown", ads.InterstitialsShown()},
            {"interstitial_ready", ads.IsInterstitialReady()},
            {"interstitial_loads", ads.InterstitialLoadsRequested()},
            {"rewarded_shown", nullptr},
            {"last_placement", nullptr}};
}

Json AdsCommand(const Json& command) {
    // Rewarded videos have no stand-in yet: their fields answer as before any ad service.
    if (command.contains("rewarded") || command.contains("pay"))
        throw engine::CommandError("no ad service");
    platform::DesktopAdsSdk& ads = platform::DesktopAds();
    // Both settings are optional. A command with neither changes nothing and simply reports the
    // current ones.
    if (command.contains("interstitial")) {
        const std::string fill = engine::control::RequireString(command, "interstitial");
        if (fill != "ready" && fill != "none")
            throw engine::CommandError("\"interstitial\" is \"ready\" or \"none\"");
        ads.SetFill(fill == "ready");
    }
    if (command.contains("reload_after_close"))
        ads.SetReloadAfterClose(engine::control::RequireBool(command, "reload_after_close"));
    return {{"interstitial", ads.Fill() ? "ready" : "none"},
            {"reload_after_close", ads.ReloadAfterClose()}};
}

Json WheelCommand(const Json& command) {
    const double delta = engine::control::RequireNumber(command, "delta");
    // Both ends are allowed: 100 passes, 100.5 is refused. The range is checked before the input
    // is looked up, so a bad delta gets its own message even when there is no input.
    if (delta < -100.0 || delta > 100.0) throw engine::CommandError("\"delta\" is -100 to 100");
    engine::Input* input = engine::Input::Current();
    if (!input) throw engine::CommandError("no input");
    input->InjectScroll(static_cast<float>(delta));
    return {{"delta", delta}};
}

Json GameServiceCommand(const Json& command) {
    const std::string answer = engine::control::RequireString(command, "sign_in");
    // Holds no usable value until ParseSignInAnswer succeeds. A word it doesn't know throws before
    // SetSignInAnswer, so the previous answer stays in force.
    platform::DesktopGameServiceSdk::SignInAnswer parsed;
    if (!platform::DesktopGameServiceSdk::ParseSignInAnswer(answer, parsed))
        throw engine::CommandError("\"sign_in\" is \"success\", \"canceled\" or \"failure\"");
    platform::DesktopGameService().SetSignInAnswer(parsed);
    return {{"sign_in", answer}};
}

}  // namespace

// State fields and commands are registered separately, which is why "ads" can appear as both.
void RegisterLobbyControl() {
    engine::ControlServer::AddStateField("lobby", LobbyState);
    engine::ControlServer::AddStateField("services", ServicesState);
    engine::ControlServer::AddStateField("ads", AdsState);
    engine::ControlServer::AddCommand("ads", AdsCommand);
    engine::ControlServer::AddCommand("game_service", GameServiceCommand);
    engine::ControlServer::AddCommand("wheel", WheelCommand);
}

}  // namespace scenes::lobby

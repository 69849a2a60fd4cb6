/*
 * Translates the texts below its own transform at start and passes a quit request to the running
 * engine, logging a warning without one.
 */
#include "core/ApplicationQuitManager.h"

#include "core/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/util/Log.h"

void ApplicationQuitManager::Start() {
    LanguageManager::SetLanguagesToTexts(GetTransform());
}

void ApplicationQuitManager::QuitGameButton() {
    if (engine::Engine* running = engine::Engine::Current()) {
        running->Quit();
    } else {
        engine::log::Warn("quit asked for while no engine runs");
    }
}

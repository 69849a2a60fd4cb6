/*
 * Publishes the player's balances, items, scores, tutorial progress and language as fields of the
 * control server's state. Registration stores small functions, not values, so a field is computed
 * when the server calls its function. They capture nothing and therefore do not depend on any
 * scene object being alive.
 */
#include "core/CoreControlState.h"

#include "core/CLanguageControl.h"
#include "core/CSingleton.h"
#include "core/StatisticsData.h"
#include "engine/control/ControlServer.h"

void CoreControlState::Register() {
    using Json = engine::ControlServer::Json;
    engine::ControlServer::AddStateField("gold",
                                         [] { return Json(StatisticsData::GetCurrentGold()); });
    engine::ControlServer::AddStateField("ruby",
                                         [] { return Json(StatisticsData::GetCurrentRuby()); });
    // The three counts form one nested object under a single field.
    engine::ControlServer::AddStateField("items", [] {
        return Json{{"skip", StatisticsData::GetItemCount(e_ItemType::Skip)},
                    {"magic", StatisticsData::GetItemCount(e_ItemType::Magic)},
                    {"hammer", StatisticsData::GetItemCount(e_ItemType::Hammer)}};
    });
    engine::ControlServer::AddStateField("score",
                                         [] { return Json(StatisticsData::GetCurrentScore()); });
    engine::ControlServer::AddStateField("best",
                                         [] { return Json(StatisticsData::GetBestScore()); });
    engine::ControlServer::AddStateField(
        "tutorial", [] { return Json(StatisticsData::GetTutorialProgressCount()); });
    // Goes through the single-instance accessor, so the first query creates the language control
    // if nothing has used it yet.
    engine::ControlServer::AddStateField(
        "language", [] { return Json(CSingleton<CLanguageControl>::Instance().GetDefaultLang()); });
}

#pragma once

#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "meta/BuildingManager.h"
#include "meta/ConstructionManager.h"
#include "meta/QuestManager.h"

// A town of 21 slots in a row, 5 world units apart: each slot has a plot, a site (with its
// progress display) and a building (with its payout indicator), each one sprite; a camera; and
// the quest manager holding them. Nothing starts until the test runs a frame.
class TownTest : public QuestTest {
  protected:
    void BuildTown() {
        camera = &scene->CreateObject("MainCamera").AddComponent<engine::Camera>();
        engine::GameObject& town = scene->CreateObject("QuestManager");
        quest = &town.AddComponent<QuestManager>();
        quest->mainCamera = camera;
        for (int i = 0; i < 21; ++i) {
            const float x = 5.0f * static_cast<float>(i);
            engine::GameObject& plot = Piece("Plot", i, x);
            engine::GameObject& site = Piece("Site", i, x);
            site.AddComponent<ConstructionManager>();
            engine::GameObject& building = Piece("Building", i, x);
            auto& payout = building.AddComponent<BuildingManager>();
            engine::GameObject& bubble =
                scene->CreateObject("GoldIndicator", &building.GetTransform());
            bubble.SetActive(false);
            payout.indicator = bubble;
            site.SetActive(false);
            building.SetActive(false);
            quest->baseObjects.emplace_back(plot);
            quest->constructionObjects.emplace_back(site);
            quest->buildingObjects.emplace_back(building);
        }
    }

    bool Active(const std::vector<engine::Ref<engine::GameObject>>& list, int i) const {
        return list.at(static_cast<std::size_t>(i))->ActiveSelf();
    }
    float Alpha(const std::vector<engine::Ref<engine::GameObject>>& list, int i) const {
        return list.at(static_cast<std::size_t>(i))
            ->GetComponentInChildren<engine::SpriteRenderer>(true)
            ->GetAlpha();
    }
    // The standing buildings, by slot.
    std::vector<int> Standing() const {
        std::vector<int> slots;
        for (int i = 0; i < 21; ++i) {
            if (Active(quest->buildingObjects, i)) slots.push_back(i);
        }
        return slots;
    }

    engine::Camera* camera = nullptr;
    QuestManager* quest = nullptr;

  private:
    engine::GameObject& Piece(const std::string& kind, int i, float x) {
        engine::GameObject& object = scene->CreateObject(kind + std::to_string(i));
        object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        object.AddComponent<engine::SpriteRenderer>();
        return object;
    }
};

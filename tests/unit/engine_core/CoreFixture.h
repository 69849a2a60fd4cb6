#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

// A fresh engine with one empty scene per test; frames step at 1/50 s unless told otherwise.
class CoreTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    // The journal of Recorders; declared first so it outlives the engine's own teardown.
    std::vector<std::string> j;
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Test");

    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
    engine::GameObject& Make(const std::string& name, engine::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
};

// Writes every lifecycle call into a shared journal as "<tag>:<Callback>".
class Recorder : public engine::Behaviour {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : m_journal(journal), m_tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { m_journal.push_back(m_tag + ":" + what); }

  private:
    std::vector<std::string>& m_journal;
    std::string m_tag;
};

// The journal entries that carry one of the given callbacks, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& journal,
                                     const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    for (const std::string& e : journal) {
        const std::string kind = e.substr(e.find(':') + 1);
        for (const std::string& k : kinds) {
            if (kind == k) out.push_back(e);
        }
    }
    return out;
}

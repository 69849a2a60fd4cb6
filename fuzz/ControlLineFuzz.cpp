// The control protocol's line reader and command handler on arbitrary input: the bytes are cut
// into lines as standard input would be, and each line is answered by a server driving a small
// engine. Every answer must be one JSON object with "ok".

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzTarget.h"
#include "engine/Engine.h"
#include "engine/control/ControlHost.h"
#include "engine/control/ControlServer.h"
#include "engine/control/LineAssembler.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"

namespace {

// Runs frames of an empty engine, a bounded number per input, so "frames" with a big count
// stays quick without changing what the server does.
class FuzzHost final : public engine::ControlHost {
  public:
    explicit FuzzHost(engine::Engine& engine) : m_engine(engine) {}
    void RunFrame() override {
        if (budget > 0) {
            --budget;
            m_engine.Step(1.0f / 60.0f);
        }
    }
    double FrameStep() const override { return 1.0 / 60.0; }
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "no pictures while fuzzing";
        return false;
    }
    void Quit() override {}
    int budget = 0;

  private:
    engine::Engine& m_engine;
};

struct World {
    engine::Engine engine;
    FuzzHost host{engine};
    engine::PreferenceStore store;
    World() {
        engine::log::SetLevel(engine::log::Level::Error);
        engine::PreferenceStore::Install(&store);
    }
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    engine::ControlServer server(world.host);
    engine::Clock::Set({2024, 1, 1, 0, 0, 0});
    engine::LineAssembler lines;
    lines.Append(std::string_view(reinterpret_cast<const char*>(data), size));
    lines.Finish();
    engine::InputLine line;
    while (lines.Take(line)) {
        world.host.budget = 120;
        const std::string answer = server.HandleInput(line);
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("ok")) std::abort();
    }
    return 0;
}

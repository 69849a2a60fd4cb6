#include "engine/backend/GameLoop.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/LateAudioDevice.h"
#include "engine/backend/EventPump.h"
#include "engine/backend/SdlWindow.h"
#include "engine/backend/StdinLines.h"
#include "engine/backend/audio/SdlAudioDevice.h"
#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/backend/video/SdlTtfRasterizer.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/PageAudio.h"
#endif
#include "engine/control/ControlServer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenScale.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextEngine.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The window's frame pace when the display does not pace it (no vsync).
constexpr double kWindowFrame = 1.0 / 60.0;
// A frame longer than this (a stall, a dragged window) counts as this long, so one hiccup does
// not throw the game's timers far ahead.
constexpr double kLongestFrame = 0.1;

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) {
    g_stopSignal = 1;
}

bool WriteAnswer(const std::string& answer) {
    // One line per answer, flushed at once: the client waits for it before its next command.
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size()) return false;
    if (std::fputc('\n', stdout) == EOF) return false;
    return std::fflush(stdout) == 0;
}

}  // namespace

GameLoop::GameLoop(RunOptions options) : m_options(std::move(options)) {
    if (!(m_options.dt > 0.0) || m_options.dt > 1.0) m_options.dt = 1.0 / 60.0;
}

GameLoop::~GameLoop() {
    m_control.reset();
    m_pump.reset();
    // Scenes go first: their components may still hand textures back to the devices below.
    m_engine.reset();
    TextEngine::SetCurrent(nullptr);
    m_text.reset();
    Audio::SetDevice(nullptr);
    m_audio.reset();
    m_lateAudio.reset();
    m_silent.reset();
    m_offscreen.reset();
    m_window.reset();
    SDL_Quit();
}

bool GameLoop::Open(std::string& error) {
    if (m_options.headless) {
        m_offscreen = SdlRenderDevice::Offscreen(m_options.width, m_options.height);
        if (!m_offscreen) {
            error = "cannot make the headless picture of " + std::to_string(m_options.width) +
                    " x " + std::to_string(m_options.height) + " pixels";
            return false;
        }
        m_silent = std::make_unique<HeadlessAudioDevice>();
        Audio::SetDevice(m_silent.get());
    } else {
        m_window = SdlWindow::Open(m_options.title, m_options.width, m_options.height, error);
        if (!m_window) return false;
#ifdef __EMSCRIPTEN__
        // A page sounds only after the player's first tap or key; opening the output waits till
        // then (and till the sounds' samples have arrived), so it costs the page's start nothing.
        m_lateAudio = std::make_unique<LateAudioDevice>(
            [] { return web::PageHasGesture() && web::PageSoundsArrived(); },
            []() -> std::unique_ptr<AudioDevice> { return SdlAudioDevice::Open(); });
        Audio::SetDevice(m_lateAudio.get());
#else
        m_audio = SdlAudioDevice::Open();
        if (m_audio) {
            Audio::SetDevice(m_audio.get());
        } else {
            m_silent = std::make_unique<HeadlessAudioDevice>();
            Audio::SetDevice(m_silent.get());
        }
#endif
    }
    ScreenScale::SetOutputSize(Device().Width(), Device().Height());

    m_text = std::make_unique<TextEngine>(std::make_unique<SdlTtfRasterizer>());
    TextEngine::SetCurrent(m_text.get());
    // Each language has its font; a symbol one of the two lacks (a star) comes from the other.
    m_text->SetFallbackFamilies({FontLibrary::kDefaultFamily, FontLibrary::kKoreanFamily});

    m_engine = std::make_unique<Engine>();
    Audio::AttachTo(*m_engine);
    if (m_window) {
        m_pump = std::make_unique<EventPump>(*m_engine, m_window->Window(),
                                             m_window->Device().Renderer());
        // The windowed game shows every frame; the headless one draws only when asked for a
        // picture, which is the same picture since nothing moves in between.
        m_engine->SetRenderHook([this] {
            Draw();
            Device().Present();
        });
    }
    return true;
}

RenderDevice& GameLoop::Device() const {
    if (m_window) return m_window->Device();
    return *m_offscreen;
}

void GameLoop::Draw() {
    RenderPipeline::Render(Device());
}

void GameLoop::Step(double dt) {
    m_engine->Step(static_cast<float>(dt));
}

void GameLoop::RunFrame() {
    if (m_pump) {
        m_pump->Pump();
        if (m_pump->QuitRequested()) Quit();
    }
    Step(m_options.dt);
}

bool GameLoop::SaveScreenshot(const std::string& path, std::string& error) {
    Draw();
    Image image = Device().ReadPixels();
    if (m_window) Device().Present();
    if (image.width <= 0 || image.height <= 0) {
        error = "the frame could not be read back";
        return false;
    }
    if (!Device().SavePng(image, path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void GameLoop::Quit() {
    if (m_quit) return;
    m_quit = true;
    // Quit callbacks run once, as when the player closes the app.
    m_engine->Quit();
}

int GameLoop::Run() {
    int code = m_options.control ? RunControlled() : m_window ? RunWindow() : RunHeadless();
    Quit();
    return code;
}

bool GameLoop::RunHostFrame(double dt) {
    if (m_quit || m_engine->IsQuitting()) return false;
    if (m_pump) {
        m_pump->Pump();
        if (m_pump->QuitRequested()) {
            Quit();
            return false;
        }
    }
    Step(std::min(dt, kLongestFrame));
    return true;
}

std::string GameLoop::HandleControlLine(const std::string& line) {
    if (!m_control) m_control = std::make_unique<ControlServer>(*this);
    return m_control->HandleLine(line);
}

int GameLoop::RunWindow() {
    auto last = SteadyClock::now();
    while (!m_quit && !m_engine->IsQuitting()) {
        auto frameStart = SteadyClock::now();
        m_pump->Pump();
        if (m_pump->QuitRequested()) break;
        if (m_pump->IsMinimized()) {
            // Nothing to show: wait for the window to come back instead of spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SteadyClock::now();
            continue;
        }
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Step(std::min(dt, kLongestFrame));
        if (!m_window->HasVsync()) {
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(kWindowFrame)));
        }
    }
    return 0;
}

int GameLoop::RunHeadless() {
    // Without a window the program runs until it is stopped; a stop signal quits as the app does.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    auto step = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(m_options.dt));
    auto next = SteadyClock::now();
    while (!m_quit && !m_engine->IsQuitting() && !g_stopSignal) {
        Step(m_options.dt);
        next += step;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int GameLoop::RunControlled() {
    // A client that goes away must not kill the game mid-write: the failed write ends the loop
    // and the game quits as usual.
    std::signal(SIGPIPE, SIG_IGN);
    m_control = std::make_unique<ControlServer>(*this);
    StdinLines lines;
    InputLine line;
    while (!m_quit && !m_engine->IsQuitting()) {
        // The windowed game keeps its window alive while it waits; the headless one just waits.
        // Every line gets one answer, a blank or overlong one too.
        if (lines.Next(line, m_window ? 16 : -1)) {
            if (!WriteAnswer(m_control->HandleInput(line))) {
                log::Warn("control: the client stopped reading; quitting");
                break;
            }
            continue;
        }
        if (lines.AtEnd()) break;
        if (m_pump) {
            m_pump->Pump();
            if (m_pump->QuitRequested()) break;
            if (m_pump->TakeRedraw()) {
                Draw();
                Device().Present();
            }
        }
    }
    return 0;
}

}  // namespace engine

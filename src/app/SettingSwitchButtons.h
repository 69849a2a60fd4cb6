#pragma once

#include <array>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class SettingStatusManager;

// One switch button of the settings drawer (sound, music or vibration). When it becomes enabled
// it shows its switch as stored; a tap vibrates, turns the switch to the other state and shows
// it again. The three switches differ only in what they read and write and in their words.
class SettingSwitchButton : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> buttonIcon;
    engine::Ref<engine::ui::Text> label;
    // Index 0 the sprite shown while off, 1 while on.
    std::array<std::string, 2> icons;

    void OnEnable() override;
    // The button's action.
    void ToggleButton();
    // True while the switch shows on.
    bool IsOn() const { return m_isOn; }

  protected:
    virtual bool Read(SettingStatusManager& manager) = 0;
    virtual void Write(SettingStatusManager& manager, bool on) = 0;
    // "Sound", "Music", "Vibration".
    virtual const char* Word() const = 0;

  private:
    void Show();
    bool m_isOn = false;
};

class SoundSettingManager final : public SettingSwitchButton {
  public:
    bool b_soundIsOn() const { return IsOn(); }

  protected:
    bool Read(SettingStatusManager& manager) override;
    void Write(SettingStatusManager& manager, bool on) override;
    const char* Word() const override { return "Sound"; }
};

// Turning music on also starts the music; off stops it.
class MusicSettingManager final : public SettingSwitchButton {
  public:
    bool b_musicIsOn() const { return IsOn(); }

  protected:
    bool Read(SettingStatusManager& manager) override;
    void Write(SettingStatusManager& manager, bool on) override;
    const char* Word() const override { return "Music"; }
};

class VibrationSettingManager final : public SettingSwitchButton {
  public:
    bool b_vibrationIsOn() const { return IsOn(); }

  protected:
    bool Read(SettingStatusManager& manager) override;
    void Write(SettingStatusManager& manager, bool on) override;
    const char* Word() const override { return "Vibration"; }
};

#pragma once

#include <functional>

// The phone's haptic motor as the game sees it. The sound manager sends every vibration through
// here; the platform layer installs the device's motor (on the desktop a stand-in that writes a
// log line). Without an installed motor a request is logged here, so a vibration is never lost
// silently. Main thread only.
class HapticFeedback {
  public:
    HapticFeedback() = delete;

    // What one request asks of the motor.
    enum class e_HapticPulse { lightImpact, selection, vibrate };

    using Motor = std::function<void(e_HapticPulse)>;

    // Installs the motor requests go to; an empty function returns to the logging default.
    static void SetMotor(Motor motor);
    // Sends one request to the installed motor.
    static void Play(e_HapticPulse pulse);
    // The pulse's name for log lines ("light impact", "selection", "vibration").
    static const char* PulseName(e_HapticPulse pulse);
};

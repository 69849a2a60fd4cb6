/*
 * Passes each pulse straight to one process-wide motor function, or writes a log line while none
 * is installed.
 */
#include "app/HapticFeedback.h"

#include "engine/util/Log.h"

namespace {
// The local static is built on first use, so installing a motor does not depend on static
// initialisation order.
HapticFeedback::Motor& InstalledMotor() {
    static HapticFeedback::Motor motor;
    return motor;
}
}  // namespace

void HapticFeedback::SetMotor(Motor motor) {
    InstalledMotor() = std::move(motor);
}

void HapticFeedback::Play(e_HapticPulse pulse) {
    if (const Motor& motor = InstalledMotor()) {
        motor(pulse);
        return;
    }
    engine::log::Info("haptics: {} (no motor installed)", PulseName(pulse));
}

const char* HapticFeedback::PulseName(e_HapticPulse pulse) {
    switch (pulse) {
        case e_HapticPulse::lightImpact:
            return "light impact";
        case e_HapticPulse::selection:
            return "selection";
        case e_HapticPulse::vibrate:
            return "vibration";
    }
    // Reached only by a value outside the enumerators.
    return "vibration";
}

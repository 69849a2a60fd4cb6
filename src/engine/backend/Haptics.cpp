/*
 * Turns a haptic request into a log line; a kind other than light impact or selection is logged as
 * "vibration".
 */
#include "engine/backend/Haptics.h"

#include "engine/util/Log.h"

namespace engine {

void PlayHaptic(HapticKind kind) {
    const char* name = kind == HapticKind::LightImpact ? "light impact"
                       : kind == HapticKind::Selection ? "selection"
                                                       : "vibration";
    log::Info("haptics: {} (no haptic motor on this device)", name);
}

}  // namespace engine

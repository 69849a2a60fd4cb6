#pragma once

namespace engine {

// What the game asks of a phone's haptic motor.
enum class HapticKind { LightImpact, Selection, Vibrate };

// The desktop has no haptic motor: a request only writes a log line, so a developer can see when
// a phone would buzz. The scenes hand this to the platform's haptics stand-in.
void PlayHaptic(HapticKind kind);

}  // namespace engine

#pragma once

// The fields of the control protocol's "state" that this layer answers: "gold", "ruby",
// "items" ({"skip", "magic", "hammer"}), "score", "best", "tutorial" (the tutorial progress
// count) and "language" (the chosen language code). Each is read from the store when asked.
class CoreControlState {
  public:
    CoreControlState() = delete;

    // Registers the fields with the control server's registry (works with or without a server
    // running; registering again replaces them). The app calls it once at start.
    static void Register();
};

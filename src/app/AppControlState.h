#pragma once

// The control protocol's "state" field of the app's flow: "loading" (null unless the loading
// screen is up) with "way" ("in": lobby to puzzle, "back": puzzle to lobby) and "tip" (the tip
// row shown, null before one is).
class AppControlState {
  public:
    AppControlState() = delete;

    // Registers the field with the control server's registry (again replaces it).
    static void Register();
};

#pragma once

// The single-instance accessor of a plain object: the first access creates one T, every later
// access returns the same object, which lives until the program ends. Used for objects with no
// place in a scene (the language control, the leaderboard manager).
template <typename T>
class CSingleton {
  public:
    CSingleton() = delete;

    // The one T, created on first use; owned by this accessor.
    static T& Instance() {
        static T instance;
        return instance;
    }
};

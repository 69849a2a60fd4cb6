#pragma once

#include <cstdint>
#include <string>

#include "engine/util/Clock.h"

// The entries of the statistics store: one persisted value each, under a fixed key, with a default
// and (for some) an analytics event logged with the new value on every write. Reads always go to
// the preference store with the default and refresh the cached copy; the copy is never trusted.
// All entries are main-thread only.

// An analytics event a setter logs: the event name and its one parameter's name. No name: none.
struct StatEvent {
    const char* name = nullptr;
    const char* parameter = nullptr;
};

// An int entry.
class IntStat {
  public:
    constexpr IntStat(const char* key, int defaultValue, StatEvent event = {})
        : m_key(key), m_default(defaultValue), m_event(event), m_cache(defaultValue) {}

    // The stored value, or the default when never written.
    int Get() const;
    // Stores the value and logs the entry's event (if it has one) with it.
    void Set(int value) const;
    // Set(Get() + delta), saturating at the int range instead of overflowing.
    void Add(int delta = 1) const;
    const char* Key() const { return m_key; }
    int Default() const { return m_default; }

  private:
    const char* m_key;
    int m_default;
    StatEvent m_event;
    mutable int m_cache;
};

// A float entry (counters that grow by 1.0 or by a merged value).
class FloatStat {
  public:
    constexpr FloatStat(const char* key, float defaultValue)
        : m_key(key), m_default(defaultValue), m_cache(defaultValue) {}

    float Get() const;
    void Set(float value) const;
    void Add(float delta) const { Set(Get() + delta); }
    const char* Key() const { return m_key; }

  private:
    const char* m_key;
    float m_default;
    mutable float m_cache;
};

// A 32-bit amount kept as decimal text (the scores), default "0".
class AmountTextStat {
  public:
    constexpr explicit AmountTextStat(const char* key) : m_key(key) {}

    // The stored text, "0" when never written.
    std::string GetText() const;
    // The stored amount; a text that is not a number reads as 0 (logged).
    int Get() const;
    // Stores a wide amount narrowed to 32 bits, as decimal text.
    void Set(std::int64_t value) const;
    const char* Key() const { return m_key; }

  private:
    const char* m_key;
    mutable int m_cache = 0;
};

// A local date and time kept as text in the one fixed form of engine::Clock::Format; never
// written it reads CDefine::TIME_FORMAT ("1900/01/01 00:00:01").
class DateStat {
  public:
    constexpr explicit DateStat(const char* key) : m_key(key) {}

    // The stored text, TIME_FORMAT when never written.
    std::string GetText() const;
    // The stored moment; a text that does not parse reads as the default moment (logged).
    engine::LocalDateTime Get() const;
    // Stores a moment.
    void Set(const engine::LocalDateTime& moment) const;
    // Stores a moment given as text; a text that does not parse is refused (logged, nothing
    // written), so the key only ever holds texts that read back.
    bool SetText(const std::string& text) const;
    const char* Key() const { return m_key; }

    // The moment TIME_FORMAT names.
    static engine::LocalDateTime DefaultMoment();

  private:
    const char* m_key;
    mutable engine::LocalDateTime m_cache{};
};

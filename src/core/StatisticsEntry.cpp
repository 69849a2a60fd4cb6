/*
 * Moves each statistics entry between its typed value and the preference store, under the entry's
 * key. Ints and floats are stored as numbers, while scores and dates are stored as text and parsed
 * on each read. Text that fails to parse yields a fallback and an error log, but the read leaves
 * the stored text alone, so the error returns until a new value is written.
 */
#include "core/StatisticsEntry.h"

#include <limits>

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/NumberText.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "platform/AnalyticsSdk.h"

int IntStat::Get() const {
    m_cache = CPrefs::Store().GetInt(m_key, m_default);
    return m_cache;
}

void IntStat::Set(int value) const {
    m_cache = value;
    CPrefs::Store().SetInt(m_key, value);
    if (m_event.name) platform::Analytics().LogEvent(m_event.name, m_event.parameter, value);
}

// Goes through Get and Set, so it starts from the stored value, and the entry's event carries the
// new total, not the delta.
void IntStat::Add(int delta) const {
    Set(CDefine::BigIntegerToInt(static_cast<std::int64_t>(Get()) + delta));
}

float FloatStat::Get() const {
    m_cache = CPrefs::Store().GetFloat(m_key, m_default);
    return m_cache;
}

void FloatStat::Set(float value) const {
    m_cache = value;
    CPrefs::Store().SetFloat(m_key, value);
}

std::string AmountTextStat::GetText() const {
    return CPrefs::Store().GetString(m_key, "0");
}

int AmountTextStat::Get() const {
    std::string text = GetText();
    int value = 0;
    if (!NumberText::TryParseInt(text, value)) {
        // The game only stores texts it wrote; anything else is damage, and 0 is the safe read.
        engine::log::Error("{} holds \"{}\", not an amount; read as 0", m_key, text);
        value = 0;
    }
    m_cache = value;
    return value;
}

// Narrowing comes before formatting, so the text fits what Get can parse: 3000000000 is stored as
// "2147483647".
void AmountTextStat::Set(std::int64_t value) const {
    m_cache = CDefine::BigIntegerToInt(value);
    CPrefs::Store().SetString(m_key, std::to_string(m_cache));
}

engine::LocalDateTime DateStat::DefaultMoment() {
    // Has to stay equal to the moment written in CDefine::TIME_FORMAT, or unwritten and unreadable
    // dates would read differently.
    return engine::LocalDateTime{1900, 1, 1, 0, 0, 1};
}

std::string DateStat::GetText() const {
    return CPrefs::Store().GetString(m_key, CDefine::TIME_FORMAT);
}

engine::LocalDateTime DateStat::Get() const {
    std::string text = GetText();
    engine::LocalDateTime moment;
    if (!engine::Clock::Parse(text, moment)) {
        engine::log::Error("{} holds \"{}\", not a date; read as {}", m_key, text,
                           CDefine::TIME_FORMAT);
        moment = DefaultMoment();
    }
    m_cache = moment;
    return moment;
}

void DateStat::Set(const engine::LocalDateTime& moment) const {
    m_cache = moment;
    CPrefs::Store().SetString(m_key, engine::Clock::Format(moment));
}

bool DateStat::SetText(const std::string& text) const {
    engine::LocalDateTime moment;
    if (!engine::Clock::Parse(text, moment)) {
        engine::log::Error("date \"{}\" for {} does not parse; not stored", text, m_key);
        return false;
    }
    // Stores the parsed moment, not the caller's text, so the key gets the form Clock::Format
    // produces.
    Set(moment);
    return true;
}

/*
 * Turns amounts into display text and computes brick levels, colours, scattered positions and
 * store links. Both comma formatters end in the same path: the amount is narrowed to 32 bits by
 * BigIntegerToInt, then grouped by GroupThousands. Bad input is logged and replaced by a usable
 * value rather than thrown, so callers get no error signal. Apart from the log and the random
 * draws, no state is touched.
 */
#include "core/CDefine.h"

#include <BuildConfig.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/util/Log.h"
#include "engine/util/Random.h"

const char* const CDefine::AOS_APP_KEY = build::kAdAppKey;
const char* const CDefine::LEADERBOARD_ID = build::kLeaderboardId;

namespace {

constexpr const char* kStoreLinkPrefix = "market://details?id=";

std::string GroupThousands(int value) {
    if (value == 0) return "0";
    // Work on the magnitude as unsigned so that the lowest int keeps its digits.
    unsigned int magnitude =
        value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 16384 has five digits, so
        // at i = 2 three remain and the text becomes "16,384". The i > 0 test keeps 384 from
        // turning into ",384".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

int CDefine::ReturnBrickLevelInt(int i_mergeResultValue) {
    // Without this guard 0 would give -1, and a negative value, cast to unsigned, would have its
    // top bit set and give level 31.
    if (i_mergeResultValue < 1) {
        engine::log::Error("brick level asked for the value {}", i_mergeResultValue);
        return 0;
    }
    // floor(log2(v)) from the highest set bit: the same as truncating ln(v) / ln(2), but exact
    // for every power of two instead of depending on rounding of the two logarithms.
    return static_cast<int>(std::bit_width(static_cast<unsigned int>(i_mergeResultValue))) - 1;
}

float CDefine::ReturnPowValue(float f_value) {
    return std::pow(2.0f, f_value);
}

std::string CDefine::ReturnNumberWithComma(std::string_view s_value) {
    std::string_view s = s_value;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    // std::from_chars takes a leading minus but rejects a plus, so the plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // All digits, just too many: saturate like any other over-wide amount.
        bool negative = !s.empty() && s.front() == '-';
        // The 64-bit bound is narrowed again below, so a text of twenty nines ends up as
        // "2,147,483,647".
        value = negative ? std::numeric_limits<std::int64_t>::min()
                         : std::numeric_limits<std::int64_t>::max();
    } else if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        // The end check refuses a partly numeric text: "12a" parses as 12 but stops before the
        // "a", so it shows "0".
        engine::log::Error("amount text \"{}\" is not a number; shown as 0", s_value);
        return "0";
    }
    return GroupThousands(BigIntegerToInt(value));
}

std::string CDefine::ReturnNumberWithComma(std::int64_t i_value) {
    return GroupThousands(BigIntegerToInt(i_value));
}

int CDefine::BigIntegerToInt(std::int64_t bigIntValue) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // The comparison has to happen in 64 bits, before the cast: 3000000000 is caught here and
    // comes back as 2147483647.
    if (bigIntValue < kMin || bigIntValue > kMax) {
        engine::log::Error("amount {} does not fit 32 bits; kept at the nearer bound", bigIntValue);
        return bigIntValue < kMin ? static_cast<int>(kMin) : static_cast<int>(kMax);
    }
    return static_cast<int>(bigIntValue);
}

engine::Color CDefine::ReturnAlphaColor(engine::Color color, float value) {
    return {color.r, color.g, color.b, value};
}

engine::Color CDefine::ReturnAlphaColor(float value) {
    return {1.0f, 1.0f, 1.0f, value};
}

engine::Vec3 CDefine::GetNewPosition(engine::Vec3 currentPos, float f_distanceValue) {
    // Two separate draws, x first: a seeded run scatters its icons the same way every time.
    float dx = engine::Random::Range(-f_distanceValue, f_distanceValue);
    float dy = engine::Random::Range(-f_distanceValue, f_distanceValue);
    return {currentPos.x + dx, currentPos.y + dy, currentPos.z};
}

std::string CDefine::GetURLforStore(std::string_view gameName, bool b_forRate) {
    if (gameName == "varnholt") return GetURLOfVarnholt(b_forRate);
    if (gameName == "quillmere") return GetURLOfQuillmere(b_forRate);
    return build::kDeveloperPage;
}

std::string CDefine::GetURLOfQuillmere(bool /*b_forRate*/) {
    return std::string(kStoreLinkPrefix) + build::kStoreId;
}

std::string CDefine::GetURLOfVarnholt(bool /*b_forRate*/) {
    return std::string(kStoreLinkPrefix) + build::kSiblingStoreId;
}

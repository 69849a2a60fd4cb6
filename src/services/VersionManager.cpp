/*
 * Holds the app's version text and decides whether a remotely published one is later. ParseVersion
 * turns a text into whole-number parts or rejects it as a whole, and IsNewer compares two such
 * lists. The app's text has to be stored before IsRemoteNewer is asked, since an empty one is
 * unreadable and gives false.
 */
#include "services/VersionManager.h"

#include <BuildConfig.h>

#include <algorithm>
#include <cstddef>

void VersionManager::SetCurrentGameVersion() {
    currentVersionString = build::kVersion;
}

void VersionManager::InitVersionManager() {
    SetCurrentGameVersion();
}

std::optional<std::vector<int>> VersionManager::ParseVersion(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Only the ends are trimmed; a space inside, as in "1. 2", is rejected below as a non-digit.
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::vector<int> parts;
    int value = 0;
    int digits = 0;
    // Runs one step past the end so that the last part is closed by the same branch as a dot:
    // "1.10" pushes 1 at i = 1 and 10 at i = 4.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            if (digits == 0) return std::nullopt;  // "1..2", ".1", "1."
            parts.push_back(value);
            value = 0;
            digits = 0;
            continue;
        }
        const char c = text[i];
        // Nine digits always fit an int.
        if (c < '0' || c > '9' || ++digits > 9) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return parts;
}

bool VersionManager::IsNewer(std::string_view remote, std::string_view current) {
    const std::optional<std::vector<int>> r = ParseVersion(remote);
    const std::optional<std::vector<int>> c = ParseVersion(current);
    if (!r || !c) return false;
    const std::size_t n = std::max(r->size(), c->size());
    for (std::size_t i = 0; i < n; ++i) {
        // For "1.2" against "1.2.1" the first two parts tie, then i = 2 compares 0 with 1 and the
        // answer is false.
        const int a = i < r->size() ? (*r)[i] : 0;
        const int b = i < c->size() ? (*c)[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

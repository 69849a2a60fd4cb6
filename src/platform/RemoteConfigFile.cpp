/*
 * Turns a flat JSON object into typed values and back, working on the whole text in memory.
 * Reading does not throw on malformed text and keeps the members it can use, while writing
 * completes a sibling file before that file replaces the real one.
 */
#include "platform/RemoteConfigFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/util/Log.h"

namespace platform::remote_config_file {

std::optional<std::map<std::string, RemoteValue>> Read(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text, an empty file included, gives a discarded value instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::log::Warn("remote configuration {} is not a JSON object; ignored", path);
        return std::nullopt;
    }
    std::map<std::string, RemoteValue> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_boolean()) {
            values[it.key()] = v.get<bool>();
        } else if (v.is_number_integer()) {
            // Whole numbers are taken before the general number test, which they would pass too: 3
            // is kept as an integer, 3.0 as a double.
            values[it.key()] = v.get<std::int64_t>();
        } else if (v.is_number()) {
            values[it.key()] = v.get<double>();
        } else if (v.is_string()) {
            values[it.key()] = v.get<std::string>();
        } else {
            engine::log::Warn("remote configuration key {} has no usable value; skipped", it.key());
        }
    }
    return values;
}

bool Write(const std::string& path, const std::map<std::string, RemoteValue>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        std::visit([&doc, &key = key](const auto& v) { doc[key] = v; }, value);
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in a text is written as the replacement character; the default handler
        // would throw.
        out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Pushes the buffered bytes out before the check, so a full disk shows here, while the old
        // file is still untouched.
        out.flush();
        if (!out) {
            engine::log::Warn("remote configuration could not be kept in {}", temporary);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        engine::log::Warn("remote configuration could not be kept in {}: {}", path, ec.message());
        return false;
    }
    return true;
}

}  // namespace platform::remote_config_file

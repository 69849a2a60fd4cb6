/*
 * Folds the content tables into one 64-bit FNV-1a hash, written as text, and reads such a digest
 * back from a file. Tables go in following TableNames(), so reordering that list changes the
 * digest even when no table did.
 */
#include "core/TableDigest.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>

#include "engine/storage/Resources.h"

namespace tablecheck {

namespace {

class Fnv1a {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 0x100000001b3ull;
        }
    }
    // A number as eight bytes, so "ab" + "c" and "a" + "bc" never hash alike.
    void AddLength(std::uint64_t value) {
        unsigned char bytes[8];
        // Low byte first by shifting, so the digest does not depend on the machine's byte order.
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(value >> (8 * i));
        Add(bytes, sizeof bytes);
    }
    std::uint64_t Value() const { return m_hash; }

  private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace

std::string TablesDigest(const TableSource& source) {
    Fnv1a hash;
    for (const std::string& name : TableNames()) {
        hash.AddLength(name.size());
        hash.Add(name.data(), name.size());
        const std::optional<std::string> text = source(name);
        // Keeps a missing table apart from an empty one: missing adds a 0 byte, empty a 1 and a
        // zero length.
        const unsigned char present = text ? 1 : 0;
        hash.Add(&present, 1);
        if (!text) continue;
        hash.AddLength(text->size());
        hash.Add(text->data(), text->size());
    }
    // Zero-padded, since ReadDigestFile accepts exactly 16 digits.
    return fmt::format("{:016x}", hash.Value());
}

std::string GameTablesDigest() {
    return TablesDigest(
        [](const std::string& name) { return engine::Resources::LoadText("tables/" + name); });
}

std::string ReadDigestFile(const std::string& path) {
    std::ifstream in(path);
    std::string digest, rest;
    // An unopened or empty file fails the first read; a second word is refused too.
    if (!(in >> digest) || in >> rest) return {};
    const bool hex =
        digest.size() == 16 && digest.find_first_not_of("0123456789abcdef") == std::string::npos;
    return hex ? digest : std::string();
}

}  // namespace tablecheck

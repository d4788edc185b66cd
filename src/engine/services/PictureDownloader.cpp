#include "engine/services/PictureDownloader.h"

#include <cstdint>

#include <fmt/format.h>

namespace engine {
namespace {
PictureDownloader* gPictureDownloader = nullptr;

// Longest part of a cache name kept before the hash suffix.
constexpr std::size_t kMaxPlainLength = 64;
// Marks a name that carries a hash of its key: "-h" and 16 hex digits.
constexpr std::string_view kHashMark = "-h";
constexpr std::size_t kHashDigits = 16;

bool IsSafeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// FNV-1a over every byte of the key (embedded NULs included).
std::uint64_t KeyHash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Whether a name ends the way a hashed name does, so a key can never pose as another key's
// hashed name.
bool LooksHashed(std::string_view name) {
    const std::size_t tail = kHashMark.size() + kHashDigits;
    if (name.size() < tail) return false;
    std::string_view end = name.substr(name.size() - tail);
    if (end.substr(0, kHashMark.size()) != kHashMark) return false;
    for (char c : end.substr(kHashMark.size()))
        if (!IsHexDigit(c)) return false;
    return true;
}
}  // namespace

std::string PictureDownloader::SafeFileName(std::string_view cacheKey) {
    bool plain = !cacheKey.empty() && cacheKey.size() <= kMaxPlainLength && cacheKey[0] != '.' &&
                 !LooksHashed(cacheKey);
    for (char c : cacheKey)
        if (!IsSafeChar(c)) plain = false;
    if (plain) return std::string(cacheKey);

    // Anything else: the key's safe characters (bounded), then a hash of the whole key so
    // distinct keys keep distinct names.
    std::string name;
    for (char c : cacheKey.substr(0, kMaxPlainLength))
        name += IsSafeChar(c) ? c : '_';
    for (char& c : name) {
        if (c != '.') break;
        c = '_';
    }
    if (name.empty()) name.push_back('_');
    name += kHashMark;
    name += fmt::format("{:016x}", KeyHash(cacheKey));
    return name;
}

PictureDownloader* PictureDownloader::Use(PictureDownloader* service) {
    PictureDownloader* before = gPictureDownloader;
    gPictureDownloader = service;
    return before;
}

PictureDownloader* PictureDownloader::Bound() {
    return gPictureDownloader;
}

}  // namespace engine

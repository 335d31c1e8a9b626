#pragma once
// SHA-256 (FIPS 180-4), for the package manifests' entry checks and the cache's file names.
//
//   std::string hex = sha256Hex("abc"); // "ba7816bf..."
//   Sha256 h; h.update(part1); h.update(part2); auto digest = h.finish();

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void update(std::string_view bytes);
    Digest finish();

private:
    void block(const std::uint8_t* data);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

std::string toHex(const Sha256::Digest& digest);
/// The digest of `bytes` as 64 lowercase hex digits.
std::string sha256Hex(std::string_view bytes);
/// 64 hex digits, lowercase.
bool isSha256Hex(std::string_view text);

} // namespace qf

/*
 * Computes CRC-32 from a table of 256 entries, finds a single flipped bit from the difference
 * between two checks, and reads and writes little-endian numbers. Crc32Step is the table step for
 * a zero byte, which FlippedBit repeats to carry a change towards the end of the data.
 */
#include "archive/Crc32.h"

#include <array>

namespace archive {

namespace {

const std::array<std::uint32_t, 256>& Table() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

}  // namespace

std::uint32_t Crc32Step(std::uint32_t crc) { return Table()[crc & 0xFF] ^ (crc >> 8); }

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const std::array<std::uint32_t, 256>& table = Table();
    // Undoes the closing inversion of the check passed in, so that a second part continues where
    // the first ended; a crc of 0 starts afresh.
    crc ^= 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) { return Crc32(bytes, 0); }

std::optional<std::size_t> FlippedBit(std::span<const std::uint8_t> bytes, std::uint32_t want) {
    // A CRC-32 is linear: a changed bit changes it by its table entry carried through the bytes
    // after it, whatever those bytes are.
    const std::uint32_t wanted = Crc32(bytes) ^ want;
    if (wanted == 0) return std::nullopt;
    std::array<std::uint32_t, 8> change{};
    for (std::size_t bit = 0; bit < 8; ++bit) change[bit] = Crc32Step(1u << bit);
    // Goes from the last byte to the first. change[bit] is what flipping that bit of the current
    // byte does to the final check, so one more step per byte suffices and the data is not read
    // again.
    for (std::size_t byte = bytes.size(); byte-- > 0;) {
        for (std::size_t bit = 0; bit < 8; ++bit)
            if (change[bit] == wanted) return byte * 8 + bit;
        for (std::uint32_t& c : change) c = Crc32Step(c);
    }
    return std::nullopt;
}

void PutLittle(std::uint8_t* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The caller makes sure that at + count lies within bytes; count is at most 4.
std::uint32_t GetLittle(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

}  // namespace archive

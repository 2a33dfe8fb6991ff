#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace archive {

// CRC-32 with the polynomial of zip and PNG: the check of every file Sortilex keeps. Any two
// inputs of equal length that differ in a single bit have different checks.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
// The same over bytes that follow those whose CRC-32 is crc: Crc32(a + b) = Crc32(b, Crc32(a)).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc);

// The CRC-32 register after one zero byte more, without the inversions at the start and the end:
// what a change carried through a byte that did not change becomes.
std::uint32_t Crc32Step(std::uint32_t crc);

// The bit (byte * 8 + bit) whose change alone makes the CRC-32 of bytes want, if one does; no two
// bits of the same bytes do.
std::optional<std::size_t> FlippedBit(std::span<const std::uint8_t> bytes, std::uint32_t want);

// Little-endian numbers in the files.
void PutLittle(std::uint8_t* out, std::uint32_t value, int bytes);
std::uint32_t GetLittle(std::span<const std::uint8_t> bytes, std::size_t at, int count);

}  // namespace archive

#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "archive/DrawArchive.h"

namespace archive {

// What a stored archive block holds, judged against the built-in history.
struct StoredBlockCheck {
    enum class Verdict {
        Valid,     // usable as it is
        Mendable,  // usable once mended, without guessing; archive is the mended one
        Damaged,   // not usable
    };
    Verdict verdict = Verdict::Damaged;
    DrawArchive archive;  // Valid or Mendable
    std::string finding;  // Mendable: what was mended; Damaged: what is wrong
    // Mendable: how many of the block's draws the mended archive no longer holds (none when it
    // was mended whole).
    int draws_left_out = 0;
};

// What else the data folder holds that can vouch for a block or stand in for its parts: the
// bytes of archive.bin.sums and of archive.bin.previous (empty when there are none).
struct BlockWitnesses {
    std::span<const std::uint8_t> sums;
    std::span<const std::uint8_t> previous;
};

// The rows before the last 208 draws of the built-in history can change neither by Data Entry
// (it reaches only the last 208 draws) nor by import (it never changes a held draw), so the
// built-in history is the better copy of them: where they differ, they are restored from it.
// A header or a ring slot that is itself invalid, while every row is valid, is rebuilt from the
// rows. A block of the wrong length or with fewer draws than the built-in history, an invalid
// row after the built-in ones, and a valid ring slot that differs from its row are damage.
//
// A block with a check is judged by it first. When the check does not match, the block changed
// after it was written, and only what something vouches for is kept: a mend as above that gives
// back the block the check was made of; else, stretch by stretch of 64 rows, the rows whose
// CRC-32 is the one archive.bin.sums holds for them, taken from the block, its ring, the previous
// generation, the built-in history, or the block with the one bit changed that the stretch's
// CRC-32 points to, up to the first stretch that none of them gives back (the draws from there on
// are left out); else the previous generation whole when it checks. A block
// without a check is judged as before checks existed; if the sums vouch for its contents, only
// its check was lost.
StoredBlockCheck CheckStoredBlock(std::span<const std::uint8_t> block, const DrawArchive& builtIn,
                                  const BlockWitnesses& witnesses = {});

// The number of leading rows that every archive shares with builtIn (245 for the shipped history).
int FixedRowCount(const DrawArchive& builtIn);

}  // namespace archive

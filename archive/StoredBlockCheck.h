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
};

// The rows before the last 208 draws of the built-in history can change neither by Data Entry
// (it reaches only the last 208 draws) nor by import (it never changes a held draw), so the
// built-in history is the better copy of them: where they differ, they are restored from it.
// A header or a ring slot that is itself invalid, while every row is valid, is rebuilt from the
// rows. A block of the wrong length or with fewer draws than the built-in history, an invalid
// row after the built-in ones, and a valid ring slot that differs from its row are damage.
StoredBlockCheck CheckStoredBlock(std::span<const std::uint8_t> block, const DrawArchive& builtIn);

// The number of leading rows that every archive shares with builtIn (245 for the shipped history).
int FixedRowCount(const DrawArchive& builtIn);

}  // namespace archive

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace app {

// How far the PDF reader may go before it is stopped.
struct PdfTextLimits {
    int cpuSeconds = 30;
    double wallSeconds = 60;
    std::size_t memoryBytes = std::size_t{1} << 30;
    std::size_t textBytes = std::size_t{64} << 20;  // the most text it may hand back
};

// sortilex-pdf-text, found from this program's own path (never from PATH or the environment).
std::filesystem::path PdfTextHelperPath();

// Runs the reader (argv[0] its path, no shell, an empty environment, no descriptor of the
// program's but its standard ones, no file it may write, confined as far as the kernel allows:
// ReaderConfinement) with the PDF on its standard input, under the limits, and returns the text it writes: each page's text followed by a form
// feed. A refusal says why: the PDF needs a password, is damaged, or the reader crashed, ran
// out of time or memory.
base::Result<std::string> PdfPagesText(const std::vector<std::string>& command, std::string_view pdf,
                                       const PdfTextLimits& limits = {});

}  // namespace app

#include "archive/Transfer.h"

#include <cstdio>
#include <map>
#include <string>

#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"

namespace archive {

namespace {

base::Result<ImportOutcome> LineFailure(int line, const std::string& message) {
    return base::Result<ImportOutcome>::Failure("line " + std::to_string(line) + ": " + message);
}

bool IsSkipped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

std::string ExportDraws(const DrawArchive& archive) {
    std::string text;
    text.reserve(29 * static_cast<std::size_t>(archive.archiveDrawCount()));
    for (int i = 0; i < archive.archiveDrawCount(); ++i) {
        text += IsoDateText(DrawDate(i));
        for (const std::uint8_t number : archive.ArchiveRow(i)) {
            char cell[8];
            std::snprintf(cell, sizeof cell, " %2d", number);
            text += cell;
        }
        text += '\n';
    }
    return text;
}

base::Result<ImportOutcome> ImportDraws(const DrawArchive& archive, std::string_view text) {
    const int held = archive.archiveDrawCount();
    struct NewDraw {
        Draw numbers;
        int line;
    };
    std::map<int, NewDraw> newDraws;  // by draw index

    int lineNumber = 0;
    // Text editors on some systems start the file with a byte order mark.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsSkipped(line)) continue;

        const base::Result<DatedDraw> parsed = ParseDrawFileLine(line);
        if (!parsed) return LineFailure(lineNumber, parsed.Error());
        const base::Result<int> index = DrawIndexOfDate(parsed->date);
        if (!index) return LineFailure(lineNumber, index.Error());
        const Draw& numbers = parsed->numbers;

        if (*index < held) {
            if (archive.ArchiveRow(*index) != numbers)
                return LineFailure(lineNumber, "The draw of " + DrawDateText(*index) + " is " +
                                                   NumbersText(archive.ArchiveRow(*index)) + ", not " +
                                                   NumbersText(numbers) + ".");
            continue;
        }
        if (*index >= kMaxDraws)
            return LineFailure(lineNumber, "The archive can hold at most 32767 draws; the draw of " +
                                               DrawDateText(*index) + " would be number " +
                                               std::to_string(*index + 1) + ".");
        if (const auto earlier = newDraws.find(*index); earlier != newDraws.end())
            return LineFailure(lineNumber, "The draw of " + DrawDateText(*index) + " is already given on line " +
                                               std::to_string(earlier->second.line) + ".");
        newDraws.emplace(*index, NewDraw{numbers, lineNumber});
    }

    // The new draws must continue the archive without a gap.
    int expected = held;
    for (const auto& [index, draw] : newDraws) {
        if (index != expected)
            return LineFailure(draw.line, "The draw of " + DrawDateText(index) + " leaves a gap: the draw of " +
                                              DrawDateText(expected) + " is missing.");
        ++expected;
    }

    ImportOutcome outcome{archive, 0};
    for (const auto& [index, draw] : newDraws) {
        // Entered one by one, as Data Entry enters the next draw.
        if (const base::Status entered = EnterNextDraw(outcome.archive, draw.numbers); !entered)
            return LineFailure(draw.line, entered.Error());
        ++outcome.added;
    }
    return outcome;
}

}  // namespace archive

/*
 * Breaks text into lines by filling each one greedily with words, measured in the system font.
 * WrapText cuts the text at newlines and hands each paragraph to WrapParagraph, which appends its
 * lines to the shared result.
 */
#include "platform/TextWrap.h"

#include "platform/Font.h"

namespace platform {
namespace {

void WrapParagraph(std::string_view paragraph, int width, std::vector<std::string>& lines) {
    const Font& font = Font::System();
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        const std::size_t start = paragraph.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        // Blanks before the first word indent the line.
        const std::string candidate = pos == 0 ? std::string(paragraph.substr(0, end))
                                      : line.empty() ? std::string(word)
                                                     : line + std::string(paragraph.substr(pos, start - pos)) +
                                                           std::string(word);
        // An empty line takes its word whatever the width. At a break the blanks before the word
        // are dropped, while within a line a run of blanks is kept as it stands.
        if (!line.empty() && font.TextWidth(candidate) > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = candidate;
        }
        pos = end;
    }
    // Also runs for an empty paragraph, so "a\n\nb" gives three lines, the middle one empty, and
    // an empty text gives one empty line.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                      lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace platform

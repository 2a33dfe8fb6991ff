#include "platform/TextWrap.h"

#include "platform/Font.h"

namespace platform {
namespace {

// How much of word fits in width, at least one character: after the last '/', '\' or '-' that
// fits (a path breaks between its folders), else as many characters as fit.
std::size_t FittingPart(std::string_view word, int width) {
    const Font& font = Font::System();
    std::size_t fits = 1;
    while (fits < word.size() && font.TextWidth(word.substr(0, fits + 1)) <= width) ++fits;
    for (std::size_t at = fits; at > 1; --at) {
        const char c = word[at - 1];
        if (c == '/' || c == '\\' || c == '-') return at;
    }
    return fits;
}

// A line's width is kept as words join it (a width is the sum of advances), so that each
// character is measured once.
void WrapParagraph(std::string_view paragraph, int width, std::vector<std::string>& lines) {
    const Font& font = Font::System();
    std::string line;
    int lineWidth = 0;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        const std::size_t start = paragraph.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(start, end - start);
        // Blanks before the first word indent the line.
        const std::string_view joined = pos == 0 ? paragraph.substr(0, end)
                                        : line.empty() ? word
                                                       : paragraph.substr(pos, end - pos);
        const int joinedWidth = font.TextWidth(joined);
        if ((pos == 0 || line.empty() ? 0 : lineWidth) + joinedWidth <= width) {
            if (pos == 0 || line.empty()) {
                line.assign(joined);
                lineWidth = joinedWidth;
            } else {
                line.append(joined);
                lineWidth += joinedWidth;
            }
            pos = end;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word no line can hold is broken over as many lines as it needs.
        while (font.TextWidth(word) > width) {
            const std::size_t part = FittingPart(word, width);
            lines.emplace_back(word.substr(0, part));
            word.remove_prefix(part);
        }
        line = std::string(word);
        lineWidth = font.TextWidth(word);
        pos = end;
    }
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

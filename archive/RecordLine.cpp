#include "archive/RecordLine.h"

#include <optional>
#include <string>
#include <vector>

#include "archive/DrawFileLine.h"
#include "archive/ImportFields.h"

namespace archive {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

bool SameLetters(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = (text[i] >= 'a' && text[i] <= 'z') ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// Our own lines start with an ISO date: four digits and a dash.
bool IsOwnLine(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    return trimmed.size() >= 5 && AllDigits(trimmed.substr(0, 4)) && trimmed[4] == '-';
}

// The line's words, with the blanks around every dash taken out so that "13 - 49- 41" is one
// word "13-49-41".
std::vector<std::string> JoinedWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!IsImportBlank(line[i])) {
            word += line[i++];
            continue;
        }
        std::size_t next = i;
        while (next < line.size() && IsImportBlank(line[next])) ++next;
        const bool joinsDash = (!word.empty() && word.back() == '-') || (next < line.size() && line[next] == '-');
        if (!joinsDash && !word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
        i = next;
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

enum class WordKind { Date, SixNumbers, DashText, Number, Label, DoublePlay, Other };

struct Word {
    WordKind kind;
    std::string_view text;
    std::vector<std::string_view> parts;  // of dash-joined words
};

std::vector<std::string_view> SplitDashes(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) return parts;
        start = dash + 1;
    }
}

Word Classify(std::string_view text, std::string_view previous) {
    if (LooksLikeSlashDate(text)) return {WordKind::Date, text, {}};
    if (text.find('-') != std::string_view::npos) {
        std::vector<std::string_view> parts = SplitDashes(text);
        bool numbers = true;
        for (const std::string_view part : parts) numbers = numbers && AllDigits(part);
        if (numbers && parts.size() == 6) return {WordKind::SixNumbers, text, std::move(parts)};
        return {WordKind::DashText, text, {}};
    }
    if (AllDigits(text)) return {WordKind::Number, text, {}};
    if (SameLetters(text, "DP") && SameLetters(previous, "LOTTO")) return {WordKind::DoublePlay, text, {}};
    if (SameLetters(text, "LOTTO") || SameLetters(text, "X2") || SameLetters(text, "X3") || SameLetters(text, "X4") ||
        SameLetters(text, "X5"))
        return {WordKind::Label, text, {}};
    return {WordKind::Other, text, {}};
}

struct Pairing {
    std::string_view date;
    std::vector<std::string_view> numbers;
    bool doublePlay = false;
};

base::Status NotFollowed(std::string_view date, const Word* instead) {
    std::string message = "The date " + QuoteText(date) + " is not followed by six numbers joined by \"-\"";
    if (instead) message += " (" + QuoteText(instead->text) + " is not six numbers)";
    return base::Status::Failure(message + ".");
}

base::Status ReadOwnLine(std::string_view line, const Place& place, ImportRows& rows) {
    const DatedDraw parsed = TRY(ParseDrawFileLine(line));
    rows.draws.push_back({parsed.date, parsed.numbers, place});
    return {};
}

}  // namespace

base::Status ReadRecordLine(std::string_view line, const Place& place, ImportRows& rows) {
    if (IsOwnLine(line)) return ReadOwnLine(line, place, rows);

    const std::vector<std::string> texts = JoinedWords(line);
    std::vector<Pairing> pairings;
    std::optional<std::string_view> pendingDate;
    bool afterNumbers = false;  // the last word read closed a draw (labels may follow)
    std::string_view previous;
    for (const std::string& text : texts) {
        const Word word = Classify(text, previous);
        previous = text;
        switch (word.kind) {
            case WordKind::Date:
                if (pendingDate) return NotFollowed(*pendingDate, nullptr);
                pendingDate = word.text;
                afterNumbers = false;
                break;
            case WordKind::SixNumbers:
                if (!pendingDate)
                    return base::Status::Failure("The numbers " + QuoteText(word.text) + " have no date before them.");
                pairings.push_back({*pendingDate, word.parts, false});
                pendingDate.reset();
                afterNumbers = true;
                break;
            case WordKind::DashText:
                if (pendingDate) return NotFollowed(*pendingDate, &word);
                afterNumbers = false;
                break;
            case WordKind::Number:
                // A stray number next to a draw is more likely a mistake than page text.
                if (pendingDate || afterNumbers)
                    return base::Status::Failure("Unexpected " + QuoteText(word.text) + " next to the six numbers.");
                break;
            case WordKind::DoublePlay:
                if (afterNumbers) pairings.back().doublePlay = true;
                break;
            case WordKind::Label:
                break;
            case WordKind::Other:
                afterNumbers = false;
                break;
        }
    }
    if (pendingDate) return NotFollowed(*pendingDate, nullptr);

    for (const Pairing& pairing : pairings) {
        const Date date = TRY(ParseSlashDate(pairing.date));
        if (pairing.doublePlay || IsBefore(kLastDrawOfTheGame, date)) {
            rows.otherGames.push_back(date);
            continue;
        }
        const base::Result<Draw> numbers = ParseSixNumbers(pairing.numbers);
        if (!numbers)
            return base::Status::Failure("The draw of " + QuoteText(pairing.date) + ": " + numbers.Error());
        rows.draws.push_back({date, *numbers, place});
    }
    return {};
}

}  // namespace archive

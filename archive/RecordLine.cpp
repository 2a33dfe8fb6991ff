/*
 * Turns one line of text into rows, choosing between two readers by how the line starts. A line
 * that opens like an ISO date is split at blanks and must hold exactly one draw of the file's
 * game. Any other line is cut into words, each word is classified, and a small state machine pairs
 * each slash date with the six dash-joined numbers after it. Only when the whole line has been
 * scanned are the pairs parsed and added to rows, so a badly paired line adds nothing.
 */
#include "archive/RecordLine.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "archive/DrawFileLine.h"
#include "archive/ImportFields.h"
#include "base/Words.h"

namespace archive {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text is refused, which is what makes a doubled or trailing dash spoil a group of numbers
// in Classify.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// Only text is folded to capitals, so upper must already be in capitals: "Lotto" matches "LOTTO",
// but nothing in small letters could ever match a small-letter upper.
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
    // Only the first five characters count: "1988-5" is taken as an own line, so its bad date is
    // reported by the parser instead of being passed over as page text.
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
        // A run of blanks ends the word only if no dash stands on either side of it. In "13 - 49-
        // 41 X2" the blanks after 13 are followed by a dash and those after each dash follow one,
        // so the word grows to "13-49-41"; the blank before X2 touches no dash and closes it.
        std::size_t next = i;
        while (next < line.size() && IsImportBlank(line[next])) ++next;
        const bool joinsDash = (!word.empty() && word.back() == '-') || (next < line.size() && line[next] == '-');
        if (!joinsDash && !word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is built in it.
            word.clear();
        }
        i = next;
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

enum class WordKind { Date, SixNumbers, DashText, Number, Label, DoublePlay, Other };

// The text and parts are views into the string given to Classify, which must outlive the Word.
struct Word {
    WordKind kind;
    std::string_view text;
    std::vector<std::string_view> parts;  // of dash-joined words
};

// Empty parts are kept, so "1--2" gives "1", "" and "2"; text without a dash comes back as a
// single part.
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

// Slash dates are tried first, then dashes, then plain numbers. Dash-joined text counts as
// SixNumbers only with exactly six all-digit parts, so "1-2-3-4-5" is DashText. "DP" means Double
// Play only straight after "LOTTO"; elsewhere it is ordinary text.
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

// Its views point into the joined words of the line, so that vector must stay unchanged until the
// pairings have been parsed.
struct Pairing {
    std::string_view date;
    std::vector<std::string_view> numbers;
    bool doublePlay = false;
};

// A null instead means that another date or the end of the line came where the numbers were due,
// so there is no word to quote.
base::Status NotFollowed(std::string_view date, const Word* instead) {
    std::string message = "The date " + QuoteText(date) + " is not followed by six numbers joined by \"-\"";
    if (instead) message += " (" + QuoteText(instead->text) + " is not six numbers)";
    return base::Status::Failure(message + ".");
}

// "5 numbers and 1 extra number".
std::string ItemsWanted(const Game& game) {
    std::string text = std::to_string(game.picks) + " numbers";
    if (game.extra > 0) text += " and " + std::to_string(game.extra) + (game.extra == 1 ? " extra number" : " extra numbers");
    return text;
}

// Our own line of a game other than 6/49: the date, its k numbers, perhaps a "+", its extras.
base::Status ReadOwnGameLine(std::string_view line, const Place& place, const Game& game, ImportRows& rows) {
    std::vector<std::string_view> tokens = base::SplitBlanks(line);
    if (tokens.empty()) return base::Status::Failure("The line is empty.");
    const base::Result<Date> date = ParseIsoDate(tokens[0]);
    if (!date) return base::Status::Failure(date.Error());
    tokens.erase(tokens.begin());
    // Without a "+" this equals the token count. With 5 picks and 1 extra, "1 2 3 4 5 + 6" puts it
    // at index 5, the one place allowed; it is then erased, so the count compared is 6. A "+"
    // anywhere else, or in a game without extras, is refused even if the count is right.
    const std::size_t plus = std::find(tokens.begin(), tokens.end(), "+") - tokens.begin();
    const bool plusPlaced = plus == tokens.size() || (game.extra > 0 && plus == static_cast<std::size_t>(game.picks));
    if (plus < tokens.size()) tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(plus));
    if (!plusPlaced || tokens.size() != static_cast<std::size_t>(game.picks + game.extra))
        return base::Status::Failure("The date must be followed by exactly " + ItemsWanted(game) + "; there are " +
                                     std::to_string(tokens.size()) + " items.");
    const std::vector<std::string_view> numbers(tokens.begin(), tokens.begin() + game.picks);
    const std::vector<std::string_view> extras(tokens.begin() + game.picks, tokens.end());
    const base::Result<GameNumbers> drawn = ParseGameNumbers(numbers, game.picks, game.pool);
    if (!drawn) return base::Status::Failure(drawn.Error());
    const base::Result<ExtraNumbers> extra = ParseExtraNumbers(extras, game.extra, game.extraPool);
    if (!extra) return base::Status::Failure(extra.Error());
    rows.Take(game.id).push_back(ImportRow(*date, std::span(drawn->data(), static_cast<std::size_t>(game.picks)),
                                           std::span(extra->data(), static_cast<std::size_t>(game.extra)), place));
    return {};
}

base::Status ReadOwnLine(std::string_view line, const Place& place, const Game& game, ImportRows& rows) {
    if (!IsClassicGame(game)) return ReadOwnGameLine(line, place, game, rows);
    const base::Result<DatedDraw> parsed = ParseDrawFileLine(line);
    if (!parsed) return base::Status::Failure(parsed.Error());
    rows.Take(game.id).push_back(ImportRow(parsed->date, parsed->numbers, place));
    return {};
}

// The game of a row of the record.
const Game& RecordGame(const Date& date, bool doublePlay) {
    // The Double Play mark decides before the date does. A draw on kLastDrawOfTheGame itself still
    // belongs to the classic game, since only later dates go to kRecordLottoId. Both ids must name
    // built-in games, because the results are dereferenced unchecked.
    if (doublePlay) return *FindBuiltInGame(kRecordDoublePlayId);
    if (IsBefore(kLastDrawOfTheGame, date)) return *FindBuiltInGame(kRecordLottoId);
    return ClassicGame();
}

}  // namespace

base::Status ReadRecordLine(std::string_view line, const Place& place, const Game& fileGame, ImportRows& rows) {
    if (IsOwnLine(line)) return ReadOwnLine(line, place, fileGame, rows);

    const std::vector<std::string> texts = JoinedWords(line);
    std::vector<Pairing> pairings;
    std::optional<std::string_view> pendingDate;
    std::size_t pendingDateWord = 0;
    std::vector<bool> paired(texts.size(), false);  // the words of the draws read
    // Labels leave this set, so in "LOTTO DP" the DP still reaches the draw before it; other text
    // clears it, so that a number further on is page text again.
    bool afterNumbers = false;  // the last word read closed a draw (labels may follow)
    std::string_view previous;
    for (std::size_t w = 0; w < texts.size(); ++w) {
        const std::string& text = texts[w];
        const Word word = Classify(text, previous);
        previous = text;
        switch (word.kind) {
            case WordKind::Date:
                // A second date while one is waiting means that the first has no numbers.
                if (pendingDate) return NotFollowed(*pendingDate, nullptr);
                pendingDate = word.text;
                pendingDateWord = w;
                afterNumbers = false;
                break;
            case WordKind::SixNumbers:
                if (!pendingDate)
                    return base::Status::Failure("The numbers " + QuoteText(word.text) + " have no date before them.");
                pairings.push_back({*pendingDate, word.parts, false});
                paired[pendingDateWord] = paired[w] = true;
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
                // The flag is set only after a pairing was added, so back() has an element; the
                // mark applies to the nearest draw before it.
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
    // What is left of the line once its draws are read must not be a draw written another way.
    std::string rest;
    // Paired words are left out so that a properly written draw cannot trigger the check below;
    // the added blank keeps neighbouring words apart.
    for (std::size_t w = 0; w < texts.size(); ++w)
        if (!paired[w]) rest += texts[w] + " ";
    if (HoldsDateAndSixNumbers(rest))
        return base::Status::Failure("The line holds a date and six numbers, but not as a draw is written: " +
                                     QuoteText(TrimBlanks(line)) + ". Write it as \"YYYY-MM-DD n n n n n n\" or "
                                     "\"MM/DD/YY n-n-n-n-n-n\".");

    // Words were sorted by their shape alone, so impossible dates and numbers are caught here.
    // Rows are added one by one: if the second draw of a line fails, the first is already in rows.
    for (const Pairing& pairing : pairings) {
        const base::Result<Date> date = ParseSlashDate(pairing.date);
        if (!date) return base::Status::Failure(date.Error());
        const Game& game = RecordGame(*date, pairing.doublePlay);
        const base::Result<GameNumbers> numbers = ParseGameNumbers(pairing.numbers, game.picks, game.pool);
        if (!numbers)
            return base::Status::Failure("The draw of " + QuoteText(pairing.date) + ": " + numbers.Error());
        // Classify lets only groups of six through, hence the fixed 6; rows of the record carry no
        // extra numbers.
        rows.Take(game.id).push_back(ImportRow(*date, std::span(numbers->data(), 6), {}, place));
    }
    return {};
}

}  // namespace archive

/*
 * Turns the words after report and check into a ReportCommand, or into a failure whose message
 * says what was refused. Both parsers walk the words once and hand options to a SharedOptions,
 * which writes the values into the parser's command and remembers which kinds of option were
 * given. The game is looked up in a separate scan beforehand, because the range of --number
 * depends on it. For report, whether an option suits the view is judged from the kKinds table
 * after the walk, since the view may be named after its options. Both parsers also compare --from
 * with --to last, as the two may come in either order.
 */
#include "reports/ReportOptions.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "archive/Game.h"
#include "archive/GameRules.h"
#include "archive/DrawFileLine.h"
#include "archive/ImportFields.h"
#include "base/WholeNumber.h"

namespace app {

namespace {

// Which options the view of each kind uses.
enum Uses : unsigned { kNumber = 1, kPeriod = 2, kDate = 4, kRange = 8 };

// One view as the parser knows it. uses is a set of Uses bits; lastPeriod counts only where uses
// has kPeriod and is 0 elsewhere.
struct KindInfo {
    std::string_view name;
    ReportKind kind;
    unsigned uses;
    int lastPeriod;  // 5, or 6 where the view offers every held draw ("Since May 7, 1988")
};

// ReportKind::Check has no row, so it cannot be asked for as a word after report.
constexpr KindInfo kKinds[] = {
    {"frequency", ReportKind::Frequency, 0, 0},
    {"regression", ReportKind::Regression, kNumber, 0},
    {"conjunction", ReportKind::Conjunction, kNumber | kPeriod, archive::kLookBackPeriods},
    {"overdue", ReportKind::Overdue, 0, 0},
    {"skipping", ReportKind::Skipping, kNumber | kPeriod, archive::kPeriodCount},
    {"chart", ReportKind::Chart, kDate, 0},
    {"trend", ReportKind::Trend, kNumber | kDate, 0},
    {"draws", ReportKind::Draws, kRange, 0},
    {"evidence", ReportKind::Evidence, kRange, 0},
    {"numbers", ReportKind::Numbers, kRange, 0},
    {"backtest", ReportKind::Backtest, 0, 0},
    {"pairs", ReportKind::Pairs, kRange, 0},
    {"shape", ReportKind::Shape, kRange, 0},
};

// The options of each bit of Uses, as the refusals name them.
constexpr std::string_view kOptionNames[] = {"--number", "--period", "--date", "--from, --to"};
// The number of bits in Uses and of entries in kOptionNames; entry n names bit 1 << n, so the
// enum, the names and this count must change together.
constexpr unsigned kOptionBits = 4;

// "--number, --period, --csv", or "--csv" alone.
std::string OptionsOf(const KindInfo& kind) {
    std::string names;
    for (unsigned bit = 0; bit < kOptionBits; ++bit) {
        if ((kind.uses & (1u << bit)) != 0) names += std::string(kOptionNames[bit]) + ", ";
    }
    return names + "--csv";
}

// Matches the whole word exactly. The pointer leads into the constant table, so it stays valid;
// nullptr means no such view.
const KindInfo* FindKind(std::string_view name) {
    for (const KindInfo& info : kKinds) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

base::Result<ReportCommand> Refuse(std::string message) {
    return base::Result<ReportCommand>::Failure(std::move(message));
}

// "frequency, regression, ..., draws".
std::string ReportKindNames() {
    std::string names;
    for (const KindInfo& info : kKinds) {
        if (!names.empty()) names += ", ";
        names += info.name;
    }
    return names;
}

// The id after --game, wherever it stands: the range of --number and the words about period 6
// depend on the game.
std::optional<std::string> GameOf(const std::vector<std::string>& words) {
    // Takes either spelling. A --game with nothing after it is passed over here, as Read refuses
    // it during the walk.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--game" && i + 1 < words.size()) return words[i + 1];
        if (words[i].rfind("--game=", 0) == 0) return words[i].substr(7);
    }
    return std::nullopt;
}

// The highest number --number takes: 49 for the 6/49 game, the pool of another built-in game,
// and of a game of one's own, unknown here, the largest pool a game may have.
int HighestNumber(const std::optional<std::string>& game) {
    if (!game || *game == archive::kClassicGameId) return archive::kHighestNumber;
    // An id that is not built in is not refused here; the wider limit lets its --number through
    // for BuildReport to judge.
    if (const archive::Game* builtIn = archive::FindBuiltInGame(*game)) return builtIn->pool;
    return archive::kMaxPool;
}

// Period 6 in words: every draw since the 6/49 game's first, or since a game's oldest held draw.
std::string SinceFirstDraw(const std::optional<std::string>& game) {
    return !game || *game == archive::kClassicGameId ? "since May 7, 1988" : "since the oldest held draw";
}

// The day of --from or --to: a real day of the calendar, YYYY-MM-DD.
base::Result<archive::Date> DayOf(const std::string& name, const std::string& value) {
    // Two refusals: one for text that does not parse as a date, one for a parsed date that the
    // calendar does not have.
    const base::Result<archive::Date> date = archive::ParseIsoDate(value);
    if (!date.Ok()) return base::Result<archive::Date>::Failure(name + " needs a date YYYY-MM-DD, not '" + value + "'");
    if (!archive::IsRealDate(*date)) {
        return base::Result<archive::Date>::Failure(name + " " + value + ": there is no such day in the calendar");
    }
    return *date;
}

// The options report and check share: "--name value" or "--name=value".
class SharedOptions {
public:
    SharedOptions(const std::vector<std::string>& words, ReportCommand& command, int highest)
        : words_(words), command_(command), highest_(highest) {}

    // Reads the option at words[i] when it is one of names (moving i past its value): true when
    // it was; a failure when its value is not usable.
    base::Result<bool> Read(std::size_t& i, std::initializer_list<std::string_view> names) {
        // A copy, because it is cut at '=' below while words_ must stay as typed.
        std::string name = words_[i];
        // Taken without being in names, so both commands accept it. Only the bare word matches:
        // --csv=1 goes on, is cut to --csv, is not found in names and ends as an unknown option.
        if (name == "--csv") {
            command_.request.csv = true;
            return true;
        }
        std::optional<std::string> value;
        // Cuts at the first '=', so --data-dir=a=b gives the value a=b.
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // Comes before the value is fetched, so that i has not moved and the caller can quote
        // words[i] as the unknown option.
        if (std::find(names.begin(), names.end(), name) == names.end()) return false;
        if (!value) {
            // A following word that starts with "--" is taken as the next option, not as a value:
            // --number --csv needs a value. A single dash passes, so --number -5 is refused by the
            // range instead.
            if (i + 1 >= words_.size() || words_[i + 1].rfind("--", 0) == 0) return Fail(name + " needs a value");
            value = words_[++i];
        }
        ReportRequest& request = command_.request;
        if (name == "--data-dir") {
            if (value->empty()) return Fail("--data-dir needs a folder");
            command_.dataDir = *value;
        } else if (name == "--game") {
            if (value->empty()) return Fail("--game needs a game's id");
            request.game = *value;
        } else if (name == "--number") {
            const std::optional<int> number = base::ParseWholeNumber(*value);
            if (!number || *number < archive::kLowestNumber || *number > highest_) {
                return Fail("--number needs a whole number from " + std::to_string(archive::kLowestNumber) + " to " +
                            std::to_string(highest_) + ", not '" + *value + "'");
            }
            request.number = *number;
            given_ |= kNumber;
        } else if (name == "--period") {
            // Text that is no whole number becomes 0, which the range test below refuses with the
            // same message.
            request.period = base::ParseWholeNumber(*value).value_or(0);
            given_ |= kPeriod;
            // Accepts the widest range of any view, since the view may not be known yet;
            // ParseReportCommand narrows it to the view's lastPeriod.
            if (request.period < 1 || request.period > archive::kPeriodCount) {
                return Fail("--period needs 1 to 5 (4 years, 2 years, 1 year, 6 months, 3 months) or 6 (" +
                            SinceFirstDraw(request.game) + "), not '" + *value + "'");
            }
        } else if (name == "--date") {
            // Kept as text and not checked here; BuildReport fails when it names no held draw.
            request.date = *value;
            given_ |= kDate;
        } else {
            // Whatever name has no branch above lands here and is read as a day, so a new option
            // in the callers' lists needs its own branch first.
            const archive::Date day = TRY(DayOf(name, *value));
            (name == "--from" ? request.from : request.to) = day;
            // Must run before kRange is set below: the unset bit is what marks the first of the
            // two options.
            if (!(given_ & kRange)) rangeName_ = name;
            given_ |= kRange;
        }
        return true;
    }

    // Which Uses were given, and the first of --from and --to that was.
    unsigned given() const { return given_; }
    const std::string& rangeName() const { return rangeName_; }

    // --from after --to is refused.
    base::Status CheckRange() const {
        const ReportRequest& request = command_.request;
        // With only one end given there is nothing to compare; equal days pass and make a range of
        // one day.
        if (request.from && request.to && archive::DayNumber(*request.from) > archive::DayNumber(*request.to)) {
            return base::Status::Failure("--from " + archive::IsoDateText(*request.from) + " is after --to " +
                                         archive::IsoDateText(*request.to));
        }
        return {};
    }

private:
    static base::Result<bool> Fail(std::string message) { return base::Result<bool>::Failure(std::move(message)); }

    // Both references are borrowed, so the words and the command must outlive this object.
    const std::vector<std::string>& words_;
    ReportCommand& command_;
    int highest_;
    unsigned given_ = 0;
    std::string rangeName_;
};

}  // namespace

// Gives an empty view for a kind without a row in kKinds, such as Check.
std::string_view ReportKindName(ReportKind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) return info.name;
    }
    return {};
}

base::Result<ReportCommand> ParseReportCommand(const std::vector<std::string>& words) {
    ReportCommand command;
    const std::optional<std::string> game = GameOf(words);
    SharedOptions options(words, command, HighestNumber(game));
    const KindInfo* kind = nullptr;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& name = words[i];
        if (name == "--help" || name == "-h") {
            // Returns at once, so later words go unread and a missing view is no error; a bad word
            // before --help is still refused first.
            command.help = true;
            return command;
        }
        if (name.rfind("-", 0) != 0) {
            // Even the same view named twice is refused.
            if (kind != nullptr) return Refuse("report shows one thing at a time; unexpected '" + name + "'");
            kind = FindKind(name);
            if (kind == nullptr) return Refuse("report cannot show '" + name + "'; it shows " + ReportKindNames());
            command.request.kind = kind->kind;
            continue;
        }
        const bool read = TRY(options.Read(
            i, {"--data-dir", "--game", "--number", "--period", "--date", "--from", "--to"}));
        if (!read) return Refuse("unknown option '" + words[i] + "'");
    }
    if (kind == nullptr) return Refuse("report needs what to show: " + ReportKindNames());

    const unsigned given = options.given();
    // Example: chart --number 5 gives kNumber, while chart uses only kDate, so bit 0 is refused
    // with "its options: --date, --csv". --game, --data-dir and --csv have no bit and suit every
    // view.
    for (unsigned bit = 0; bit < kOptionBits; ++bit) {
        if ((given & (1u << bit)) != 0 && (kind->uses & (1u << bit)) == 0) {
            // kRange stands for two options, so the message names the one that was typed first.
            const std::string option = (1u << bit) == kRange ? options.rangeName() : std::string(kOptionNames[bit]);
            return Refuse("report " + std::string(kind->name) + " takes no " + option + " (its options: " +
                          OptionsOf(*kind) + ")");
        }
    }
    // The test of given is needed: period defaults to 1, which is above the lastPeriod of 0 of
    // views without periods, and they would all be refused.
    if ((given & kPeriod) != 0 && command.request.period > kind->lastPeriod) {
        return Refuse("report " + std::string(kind->name) + " takes --period 1 to " + std::to_string(kind->lastPeriod) +
                      " (4 years, 2 years, 1 year, 6 months, 3 months" +
                      (kind->lastPeriod == archive::kPeriodCount ? ", " + SinceFirstDraw(game) + ")" : ")") + ", not " +
                      std::to_string(command.request.period));
    }
    TRY(options.CheckRange());
    return command;
}

base::Result<ReportCommand> ParseCheckCommand(const std::vector<std::string>& words) {
    ReportCommand command;
    command.request.kind = ReportKind::Check;
    SharedOptions options(words, command, HighestNumber(GameOf(words)));
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help" || word == "-h") {
            command.help = true;
            return command;
        }
        // A number, perhaps negative (which the check refuses with its reason), or an option.
        const bool numeral = !word.empty() && word.find_first_not_of("0123456789", word[0] == '-' ? 1 : 0) ==
                                                  std::string::npos && word != "-";
        // Digits with or without a leading minus count as numbers, so -5 joins the ticket. 12a
        // also enters, to be refused as no whole number, while -x and a lone "-" go on to be read
        // as options.
        if (numeral || word.rfind("-", 0) != 0) {
            const std::optional<int> number = base::ParseWholeNumber(word);
            if (!number) return Refuse("check needs the ticket's numbers as whole numbers, not '" + word + "'");
            command.request.ticket.push_back(*number);
            continue;
        }
        // --number, --period and --date are left out of the list, so check refuses them as
        // unknown.
        const bool read = TRY(options.Read(i, {"--data-dir", "--game", "--from", "--to"}));
        if (!read) return Refuse("unknown option '" + word + "' for check (its options: --game, --from, --to, --csv)");
    }
    // Only an empty ticket is refused here; count, range and repeated numbers are left to
    // BuildReport.
    if (command.request.ticket.empty()) return Refuse("check needs the ticket's numbers: check N1 ... Nk");
    TRY(options.CheckRange());
    return command;
}

}  // namespace app

#include "reports/ReportOptions.h"

#include <string_view>

#include "archive/Game.h"
#include "archive/GameRules.h"
#include "base/WholeNumber.h"

namespace app {

namespace {

// Which options the view of each kind uses.
enum Uses : unsigned { kNumber = 1, kPeriod = 2, kDate = 4 };

struct KindInfo {
    std::string_view name;
    ReportKind kind;
    unsigned uses;
    int lastPeriod;  // 5, or 6 where the view offers every held draw ("Since May 7, 1988")
};

constexpr KindInfo kKinds[] = {
    {"frequency", ReportKind::Frequency, 0, 0},
    {"regression", ReportKind::Regression, kNumber, 0},
    {"conjunction", ReportKind::Conjunction, kNumber | kPeriod, archive::kLookBackPeriods},
    {"overdue", ReportKind::Overdue, 0, 0},
    {"skipping", ReportKind::Skipping, kNumber | kPeriod, archive::kPeriodCount},
    {"chart", ReportKind::Chart, kDate, 0},
    {"trend", ReportKind::Trend, kNumber | kDate, 0},
    {"draws", ReportKind::Draws, 0, 0},
    {"evidence", ReportKind::Evidence, 0, 0},
    {"numbers", ReportKind::Numbers, 0, 0},
    {"backtest", ReportKind::Backtest, 0, 0},
};

constexpr std::string_view kOptionNames[] = {"--number", "--period", "--date"};

// "--number and --period", or "--csv" alone.
std::string OptionsOf(const KindInfo& kind) {
    std::string names;
    for (unsigned bit = 0; bit < 3; ++bit) {
        if ((kind.uses & (1u << bit)) != 0) names += std::string(kOptionNames[bit]) + ", ";
    }
    return names + "--csv";
}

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
    if (const archive::Game* builtIn = archive::FindBuiltInGame(*game)) return builtIn->pool;
    return archive::kMaxPool;
}

// Period 6 in words: every draw since the 6/49 game's first, or since a game's oldest held draw.
std::string SinceFirstDraw(const std::optional<std::string>& game) {
    return !game || *game == archive::kClassicGameId ? "since May 7, 1988" : "since the oldest held draw";
}

}  // namespace

base::Result<ReportCommand> ParseReportCommand(const std::vector<std::string>& words) {
    ReportCommand command;
    const std::optional<std::string> game = GameOf(words);
    const int highest = HighestNumber(game);
    const KindInfo* kind = nullptr;
    unsigned given = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string name = words[i];
        if (name == "--help" || name == "-h") {
            command.help = true;
            return command;
        }
        if (name.rfind("-", 0) != 0) {
            if (kind != nullptr) return Refuse("report shows one thing at a time; unexpected '" + name + "'");
            kind = FindKind(name);
            if (kind == nullptr) return Refuse("report cannot show '" + name + "'; it shows " + ReportKindNames());
            command.request.kind = kind->kind;
            continue;
        }
        if (name == "--csv") {
            command.request.csv = true;
            continue;
        }
        // The other options take a value: "--name value" or "--name=value".
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name != "--data-dir" && name != "--game" && name != "--number" && name != "--period" && name != "--date") {
            return Refuse("unknown option '" + words[i] + "'");
        }
        if (!value) {
            if (i + 1 >= words.size() || words[i + 1].rfind("--", 0) == 0) return Refuse(name + " needs a value");
            value = words[++i];
        }
        if (name == "--data-dir") {
            if (value->empty()) return Refuse("--data-dir needs a folder");
            command.dataDir = *value;
        } else if (name == "--game") {
            if (value->empty()) return Refuse("--game needs a game's id");
            command.request.game = *value;
        } else if (name == "--number") {
            const std::optional<int> number = base::ParseWholeNumber(*value);
            if (!number || *number < archive::kLowestNumber || *number > highest) {
                return Refuse("--number needs a whole number from " + std::to_string(archive::kLowestNumber) + " to " +
                              std::to_string(highest) + ", not '" + *value + "'");
            }
            command.request.number = *number;
            given |= kNumber;
        } else if (name == "--period") {
            command.request.period = base::ParseWholeNumber(*value).value_or(0);
            given |= kPeriod;
            if (command.request.period < 1 || command.request.period > archive::kPeriodCount) {
                return Refuse("--period needs 1 to 5 (4 years, 2 years, 1 year, 6 months, 3 months) or 6 (" +
                              SinceFirstDraw(game) + "), not '" + *value + "'");
            }
        } else {
            command.request.date = *value;
            given |= kDate;
        }
    }
    if (kind == nullptr) return Refuse("report needs what to show: " + ReportKindNames());

    for (unsigned bit = 0; bit < 3; ++bit) {
        if ((given & (1u << bit)) != 0 && (kind->uses & (1u << bit)) == 0) {
            return Refuse("report " + std::string(kind->name) + " takes no " + std::string(kOptionNames[bit]) +
                          " (its options: " + OptionsOf(*kind) + ")");
        }
    }
    if ((given & kPeriod) != 0 && command.request.period > kind->lastPeriod) {
        return Refuse("report " + std::string(kind->name) + " takes --period 1 to " + std::to_string(kind->lastPeriod) +
                      " (4 years, 2 years, 1 year, 6 months, 3 months" +
                      (kind->lastPeriod == archive::kPeriodCount ? ", " + SinceFirstDraw(game) + ")" : ")") + ", not " +
                      std::to_string(command.request.period));
    }
    return command;
}

}  // namespace app

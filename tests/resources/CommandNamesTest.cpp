/*
 * Holds the table of command names to the ids that CommandIds.h defines, then looks single words
 * up in it. The header is read as text while the test runs, so an id added there without a name,
 * or a name left behind, fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "resources/CommandNames.h"

namespace {

// Every id that CommandIds.h gives a number, read from the header itself.
std::map<std::string, int> NumberedIdsInTheHeader() {
    std::ifstream header(SORTILEX_SOURCE_DIR "/resources/CommandIds.h");
    EXPECT_TRUE(header.good());
    // Takes only ids set to a plain decimal number: "inline constexpr int cmExit = 1013;" gives
    // cmExit and 1013. An id defined by an expression, or without the cm prefix, does not match
    // and is not expected in the table.
    const std::regex numbered(R"(^inline constexpr int (cm\w+) = (\d+);)");
    std::map<std::string, int> ids;
    std::string line;
    std::smatch match;
    while (std::getline(header, line)) {
        if (std::regex_search(line, match, numbered)) ids[match[1]] = std::stoi(match[2]);
    }
    return ids;
}

TEST(CommandNamesTest, NameEveryNumberedIdOfTheHeaderAndNothingElse) {
    const std::map<std::string, int> header = NumberedIdsInTheHeader();
    ASSERT_FALSE(header.empty());
    std::map<std::string, int> named;
    for (const resources::CommandName& command : resources::CommandNames()) named[std::string(command.name)] = command.id;
    EXPECT_EQ(named, header);
}

TEST(CommandNamesTest, FindAnIdWithOrWithoutItsPrefixAndExactlyAsWritten) {
    struct Case {
        const char* word;
        std::optional<int> id;
    };
    const Case cases[] = {
        {"cmExit", 1013},
        {"Exit", 1013},
        {"ExitSecondLevel", 1017},
        {"cmAbout", 12},
        {"Ok", 1},
        {"GoForward500", 404},
        {"FrequencyChartSelectHelp", 1131},
        {"exit", std::nullopt},
        {"cm", std::nullopt},
        {"cmcmExit", std::nullopt},
        {"Exit ", std::nullopt},
        {"1013", std::nullopt},
        {"FirstMainButton", std::nullopt},  // a range marker, not a command of its own
    };
    for (const Case& c : cases) EXPECT_EQ(resources::CommandByName(c.word), c.id) << c.word;
}

}  // namespace

// sources.conf: what is kept reads back, a file that does not check is refused with why and left
// as it is, and a set source replaces only its game's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "archive/GameSources.h"
#include "tests/archive/ArchiveFixtures.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line ends are compared as they lie on disk. A file that cannot be opened
// gives an empty string, which then fails the comparison.
std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameSourcesTest : public archive::testing::TempFolderTest {};

TEST_F(GameSourcesTest, SetSourcesReadBackAndReplaceOnlyTheirGames) {
    // No file exists yet, and that reads as an empty list, not as an error.
    EXPECT_TRUE(archive::LoadGameSources(root())->empty());
    // The six-of-20 source is set first and again last. The file must still list florida-lotto
    // before it, so the order is that of the ids and not of the calls, and the second address
    // takes the place of the first.
    ASSERT_TRUE(archive::SetGameSource(root(), "six-of-20", "https://example.org/a.csv").Ok());
    ASSERT_TRUE(archive::SetGameSource(root(), "florida-lotto", "http://127.0.0.1:8/l6.pdf").Ok());
    ASSERT_TRUE(archive::SetGameSource(root(), "six-of-20", "https://example.org/b.csv").Ok());
    const archive::GameSources expected{{"florida-lotto", "http://127.0.0.1:8/l6.pdf"},
                                        {"six-of-20", "https://example.org/b.csv"}};
    EXPECT_EQ(*archive::LoadGameSources(root()), expected);
    // The CRC-32 of the lines before it (worked with Python's zlib.crc32).
    EXPECT_EQ(Text(archive::GameSourcesPath(root())),
              "sortilex-sources 1\nsource\tflorida-lotto\thttp://127.0.0.1:8/l6.pdf\n"
              "source\tsix-of-20\thttps://example.org/b.csv\ncrc32 114d8b4f\n");
}

TEST_F(GameSourcesTest, AFileThatDoesNotCheckIsSaidAndLeftAsItIs) {
    // A sound text whose last line is the checksum. Cutting its final newline, or putting its
    // checksum under another address, makes two of the cases below.
    const std::string good = archive::GameSourcesText({{"six-of-20", "https://example.org/a.csv"}});
    // Position 19 in the last case is just past the 19 bytes of "sortilex-sources 1" and its
    // newline, so the junk becomes a line of its own. It is reported as a checksum mismatch
    // because the checksum is judged before the lines are.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"hello\n", "it is not a list of sources"},
        {"sortilex-sources 2\n", "it is of a version that this Sortilex cannot read"},
        {good.substr(0, good.size() - 1), "it is cut short"},
        {"sortilex-sources 1\nsource\tsix-of-20\thttps://example.org/X.csv\n" + good.substr(good.find("crc32")),
         "its checksum does not match its contents"},
        {archive::GameSourcesText({}).insert(19, "junk\n"), "its checksum does not match"},
    };
    for (const auto& c : cases) {
        // Opening for output empties the file first, so nothing of the case before remains.
        std::ofstream(archive::GameSourcesPath(root()), std::ios::binary) << c.text;
        const base::Result<archive::GameSources> read = archive::LoadGameSources(root());
        ASSERT_FALSE(read.Ok()) << c.text;
        EXPECT_NE(read.Error().find(archive::GameSourcesPath(root()).string()), std::string::npos) << read.Error();
        EXPECT_NE(read.Error().find(c.says), std::string::npos) << read.Error();
        // Setting a source has to read the list first. It must refuse here, since writing a new
        // list over an unreadable one would lose the other games' sources.
        EXPECT_FALSE(archive::SetGameSource(root(), "six-of-20", "https://example.org/c.csv").Ok());
        // Compared after both the failed read and the refused set, so neither may have touched the
        // file.
        EXPECT_EQ(Text(archive::GameSourcesPath(root())), c.text);
    }
}

}  // namespace

// The interim file of a game's held draws: its bytes, and how a load judges what it finds.
#include "archive/GameStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "archive/ImportFields.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/FixtureGames.h"

namespace archive {
namespace {

namespace fs = std::filesystem;

// Shared by the tests below: five numbers of 1 to 69 and one extra number of 1 to 26, under the id
// "five-of-69". The fixed offsets in these tests depend on that shape and on the ten letters of
// the id.
const Game kFiveOf69 = fixtures::FiveOf69PlusOne();

// Saturday March 1 and Wednesday March 5, 2025.
GameDraws TwoDraws() {
    GameDraws draws(kFiveOf69);
    // 69 and 26 are the highest numbers that the game allows, so the sound file already reaches
    // both limits.
    const std::uint8_t first[] = {1, 2, 3, 4, 69}, firstExtra[] = {26};
    const std::uint8_t second[] = {9, 10, 41, 56, 59}, secondExtra[] = {13};
    draws.Append({2025, 3, 1}, first, firstExtra);
    draws.Append({2025, 3, 5}, second, secondExtra);
    return draws;
}

TEST(GameDrawsBytesTest, LaysOutTheHeaderTheDrawsAndTheChecksum) {
    // Offsets used throughout: version at 4, counts of numbers and extras at 6 and 7, length of
    // the id at 8, id at 9 to 18, count of draws at 19 to 22, records at 23 to 42, the stretch's
    // check at 43 and the file's at 47. That is 51 bytes in all.
    const std::vector<std::uint8_t> bytes = GameDrawsBytes(kFiveOf69, TwoDraws());
    // 13 header bytes and the id "five-of-69" (10), two records of 4 + 5 + 1 bytes and the check of
    // their stretch, 4 of checksum.
    std::vector<std::uint8_t> expected = {'S', 'X', 'G', 'D', 2, 0, 5, 1, 10};
    for (const char c : std::string("five-of-69")) expected.push_back(static_cast<std::uint8_t>(c));
    // The count of draws takes four bytes, lowest first.
    for (const std::uint8_t b : {2, 0, 0, 0}) expected.push_back(b);
    // A record is the year in two bytes, lowest first, then the month, the day, the five numbers
    // and the extra.
    for (const std::uint8_t b : {0xE9, 0x07, 3, 1, 1, 2, 3, 4, 69, 26}) expected.push_back(b);  // 2025 = 0x07E9
    for (const std::uint8_t b : {0xE9, 0x07, 3, 5, 9, 10, 41, 56, 59, 13}) expected.push_back(b);
    // The records start at 23, after 13 header bytes and 10 of id, and two of them take 20 bytes.
    const uLong stretch = ::crc32(::crc32(0L, Z_NULL, 0), expected.data() + 23, 20);
    // Written byte by byte, lowest first, so the expected bytes do not depend on the machine's
    // byte order.
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(stretch >> (8 * i)));
    // The file's checksum covers everything before it, the stretch's check included, so it must be
    // worked last.
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), expected.data(), static_cast<uInt>(expected.size()));
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    EXPECT_EQ(bytes, expected);

    const base::Result<GameDraws> read = GameDrawsOfBytes(kFiveOf69, bytes);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, TwoDraws());
}

TEST(GameDrawsBytesTest, EveryChangedByteIsSeen) {
    const std::vector<std::uint8_t> good = GameDrawsBytes(kFiveOf69, TwoDraws());
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::vector<std::uint8_t> changed = good;
        // Flips the lowest bit of one byte at a time, the bytes of both checks among them.
        changed[i] ^= 0x01;
        EXPECT_FALSE(GameDrawsOfBytes(kFiveOf69, changed)) << "byte " << i;
    }
    // Every shorter length is tried, from the empty file to one that lacks just its last byte.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(GameDrawsOfBytes(kFiveOf69, std::span(good).first(length))) << "length " << length;
}

// Bytes of TwoDraws with sound checks over whatever the rest says: its stretch's, then the file's.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes) {
    // The offsets 23, 20 and 43 hold for a file of exactly two draws of kFiveOf69, so this helper
    // must not be given any other.
    const uLong stretch = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data() + 23, 20);
    for (int i = 0; i < 4; ++i) bytes[43 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(stretch >> (8 * i));
    // The old file checksum is dropped before the new one is worked, as it does not cover itself.
    // The stretch's check had to be set before this, because the file's checksum covers it.
    bytes.resize(bytes.size() - 4);
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

// With both checks made right again, a refusal can come only from what the bytes say, so each case
// reaches the rule that it names.
TEST(GameDrawsBytesTest, RefusesSoundBytesThatAreNotTheGamesDraws) {
    const std::vector<std::uint8_t> good = GameDrawsBytes(kFiveOf69, TwoDraws());
    // 23 and 33. Within a record the month is at +2, the day at +3, the numbers at +4 to +8 and
    // the extra at +9.
    const std::size_t firstRecord = 13 + 10, secondRecord = firstRecord + 10;
    // One byte, at offset at, is set to value, and the error must contain says.
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
        const char* says;
    };
    // Byte 9 is the first letter of the id, so 'g' turns "five-of-69" into "give-of-69". Setting
    // the second record's day to 1 repeats the first date, March 1, which shows that dates must
    // rise and may not be equal.
    const Case cases[] = {
        {"a later version", 4, 3, "version 3"},
        {"another game's id", 9, 'g', "the game 'give-of-69'"},
        {"six numbers a draw", 6, 6, "6 numbers and 1 extra numbers are not those of the game"},
        {"a Thursday", firstRecord + 3, 6, "2025-03-06, which is not a draw date"},
        {"dates out of order", secondRecord + 3, 1, "2025-03-01, which is not a draw date of the game after the one before"},
        {"a number beyond the pool", firstRecord + 8, 70, "70 is not a number of Five of 69"},
        {"an extra beyond its pool", firstRecord + 9, 27, "27 is not an extra number of Five of 69"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes[c.at] = c.value;
        const base::Result<GameDraws> read = GameDrawsOfBytes(kFiveOf69, Resealed(bytes));
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.Error().find(c.says), std::string::npos) << c.name << ": " << read.Error();
    }
}

class GameStoreTest : public testing::TempFolderTest {};

TEST_F(GameStoreTest, AMissingFileHoldsNoDrawsAndASaveReadsBack) {
    const base::Result<GameDraws> none = LoadGameDraws(root(), kFiveOf69);
    ASSERT_TRUE(none) << none.Error();
    // A missing file counts as a game without draws, and the empty result still has the game's
    // shape: five picks.
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(none->picks(), 5);

    ASSERT_TRUE(SaveGameDraws(root(), kFiveOf69, TwoDraws()));
    EXPECT_EQ(ReadBytes(root() / "five-of-69.draws"), GameDrawsBytes(kFiveOf69, TwoDraws()));
    const base::Result<GameDraws> read = LoadGameDraws(root(), kFiveOf69);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, TwoDraws());
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 1);
}

TEST_F(GameStoreTest, ASaveNotCommittedChangesNothingAndLeavesNoFile) {
    // Puts a file in place first, so that there is something an abandoned save could spoil.
    ASSERT_TRUE(SaveGameDraws(root(), kFiveOf69, GameDraws(kFiveOf69)));
    const std::vector<std::uint8_t> before = ReadBytes(root() / "five-of-69.draws");
    {
        // The inner block ends this save without a Commit. Its destructor has to remove the staged
        // file, which the counts show: two entries inside the block and one after it.
        GameDrawsSave save(root());
        ASSERT_TRUE(save.Stage(kFiveOf69, TwoDraws()));
        EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 2);
        // Staging writes beside the game's file, which keeps its old bytes until Commit renames
        // the new one over it.
        EXPECT_EQ(ReadBytes(root() / "five-of-69.draws"), before);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadBytes(root() / "five-of-69.draws"), before);
}

TEST_F(GameStoreTest, ASaveRemovesTheTemporaryFilesAKilledCopyLeftAndNothingElse) {
    const std::vector<std::uint8_t> junk = {'x'};
    // The first two names end in two numbers after ".tmp-" and are removed, even the one of
    // another game. The next two lack a second number or have a letter in place of the first, so
    // they do not have the form of a temporary name and must stay.
    for (const char* name : {"six-of-59.draws.tmp-12-3", "five-of-69.draws.tmp-4-1", "five-of-69.draws.tmp-4",
                             "five-of-69.draws.tmp-a-1", "notes.txt"})
        WriteBytes(root() / name, junk);
    ASSERT_TRUE(SaveGameDraws(root(), kFiveOf69, TwoDraws()));
    std::vector<std::string> left;
    // A folder is listed in no set order, so the names are sorted before they are compared.
    for (const fs::directory_entry& entry : fs::directory_iterator(root())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"five-of-69.draws", "five-of-69.draws.tmp-4", "five-of-69.draws.tmp-a-1",
                                              "notes.txt"}));
}

TEST_F(GameStoreTest, WhatCannotBeUsedIsRefusedAndLeftAsItIs) {
    const fs::path file = root() / "five-of-69.draws";
    std::vector<std::uint8_t> damaged = GameDrawsBytes(kFiveOf69, TwoDraws());
    // Byte 20 is the second byte of the count, so the file now claims 2 + 64 * 256 = 16386 draws.
    // The message must speak of the checksum, which shows that the count is not relied on before
    // the checksum has been judged.
    damaged[20] ^= 0x40;
    WriteBytes(file, damaged);
    const base::Result<GameDraws> read = LoadGameDraws(root(), kFiveOf69);
    ASSERT_FALSE(read);
    // The whole message is compared, so a change to its wording has to be made here too.
    EXPECT_EQ(read.Error(), "Sortilex cannot use the draws of Five of 69 in " + file.string() +
                                ": its checksum does not match its contents: it is damaged. It is left as it is.");
    EXPECT_EQ(ReadBytes(file), damaged);

    fs::remove(file);
    // A folder under the file's name must stop the load and the save alike, and a save may not put
    // a file in its place.
    fs::create_directory(file);
    const base::Result<GameDraws> folder = LoadGameDraws(root(), kFiveOf69);
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.Error().find("it is not a regular file"), std::string::npos) << folder.Error();
    EXPECT_FALSE(SaveGameDraws(root(), kFiveOf69, TwoDraws()));
    EXPECT_TRUE(fs::is_directory(file));

    fs::remove(file);
    // The link points to a name that does not exist. It must be refused as a link and not taken
    // for a missing file, which would read as a game without draws.
    fs::create_symlink("elsewhere.draws", file);
    const base::Result<GameDraws> link = LoadGameDraws(root(), kFiveOf69);
    ASSERT_FALSE(link);
    EXPECT_NE(link.Error().find("symbolic link"), std::string::npos) << link.Error();
}

// The names in the folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Sorting also puts "five-of-69.draws" before its ".damaged-" copies, as the shorter of two
    // names that begin alike comes first. Tests that use names[0] and names[1] count on it.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(GameStoreTest, EveryKindOfDamageIsKeptAsideAndSaid) {
    const std::vector<std::uint8_t> good = GameDrawsBytes(kFiveOf69, TwoDraws());
    const std::size_t firstRecord = 13 + 10, secondRecord = firstRecord + 10;
    // With reseal both checks are right again and the content is what fails. Without it the old
    // checks stay and no longer match.
    const auto changed = [&](std::size_t at, std::uint8_t value, bool reseal) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return reseal ? Resealed(bytes) : bytes;
    };
    // Each case leaves no draw to keep. In the first, one bit of a number and one bit of its
    // stretch's check are changed. A count of 3 would need 61 bytes where there are 51, and
    // cutting 7 bytes takes the file's checksum and most of the stretch's.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        // Beyond what one bit set right can mend: nothing of the file can be trusted.
        {"a changed draw and its stretch's check",
         [&] { std::vector<std::uint8_t> b = changed(firstRecord + 5, good[firstRecord + 5] ^ 0x40, false); b[43] ^= 0x01; return b; }(),
         "its checksum does not match"},
        {"a later version", changed(4, 3, true), "version 3"},
        {"another game's id", changed(9, 'g', true), "the game 'give-of-69'"},
        {"another count", changed(19, 3, true), "its length does not match its 3 draws"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 7), "its checksum does not match"},
        {"dates out of order", changed(secondRecord + 3, 1, true), "not a draw date of the game after the one before"},
        {"a number beyond the pool", changed(firstRecord + 8, 70, true), "70 is not a number of Five of 69"},
        {"not a file of draws", {'h', 'e', 'l', 'l', 'o'}, "it is not a file of draws"},
    };
    for (const auto& c : cases) {
        // A folder for each case, so the counts of names and notices are those of this case alone.
        const fs::path folder = root() / c.name;
        fs::create_directory(folder);
        WriteBytes(folder / "five-of-69.draws", c.bytes);
        GameFilesRead read;
        std::vector<std::string> notices;
        const base::Result<GameDraws> draws = LoadGameDrawsKeepingDamageAside(folder, kFiveOf69, read, notices);
        // Damage that could be moved aside is a success with no draws. The caller learns of it
        // from the notices and not from an error.
        ASSERT_TRUE(draws) << c.name << ": " << draws.Error();
        EXPECT_TRUE(draws->empty()) << c.name;
        const std::vector<std::string> names = Names(folder);
        // A single name shows that the file was renamed, not copied, and that no new file was
        // written when no draws were left to keep.
        ASSERT_EQ(names.size(), 1u) << c.name;
        EXPECT_TRUE(names[0].starts_with("five-of-69.draws.damaged-")) << names[0];
        // The length stands in for the date and time, which the test cannot know.
        EXPECT_EQ(names[0].size(), std::string("five-of-69.draws.damaged-YYYYMMDD-HHMMSS").size()) << names[0];
        EXPECT_EQ(ReadBytes(folder / names[0]), c.bytes) << c.name;
        ASSERT_EQ(notices.size(), 1u) << c.name;
        EXPECT_NE(notices[0].find(c.says), std::string::npos) << c.name << ": " << notices[0];
        EXPECT_NE(notices[0].find((folder / names[0]).string()), std::string::npos) << notices[0];
        // The game may now be saved: the file is no longer there.
        GameDrawsSave save(folder, &read);
        // read was filled by the load above. It must say that the file is gone by now, or Stage
        // would take the missing file for another program's change and refuse.
        EXPECT_TRUE(save.Stage(kFiveOf69, TwoDraws())) << c.name;
    }
}

TEST_F(GameStoreTest, AFileThatCannotBeReadIsNotDamageAndNothingChanges) {
    const std::vector<std::uint8_t> good = GameDrawsBytes(kFiveOf69, TwoDraws());
    // make puts the obstacle in place. needsNonRoot marks the case that depends on file
    // permissions, which do not hold root back.
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
        const char* says;
        bool needsNonRoot;
    } cases[] = {
        {"no permission", [&](const fs::path& file) { WriteBytes(file, good); fs::permissions(file, fs::perms::none); },
         "it cannot be opened: Permission denied", true},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "it is not a regular file", false},
        {"a symbolic link", [](const fs::path& file) { fs::create_symlink("elsewhere.draws", file); }, "symbolic link",
         false},
    };
    for (const auto& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads every file
        const fs::path folder = root() / c.name;
        fs::create_directory(folder);
        c.make(folder / "five-of-69.draws");
        const std::vector<std::string> before = Names(folder);
        GameFilesRead read;
        std::vector<std::string> notices;
        const base::Result<GameDraws> draws = LoadGameDrawsKeepingDamageAside(folder, kFiveOf69, read, notices);
        // Unlike damage, this is an error and not an empty game. The draws may well be sound, and
        // a caller that went on with none could save over them.
        ASSERT_FALSE(draws) << c.name;
        EXPECT_NE(draws.Error().find(c.says), std::string::npos) << c.name << ": " << draws.Error();
        EXPECT_TRUE(notices.empty()) << c.name;
        // Nothing was moved aside, since a file that could not be read has not been shown to be
        // damaged.
        EXPECT_EQ(Names(folder), before) << c.name;
        if (c.needsNonRoot) fs::permissions(folder / "five-of-69.draws", fs::perms::owner_all);
    }
}

TEST_F(GameStoreTest, ASaveRefusesAFileThatChangedSinceItWasRead) {
    const fs::path file = root() / "five-of-69.draws";
    GameDraws one(kFiveOf69);
    const std::uint8_t numbers[] = {1, 2, 3, 4, 5}, extra[] = {1};
    one.Append({2025, 3, 1}, numbers, extra);
    const struct {
        const char* name;
        std::optional<GameDraws> before;  // the file when read; none: no file
        std::optional<GameDraws> after;   // what another program left there; none: removed
    } cases[] = {
        {"rewritten", one, TwoDraws()},
        {"removed", one, std::nullopt},
        {"made where there was none", std::nullopt, one},
    };
    for (const auto& c : cases) {
        // Clears what the case before left. Removing a file that is not there is no error.
        fs::remove(file);
        if (c.before) {
            ASSERT_TRUE(SaveGameDraws(root(), kFiveOf69, *c.before));
        }
        GameFilesRead read;
        // Fills read with the state of the file at this moment. A missing file is recorded too,
        // which the third case depends on.
        ASSERT_TRUE(LoadGameDraws(root(), kFiveOf69, &read)) << c.name;
        // Plays the other program: the file is removed and written past the store, so read knows
        // nothing of it.
        fs::remove(file);
        if (c.after) WriteBytes(file, GameDrawsBytes(kFiveOf69, *c.after));
        // Taken after the other program's change and before the save, so any difference later is
        // the save's doing.
        const std::vector<std::string> names = Names(root());
        const std::vector<std::uint8_t> bytes = c.after ? ReadBytes(file) : std::vector<std::uint8_t>();

        GameDrawsSave save(root(), &read);
        const base::Status staged = save.Stage(kFiveOf69, GameDraws(kFiveOf69));
        // The change is noticed at Stage, before any Commit, and no temporary file may be left in
        // the folder.
        ASSERT_FALSE(staged) << c.name;
        EXPECT_NE(staged.Error().find("another program changed it"), std::string::npos) << staged.Error();
        EXPECT_EQ(Names(root()), names) << c.name;
        if (c.after) {
            EXPECT_EQ(ReadBytes(file), bytes) << c.name;
        }
    }
    // A game whose file this copy never read is not replaced either.
    GameFilesRead none;
    // The last case left a file in place and this record is empty, so Stage has to refuse. Giving
    // no record at all, as other tests do, leaves this comparison out.
    GameDrawsSave save(root(), &none);
    EXPECT_FALSE(save.Stage(kFiveOf69, TwoDraws()));
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

// A game's draws over several stretches of 64: 300 Wednesdays and Saturdays from 2001.
GameDraws ManyDraws(int count = 300) {
    GameDraws draws(kFiveOf69);
    Date date{2001, 1, 3};  // a Wednesday
    // A fixed start gives the same draws on every run, so a failing bit number can be tried again.
    // The unsigned arithmetic wraps at 32 bits by definition.
    std::uint32_t state = 11;
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> numbers;
        // Draws again until there are five different numbers, since a draw may not hold one twice.
        // The low eight bits are shifted out because they repeat soonest in a generator of this
        // kind.
        while (numbers.size() < 5) {
            state = state * 1664525u + 1013904223u;
            const auto n = static_cast<std::uint8_t>(1 + (state >> 8) % 69);
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        // The extras run through 1 to 26 and start again, so they stay within their pool.
        const std::uint8_t extra[] = {static_cast<std::uint8_t>(1 + i % 26)};
        draws.Append(date, numbers, extra);
        // Even draws fall on Wednesdays, three days before Saturday, and odd ones on Saturdays,
        // four days before Wednesday: January 3, 6, 10 and so on.
        date = DateOfDayNumber(DayNumber(date) + (i % 2 == 0 ? 3 : 4));
    }
    return draws;
}

// Every single changed bit of a file of draws is seen, and every draw is kept: the stretch it
// lies in is set right by both checks, or the header rebuilt from the game.
TEST_F(GameStoreTest, EverySingleChangedBitIsSeenAndNoDrawLost) {
    const GameDraws written = ManyDraws();
    const std::vector<std::uint8_t> good = GameDrawsBytes(kFiveOf69, written);
    // 300 draws make five stretches, four of 64 and one of 44, so the file has 23 + 3000 + 5 * 4 +
    // 4 = 3047 bytes and the loop tries 24376 bits.
    for (std::size_t bit = 0; bit < 8 * good.size(); ++bit) {
        std::vector<std::uint8_t> changed = good;
        changed[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        // The strict reader must refuse what the salvage below can mend, so a mended file does not
        // pass for an undamaged one.
        ASSERT_FALSE(GameDrawsOfBytes(kFiveOf69, changed)) << "bit " << bit << " changed unseen";
        const GameDrawsSalvage salvage = SalvageGameDraws(kFiveOf69, changed);
        ASSERT_EQ(salvage.draws, written) << "bit " << bit << ": " << salvage.finding;
    }
}

// Two changed bits in one stretch: the draws before it are kept, and the file in place holds them.
TEST_F(GameStoreTest, ADamagedFileKeepsTheDrawsBeforeTheDamagedStretch) {
    const GameDraws written = ManyDraws();
    std::vector<std::uint8_t> bytes = GameDrawsBytes(kFiveOf69, written);
    const std::size_t record = 10, header = 23;
    // Draw 150 lies in the third stretch (draws 129 to 192), after two stretches and their checks.
    const std::size_t at = header + 2 * (64 * record + 4) + (150 - 129) * record + 5;
    // Changes one bit in each of two neighbouring numbers of draw 150. Setting one bit right
    // cannot mend that, so its stretch has to be given up.
    bytes[at] ^= 0x01;
    bytes[at + 1] ^= 0x02;
    WriteBytes(root() / "five-of-69.draws", bytes);

    GameFilesRead read;
    std::vector<std::string> notices;
    const base::Result<GameDraws> draws = LoadGameDrawsKeepingDamageAside(root(), kFiveOf69, read, notices);
    ASSERT_TRUE(draws) << draws.Error();
    // Two whole stretches of 64 are kept. The rest go, 300 - 128 = 172 draws, even those of the
    // later stretches that were not changed.
    ASSERT_EQ(draws->size(), 128);
    for (int i = 0; i < 128; ++i) EXPECT_EQ(draws->DateOf(i), written.DateOf(i)) << i;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("172 draws, from its draw 129 on, could not be trusted"), std::string::npos) << notices[0];
    const std::vector<std::string> names = Names(root());
    // The draws kept are written back under the game's name, and the damaged bytes stay whole
    // under the other. Had nothing been kept, there would be one name, as in the test of every
    // kind of damage.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "five-of-69.draws");
    EXPECT_TRUE(names[1].starts_with("five-of-69.draws.damaged-")) << names[1];
    EXPECT_EQ(ReadBytes(root() / names[1]), bytes);
    // The strict load accepts the rewritten file, so its count and checks are those of 128 draws.
    EXPECT_EQ(*LoadGameDraws(root(), kFiveOf69), *draws);
}

// A file of version 1, as earlier copies wrote it, is read.
TEST(GameDrawsBytesTest, AVersion1FileIsRead) {
    // The layout is that of version 2 but for the version byte and the stretch's check, which is
    // absent: the file's checksum follows the records at once, which makes 47 bytes.
    std::vector<std::uint8_t> bytes = {'S', 'X', 'G', 'D', 1, 0, 5, 1, 10};
    for (const char c : std::string("five-of-69")) bytes.push_back(static_cast<std::uint8_t>(c));
    for (const std::uint8_t b : {2, 0, 0, 0}) bytes.push_back(b);
    for (const std::uint8_t b : {0xE9, 0x07, 3, 1, 1, 2, 3, 4, 69, 26}) bytes.push_back(b);
    for (const std::uint8_t b : {0xE9, 0x07, 3, 5, 9, 10, 41, 56, 59, 13}) bytes.push_back(b);
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    const base::Result<GameDraws> read = GameDrawsOfBytes(kFiveOf69, bytes);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, TwoDraws());
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

// Notes each create, flush and rename by the name of its file ("folder" for the folder's), and
// fails the flushes of folders when asked.
class NotedGameFiles : public base::FileSystem {
public:
    // Set before Commit to make flushes of the folder fail while those of files go on working.
    bool folderFlushFails = false;
    // In the order in which they were made, which is what the tests compare.
    std::vector<std::string> calls;

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = base::FileSystem::Open(path, flags, mode);
        // Later calls give just a descriptor, so its name is kept here. A number that is used
        // again after a close gets its new name at the next open.
        if (fd >= 0) names_[fd] = (flags & O_DIRECTORY) != 0 ? std::string("folder") : Kind(path);
        // Opens that do not ask to create a file are left out, so reads and the opening of the
        // folder do not clutter the list.
        if (fd >= 0 && (flags & O_CREAT) != 0) calls.push_back("create " + names_[fd]);
        return fd;
    }
    int Fsync(int fd) override {
        calls.push_back("flush " + names_[fd]);
        // The call is noted before it fails. errno is set as a real fsync would set it, because
        // the message shown to the user is made from it.
        if (folderFlushFails && names_[fd] == "folder") {
            errno = EIO;
            return -1;
        }
        return base::FileSystem::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        // Noted before the rename is tried, so the list shows a failed one too.
        calls.push_back("rename " + Kind(from) + " to " + Kind(to));
        return base::FileSystem::Rename(from, to);
    }

private:
    // "temporary" for a temporary name, else the file's name.
    static std::string Kind(const char* path) {
        // The numbers in a temporary name are dropped, so the expected lists can be written
        // without knowing them.
        const std::string name = fs::path(path).filename().string();
        return name.find(".tmp-") != std::string::npos ? "temporary" : name;
    }
    std::map<int, std::string> names_;
};

TEST_F(GameStoreTest, ASaveFlushesTheNewFileBeforeItsRenameAndTheFolderAfter) {
    NotedGameFiles files;
    // files must outlive save, which works through it, so it is declared first.
    GameDrawsSave save(root(), nullptr, files);
    ASSERT_TRUE(save.Stage(kFiveOf69, TwoDraws()));
    // Three outcomes: an error when the save failed, success with no text when it is complete, and
    // success with a text when the file is in place but something must be told.
    const base::Result<std::optional<std::string>> committed = save.Commit();
    ASSERT_TRUE(committed) << committed.Error();
    EXPECT_FALSE(*committed);
    // The order matters. Renaming before the flush could leave the game's name on incomplete bytes
    // after a power cut, and without the folder's flush the rename itself might be lost.
    EXPECT_EQ(files.calls, (std::vector<std::string>{"create temporary", "flush temporary",
                                                     "rename temporary to five-of-69.draws", "flush folder"}));
}

// The file has its name when the folder cannot be flushed: saved, and said not yet durable.
TEST_F(GameStoreTest, AFolderThatCannotBeFlushedAfterTheRenameIsSaidNotYetDurable) {
    NotedGameFiles files;
    files.folderFlushFails = true;
    GameDrawsSave save(root(), nullptr, files);
    ASSERT_TRUE(save.Stage(kFiveOf69, TwoDraws()));
    const base::Result<std::optional<std::string>> committed = save.Commit();
    ASSERT_TRUE(committed) << committed.Error();
    // The first check was that the commit succeeded. This one is that its optional holds a
    // warning.
    ASSERT_TRUE(*committed);
    EXPECT_NE((*committed)->find("could not be flushed to disk (Input/output error)"), std::string::npos) << **committed;
    EXPECT_NE((*committed)->find("not yet known to be safe"), std::string::npos) << **committed;
    // The new draws are in place in spite of the warning, so a caller must not treat it as a
    // failed save.
    EXPECT_EQ(*LoadGameDraws(root(), kFiveOf69), TwoDraws());
}

// A game's file of another user, whom fchown may not give a file: what lstat says of it has
// owner and group 54321.
class OthersGameFiles : public base::FileSystem {
public:
    int Lstat(const char* path, struct stat* info) override {
        const int result = base::FileSystem::Lstat(path, info);
        // A temporary name such as "five-of-69.draws.tmp-4-1" has another extension, so the new
        // file shows its true owner and just the game's file seems to be someone else's.
        if (result == 0 && fs::path(path).extension() == ".draws") info->st_uid = info->st_gid = 54321;
        return result;
    }
    int Fchown(int, uid_t, gid_t) override {
        // The refusal that a user without the right to give files away would get.
        errno = EPERM;
        return -1;
    }
};

TEST_F(GameStoreTest, AGameFileThatCannotBeGivenBackToItsOwnerIsNotReplaced) {
    // Saved through the ordinary file system, so that the file exists before its owner is
    // disguised.
    ASSERT_TRUE(SaveGameDraws(root(), kFiveOf69, GameDraws(kFiveOf69)));
    const std::vector<std::uint8_t> before = ReadBytes(root() / "five-of-69.draws");
    OthersGameFiles files;
    GameDrawsSave save(root(), nullptr, files);
    // The owner is settled at Stage, before any rename, so the refusal comes while the old file is
    // still untouched.
    const base::Status staged = save.Stage(kFiveOf69, TwoDraws());
    ASSERT_FALSE(staged);
    EXPECT_TRUE(staged.Error().starts_with("The draws of Five of 69 could not be saved in " +
                                           (root() / "five-of-69.draws").string() + ": it belongs to user 54321 and "
                                           "group 54321, and the new file, made by user "))
        << staged.Error();
    // Checked apart from the start of the message, because the user who runs the test is named
    // between the two parts.
    EXPECT_NE(staged.Error().find("cannot be given them: Operation not permitted; it is left as it is"), std::string::npos)
        << staged.Error();
    EXPECT_EQ(ReadBytes(root() / "five-of-69.draws"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(root()), fs::directory_iterator()), 1);  // no temporary file

    // A new game's file has no owner to keep.
    const Game six = fixtures::SixOf59();
    // The same file system still refuses fchown, and the save succeeds, so a file that replaces
    // nothing must not depend on it.
    GameDrawsSave fresh(root(), nullptr, files);
    ASSERT_TRUE(fresh.Stage(six, GameDraws(six)));
    ASSERT_TRUE(fresh.Commit());
    EXPECT_TRUE(fs::exists(root() / "six-of-59.draws"));
}

}  // namespace
}  // namespace archive

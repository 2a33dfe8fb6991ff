// sortilex update against servers on 127.0.0.1 (tests/update/serve.py): the record downloaded
// imports as the same file imports, the next update sends the validator and is told nothing is
// new, a changed record brings only its new draws, and every failed download is refused with
// the data folder left byte for byte as it was.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"
#include "tests/update/TestServers.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing_support::Outcome;
using testing_support::Sortilex;

using FolderBytes = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// The temporary stream closes at the end of the statement, so the text is on disk before a server
// or a child program reads it. Binary mode keeps the bytes as given. The parent folder must
// already exist.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The record without its rows of the newest day.
std::string OlderRecordText() {
    std::vector<fixtures::RecordRow> rows = fixtures::FullRecord();
    // A copy, not a reference: erase_if moves later rows over the front one while the predicate
    // still compares against this date. Comparing dates drops the whole day, however many rows it
    // has.
    const archive::Date newest = rows.front().date;
    std::erase_if(rows, [&newest](const fixtures::RecordRow& row) { return row.date == newest; });
    return fixtures::RecordText(rows);
}

// Gives a test its own servers and data folder. The usual pattern is to import a file into a
// second folder, by-import, and then require the update to print the same text and leave the same
// files.
class UpdateTest : public archive::testing::TempFolderTest {
protected:
    void SetUp() override {
        // The base class goes first because the lines below build on root(); the folder to serve
        // from is then asked of the running servers.
        archive::testing::TempFolderTest::SetUp();
        servers_ = std::make_unique<update_test::TestServers>(root() / "servers");
        fs::create_directories(servers_->Files());
    }
    // GoogleTest calls this even after a failed ASSERT has left the test body, so the servers end
    // with their test.
    void TearDown() override { servers_.reset(); }

    const update_test::TestServers& Servers() const { return *servers_; }
    fs::path Data() const { return root() / "data"; }
    // Serves text at /etag/NAME with that ETag.
    void Serve(const std::string& name, const std::string& text, const std::string& etag) const {
        // A second call with the same name overwrites both files, which is how a test changes the
        // record between two updates. The etag text carries its own double quotes, as HTTP writes
        // entity tags.
        Write(Servers().Files() / name, text);
        Write(Servers().Files() / (name + ".etag"), etag);
    }
    // Takes args by value because it wraps them: Update({"--game", "x"}) runs "update --game x
    // --data-dir ROOT/data", and Update({}) runs a bare update of that folder.
    Outcome Update(std::vector<std::string> args) const {
        args.insert(args.begin(), "update");
        args.insert(args.end(), {"--data-dir", Data().string()});
        return Sortilex(args);
    }
    Outcome ImportInto(const fs::path& data, const fs::path& file) const {
        return Sortilex({"import", file.string(), "--data-dir", data.string()});
    }
    static FolderBytes Files(const fs::path& folder) {
        FolderBytes files;
        // A folder not yet made counts as empty, so a snapshot can be taken at any time.
        if (!fs::exists(folder)) return files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
        // Directory order is unspecified, so the pairs are sorted. Two lists are then equal
        // exactly when the folders hold the same names with the same bytes, wherever the folders
        // are.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Files of the data folder but the update's own record of validators.
    static FolderBytes DrawFiles(const fs::path& folder) {
        // An import leaves no such file, so it has to go before an update's folder is compared
        // with an import's. Tests that nothing changed use Files instead, which covers the
        // validators too.
        FolderBytes files = Files(folder);
        std::erase_if(files, [](const auto& file) { return file.first == "update-sources.txt"; });
        return files;
    }

private:
    std::unique_ptr<update_test::TestServers> servers_;
};

TEST_F(UpdateTest, TheRecordImportsAsItsFileDoesThenNothingIsNew) {
    const std::string text = fixtures::RecordText(fixtures::FullRecord());
    Serve("record.txt", text, "\"v1\"");
    Write(root() / "record.txt", text);
    // The import runs first, in its own folder, and its output and files become what the update is
    // measured against.
    const Outcome imported = ImportInto(root() / "by-import", root() / "record.txt");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    const std::string url = Servers().Url("http", "/etag/record.txt");
    const Outcome updated = Update({"--source", url});
    ASSERT_EQ(updated.exitCode, 0) << updated.err;
    EXPECT_EQ(updated.out, imported.out);
    EXPECT_EQ(updated.err, "");
    EXPECT_EQ(DrawFiles(Data()), Files(root() / "by-import"));

    // The validator goes with the second request, and the server answers 304.
    const FolderBytes before = Files(Data());
    const Outcome again = Update({"--source", url});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The snapshot before this update includes update-sources.txt, so a run that finds nothing new
    // must leave even the stored validators byte for byte alike.
    EXPECT_EQ(again.out, "Nothing new at " + url + ": the record is unchanged since the last update.\n");
    EXPECT_EQ(Files(Data()), before);
}

TEST_F(UpdateTest, TheRecordAsPdfOverHttpsImportsAsTheFileDoes) {
    const fs::path pdf = root() / "l6.pdf";
    ASSERT_TRUE(fixtures::WriteRecordPdf(pdf.string(), fixtures::FullRecord()));
    fs::copy_file(pdf, Servers().Files() / "l6.pdf");
    const Outcome imported = ImportInto(root() / "by-import", pdf);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    // The test servers' certificate is vouched for by their own authority, so it has to be named
    // here; the UntrustedCertificate case below shows the refusal without it.
    const Outcome updated = Update({"--source", Servers().Url("https", "/plain/l6.pdf"), "--ca-file",
                                    Servers().Authority().string()});
    ASSERT_EQ(updated.exitCode, 0) << updated.err;
    EXPECT_EQ(updated.out, imported.out);
    EXPECT_EQ(DrawFiles(Data()), Files(root() / "by-import"));
}

TEST_F(UpdateTest, AChangedRecordBringsOnlyItsNewDraws) {
    const std::string url = Servers().Url("http", "/etag/record.txt");
    Serve("record.txt", OlderRecordText(), "\"v1\"");
    ASSERT_EQ(Update({"--source", url}).exitCode, 0);
    // What import says of the full record after the older one, in a folder of its own.
    Write(root() / "older.txt", OlderRecordText());
    Write(root() / "full.txt", fixtures::RecordText(fixtures::FullRecord()));
    // The reference folder goes through the same two steps, older record and then full one,
    // because what an import reports and stores depends on the draws already there.
    ASSERT_EQ(ImportInto(root() / "by-import", root() / "older.txt").exitCode, 0);
    const Outcome imported = ImportInto(root() / "by-import", root() / "full.txt");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    // The new tag makes the stored "v1" out of date, so the server sends the record again instead
    // of answering 304.
    Serve("record.txt", fixtures::RecordText(fixtures::FullRecord()), "\"v2\"");
    // The dry run must not store "v2": if it did, the real update below would be told nothing is
    // new and its output could not match the import's.
    const Outcome dry = Update({"--source", url, "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_THAT(dry.out, HasSubstr("would"));
    const Outcome updated = Update({"--source", url});
    ASSERT_EQ(updated.exitCode, 0) << updated.err;
    EXPECT_EQ(updated.out, imported.out);
    EXPECT_EQ(DrawFiles(Data()), Files(root() / "by-import"));
}

// One failing download and the words its message must contain. The address is a function because
// it can be worked out only once the test's servers are running; lambdas without captures convert
// to the plain pointer.
struct Refusal {
    const char* name;
    std::string (*path)(const update_test::TestServers&);  // the address to update from
    bool trust;                                            // with --ca-file
    const char* says;                                      // in the message after the address
};

// Unavailable is served over https, so it needs the authority for the 503 to be reached at all.
// PastTheCap asks for 67108864 + 1 bytes, one over the limit. Stalled expects the 1 second that
// the test passes as its timeout. NotARecord quotes the 28 bytes of notes.txt, where the closing
// newline appears as a second dot after "today.".
const Refusal kRefusals[] = {
    {"NotFound", [](const update_test::TestServers& s) { return s.Url("http", "/status/404"); }, false, "404"},
    {"Unavailable", [](const update_test::TestServers& s) { return s.Url("https", "/status/503"); }, true, "503"},
    {"Stalled", [](const update_test::TestServers& s) { return s.Url("http", "/stall?sent=10"); }, false, "1 s"},
    {"PastTheCap",
     [](const update_test::TestServers& s) { return s.Url("http", "/bytes/67108865?announce=0"); }, false, "limit of 67108864 bytes"},
    {"RedirectToAnotherScheme",
     [](const update_test::TestServers& s) {
         // The redirect leads from http to https, so a change of scheme is refused even when it
         // goes to the encrypted one.
         return s.Url("http", "/redirect?to=" + s.Url("https", "/plain/record.txt"));
     },
     false, "another scheme"},
    {"RedirectLoop", [](const update_test::TestServers& s) { return s.Url("http", "/loop/a"); }, false, "loop"},
    {"UntrustedCertificate", [](const update_test::TestServers& s) { return s.Url("https", "/plain/record.txt"); },
     false, "cannot be trusted"},
    {"NotARecord", [](const update_test::TestServers& s) { return s.Url("http", "/plain/notes.txt"); }, false,
     "not a record of draws: it begins \"Dear diary, no draws today..\""},
};

// Adds a row of kRefusals to the fixture, so each row runs as a separate test with fresh servers
// and a fresh folder.
class UpdateRefusal : public UpdateTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UpdateRefusal, SaysWhatHappenedAndChangesNothing) {
    // A folder that already holds an update, and its validators.
    Serve("record.txt", OlderRecordText(), "\"v1\"");
    ASSERT_EQ(Update({"--source", Servers().Url("http", "/etag/record.txt")}).exitCode, 0);
    Write(Servers().Files() / "notes.txt", "Dear diary, no draws today.\n");
    // Taken after a successful update, so the final comparison covers draws and validators that a
    // failed download could have damaged, not an empty folder.
    const FolderBytes before = Files(Data());

    const Refusal& refusal = GetParam();
    const std::string url = refusal.path(Servers());
    // The short timeout is passed in all the cases, though it is there for Stalled, which would
    // otherwise wait out the program's default.
    std::vector<std::string> args = {"--source", url, "--stall-timeout", "1"};
    if (refusal.trust) args.insert(args.end(), {"--ca-file", Servers().Authority().string()});
    const Outcome updated = Update(args);
    EXPECT_EQ(updated.exitCode, 1);
    EXPECT_EQ(updated.out, "");
    EXPECT_THAT(updated.err, StartsWith("sortilex: "));
    EXPECT_THAT(updated.err, HasSubstr(url));
    EXPECT_THAT(updated.err, HasSubstr(refusal.says));
    EXPECT_THAT(updated.err, ::testing::EndsWith("(nothing was imported)\n"));
    EXPECT_EQ(Files(Data()), before);
}

// The row's name becomes the end of the test's name, as in
// Update/UpdateRefusal.SaysWhatHappenedAndChangesNothing/NotFound. GoogleTest needs these names
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Update, UpdateRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST_F(UpdateTest, AnUnknownGameIsNamedWithTheKnownOnes) {
    const Outcome updated = Update({"--game", "no-such-game", "--source", Servers().Url("http", "/plain/x")});
    // Code 2 marks a wrong argument, unlike the 1 of a failed download, although nothing was put
    // at this address either.
    EXPECT_EQ(updated.exitCode, 2);
    EXPECT_THAT(updated.err, HasSubstr("there is no game 'no-such-game'"));
    EXPECT_FALSE(fs::exists(Data() / "update-sources.txt"));
}

// A game of one's own keeps its source: update --game takes it, and update alone updates it with
// every other game that has a source, one download for the Florida games that share theirs.
TEST_F(UpdateTest, AGamesSourceIsKeptAndUpdatedWithTheOthers) {
    // The rows fit the game added below: six different numbers from 1 to 20, on dates that are
    // Wednesdays and Saturdays, newest first.
    const std::string csv = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n"
                            "01/10/2024,2,4,6,8,10,12\n"
                            "01/06/2024,7,8,9,10,11,20\n"
                            "01/03/2024,1,2,3,4,5,6\n";
    Serve("six.csv", csv, "\"s1\"");
    Serve("record.txt", fixtures::RecordText(fixtures::FullRecord()), "\"r1\"");
    const std::string sixUrl = Servers().Url("http", "/etag/six.csv");
    const std::string recordUrl = Servers().Url("http", "/etag/record.txt");
    // Shared by both folders so that the game's definition is the same in each; only the copy for
    // Data() gets a source appended.
    const std::vector<std::string> add = {"game", "add", "six-of-20", "--name", "Six of 20", "--pool", "20",
                                          "--picks", "6", "--days", "wed,sat"};
    // What import makes of both files, in a folder of its own.
    const fs::path byImport = root() / "by-import";
    std::vector<std::string> addThere = add;
    addThere.insert(addThere.end(), {"--data-dir", byImport.string()});
    ASSERT_EQ(Sortilex(addThere).exitCode, 0);
    Write(root() / "six.csv", csv);
    Write(root() / "record.txt", fixtures::RecordText(fixtures::FullRecord()));
    const Outcome sixImported =
        Sortilex({"import", (root() / "six.csv").string(), "--game", "six-of-20", "--data-dir", byImport.string()});
    ASSERT_EQ(sixImported.exitCode, 0) << sixImported.err;
    const Outcome recordImported = ImportInto(byImport, root() / "record.txt");
    ASSERT_EQ(recordImported.exitCode, 0) << recordImported.err;

    std::vector<std::string> addHere = add;
    addHere.insert(addHere.end(), {"--source", sixUrl, "--data-dir", Data().string()});
    const Outcome added = Sortilex(addHere);
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_THAT(added.out, HasSubstr("Its record is downloaded from " + sixUrl + "\n"));
    // No --source is given, so the address has to come from what "game add" stored.
    const Outcome six = Update({"--game", "six-of-20"});
    ASSERT_EQ(six.exitCode, 0) << six.err;
    EXPECT_EQ(six.out, sixImported.out);

    for (const char* game : {"florida-lotto-6-49", "florida-lotto", "florida-lotto-double-play"})
        ASSERT_EQ(Sortilex({"game", "set", game, "--source", recordUrl, "--data-dir", Data().string()}).exitCode, 0);
    const Outcome all = Update({});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // One import summary for three games shows that the shared address was handled once. The
    // second line is there because the update of six-of-20 above already stored the validator
    // "s1".
    EXPECT_EQ(all.out, recordImported.out + "Nothing new at " + sixUrl + ": the record is unchanged since the last update.\n");
    FolderBytes updated = DrawFiles(Data());
    // Sources were given only to the games in Data(), so this file has no match in by-import.
    std::erase_if(updated, [](const auto& file) { return file.first == "sources.conf"; });
    EXPECT_EQ(updated, DrawFiles(byImport));
}

TEST_F(UpdateTest, AGameWithoutASourceIsToldHowToGiveItOne) {
    ASSERT_EQ(Sortilex({"game", "add", "bonus-40", "--name", "Bonus 40", "--pool", "40", "--picks", "5", "--days", "mon",
                        "--data-dir", Data().string()})
                  .exitCode,
              0);
    // Taken after the game is added, so its definition is part of what the refused update must
    // leave alone.
    const FolderBytes before = Files(Data());
    const Outcome updated = Update({"--game", "bonus-40"});
    EXPECT_EQ(updated.exitCode, 1);
    EXPECT_EQ(updated.err, "sortilex: Bonus 40 has no source to update from: give it one with sortilex game set bonus-40 "
                           "--source URL, or name the record with --source URL (nothing was imported)\n");
    EXPECT_EQ(Files(Data()), before);
}

}  // namespace

// The desktop's file chooser through the portal module, against a stand-in portal on a session
// bus of the test's own: the file it answers with, a cancel, a portal that ends without an
// answer, a bus with no portal on it and no bus at all; and the file URIs the portal gives.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "portal/FileChooser.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/portal/TestBus.h"

namespace {

namespace fs = std::filesystem;

using portal::Choice;

// An environment variable set for the test's life, as it was afterwards.
class Setting {
public:
    Setting(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the change below, since setenv and unsetenv may invalidate
        // what getenv returned.
        if (const char* was = std::getenv(name)) before_ = was;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~Setting() {
        if (before_) ::setenv(name_, before_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> before_;
};

portal::ChooseRequest Request() {
    portal::ChooseRequest request;
    request.title = "Import Draws";
    request.acceptLabel = "Import";
    request.filters = {{"Draws", {"*.csv", "*.pdf"}, {"text/csv"}}, {"Every file", {"*"}, {}}};
    return request;
}

// Gives each test a bus set up in its own folder. A portal is on it only once the test calls
// StartStandIn; without that call the bus has none.
class FileChooserTest : public archive::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        bus_ = std::make_unique<testing_support::TestBus>(root());
        // A failure here skips the test's body, but TearDown still runs; resetting the members
        // left null does nothing.
        ASSERT_FALSE(bus_->Address().empty()) << "dbus-daemon did not start";
        address_ = std::make_unique<Setting>("DBUS_SESSION_BUS_ADDRESS", bus_->Address());
    }
    void TearDown() override {
        standIn_.reset();
        address_.reset();
        bus_.reset();
        TempFolderTest::TearDown();
    }
    // The stand-in portal on the bus, answering as mode says.
    void StartStandIn(const std::vector<std::string>& mode) {
        std::vector<std::string> argv{SORTILEX_PORTAL_STAND_IN, log().string()};
        argv.insert(argv.end(), mode.begin(), mode.end());
        standIn_ = std::make_unique<testing_support::Child>(argv);
        ASSERT_EQ(standIn_->ReadLine(), "ready");
    }
    fs::path log() const { return root() / "asked.txt"; }
    // Whether the stand-in logs text within ten seconds.
    bool Logged(const std::string& text) const {
        for (int i = 0; i < 1000; ++i) {
            if (Asked().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Asked() const {
        std::ifstream in(log());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::unique_ptr<testing_support::TestBus> bus_;
    std::unique_ptr<Setting> address_;
    std::unique_ptr<testing_support::Child> standIn_;
};

TEST_F(FileChooserTest, TheFileThePortalAnswersWithIsThePathOfItsUri) {
    StartStandIn({"answer", "file:///home/someone/Lotto%20draws/l6.pdf"});
    const Choice choice = portal::ChooseFile(Request());
    EXPECT_EQ(choice.answer, Choice::Answer::Chosen) << choice.reason;
    EXPECT_EQ(choice.path, fs::path("/home/someone/Lotto draws/l6.pdf"));
    // What the chooser was asked to show: one file, over the window, with the draws' filters.
    EXPECT_EQ(Asked(), "parent=\ntitle=Import Draws\naccept_label=Import\nmodal=true\nmultiple=false\n"
                       "filters=Draws: 0 *.csv 0 *.pdf 1 text/csv; Every file: 0 *\n");
}

TEST_F(FileChooserTest, ACancelIsNoFileAndNoFault) {
    StartStandIn({"cancel"});
    const Choice choice = portal::ChooseFile(Request());
    EXPECT_EQ(choice.answer, Choice::Answer::Cancelled) << choice.reason;
}

TEST_F(FileChooserTest, APortalThatEndsWithoutAnAnswerEndsTheWait) {
    StartStandIn({"vanish"});
    const Choice choice = portal::ChooseFile(Request());
    EXPECT_EQ(choice.answer, Choice::Answer::Failed);
    EXPECT_EQ(choice.reason, "the desktop portal ended before the file was chosen");
}

// The program ends while the chooser is open: the request is closed and the wait ends.
TEST_F(FileChooserTest, ACancelledWaitClosesTheRequestAndEnds) {
    StartStandIn({"hold"});
    std::atomic<bool> cancel{false};
    portal::ChooseRequest request = Request();
    request.cancel = &cancel;
    Choice choice;
    // ChooseFile blocks until it has an outcome, so it runs on its own thread; choice is read only
    // after the join.
    std::thread waiting([&] { choice = portal::ChooseFile(request); });
    // Kept now and checked after the join: an ASSERT returning here would destroy a joinable
    // thread, which terminates the program.
    const bool open = Logged("title=");  // the chooser is open
    cancel = true;
    waiting.join();
    EXPECT_TRUE(open);
    EXPECT_EQ(choice.answer, Choice::Answer::Cancelled) << choice.reason;
    EXPECT_TRUE(Logged("closed\n"));
}

TEST_F(FileChooserTest, ABusWithNoPortalIsNoPortal) {
    const Choice choice = portal::ChooseFile(Request());
    EXPECT_EQ(choice.answer, Choice::Answer::NoPortal);
    EXPECT_TRUE(choice.reason.starts_with("no desktop portal answers on the session bus (")) << choice.reason;
}

TEST(FileChooserWithoutBusTest, NoSessionBusIsNoPortal) {
    {
        const Setting address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        // Cleared too, because a session bus is by custom also looked for under this folder.
        const Setting runtime("XDG_RUNTIME_DIR", std::nullopt);
        const Choice choice = portal::ChooseFile(Request());
        EXPECT_EQ(choice.answer, Choice::Answer::NoPortal);
        EXPECT_EQ(choice.reason, "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    }
    // Now an address is set but nothing listens at it, so the reason is a different one. The block
    // above has already restored both variables.
    const Setting address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sortilex-bus");
    const Choice choice = portal::ChooseFile(Request());
    EXPECT_EQ(choice.answer, Choice::Answer::NoPortal);
    EXPECT_TRUE(choice.reason.starts_with("the session bus cannot be reached: ")) << choice.reason;
}

TEST(FileChooserWithoutBusTest, AMissingModuleIsNoPortalWithItsPath) {
    const Choice choice = portal::ChooseFileWith("/nonexistent/sortilex-portal.so", Request());
    EXPECT_EQ(choice.answer, Choice::Answer::NoPortal);
    EXPECT_TRUE(choice.reason.starts_with("cannot load the portal module /nonexistent/sortilex-portal.so: "))
        << choice.reason;
}

TEST(FileUriTest, GivesTheLocalPathOrSaysWhyThereIsNone) {
    const struct {
        const char* uri;
        const char* path;  // null: refused
        const char* why;
    } cases[] = {
        {"file:///tmp/draws.csv", "/tmp/draws.csv", nullptr},
        {"file://localhost/tmp/a%20b.txt", "/tmp/a b.txt", nullptr},
        {"file:///tmp/caf%C3%A9%2fx", "/tmp/caf\xC3\xA9/x", nullptr},
        {"file://server/share/l6.pdf", nullptr, "a file of another computer"},
        {"https://example.org/l6.pdf", nullptr, "which is not a file of this computer"},
        {"file:///tmp/a%2", nullptr, "with a broken escape"},
        {"file:///tmp/a%zz", nullptr, "with a broken escape"},
        {"file:///tmp/a%00b", nullptr, "with a nul byte in it"},
        {"file://", nullptr, "which names no file"},
        {"file:///tmp/a?b", nullptr, "which is not a plain file address"},
    };
    for (const auto& c : cases) {
        const base::Result<fs::path> path = portal::PathOfFileUri(c.uri);
        if (c.path != nullptr) {
            // ASSERT rather than EXPECT, since the next line dereferences the result.
            ASSERT_TRUE(path.Ok()) << c.uri << ": " << path.Error();
            EXPECT_EQ(*path, fs::path(c.path)) << c.uri;
        } else {
            ASSERT_FALSE(path.Ok()) << c.uri;
            EXPECT_EQ(path.Error(), std::string("the file chooser gave ") + c.uri + ", " + c.why);
        }
    }
}

}  // namespace

/*
 * Follows a screen picture from the choice of its folder to the message that names it: the folder
 * comes from user-dirs.dirs, the environment or home, a free name is taken in it, and Ctrl+P in a
 * scripted program does both and reports the path. The tests that touch files share a fixture that
 * points HOME into a temporary root, which has to happen before the program asks for the folder.
 * The last test replaces the saving with a counter, so that only the messages are at stake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "services/PrintScreen.h"
#include "resources/CommandIds.h"
#include "platform/Bitmap.h"
#include "tests/support/ReadPng.h"
#include "tests/support/ScriptedProgram.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// --- XDG_PICTURES_DIR read from user-dirs.dirs as the shell that sources it would read it.

struct UserDirsCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    // No value means that the text must yield no folder at all, rather than an empty path.
    std::optional<std::string> folder;  // with home /home/u
};

class UserDirsTest : public testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsTest, NamesThePicturesFolder) {
    const UserDirsCase& c = GetParam();
    const std::optional<fs::path> found = app::PicturesDirFromUserDirs(c.text, "/home/u");
    if (!c.folder) {
        EXPECT_FALSE(found) << *found;
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->string(), *c.folder);
    }
}

// The values are what the parser sees after C++ has undone its own escapes. In Escapes the file
// holds $HOME/a\"b\$c\\d between quotes: the backslashes keep the quote, the dollar and the last
// backslash as plain characters, giving /home/u/a"b$c\d. A line that asks for more than $HOME,
// such as another variable or a command, sets nothing, and in the last case the /ok set before it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDirsTest,
    testing::Values(
        UserDirsCase{"HomeRelative", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
        UserDirsCase{"BracedHome", "XDG_PICTURES_DIR=\"${HOME}/Bilder\"\n", "/home/u/Bilder"},
        UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
        UserDirsCase{"Blanks", "XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n", "/home/u/My Pictures"},
        UserDirsCase{"Escapes", "XDG_PICTURES_DIR=\"$HOME/a\\\"b\\$c\\\\d\"\n", "/home/u/a\"b$c\\d"},
        UserDirsCase{"Bare", "XDG_PICTURES_DIR=$HOME/Fotos\n", "/home/u/Fotos"},
        UserDirsCase{"AmongOthersAndComments",
                     "# This file is written by xdg-user-dirs-update\n"
                     "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                     "  XDG_PICTURES_DIR=\"$HOME/Images\"   # mine\n"
                     "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
                     "/home/u/Images"},
        UserDirsCase{"LastSettingWins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/u/B"},
        UserDirsCase{"Exported", "export XDG_PICTURES_DIR=\"$HOME/P\"\n", "/home/u/P"},
        UserDirsCase{"NotSet", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
        UserDirsCase{"LongerName", "XDG_PICTURES_DIRS=\"$HOME/P\"\n", std::nullopt},
        UserDirsCase{"Relative", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        UserDirsCase{"SingleQuotesExpandNothing", "XDG_PICTURES_DIR='$HOME/P'\n", std::nullopt},
        UserDirsCase{"OtherVariable", "XDG_PICTURES_DIR=\"$XDG_DATA_HOME/P\"\n", std::nullopt},
        UserDirsCase{"NoCommandIsRun", "XDG_PICTURES_DIR=\"$(touch /tmp/sortilex-ran)\"\n", std::nullopt},
        UserDirsCase{"NoBackquotes", "XDG_PICTURES_DIR=\"/x`id`\"\n", std::nullopt},
        UserDirsCase{"UnclosedQuote", "XDG_PICTURES_DIR=\"$HOME/P\n", std::nullopt},
        UserDirsCase{"JunkAfterTheValue", "XDG_PICTURES_DIR=\"$HOME/P\"; rm x\n", std::nullopt},
        UserDirsCase{"BadLineKeepsTheEarlierSetting", "XDG_PICTURES_DIR=\"/ok\"\nXDG_PICTURES_DIR=\"$(x)\"\n", "/ok"}),
    [](const testing::TestParamInfo<UserDirsCase>& param) { return std::string(param.param.name); });

// A temporary home and environment for one test; the old environment comes back afterwards.
class PicturesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder's, which tells whose folder it is if a
        // crash leaves it behind.
        root = testing_support::MakeTempFolder(
            "sortilex-pictures-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root / "home");
        // All three variables are taken away so that the settings of whoever runs the tests can't
        // decide the result. A missing value is kept as nullopt, apart from an empty one, so that
        // TearDown can unset what was not set before.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
            const char* value = std::getenv(name);
            environment[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        setenv("HOME", (root / "home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : environment) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(root);
    }
    // Makes the parent folders too, so it can't be used to show what happens when the folder is
    // missing. An existing file is overwritten.
    static void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A file that can't be opened reads as an empty string, so compare with text that is not
    // empty.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Sorted because a directory is listed in no particular order; the comparisons with whole
    // lists rely on it.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    std::map<std::string, std::optional<std::string>> environment;
};

// Each step adds a source that outranks those before it and leaves the earlier ones in place, so
// every new answer shows which one wins. The order of the steps matters.
TEST_F(PicturesFolderTest, TheUserDirsFileFirstThenTheEnvironmentThenHome) {
    const fs::path home = root / "home";
    EXPECT_EQ(app::PicturesDir(), home);  // nothing set

    setenv("XDG_PICTURES_DIR", (root / "from-environment").c_str(), 1);
    EXPECT_EQ(app::PicturesDir(), root / "from-environment");

    WriteFile(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(app::PicturesDir(), home / "Pictures");  // the file, as sourcing it would

    // The file under ~/.config still says Pictures, so Elsewhere can only come from the folder
    // XDG_CONFIG_HOME names.
    WriteFile(root / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    EXPECT_EQ(app::PicturesDir(), home / "Elsewhere");

    // A configuration folder without the file: the environment, not ~/.config.
    setenv("XDG_CONFIG_HOME", (root / "empty").c_str(), 1);
    EXPECT_EQ(app::PicturesDir(), root / "from-environment");
}

// The first four names are taken by four kinds of entry: a file, a folder, a pipe and a symbolic
// link to nothing. The link is the subtle one: a check that follows links would call the name
// free, and writing through it would create root/missing.
TEST_F(PicturesFolderTest, NeverOverAnythingThereTheNextNameInstead) {
    const fs::path folder = root / "pictures";
    fs::create_directories(folder);
    WriteFile(folder / "shot.png", "a picture of mine");
    fs::create_directory(folder / "shot-2.png");
    ASSERT_EQ(mkfifo((folder / "shot-3.png").c_str(), 0600), 0);
    fs::create_symlink(root / "missing", folder / "shot-4.png");
    const std::vector<std::uint8_t> bytes{'P', 'N', 'G'};

    std::vector<std::string> written;
    for (int i = 0; i < 3; ++i) {
        const base::Result<fs::path> saved = app::SaveNewPicture(folder, "shot", bytes);
        ASSERT_TRUE(saved.Ok()) << saved.Error();
        EXPECT_EQ(ReadFile(*saved), "PNG");
        written.push_back(saved->filename().string());
    }
    // Names run shot.png, shot-2.png, shot-3.png and so on; with four taken, the three saves get
    // 5, 6 and 7.
    EXPECT_EQ(written, (std::vector<std::string>{"shot-5.png", "shot-6.png", "shot-7.png"}));
    // What was there is as it was, and no temporary file is left.
    EXPECT_EQ(ReadFile(folder / "shot.png"), "a picture of mine");
    EXPECT_TRUE(fs::is_directory(folder / "shot-2.png"));
    EXPECT_TRUE(fs::is_fifo(folder / "shot-3.png"));
    EXPECT_TRUE(fs::is_symlink(folder / "shot-4.png"));
    EXPECT_FALSE(fs::exists(root / "missing"));
    // The full list also shows that no temporary file stayed. shot.png comes last because '-'
    // sorts before '.'.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"shot-2.png", "shot-3.png", "shot-4.png", "shot-5.png",
                                                       "shot-6.png", "shot-7.png", "shot.png"}));
}

TEST_F(PicturesFolderTest, AFolderThatCannotBeWrittenGivesTheReasonOnce) {
    const fs::path missing = root / "no-such-folder";
    const base::Result<fs::path> saved = app::SaveNewPicture(missing, "shot", {1, 2, 3});
    ASSERT_FALSE(saved.Ok());
    // The system's own text for the error, so the check doesn't depend on its wording.
    const std::string reason = std::strerror(ENOENT);
    const std::size_t at = saved.Error().find(reason);
    ASSERT_NE(at, std::string::npos) << saved.Error();
    // Searching on from just after the first match finds a reason that was added twice on its way
    // up.
    EXPECT_EQ(saved.Error().find(reason, at + 1), std::string::npos) << saved.Error();
    EXPECT_FALSE(fs::exists(missing));

    // A file where the folder should be.
    WriteFile(root / "file", "mine");
    EXPECT_FALSE(app::SaveNewPicture(root / "file", "shot", {1}).Ok());
    EXPECT_EQ(ReadFile(root / "file"), "mine");
}

platform::InputEvent CtrlP() {
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Key;
    event.key.key = platform::Key::Character;
    event.key.character = 'p';
    event.key.ctrl = true;
    return event;
}

TEST_F(PicturesFolderTest, CtrlPWritesTheScreenIntoThePicturesFolderAndSaysWhere) {
    const fs::path pictures = root / "home" / "Pictures";
    fs::create_directories(pictures);
    WriteFile(root / "home" / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    sortilex_test::ScriptedProgram p;
    app::InstallPrintScreen(p.program());
    // Taken before the key press, since the message that follows changes the screen. The picture
    // must show the screen without it.
    const platform::Bitmap before = p.desktop().Screen();

    p.session().Step(CtrlP());
    const std::vector<std::string> names = Names(pictures);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("sortilex-", 0), 0u);
    // Only the prefix and the length are compared, because the time in the name isn't known
    // beforehand.
    EXPECT_EQ(names[0].size(), std::string("sortilex-YYYYMMDD-HHMMSS.png").size()) << names[0];
    EXPECT_EQ(platform::ReadPng((pictures / names[0]).string()), before);
    ASSERT_TRUE(p.desktop().HasDialog());
    EXPECT_NE(p.Do("dialog").find((pictures / names[0]).string()), std::string::npos);

    // Pressed again at once (within the same second or not), each press makes a file of its own.
    p.session().Step(CtrlP());
    p.session().Step(CtrlP());
    EXPECT_EQ(Names(pictures).size(), 3u);
}

// A process that has ended: the pid of a child already waited for.
pid_t EndedProcess() {
    // The child leaves by _exit so that it runs none of the test program's exit handlers and
    // flushes none of its buffers.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Until it is waited for, an ended child still holds its pid as a zombie and would look like a
    // process that exists.
    return child;
}

// A temporary file as a writer killed two minutes ago left it.
fs::path LeftOver(const fs::path& folder, const std::string& name, pid_t writer) {
    // The writer's pid is part of the name: for shot.png and pid 4711 this gives
    // shot.png.tmp-4711-1.
    const fs::path path = folder / (name + ".tmp-" + std::to_string(writer) + "-1");
    std::ofstream(path) << "half a picture";
    // The times are set after the writing, which would otherwise make the file new again.
    const timespec twoMinutesAgo[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), twoMinutesAgo, 0), 0);
    return path;
}

// Three leftovers of the same age differ in one thing each: killed has an ended writer and a name
// of the program's pattern, running has this very process as its writer, and others has a foreign
// name. Only the first may go.
TEST_F(PicturesFolderTest, WhatAKilledPictureWriterLeftIsRemovedByTheNextPicture) {
    const fs::path pictures = root / "home" / "Pictures";
    fs::create_directories(pictures);
    WriteFile(root / "home" / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    const pid_t ended = EndedProcess();
    const fs::path killed = LeftOver(pictures, "sortilex-20260101-120000.png", ended);
    const fs::path running = LeftOver(pictures, "sortilex-20260101-120001.png", ::getpid());  // a writer still there
    const fs::path others = LeftOver(pictures, "holiday.png", ended);                           // not ours
    sortilex_test::ScriptedProgram p;
    app::InstallPrintScreen(p.program());
    p.session().Step(CtrlP());
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(others));

    // The script's screenshot, of a name of its own choosing: the same for that name.
    const fs::path shot = root / "shot.png";
    const fs::path killedShot = LeftOver(root, "shot.png", ended);
    const fs::path otherShot = LeftOver(root, "other.png", ended);
    // Here the name is given exactly, so only leftovers of shot.png are cleared; other.png's stays
    // although its writer has ended too.
    ASSERT_TRUE(platform::WritePng(p.desktop().Screen(), shot.string()).Ok());
    EXPECT_FALSE(fs::exists(killedShot));
    EXPECT_TRUE(fs::exists(otherShot));
    EXPECT_TRUE(fs::exists(shot));
}

// The folder is configured but never made. The message has to name it and give the reason once,
// and the save must not create it.
TEST_F(PicturesFolderTest, CtrlPIntoAMissingFolderSaysWhyAndCreatesNothing) {
    WriteFile(root / "home" / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Gone\"\n");
    sortilex_test::ScriptedProgram p;
    app::InstallPrintScreen(p.program());
    p.session().Step(CtrlP());
    ASSERT_TRUE(p.desktop().HasDialog());
    const std::string text = p.Do("dialog");
    EXPECT_NE(text.find("could not be saved"), std::string::npos) << text;
    EXPECT_NE(text.find((root / "home" / "Gone").string()), std::string::npos) << text;
    const std::size_t reason = text.find(std::strerror(ENOENT));
    ASSERT_NE(reason, std::string::npos) << text;
    EXPECT_EQ(text.find(std::strerror(ENOENT), reason + 1), std::string::npos) << text;  // once
    EXPECT_FALSE(fs::exists(root / "home" / "Gone"));
}

// Ctrl+P while its own message is open saves again and says so, the message naming the new file;
// over another dialog, which the picture holds and which stays open, the status names it.
TEST(PrintScreenMessageTest, EverySaveIsSaidEvenWithADialogOpen) {
    sortilex_test::ScriptedProgram p;
    int saves = 0;
    // Stands in for the real saving: it writes nothing and returns a numbered path, so each
    // message can be matched to its key press.
    app::InstallPrintScreen(p.program(), [&saves](const platform::Bitmap&, const std::string&) {
        return app::SavedPicture{"/pictures/shot-" + std::to_string(++saves) + ".png", {}};
    });
    std::vector<std::string> statuses;
    p.program().SetStatusHandler([&statuses](const std::string& status) { statuses.push_back(status); });

    p.session().Step(CtrlP());
    EXPECT_NE(p.Do("dialog").find("/pictures/shot-1.png"), std::string::npos);
    p.session().Step(CtrlP());
    EXPECT_EQ(saves, 2);
    const std::string second = p.Do("dialog");
    EXPECT_NE(second.find("/pictures/shot-2.png"), std::string::npos) << second;
    // The new message replaces the old one instead of adding to it.
    EXPECT_EQ(second.find("shot-1"), std::string::npos) << second;
    // While the message itself can name the file, the status stays silent.
    EXPECT_TRUE(statuses.empty());

    // "ok" closes the save message first; the menu command then opens a dialog that isn't the
    // program's save message.
    p.Do("ok\nmenu " + std::to_string(resources::cmAbout));
    const std::string about = p.Do("dialog");
    p.session().Step(CtrlP());
    EXPECT_EQ(saves, 3);
    // The same text as before the key press: the dialog was neither closed nor covered, so the
    // status is where the third path shows up.
    EXPECT_EQ(p.Do("dialog"), about);
    EXPECT_EQ(statuses, std::vector<std::string>{"the screen was saved as /pictures/shot-3.png"});
}

}  // namespace

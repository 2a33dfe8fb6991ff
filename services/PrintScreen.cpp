/*
 * Keeps the screen as a PNG picture on request and tells the user where it went. Installing sets a
 * handler on the program's desktop; for each request it hands the screen and a time-stamped name
 * to a saver, then reports the outcome in a message box or the status line. The desktop's saver
 * finds the folder, clears leftovers there, encodes the screen and writes it under a free name.
 * The only state kept between requests is the text of the last message shown.
 */
#include "services/PrintScreen.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/Files.h"
#include "platform/Desktop.h"
#include "shell/Program.h"
#include "shell/ViewWindow.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// The shell word at the start of text (after "NAME="), as the shell that reads user-dirs.dirs
// would see it: double quotes with their four escapes, single quotes, bare characters, and
// $HOME or ${HOME} (no other variable). nullopt for anything else, or junk after the word.
std::optional<std::string> ShellWord(std::string_view text, const std::string& home) {
    std::string word;
    std::size_t i = 0;
    auto home_at = [&](std::size_t at) -> std::size_t {  // length of a $HOME reference at at, or 0
        for (std::string_view form : {std::string_view("${HOME}"), std::string_view("$HOME")}) {
            if (text.substr(at, form.size()) != form) continue;
            // The bare form must end where the variable's name ends: $HOME/x matches, $HOME_x
            // names another variable. The braces of ${HOME} mark its end themselves.
            if (form == "$HOME" && at + form.size() < text.size()) {
                const char next = text[at + form.size()];
                if (std::isalnum(static_cast<unsigned char>(next)) || next == '_') return 0;  // $HOMEX
            }
            return form.size();
        }
        return 0;
    };
    // Pieces that touch join into one word, as in a shell: with home /home/u, "$HOME"/Pic'tures'
    // gives /home/u/Pictures.
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '#') break;
        if (c == '"') {
            // Starts past the opening quote and stops on the closing one, which the step after the
            // loop skips. A quote that is never closed refuses the whole text.
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                const char d = text[i];
                if (d == '"') break;
                // Before any other character the backslash stays: "a\$b" gives a$b, but "a\b"
                // stays a\b.
                if (d == '\\' && i + 1 < text.size() && std::strchr("\"\\$`", text[i + 1]) != nullptr) {
                    word += text[++i];
                } else if (d == '$') {
                    const std::size_t length = home_at(i);
                    if (length == 0) return std::nullopt;
                    word += home;
                    // The loop's own ++i takes the last step: $HOME has length 5, so 4 here and 1
                    // there. The unquoted case below has no such step and adds the full length.
                    i += length - 1;
                } else if (d == '`') {
                    return std::nullopt;
                } else {
                    word += d;
                }
            }
            ++i;
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            // Nothing is special between single quotes, so '$HOME/x' stays as written and later
            // fails the caller's test for a leading slash.
            word.append(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\') {
            if (i + 1 >= text.size()) return std::nullopt;
            word += text[i + 1];
            i += 2;
        } else if (c == '$') {
            const std::size_t length = home_at(i);
            if (length == 0) return std::nullopt;
            word += home;
            i += length;
        } else if (std::strchr("`;&|<>(){}*?[]~", c) != nullptr) {
            return std::nullopt;
        } else {
            word += c;
            ++i;
        }
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only blanks and a comment may follow: "/a" b is refused, not cut down to /a.
    if (i < text.size() && text[i] != '#') return std::nullopt;
    return word;
}

std::string PictureName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The name takes 28 characters, as in sortilex-20240102-030405.png. Two pictures in one second
    // get the same name here; SaveNewPicture then numbers the second.
    char name[64];
    std::strftime(name, sizeof name, "sortilex-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace

std::optional<fs::path> PicturesDirFromUserDirs(std::string_view text, const fs::path& home) {
    std::optional<fs::path> found;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::string_view rest(line);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        if (rest.substr(0, 7) == "export ") rest.remove_prefix(7);
        constexpr std::string_view kName = "XDG_PICTURES_DIR=";
        if (rest.substr(0, kName.size()) != kName) continue;
        const std::optional<std::string> word = ShellWord(rest.substr(kName.size()), home.string());
        // A line that gives no absolute path is passed over and does not undo an earlier good one:
        // "/a" followed by "pics" leaves /a.
        if (!word || word->empty() || word->front() != '/') continue;
        found = fs::path(*word);
    }
    return found;
}

fs::path PicturesDir() {
    const std::optional<std::string> home = Environment("HOME");
    const std::optional<std::string> config = Environment("XDG_CONFIG_HOME");
    std::optional<fs::path> settings;
    // front() has a character to read because Environment treats an empty variable as unset. A
    // relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (config && config->front() == '/') settings = fs::path(*config) / "user-dirs.dirs";
    else if (home) settings = fs::path(*home) / ".config" / "user-dirs.dirs";
    if (settings) {
        std::ifstream file(*settings);
        std::ostringstream text;
        // Inserting an empty file sets the stream's fail bit, so an empty file, like a missing
        // one, falls through to the next source.
        if (file && (text << file.rdbuf())) {
            if (auto named = PicturesDirFromUserDirs(text.str(), home.value_or(""))) return *named;
        }
    }
    if (const std::optional<std::string> set = Environment("XDG_PICTURES_DIR")) return *set;
    if (home) return *home;
    return ".";
}

base::Result<fs::path> SaveNewPicture(const fs::path& folder, const std::string& stem,
                                      const std::vector<std::uint8_t>& bytes) {
    using Saved = base::Result<fs::path>;
    const base::NumberedName name{stem, ".png"};
    const base::FileResult<fs::path> written = base::WriteNewFile(folder, name, bytes);
    if (written) return *written;
    const base::FileFault& fault = written.Error();
    switch (fault.step) {
        case base::FileFault::Step::Place:
            return Saved::Failure("cannot name the picture " + fault.where.filename().string() + ": " + fault.Reason());
        case base::FileFault::Step::NamesTaken:
            return Saved::Failure("every name " + stem + "-N.png is taken");
        // The picture already has its final name at this step, yet the result is a failure. The
        // message carries that name because it may be a numbered one the caller does not know.
        case base::FileFault::Step::FlushFolder:
            return Saved::Failure("it was written as " + fault.where.filename().string() +
                                  ", but the folder cannot be flushed to disk: " + fault.Reason());
        default:
            return Saved::Failure("cannot write a file there: " + fault.Reason());
    }
}

void InstallPrintScreen(shell::Program& program, PictureSaver saver) {
    // The text of the last message shown: a picture taken while it is still open replaces it.
    auto lastShown = std::make_shared<std::string>();
    // The handler holds program by reference, so program must outlive it. lastShown is shared so
    // that every copy of the handler sees the same text.
    program.desktop().SetPrintScreenHandler([&program, saver = std::move(saver), lastShown] {
        platform::Desktop& desktop = program.desktop();
        // Comes before the screen is read, so that work still pending is done by the time the
        // picture is taken.
        desktop.RunUntilIdle();
        const SavedPicture saved = saver(desktop.Screen(), PictureName());
        const std::string text = saved.written.Ok()
                                     ? "The screen was saved as\n" + saved.where
                                     : "The screen could not be saved as\n" + saved.where + ":\n" + saved.written.Error();
        auto* owner = dynamic_cast<shell::ViewWindow*>(desktop.TopWindow());
        // With no view window on top there is nothing to own a message: the picture has been saved
        // by now, but nothing is reported.
        if (owner == nullptr) return;
        // Over another dialog (a help box, a warning) the picture holds that dialog, which stays
        // open: the status says where the picture went.
        if (desktop.HasDialog() && (lastShown->empty() || !program.ShowsMessage(*lastShown))) {
            program.ShowStatus(saved.written.Ok() ? "the screen was saved as " + saved.where
                                                  : "the screen could not be saved as " + saved.where + ": " +
                                                        saved.written.Error());
            return;
        }
        *lastShown = text;
        // The box must show exactly the text just stored, since the next request recognises its
        // own open message by it.
        program.ShowMessage(*owner, "Sortilex", text);
    });
}

void InstallPrintScreen(shell::Program& program) {
    InstallPrintScreen(program, [](const platform::Bitmap& screen, const std::string& name) {
        const fs::path folder = PicturesDir();
        // The test matches the names made by PictureName and their numbered forms, such as
        // sortilex-20240102-030405-2.png.
        base::RemoveLeftovers(
            folder, [](std::string_view picture) { return picture.starts_with("sortilex-") && picture.ends_with(".png"); },
            base::Leftovers::OfEndedWriters);
        const base::Result<std::vector<std::uint8_t>> png = platform::EncodePng(screen);
        if (!png.Ok()) return SavedPicture{(folder / name).string(), base::Status::Failure("cannot make the picture: " + png.Error())};
        // The extension comes off because SaveNewPicture puts it back after any number.
        const base::Result<fs::path> saved = SaveNewPicture(folder, fs::path(name).stem().string(), *png);
        if (!saved.Ok()) return SavedPicture{(folder / name).string(), base::Status::Failure(saved.Error())};
        // Reports the path really written, which may carry a number that folder / name lacks.
        return SavedPicture{saved->string(), {}};
    });
}

}  // namespace app

#pragma once

// The whole program on a headless desktop, driven in-process by script lines: the shipped
// history, every view registered, the main window up and painted.

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "script/Automation.h"
#include "session/Session.h"
#include "archive/DrawArchive.h"
#include "generator/Clock.h"
#include "platform/Desktop.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace sortilex_test {

class ScriptedProgram {
public:
    // The clock is fixed before the main window draws its random set, so runs repeat exactly.
    explicit ScriptedProgram(archive::DrawArchive archive = archive::DrawArchive::Shipped(),
                             std::optional<generator::TimeOfDay> clock = generator::TimeOfDay{12, 34, 56, 78},
                             archive::ArchiveStore* store = nullptr)
        : session_(std::move(archive), store, app::Session::Start::WithClock(clock)), automation_(session_, out_) {}
    // Started as start says (its own views, a notice), over the shipped history.
    explicit ScriptedProgram(const app::Session::Start& start)
        : session_(archive::DrawArchive::Shipped(), nullptr, start), automation_(session_, out_) {}
    // Over the archive of a store, started as start says (files to import, a file chooser).
    ScriptedProgram(archive::DrawArchive archive, archive::ArchiveStore* store, const app::Session::Start& start)
        : session_(std::move(archive), store, start), automation_(session_, out_) {}

    app::Session& session() { return session_; }
    platform::Desktop& desktop() { return session_.desktop(); }
    shell::Program& program() { return session_.program(); }
    shell::ViewState& state() { return program().state(); }
    shell::MainWindow& mainWindow() { return *session_.mainWindow(); }
    bool Ended() const { return automation_.Ended(); }

    struct Outcome {
        std::string out;
        std::string error;  // empty when every line was carried out
    };
    // Runs the lines one by one (the program keeps running afterwards); stops at the first that
    // cannot be carried out.
    Outcome Run(std::string_view script) {
        Outcome outcome;
        std::istringstream lines{std::string(script)};
        std::string line;
        out_.str("");
        while (std::getline(lines, line)) {
            if (const base::Status done = automation_.Execute(line); !done.Ok()) {
                outcome.error = done.Error();
                break;
            }
        }
        outcome.out = out_.str();
        out_.str("");
        return outcome;
    }
    // Runs lines that must all succeed; returns what they printed ("ERROR: ..." otherwise).
    std::string Do(std::string_view script) {
        Outcome outcome = Run(script);
        return outcome.error.empty() ? outcome.out : outcome.out + "ERROR: " + outcome.error;
    }

private:
    app::Session session_;
    std::ostringstream out_;
    app::Automation automation_;
};

// The first line of text (without its new line).
inline std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace sortilex_test

#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "session/Session.h"
#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "platform/Desktop.h"
#include "platform/TraceLog.h"
#include "resources/CommandIds.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ViewWindow.h"

namespace archiveviews::testing {

// The whole program on a headless desktop, its primitives traced.
class RunningProgram {
public:
    explicit RunningProgram(archive::DrawArchive archive = archive::DrawArchive::Shipped(),
                            archive::ArchiveStore* store = nullptr)
        : session_(std::move(archive), store, app::Session::Start::Traced(&trace_)) {}

    app::Session& session() { return session_; }
    shell::Program& program() { return session_.program(); }
    shell::ViewState& state() { return program().state(); }
    const archive::DrawArchive& archive() const { return session_.program().archive(); }
    platform::Desktop& desktop() { return session_.desktop(); }
    platform::TraceLog& trace() { return trace_; }

    shell::ViewWindow& Top() { return session_.Top(); }

    // Presses a button of the top window and lets everything settle.
    void Press(int id) { ASSERT_TRUE(session_.Press(id)) << "no button " << id << " in " << Top().Caption(); }
    void PressTimes(int id, int times) {
        for (int i = 0; i < times; ++i) Press(id);
    }
    bool ChooseMenu(int command) { return session_.Choose(command); }
    // A mouse click at a point of the top window's client area.
    void Click(int x, int y) { session_.Click({x, y}); }

    // Opens the selector of a main button, runs its cursor commands and opens its second-level
    // view, which must be view; returns what that view drew on opening.
    std::vector<platform::DrawCommand> OpenSecondLevel(int mainButton, std::initializer_list<int> cursorCommands,
                                                       shell::ViewCode view, const std::string& caption) {
        Press(mainButton);
        for (int command : cursorCommands) Press(command);
        trace_.Clear();
        Press(resources::cmOpenSecondLevel);
        EXPECT_EQ(state().activeView, view);
        return LastDrawingOf(caption);
    }

    // The primitives drawn since the last Clear, from the last Paint or context of caption on.
    std::vector<platform::DrawCommand> LastDrawingOf(const std::string& caption) const {
        const std::vector<platform::DrawCommand>& all = trace_.Commands();
        std::size_t start = all.size();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (const auto* p = std::get_if<platform::PaintBegin>(&all[i]); p && p->caption == caption) start = i;
        }
        std::vector<platform::DrawCommand> out;
        for (std::size_t i = start; i < all.size(); ++i) {
            if (i > start && std::holds_alternative<platform::PaintBegin>(all[i])) break;
            out.push_back(all[i]);
        }
        return out;
    }

private:
    platform::TraceLog trace_;
    app::Session session_;
};

inline std::vector<platform::TextDrawn> TextsIn(const std::vector<platform::DrawCommand>& commands) {
    std::vector<platform::TextDrawn> texts;
    for (const auto& c : commands) {
        if (const auto* t = std::get_if<platform::TextDrawn>(&c)) texts.push_back(*t);
    }
    return texts;
}

inline std::vector<platform::LineDrawn> LinesIn(const std::vector<platform::DrawCommand>& commands) {
    std::vector<platform::LineDrawn> lines;
    for (const auto& c : commands) {
        if (const auto* l = std::get_if<platform::LineDrawn>(&c)) lines.push_back(*l);
    }
    return lines;
}

// The text drawn at (x, y), the last one if several; empty when none.
inline std::string TextAt(const std::vector<platform::DrawCommand>& commands, int x, int y) {
    std::string found;
    for (const platform::TextDrawn& t : TextsIn(commands)) {
        if (t.at == platform::Point{x, y}) found = t.characters;
    }
    return found;
}

}  // namespace archiveviews::testing

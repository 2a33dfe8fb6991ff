/*
 * Builds the main window, with its buttons, picture and game menu, and keeps menu and caption in
 * step with the game shown. ChooseGame asks the program to switch games, and OnGameShown then
 * compares the new menu entries and caption with the current ones and replaces just what differs.
 * gameEntries_ holds the entries of the menu now in place, so it must change together with
 * SetMenu.
 */
#include "shell/MainWindow.h"

#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/GameTexts.h"
#include "shell/Program.h"

namespace shell {

using namespace resources;

MainWindow::MainWindow(Program& program) : ViewWindow(program, nullptr, kMainWindowRow) {
    // The left arm of the V steps right and the right arm steps left, "Exit Program" between them.
    AddButton(cmFrequencyAnalyses, "Frequency Analyses", 10, 260, 229, 35);
    AddButton(cmRegressionAnalyses, "Regression Analyses", 30, 295, 229, 35);
    AddButton(cmConjunctionAnalyses, "Conjunction Analyses", 50, 330, 229, 35);
    AddButton(cmOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35);
    AddButton(cmFrequencyChart, "Frequency Chart", 90, 400, 229, 35);
    AddButton(cmPatterns, "Patterns", 399, 260, 229, 35);
    AddButton(cmSkippingHabitTable, "Skipping Habit Table", 379, 295, 229, 35);
    AddButton(cmArchivesAndTrend, "Archives and Trend Analyses", 359, 330, 229, 35);
    AddButton(cmEnterOrChangeData, "Enter New or Change Old Data", 339, 365, 229, 35);
    AddButton(cmRandomGenerator, "Random Generator", 319, 400, 229, 35);
    AddButton(cmExitProgram, "Exit Program", 259, 260, 120, 70);

    SetStyle({.caption = true, .systemMenu = true, .minimizeBox = true});
    gameEntries_ = GameMenuEntries();
    SetMenu(resources::MainWindowMenu(gameEntries_));
    SetCaption(MainWindowCaption(program.game(), program.gameDraws()));
    // One handler serves the whole range of game commands; ChooseGame works out the game from the
    // command.
    for (int command = cmFirstGame; command <= cmLastGame; ++command)
        AddOwnCommand(command, [this](ViewWindow&, int chosen) { ChooseGame(chosen); });
    SetPosition(0, 0);
    SetSize(platform::kScreenWidth, platform::kScreenHeight);

    ViewState& shared = state();
    shared.drawTotal = archive().ComputeDrawTotal();
    program.BuildFourYearTable();  // row 209, the next draw, is left all zeros
    shared.testedNumber = 1;
}

void MainWindow::Paint(platform::DeviceContext& dc) {
    // The picture is drawn once, when first shown: a run that shows nothing never draws it.
    if (!destroyed_) dc.BitBlt(182, 45, 273, 174, resources::Picture());
}

// Games without draws stay in the list with holds false, because ChooseGame turns a command back
// into a shelf index. The classic game counts as holding even when its draws are empty.
std::vector<resources::MenuEntry> MainWindow::GameMenuEntries() const {
    const archive::GameShelf& shelf = program().games();
    std::vector<resources::MenuEntry> entries;
    int holding = 0;
    for (int i = 0; i < static_cast<int>(shelf.Games().size()) && GameCommand(i) <= cmLastGame; ++i) {
        const archive::Game& game = shelf.Games()[static_cast<std::size_t>(i)];
        const bool holds = archive::IsClassicGame(game) || !shelf.Draws(game).empty();
        holding += holds ? 1 : 0;
        entries.push_back({game.name, GameCommand(i), holds, game.id == program().game().id});
    }
    // With fewer than two games to choose between there is no list at all: the classic game beside
    // one game without draws gives holding = 1 and an empty result.
    if (holding < 2) entries.clear();
    return entries;
}

void MainWindow::ChooseGame(int command) {
    const archive::GameShelf& shelf = program().games();
    const std::size_t index = static_cast<std::size_t>(command - cmFirstGame);
    // A command below cmFirstGame would wrap to a huge index, so this test turns it away too.
    if (index >= shelf.Games().size()) return;
    // A copy, so id stays valid whatever ShowGame does to the shelf. If ShowGame fails, the reason
    // is shown and GameChosen is not called.
    const std::string id = shelf.Games()[index].id;
    if (id == program().game().id) return;
    if (base::Status shown = program().ShowGame(id); !shown) {
        program().ShowMessage(*this, "Game", shown.Error());
        return;
    }
    program().GameChosen();
}

void MainWindow::OnGameShown() {
    std::vector<resources::MenuEntry> entries = GameMenuEntries();
    // The entries include the mark for the current game, so a switch between listed games rebuilds
    // the menu; two empty lists are equal and leave it alone.
    if (entries != gameEntries_) {
        gameEntries_ = std::move(entries);
        SetMenu(resources::MainWindowMenu(gameEntries_));
    }
    std::string caption = MainWindowCaption(program().game(), program().gameDraws());
    if (caption != Caption()) SetCaption(std::move(caption));
}

void MainWindow::OnDestroy() {
    // Set first, so that a Paint arriving from here on draws no picture.
    destroyed_ = true;
    program().ForgetMainWindow();
}

}  // namespace shell

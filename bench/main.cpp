// Speed and memory of Sortilex, each figure beside a floor measured side by side with it in the
// same run: every view's paint beside memset of the screen (and the program's own fill of it),
// on the built-in history and on 32767 draws; start-up and every command of the real program
// beside a bare C++ process; the peak memory of the program alone; the archive file and import.
// Figures are medians of rounds; the exit code is 1 when a figure misses its goal.
//
//   sortilex_bench [--csv] [--quick] [--filter TEXT] [--rounds N]
//
// --csv prints figure,measured,floor,ratio,goal,holds; --quick runs each figure once (a smoke
// run: it judges no goal); --filter keeps the figures whose name holds TEXT.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/Transfer.h"
#include "bench/ChildRun.h"
#include "bench/Figures.h"
#include "bench/HeadlessProgram.h"
#include "bench/Rounds.h"
#include "bench/SyntheticDraws.h"
#include "evidence/Evidence.h"
#include "evidence/FairDraw.h"
#include "platform/Bitmap.h"
#include "resources/CommandIds.h"
#include "session/ViewTable.h"
#include "shell/ViewRow.h"
#ifdef SORTILEX_RECORD_FIXTURE
#include "tests/support/RecordFixture.h"
#endif

namespace {

// The goals, each a ratio to the floor of its figure.
constexpr double kPaintGoal = 3;         // the built-in history (and a 53-number game of 2,648 draws)
constexpr double kLargestPaintGoal = 4;  // 32767 draws
constexpr double kFillGoal = 1.5;        // the program's fill of the screen beside memset
constexpr double kStartGoal = 1.5;       // start-up and every command beside a bare C++ process
constexpr double kPdfImportGoal = 1.5;   // importing the record's PDF beside pdftotext -layout
constexpr double kMemoryGoal = 4;        // the program's peak beside a bare C++ process's
constexpr double kEvidenceLimitMicros = 500000;  // the evidence of 2,648 draws of six of 53, a time

struct Options {
    bool csv = false;
    bool quick = false;
    int rounds = 0;  // 0: each group's own
    std::string filter;
};

bool Wanted(const Options& options, const std::string& name) {
    return options.filter.empty() || name.find(options.filter) != std::string::npos;
}

bench::RoundsOptions InProcess(const Options& options) {
    bench::RoundsOptions rounds;
    rounds.rounds = options.rounds > 0 ? options.rounds : 11;
    rounds.sampleSeconds = 0.003;
    if (options.quick) rounds = {1, 0, false, false};
    return rounds;
}

bench::RoundsOptions Children(const Options& options) {
    bench::RoundsOptions rounds;
    rounds.rounds = options.rounds > 0 ? options.rounds : 21;
    rounds.sampleSeconds = 0;  // one run a sample
    rounds.wall = true;
    if (options.quick) {
        rounds.rounds = 1;
        rounds.warm = false;
    }
    return rounds;
}

void Fail(const std::string& what) {
    std::cerr << "sortilex_bench: " << what << '\n';
    std::exit(1);
}

// The two floors of a paint: memset of a screen's bytes, and one fill of a screen by the program.
struct Floors {
    std::vector<std::uint32_t> memsetScreen = std::vector<std::uint32_t>(platform::kScreenWidth * platform::kScreenHeight);
    platform::Bitmap fillScreen{platform::kScreenWidth, platform::kScreenHeight};
    unsigned char byte = 0;
    std::uint8_t shade = 0;

    bench::Timed Memset() {
        return {"memset", [this] {
                    std::memset(memsetScreen.data(), ++byte, memsetScreen.size() * sizeof(std::uint32_t));
                    bench::Touch(memsetScreen.data());
                }};
    }
    bench::Timed Fill() {
        return {"fill", [this] {
                    fillScreen.Fill(fillScreen.Bounds(), platform::Color{++shade, 192, 192});
                    bench::Touch(fillScreen.Data());
                }};
    }
};

// What a paint case shows: a view (the main window alone for kMainWindowOnly), a menu command
// chosen once it is open, and whether its panel is drawn rather than the whole view painted.
struct PaintCase {
    std::string name;
    shell::ViewCode view;
    int menuCommand = 0;
    bool panel = false;
};

std::vector<PaintCase> PaintCases() {
    std::vector<PaintCase> cases;
    for (const shell::ViewRow& row : app::ProgramViews()) cases.push_back({std::string(row.name), row.code});
    cases.push_back({"SkippingHabit.SinceFirstDraw", shell::kSkippingHabit, resources::cmSinceFirstDraw});
    return cases;
}

// A new program on the draws painted, and their count for the figures' names.
struct PaintedDraws {
    std::string draws;
    std::function<std::unique_ptr<bench::HeadlessProgram>()> make;
};

PaintedDraws ArchiveDraws(const archive::DrawArchive& archive) {
    return {std::to_string(archive.archiveDrawCount()),
            [&archive] { return std::make_unique<bench::HeadlessProgram>(archive); }};
}

// The 53-number Florida Lotto with 2,648 draws, the game shown.
PaintedDraws FloridaLottoDraws() {
    static const archive::GameShelf games = bench::ShelfWithFloridaLotto(2648);
    return {"2648", [] {
                return std::make_unique<bench::HeadlessProgram>(archive::DrawArchive::Shipped(), games, "florida-lotto");
            }};
}

// Every paint on one set of draws, each beside both floors: for each case a memset, a fill and
// the paint in turn, round after round. Adds paint:VIEW:DRAWS beside memset; the fill's figure
// is added once, from the first archive.
void MeasurePaints(const Options& options, const PaintedDraws& painted, double goal, std::vector<bench::Figure>& figures,
                   bool withFill) {
    const std::string& draws = painted.draws;
    Floors floors;
    std::vector<std::unique_ptr<bench::HeadlessProgram>> programs;
    std::vector<bench::Timed> runs;
    std::vector<std::string> names;
    for (const PaintCase& c : PaintCases()) {
        const std::string name = "paint:" + c.name + ":" + draws;
        if (!Wanted(options, name)) continue;
        auto& program = *programs.emplace_back(painted.make());
        if (c.view != shell::kMainWindowOnly) program.Open(c.view);
        if (c.menuCommand != 0) program.Menu(c.menuCommand);
        runs.push_back(floors.Memset());
        runs.push_back(floors.Fill());
        runs.push_back({name, [&program] {
                            program.RepaintTop();
                            bench::Touch(program.desktop().Screen().Data());
                        }});
        names.push_back(name);
    }
    const std::string panelName = "panel:FrequencyChartSelector:" + draws;
    if (Wanted(options, panelName)) {
        auto& program = *programs.emplace_back(painted.make());
        shell::ViewWindow& selector = program.Open(shell::kFrequencyChartSelector);
        runs.push_back(floors.Memset());
        runs.push_back(floors.Fill());
        runs.push_back({panelName, [&program, &selector] {
                            selector.DrawPanel(resources::cmDrawSelectorPanel);
                            bench::Touch(program.desktop().Screen().Data());
                        }});
        names.push_back(panelName);
    }
    if (runs.empty()) return;
    const std::vector<bench::Median> medians = bench::TimeInRounds(runs, InProcess(options));
    std::vector<double> memsets;
    std::vector<double> fills;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bench::Median& memset = medians[3 * i];
        const bench::Median& fill = medians[3 * i + 1];
        memsets.insert(memsets.end(), memset.samples.begin(), memset.samples.end());
        fills.insert(fills.end(), fill.samples.begin(), fill.samples.end());
        figures.push_back({names[i], medians[3 * i + 2].micros, memset.micros, goal, "memset"});
    }
    if (withFill && Wanted(options, "fill:screen")) {
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        };
        figures.push_back({"fill:screen", median(fills), median(memsets), kFillGoal, "memset"});
    }
}

// The archive file written and read back, and an import of 30000 draws: for information.
void MeasureArchiveFile(const Options& options, std::vector<bench::Figure>& figures) {
    const bench::TempFolder folder;
    archive::ArchiveStore store(folder.Path());
    std::vector<bench::Timed> runs;
    for (const archive::DrawArchive* written : {&archive::DrawArchive::Shipped(), &bench::LargestArchive()}) {
        const std::string draws = std::to_string(written->archiveDrawCount());
        if (Wanted(options, "archive:write:" + draws))
            runs.push_back({"archive:write:" + draws, [&store, written] {
                                if (const auto saved = store.Save(*written); !saved) Fail(saved.Error());
                            }});
        if (Wanted(options, "archive:read:" + draws))
            runs.push_back({"archive:read:" + draws, [&store, written] {
                                if (const auto saved = store.Save(*written); !saved) Fail(saved.Error());
                                // The save above is not timed apart: reading needs the file it wrote.
                                archive::ArchiveStore::Loaded loaded = store.Load();
                                if (loaded.problem) Fail(*loaded.problem);
                                bench::Touch(&loaded.archive);
                            }});
    }
    std::string imported;
    if (Wanted(options, "import:30000-draws")) {
        const std::vector<archive::Draw> draws = bench::ShippedThenRandomDraws(453 + 30000);
        const base::Result<archive::DrawArchive> source = archive::DrawArchive::FromDraws(draws);
        if (!source) Fail(source.Error());
        imported = archive::ExportDraws(*source);
        runs.push_back({"import:30000-draws", [&imported] {
                            base::Result<archive::ImportOutcome> outcome =
                                archive::ImportDraws(archive::DrawArchive::Shipped(), imported);
                            if (!outcome || outcome->added != 30000) Fail("import did not add 30000 draws");
                            bench::Touch(&outcome->archive);
                        }});
    }
    if (runs.empty()) return;
    bench::RoundsOptions rounds = InProcess(options);
    if (!options.quick) rounds.rounds = 5;
    const std::vector<bench::Median> medians = bench::TimeInRounds(runs, rounds);
    for (std::size_t i = 0; i < runs.size(); ++i) figures.push_back({runs[i].name, medians[i].micros, std::nullopt, std::nullopt, ""});
}

// The evidence table of 2,648 fair draws with its 10,000 fair histories, on one core: at most
// 0.5 s for six of 53; eight of 90 has the most pairs of any game.
void MeasureEvidence(const Options& options, std::vector<bench::Figure>& figures) {
    struct Game {
        const char* name;
        int pool;
        int picks;
        std::optional<double> limitMicros;
    };
    for (const Game game : {Game{"evidence:6of53:2648", 53, 6, kEvidenceLimitMicros},
                            Game{"evidence:8of90:2648", 90, 8, std::nullopt}}) {
        if (!Wanted(options, game.name) || (options.quick && !game.limitMicros)) continue;  // a smoke run: the one with a goal
        evidence::History history{game.pool, game.picks, 1, {}};
        evidence::FairDraw fair(game.pool, game.picks, 1);
        for (int t = 0; t < 2648; ++t) {
            const std::span<const std::uint8_t> draw = fair.Next();
            history.draws.emplace_back(draw.begin(), draw.end());
        }
        bench::RoundsOptions rounds{options.quick ? 1 : 3, 0, false, !options.quick};
        const std::vector<bench::Median> medians = bench::TimeInRounds(
            {{game.name, [&history] {
                  const auto computed = evidence::ComputeEvidence(history);
                  bench::Touch(&computed);
              }}},
            rounds);
        figures.push_back({game.name, medians[0].micros, std::nullopt, game.limitMicros, ""});
    }
}

// Every view opened and left, as a person would walk the main window's buttons.
std::string EveryViewScript() {
    std::string script;
    const shell::ViewTable views = app::ProgramViews();
    for (const shell::ViewRow& view : views) {
        if (view.level != shell::ViewLevel::First) continue;
        script += "open " + std::string(view.name) + "\n";  // its main button or its menu item
        for (const shell::ViewRow& second : views) {
            if (second.level != shell::ViewLevel::Second || second.parent != view.code) continue;
            script += "press " + std::to_string(second.opener) + "\npress " +
                      std::to_string(resources::cmExitSecondLevel) + "\n";
        }
        script += "press " + std::to_string(resources::cmExit) + "\n";
    }
    return script;
}

// One run of a child process a sample, timed by the CPU time it took (user and system): on a
// busy machine its wall time is mostly the time it waited for a core.
bench::Timed ChildTimed(const std::string& name, const std::vector<std::string>& command) {
    return {name, nullptr, [name, command] {
                const bench::ChildRun run = bench::RunProgram(command);
                if (run.exitCode != 0) Fail(name + ": " + command[0] + " exited with " + std::to_string(run.exitCode));
                return run.cpuSeconds;
            }};
}

// Start-up and every command of the real program, each beside a bare C++ process in the same
// rounds; and the peak memory of the program alone through every view beside the bare process's.
void MeasureProgram(const Options& options, std::vector<bench::Figure>& figures) {
    const bench::TempFolder folder;
    const std::string dataDir = folder.Path() + "/data";
    const std::string empty = folder.Write("empty.txt", "");
    const std::string everyView = folder.Write("every-view.txt", EveryViewScript());
    const std::string exported = folder.Write("export.txt", archive::ExportDraws(archive::DrawArchive::Shipped()));
    const std::vector<std::string> headless{SORTILEX_PROGRAM, "--headless", "--script", empty, "--data-dir", dataDir,
                                            "--clock", "12:00:00.00"};
    struct Command {
        std::string name;
        std::vector<std::string> arguments;
    };
    const std::vector<Command> commands = {
        {"start:headless", {"--headless", "--script", empty, "--clock", "12:00:00.00"}},
        {"command:version", {"--version"}},
        {"command:export", {"export"}},
        {"command:import-dry-run", {"import", exported, "--dry-run"}},
        // Each report with the options that make its table longest.
        {"command:report-frequency", {"report", "frequency"}},
        {"command:report-regression", {"report", "regression"}},
        {"command:report-conjunction", {"report", "conjunction"}},
        {"command:report-overdue", {"report", "overdue"}},
        {"command:report-skipping", {"report", "skipping", "--period", "6"}},
        {"command:report-chart", {"report", "chart"}},
        {"command:report-trend", {"report", "trend", "--date", "1988-05-07"}},
        {"command:report-draws", {"report", "draws", "--csv"}},
    };
    std::vector<bench::Timed> runs{ChildTimed("bare", {SORTILEX_BARE_PROCESS})};
    for (const Command& command : commands) {
        if (!Wanted(options, command.name)) continue;
        std::vector<std::string> line{SORTILEX_PROGRAM};
        line.insert(line.end(), command.arguments.begin(), command.arguments.end());
        line.insert(line.end(), {"--data-dir", dataDir});
        runs.push_back(ChildTimed(command.name, line));
    }
    if (runs.size() > 1) {
        const std::vector<bench::Median> medians = bench::TimeInRounds(runs, Children(options));
        for (std::size_t i = 1; i < runs.size(); ++i)
            figures.push_back({runs[i].name, medians[i].micros, medians[0].micros, kStartGoal, "bare process"});
    }

    if (!Wanted(options, "memory:every-view")) return;
    long program = 0;
    long bare = 0;
    for (int i = 0; i < (options.quick ? 1 : 3); ++i) {
        const bench::ChildRun run = bench::RunAlone({SORTILEX_PROGRAM, "--headless", "--script", everyView,
                                                     "--data-dir", dataDir, "--clock", "12:00:00.00"});
        if (run.exitCode != 0) Fail("the headless run of every view exited with " + std::to_string(run.exitCode));
        const bench::ChildRun alone = bench::RunAlone({SORTILEX_BARE_PROCESS});
        if (alone.exitCode != 0) Fail("the bare process failed");
        program = std::max(program, run.peakKilobytes);
        bare = std::max(bare, alone.peakKilobytes);
    }
    figures.push_back({"memory:every-view", static_cast<double>(program), static_cast<double>(bare), kMemoryGoal,
                       "bare process", "kB"});
}

#ifdef SORTILEX_RECORD_FIXTURE
// The made-up 37-page record, as a PDF, imported by the real program into a fresh folder each
// time (PDF reader process and all), beside the same file turned into text by pdftotext -layout.
void MeasurePdfImport(const Options& options, std::vector<bench::Figure>& figures) {
    if (!Wanted(options, "import:record-pdf")) return;
    const bench::TempFolder folder;
    const std::string pdf = folder.Path() + "/record.pdf";
    fixtures::WriteRecordPdf(pdf, fixtures::FullRecord());
    auto fresh = std::make_shared<int>(0);
    const std::vector<bench::Timed> runs = {
        ChildTimed("pdftotext", {"/usr/bin/pdftotext", "-layout", pdf, folder.Path() + "/record.txt"}),
        {"import:record-pdf", nullptr, [&folder, pdf, fresh] {
             const std::string dataDir = folder.Path() + "/data-" + std::to_string(++*fresh);
             const bench::ChildRun run = bench::RunProgram({SORTILEX_PROGRAM, "import", pdf, "--data-dir", dataDir});
             if (run.exitCode != 0) Fail("sortilex import of the record exited with " + std::to_string(run.exitCode));
             return run.cpuSeconds;  // with its PDF reader's, a child it waits for
         }},
    };
    bench::RoundsOptions rounds = Children(options);
    if (!options.quick) rounds.rounds = 5;  // a quick run's Children is one round, unwarmed
    const std::vector<bench::Median> medians = bench::TimeInRounds(runs, rounds);
    figures.push_back({"import:record-pdf", medians[1].micros, medians[0].micros, kPdfImportGoal, "pdftotext"});
}
#endif

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--csv") {
            options.csv = true;
        } else if (arg == "--quick") {
            options.quick = true;
        } else if (arg == "--filter" && i + 1 < argc) {
            options.filter = argv[++i];
        } else if (arg == "--rounds" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            options.rounds = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: sortilex_bench [--csv] [--quick] [--filter TEXT] [--rounds N]\n";
            std::exit(2);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    std::vector<bench::Figure> figures;
    MeasurePaints(options, ArchiveDraws(archive::DrawArchive::Shipped()), kPaintGoal, figures, true);
    MeasurePaints(options, FloridaLottoDraws(), kPaintGoal, figures, false);
    MeasurePaints(options, ArchiveDraws(bench::LargestArchive()), kLargestPaintGoal, figures, false);
    MeasureProgram(options, figures);
#ifdef SORTILEX_RECORD_FIXTURE
    MeasurePdfImport(options, figures);
#endif
    MeasureEvidence(options, figures);
    MeasureArchiveFile(options, figures);

    if (options.csv) {
        bench::PrintCsv(std::cout, figures, true);
    } else {
        bench::PrintTable(std::cout, figures);
    }
    if (options.quick) return 0;  // a smoke run judges no goal
    const int misses = bench::Misses(figures);
    (options.csv ? std::cerr : std::cout)
        << (misses == 0 ? "Every goal holds.\n" : std::to_string(misses) + " figure(s) miss their goal.\n");
    return misses == 0 ? 0 : 1;
}

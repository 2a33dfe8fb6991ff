// Speed and memory of Sortilex: every Paint on the shipped history and, for the views whose work
// grows with the archive, on 32767 draws; the archive file; import (of 30000 draws, and of the
// record's 37-page PDF beside pdftotext -layout); the evidence table with its 10,000 fair
// histories; start-up and peak memory of the real program. Every figure is printed beside its
// ratio to one fill of the whole screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/Transfer.h"
#include "bench/ChildRun.h"
#include "bench/HeadlessProgram.h"
#include "bench/RatioReporter.h"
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

constexpr const char* kFloorName = "Floor/FillWholeScreen";

void FillWholeScreen(benchmark::State& state) {
    platform::Bitmap screen(platform::kScreenWidth, platform::kScreenHeight);
    std::uint8_t shade = 0;
    for (auto _ : state) {
        screen.Fill(screen.Bounds(), platform::Color{shade, 192, 192});
        benchmark::DoNotOptimize(screen.Data());
        ++shade;
    }
}

struct ViewCase {
    shell::ViewCode code;
    int menuCommand;  // chosen after opening; 0: none
};

// The views whose work grows with the archive (every view is painted on the shipped history).
constexpr struct {
    const char* name;
    ViewCase view;
} kGrowingViews[] = {
    {"FrequencyChart", {shell::kFrequencyChart, 0}},
    {"TrendGraph", {shell::kTrendGraph, 0}},
    {"SkippingHabitSinceMay7", {shell::kSkippingHabit, resources::cmSinceFirstDraw}},
    {"FrequencyChartSelector", {shell::kFrequencyChartSelector, 0}},
};

// The archive a case runs on, made only when the case runs (the largest takes a moment).
using ArchiveSource = const archive::DrawArchive& (*)();

const archive::DrawArchive& ShippedArchive() { return archive::DrawArchive::Shipped(); }

void PaintView(benchmark::State& state, ArchiveSource source, ViewCase view) {
    bench::HeadlessProgram program(source());
    if (view.code != shell::kMainWindowOnly) {
        program.Open(view.code);
    }
    if (view.menuCommand != 0) {
        program.Menu(view.menuCommand);
    }
    for (auto _ : state) {
        program.RepaintTop();
        benchmark::DoNotOptimize(program.desktop().Screen().Data());
    }
}

void SelectorPanel(benchmark::State& state, ArchiveSource source) {
    bench::HeadlessProgram program(source());
    shell::ViewWindow& selector = program.Open(shell::kFrequencyChartSelector);
    for (auto _ : state) {
        selector.DrawPanel(resources::cmDrawSelectorPanel);
        benchmark::DoNotOptimize(program.desktop().Screen().Data());
    }
}

void ReadArchiveFile(benchmark::State& state, ArchiveSource source) {
    const bench::TempFolder folder;
    archive::ArchiveStore store(folder.Path());
    if (const base::Status saved = store.Save(source()); !saved) {
        state.SkipWithError(saved.Error().c_str());
        return;
    }
    for (auto _ : state) {
        archive::ArchiveStore::Loaded loaded = store.Load();
        if (loaded.problem) {
            state.SkipWithError(loaded.problem->c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.archive);
    }
}

void WriteArchiveFile(benchmark::State& state, ArchiveSource source) {
    const bench::TempFolder folder;
    archive::ArchiveStore store(folder.Path());
    const archive::DrawArchive& written = source();
    for (auto _ : state) {
        if (const base::Status saved = store.Save(written); !saved) {
            state.SkipWithError(saved.Error().c_str());
            return;
        }
    }
}

void Import30000Draws(benchmark::State& state) {
    const std::vector<archive::Draw> draws = bench::ShippedThenRandomDraws(453 + 30000);
    const base::Result<archive::DrawArchive> source = archive::DrawArchive::FromDraws(draws);
    if (!source) {
        state.SkipWithError(source.Error().c_str());
        return;
    }
    const std::string text = archive::ExportDraws(*source);
    for (auto _ : state) {
        base::Result<archive::ImportOutcome> outcome = archive::ImportDraws(archive::DrawArchive::Shipped(), text);
        if (!outcome || outcome->added != 30000) {
            state.SkipWithError(outcome ? "import did not add 30000 draws" : outcome.Error().c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome->archive);
    }
}

#ifdef SORTILEX_RECORD_FIXTURE
// The made-up 37-page record, as a PDF, imported by the real program into a fresh folder each
// time (PDF reader process and all), and the same file turned into text by pdftotext -layout.
class RecordPdf {
public:
    static const RecordPdf& Get() {
        static const RecordPdf record;
        return record;
    }
    const bench::TempFolder folder;
    const std::string path = folder.Path() + "/record.pdf";

private:
    RecordPdf() { fixtures::WriteRecordPdf(path, fixtures::FullRecord()); }
};

void ImportRecordPdf(benchmark::State& state) {
    const RecordPdf& record = RecordPdf::Get();
    int fresh = 0;
    for (auto _ : state) {
        const std::string dataDir = record.folder.Path() + "/data-" + std::to_string(++fresh);
        const bench::ChildRun run = bench::RunProgram({SORTILEX_PROGRAM, "import", record.path, "--data-dir", dataDir});
        if (run.exitCode != 0) {
            state.SkipWithError(("sortilex import exited with " + std::to_string(run.exitCode)).c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
}

void PdftotextLayout(benchmark::State& state) {
    const RecordPdf& record = RecordPdf::Get();
    for (auto _ : state) {
        const bench::ChildRun run =
            bench::RunProgram({"/usr/bin/pdftotext", "-layout", record.path, record.folder.Path() + "/record.txt"});
        if (run.exitCode != 0) {
            state.SkipWithError("pdftotext -layout (poppler-utils) did not run");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
}
#endif

// The evidence table of `draws` fair draws of a game, its 10,000 fair histories included.
void EvidenceTable(benchmark::State& state, int pool, int picks, int draws) {
    evidence::History history{pool, picks, 1, {}};
    evidence::FairDraw fair(pool, picks, 1);
    for (int t = 0; t < draws; ++t) {
        const std::span<const std::uint8_t> draw = fair.Next();
        history.draws.emplace_back(draw.begin(), draw.end());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(evidence::ComputeEvidence(history));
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

void RunHeadless(benchmark::State& state, const std::string& script, bool peak) {
    const bench::TempFolder folder;
    const std::string scriptPath = folder.Write("script.txt", script);
    const std::string dataDir = folder.Path() + "/data";
    long peakKilobytes = 0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::RunProgram(
            {SORTILEX_PROGRAM, "--headless", "--script", scriptPath, "--data-dir", dataDir, "--clock", "12:00:00.00"});
        if (run.exitCode != 0) {
            state.SkipWithError(("sortilex --headless exited with " + std::to_string(run.exitCode)).c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    }
    if (peak) {
        state.counters["peak_kB"] = static_cast<double>(peakKilobytes);
    }
}

// sortilex report WHAT on the built-in history, each with the options that make its table
// longest, beside the headless start-up.
struct ReportCase {
    const char* name;
    std::vector<std::string> arguments;
};
const std::vector<ReportCase>& EveryReport() {
    static const std::vector<ReportCase> reports = {
        {"frequency", {"frequency"}},
        {"regression", {"regression"}},
        {"conjunction", {"conjunction"}},
        {"overdue", {"overdue"}},
        {"skipping", {"skipping", "--period", "6"}},
        {"chart", {"chart"}},
        {"trend", {"trend", "--date", "1988-05-07"}},
        {"draws", {"draws", "--csv"}},
    };
    return reports;
}

void RunReport(benchmark::State& state, const ReportCase& report) {
    const bench::TempFolder folder;
    std::vector<std::string> command{SORTILEX_PROGRAM, "report"};
    command.insert(command.end(), report.arguments.begin(), report.arguments.end());
    command.insert(command.end(), {"--data-dir", folder.Path() + "/data"});
    for (auto _ : state) {
        const bench::ChildRun run = bench::RunProgram(command);
        if (run.exitCode != 0) {
            state.SkipWithError(("sortilex report exited with " + std::to_string(run.exitCode)).c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
}

// What starting any C++ process costs: the yardstick of the program's start-up.
void RunBareProcess(benchmark::State& state) {
    for (auto _ : state) {
        const bench::ChildRun run = bench::RunProgram({SORTILEX_BARE_PROCESS});
        if (run.exitCode != 0) {
            state.SkipWithError("the bare process failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
}

void RegisterAll() {
    const ArchiveSource shipped = ShippedArchive;
    const ArchiveSource largest = bench::LargestArchive;

    benchmark::RegisterBenchmark(kFloorName, FillWholeScreen);
    for (const shell::ViewRow& view : app::ProgramViews()) {
        benchmark::RegisterBenchmark(("Paint/shipped/" + std::string(view.name)).c_str(), PaintView, shipped,
                                     ViewCase{view.code, 0});
    }
    for (const auto& growing : kGrowingViews) {
        benchmark::RegisterBenchmark((std::string("Paint/32767/") + growing.name).c_str(), PaintView, largest,
                                     growing.view);
    }
    benchmark::RegisterBenchmark("Panel/shipped/SelectorPanel", SelectorPanel, shipped);
    benchmark::RegisterBenchmark("Panel/32767/SelectorPanel", SelectorPanel, largest);
    benchmark::RegisterBenchmark("ArchiveFile/Read/shipped", ReadArchiveFile, shipped);
    benchmark::RegisterBenchmark("ArchiveFile/Read/32767", ReadArchiveFile, largest);
    benchmark::RegisterBenchmark("ArchiveFile/Write/shipped", WriteArchiveFile, shipped);
    benchmark::RegisterBenchmark("ArchiveFile/Write/32767", WriteArchiveFile, largest);
    benchmark::RegisterBenchmark("Import/30000Draws", Import30000Draws)->Unit(benchmark::kMillisecond);
    // Goal: at most 0.5 s for six of 53; eight of 90 has the most pairs of any game.
    benchmark::RegisterBenchmark("Evidence/2648Draws6of53", EvidenceTable, 53, 6, 2648)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Evidence/2648Draws8of90", EvidenceTable, 90, 8, 2648)->Unit(benchmark::kMillisecond);
#ifdef SORTILEX_RECORD_FIXTURE
    // Side by side: the goal is at most 1.5 times pdftotext's time.
    benchmark::RegisterBenchmark("Import/PdftotextLayout37Pages", PdftotextLayout)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Import/RecordPdf37Pages", ImportRecordPdf)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif
    benchmark::RegisterBenchmark(bench::kBareProcessName, RunBareProcess)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(bench::kHeadlessStartName, RunHeadless, std::string(), false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const ReportCase& report : EveryReport()) {
        benchmark::RegisterBenchmark((std::string(bench::kReportPrefix) + report.name).c_str(), RunReport, report)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Headless/EveryView", RunHeadless, EveryViewScript(), true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RegisterAll();
    bench::RatioReporter reporter(kFloorName, isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int misses = reporter.PrintSummary(std::cout);
    std::cout << (misses == 0 ? "Every goal holds.\n" : std::to_string(misses) + " figure(s) miss their goal.\n");
    benchmark::Shutdown();
    return 0;
}

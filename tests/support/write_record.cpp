// sortilex-record-fixture KIND OUT [ROWS]: writes a made-up record in the published layout, for
// the fuzz seeds and the benchmark. KIND is pdf (the whole record, its three games), text (the
// same rows, one a line), csv (its 6/49 draws), short-pdf (ROWS rows of the 6/49 game, 20 if not
// given, half of them after the built-in history), scanned-pdf (no text), or the CSV of ROWS
// draws of a game of one's own as lotteries publish them: winning-numbers-csv (five of 69 and
// an extra number, "Winning Numbers") or ball-columns-csv (six of 59, "Ball 1".."Ball 6",
// "Bonus Ball").
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/FixtureGames.h"
#include "tests/support/RecordFixture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sortilex-record-fixture "
                             "pdf|text|csv|short-pdf|scanned-pdf|winning-numbers-csv|ball-columns-csv OUT [ROWS]\n");
        return 2;
    }
    const std::string kind = argv[1];
    if (kind == "scanned-pdf") {
        const base::Status written = fixtures::WriteScannedPdf(argv[2]);
        if (!written) std::fprintf(stderr, "%s\n", written.Error().c_str());
        return written ? 0 : 1;
    }
    const long count = std::clamp(argc > 3 ? std::atol(argv[3]) : 20L, 2L, 5000L);
    if (kind == "winning-numbers-csv" || kind == "ball-columns-csv") {
        const bool winning = kind == "winning-numbers-csv";
        const archive::Game game = winning ? fixtures::FiveOf69PlusOne() : fixtures::SixOf59();
        const std::vector<fixtures::GameDraw> draws = fixtures::MadeUpGameDraws(game, static_cast<int>(count));
        std::ofstream(argv[2], std::ios::binary)
            << (winning ? fixtures::WinningNumbersCsv(draws) : fixtures::BallColumnsCsv(draws));
        return 0;
    }
    if (kind == "text") {
        std::ofstream(argv[2], std::ios::binary) << fixtures::RecordText(fixtures::FullRecord());
        return 0;
    }
    std::vector<fixtures::RecordRow> rows = kind == "short-pdf" ? fixtures::SixOf49Rows() : fixtures::FullRecord();
    if (kind == "short-pdf") {
        // Half of them the newest built-in draws, half the draws that follow (newest first).
        const long shortCount = std::min(count, 290L);
        const long first = 598 - (452 + shortCount / 2);
        rows = std::vector<fixtures::RecordRow>(rows.begin() + first, rows.begin() + first + shortCount);
    }
    if (kind == "csv") {
        std::ofstream(argv[2], std::ios::binary) << fixtures::RecordCsv(fixtures::SixOf49Rows());
        return 0;
    }
    const base::Status written = fixtures::WriteRecordPdf(argv[2], rows);
    if (!written) std::fprintf(stderr, "%s\n", written.Error().c_str());
    return written ? 0 : 1;
}

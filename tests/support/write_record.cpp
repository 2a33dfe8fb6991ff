// sortilex-record-fixture KIND OUT [ROWS]: writes a made-up record in the published layout, for
// the fuzz seeds and the benchmark. KIND is pdf (the whole record), csv (its 6/49 draws),
// short-pdf (ROWS rows of the 6/49 game, 20 if not given, half of them after the built-in history) or scanned-pdf (no text).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/RecordFixture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sortilex-record-fixture pdf|csv|short-pdf|scanned-pdf OUT [ROWS]\n");
        return 2;
    }
    const std::string kind = argv[1];
    if (kind == "scanned-pdf") {
        const base::Status written = fixtures::WriteScannedPdf(argv[2]);
        if (!written) std::fprintf(stderr, "%s\n", written.Error().c_str());
        return written ? 0 : 1;
    }
    std::vector<fixtures::RecordRow> rows = kind == "short-pdf" ? fixtures::SixOf49Rows() : fixtures::FullRecord();
    if (kind == "short-pdf") {
        // Half of them the newest built-in draws, half the draws that follow (newest first).
        const long count = std::clamp(argc > 3 ? std::atol(argv[3]) : 20L, 2L, 290L);
        const long first = 598 - (452 + count / 2);
        rows = std::vector<fixtures::RecordRow>(rows.begin() + first, rows.begin() + first + count);
    }
    if (kind == "csv") {
        std::ofstream(argv[2], std::ios::binary) << fixtures::RecordCsv(fixtures::SixOf49Rows());
        return 0;
    }
    const base::Status written = fixtures::WriteRecordPdf(argv[2], rows);
    if (!written) std::fprintf(stderr, "%s\n", written.Error().c_str());
    return written ? 0 : 1;
}

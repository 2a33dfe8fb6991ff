// Imports arbitrary text (lines of our own or the published record's form, or CSV) onto the
// shipped history; whatever is accepted must give a valid archive that keeps the held draws and
// exports and imports back to itself. The same text read as a file of the 6/49 game, of the later
// Florida Lotto and of a game with an extra number, its rows entered into every game they hold
// and into that game alone, must give sound outcomes too.
#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/DrawText.h"
#include "fuzz/ImportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::RequireSoundImport(archive::ImportDraws(archive::DrawArchive::Shipped(), text), "line ");
    const std::vector<archive::Game>& known = fuzz::KnownGames();
    for (const archive::Game* fileGame : {&known[0], &known[1], &known.back()}) {
        const base::Result<archive::ImportRows> rows = archive::ReadDrawText(text, *fileGame);
        if (!rows) {
            fuzz::Require(rows.Error().starts_with("line "));
            continue;
        }
        fuzz::RequireSoundGamesImport(*rows, *fileGame, "line ");
    }
    return 0;
}

#include "reports/ArchiveToPrint.h"

#include "archive/ArchiveStore.h"

namespace app {

base::Result<archive::DrawArchive> ArchiveToPrint(const std::filesystem::path& dataDir) {
    archive::ArchiveStore::Loaded loaded = archive::ArchiveStore(dataDir).Inspect();
    using State = archive::ArchiveStore::State;
    if (loaded.state != State::Fresh && loaded.state != State::Read) {
        return base::Result<archive::DrawArchive>::Failure(*loaded.problem + " Nothing was printed.");
    }
    return std::move(loaded.archive);
}

}  // namespace app

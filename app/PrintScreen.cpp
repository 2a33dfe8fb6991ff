/*
 * Saves a picture of the whole screen when the print-screen handler runs and tells the user where
 * it went. The saver passed in decides how and where to store it; the shorter overload writes a
 * PNG file into PicturesDir.
 */
#include "app/PrintScreen.h"

#include <cstdlib>
#include <ctime>

#include "platform/Desktop.h"
#include "shell/Program.h"
#include "shell/ViewWindow.h"

namespace app {

std::filesystem::path PicturesDir() {
    // The first variable that is set and not empty wins; with neither, the current directory is
    // used.
    for (const char* variable : {"XDG_PICTURES_DIR", "HOME"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return ".";
}

namespace {

// Local time to the second, as in sortilex-20240131-140509.png; two pictures within one second get
// the same name.
std::string PictureName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "sortilex-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace

void InstallPrintScreen(shell::Program& program, PictureSaver saver) {
    // The handler keeps the saver but only refers to program, which must outlive it.
    program.desktop().SetPrintScreenHandler([&program, saver = std::move(saver)] {
        platform::Desktop& desktop = program.desktop();
        // Finishes pending paints so the picture shows them.
        desktop.RunUntilIdle();
        const SavedPicture saved = saver(desktop.Screen(), PictureName());
        const std::string text = saved.written.Ok()
                                     ? "The screen was saved as\n" + saved.where
                                     : "The screen could not be saved as\n" + saved.where + ":\n" + saved.written.Error();
        auto* owner = dynamic_cast<shell::ViewWindow*>(desktop.TopWindow());
        // With a dialog open, or another kind of window on top, the picture is still saved but no
        // message appears.
        if (owner != nullptr && !desktop.HasDialog()) program.ShowMessage(*owner, "Sortilex", text);
    });
}

void InstallPrintScreen(shell::Program& program) {
    InstallPrintScreen(program, [](const platform::Bitmap& screen, const std::string& name) {
        const std::filesystem::path file = PicturesDir() / name;
        return SavedPicture{file.string(), platform::WritePng(screen, file.string())};
    });
}

}  // namespace app

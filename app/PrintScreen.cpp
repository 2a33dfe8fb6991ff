#include "app/PrintScreen.h"

#include <cstdlib>
#include <ctime>

#include "platform/Desktop.h"
#include "shell/Program.h"
#include "shell/ViewWindow.h"

namespace app {

std::filesystem::path PicturesDir() {
    for (const char* variable : {"XDG_PICTURES_DIR", "HOME"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return ".";
}

namespace {

std::string PictureName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "sortilex-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace

void InstallPrintScreen(shell::Program& program) {
    program.desktop().SetPrintScreenHandler([&program] {
        platform::Desktop& desktop = program.desktop();
        desktop.RunUntilIdle();
        const std::filesystem::path file = PicturesDir() / PictureName();
        const base::Status written = platform::WritePng(desktop.Screen(), file.string());
        const std::string text = written.Ok() ? "The screen was saved as\n" + file.string()
                                              : "The screen could not be saved as\n" + file.string() + ":\n" + written.Error();
        auto* owner = dynamic_cast<shell::ViewWindow*>(desktop.TopWindow());
        if (owner != nullptr && !desktop.HasDialog()) program.ShowMessage(*owner, "Sortilex", text);
    });
}

}  // namespace app

#include "platform/ButtonFace.h"
#include "platform/DesktopImpl.h"
#include "platform/MenuPopup.h"
#include "platform/WindowChrome.h"

namespace platform {

void Desktop::Impl::PaintAll() {
    for (Window* w : AllWindows()) PaintWindow(*w);
    if (popupsDirty) {
        for (const OpenPopup& p : menu.popups)
            popup::Draw(desktop.screen_, *p.menu, p.rect, p.selected, Region(desktop.screen_.Bounds()));
        popupsDirty = false;
    }
}

void Desktop::Impl::PaintWindow(Window& window) {
    const Rect client = window.ClientScreenRect();
    if (!window.InvalidRegion().Empty()) {
        const Region clip = desktop.VisibleRegion(window).Intersect(window.InvalidRegion().Offset(client.left, client.top));
        const bool erase = window.EraseFlag();
        window.InvalidRegion().Clear();
        window.EraseFlag() = false;
        if (!clip.Empty()) {
            if (erase)
                for (const Rect& r : clip.Rects()) desktop.screen_.Fill(r, kLightGrey);
            // Dialogs are chrome: never traced.
            DrawRecorder* recorder = &window == dialog.get() ? nullptr : desktop.recorder_;
            if (recorder) recorder->Record(PaintBegin{window.Caption()});
            DeviceContext dc(desktop.screen_, {client.left, client.top}, clip, recorder);
            window.Paint(dc);
            DrawButtons(window, clip);
        }
    }
    if (window.ChromeDirty()) {
        window.ChromeDirty() = false;
        const Region chromeClip = VisibleWindowRegion(window).Subtract(client);
        const int highlighted = menu.window == &window && !menu.systemMenu ? menu.barItem : -1;
        chrome::DrawWindowChrome(desktop.screen_, window, IsActive(window), highlighted, chromeClip);
    }
    if (window.ButtonsDirty()) {
        window.ButtonsDirty() = false;
        DrawButtons(window, desktop.VisibleRegion(window));
    }
}

void Desktop::Impl::DrawButtons(Window& window, const Region& clip) {
    const Rect client = window.ClientScreenRect();
    for (const auto& button : window.Buttons()) {
        const bool focused = desktop.focusButton_ == button.get() && IsActive(window);
        DrawButtonFace(desktop.screen_, button->ClientRect().Offset(client.left, client.top), button->Caption(),
                       button->IsDown(), focused, clip);
    }
}

}  // namespace platform

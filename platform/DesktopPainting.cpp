#include "platform/ButtonFace.h"
#include "platform/DesktopImpl.h"
#include "platform/MenuPopup.h"
#include "platform/WindowChrome.h"

namespace platform {

void Desktop::Impl::PaintAll() {
    Bitmap& surface = Surface();
    for (Window* w : AllWindows()) PaintWindow(*w);
    if (popupsDirty) {
        for (OpenPopup& p : menu.popups) {
            popup::Draw(surface, *p.menu, p.rect, p.selected, Region(surface.Bounds()));
            p.onScreen = true;
        }
        popupsDirty = false;
    }
}

void Desktop::Impl::PaintWindow(Window& window) {
    Bitmap& surface = Surface();
    const Rect client = window.ClientScreenRect();
    if (!window.InvalidRegion().Empty()) {
        const Window::PendingPaint pending = window.TakePendingPaint();
        const Region clip = desktop.VisibleRegion(window).Intersect(pending.region.Offset(client.left, client.top));
        if (!clip.Empty()) {
            if (pending.erase)
                for (const Rect& r : clip.Rects()) surface.Fill(r, kLightGrey);
            // Dialogs are chrome: never traced.
            DrawRecorder* traced = &window == dialog.get() ? nullptr : recorder;
            if (traced) traced->Record(PaintBegin{window.Caption()});
            DeviceContext dc(surface, {client.left, client.top}, clip, traced);
            dc.GatherColumns();
            painting = &dc;
            window.Paint(dc);
            painting = nullptr;
            dc.Flush();
            DrawButtons(window, clip);
        }
    }
    if (window.TakeChromeDirty()) {
        const Region chromeClip = VisibleWindowRegion(window).Subtract(client);
        const int highlighted = menu.window == &window && !menu.systemMenu ? menu.barItem : -1;
        chrome::DrawWindowChrome(surface, window, IsActive(window), highlighted, chromeClip);
    }
    if (window.TakeButtonsDirty()) {
        DrawButtons(window, desktop.VisibleRegion(window));
    }
}

void Desktop::Impl::DrawButtons(Window& window, const Region& clip) {
    Bitmap& surface = Surface();
    const Rect client = window.ClientScreenRect();
    for (const auto& button : window.Buttons()) {
        const bool focused = focusButton == button.get() && IsActive(window);
        DrawButtonFace(surface, button->ClientRect().Offset(client.left, client.top), button->Caption(),
                       button->IsDown(), focused, clip);
    }
}

}  // namespace platform

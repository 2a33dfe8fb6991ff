/*
 * Brings the screen up to date: windows from bottom to top, then the open popups over them. Each
 * window has its invalid client area, its chrome and its changed buttons handled in that order,
 * and what is drawn is reported to NotePainted. The look of buttons drawn whole is remembered in
 * faces, so a redraw of buttons alone can skip those that haven't changed.
 */
#include <algorithm>

#include "platform/ButtonFace.h"
#include "platform/DesktopImpl.h"
#include "platform/MenuPopup.h"
#include "platform/WindowChrome.h"

namespace platform {

void Desktop::Impl::PaintAll() {
    Bitmap& surface = Surface();
    for (Window* w : AllWindows()) PaintWindow(*w);
    if (popupsDirty) {
        // From the outermost in, so that a sub-popup lies over its parent.
        for (OpenPopup& p : menu.popups) {
            popup::Draw(surface, *p.menu, p.rect, p.selected, Region(surface.Bounds()));
            p.onScreen = true;
            NotePainted(Region(p.rect.Intersect(surface.Bounds())));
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
            // The last gathered columns may still be held back here; they must reach the screen
            // before the buttons, or they would later be drawn over them.
            dc.Flush();
            NotePainted(clip);
            // Paint may have drawn across the faces, so what is remembered of them no longer holds
            // and none is skipped.
            DrawButtons(window, clip, false);
        }
    }
    if (window.TakeChromeDirty()) {
        // The client area is left out, so the chrome can't cover what was just painted there.
        const Region chromeClip = VisibleWindowRegion(window).Subtract(client);
        const int highlighted = menu.window == &window && !menu.systemMenu ? menu.barItem : -1;
        chrome::DrawWindowChrome(surface, window, IsActive(window), highlighted, chromeClip);
        NotePainted(chromeClip);
    }
    if (window.TakeButtonsDirty()) {
        DrawButtons(window, desktop.VisibleRegion(window), true);
    }
}

void Desktop::Impl::DrawButtons(Window& window, const Region& clip, bool changedOnly) {
    Bitmap& surface = Surface();
    const Rect client = window.ClientScreenRect();
    for (const auto& button : window.Buttons()) {
        const bool focused = focusButton == button.get() && IsActive(window);
        const Rect face = button->ClientRect().Offset(client.left, client.top);
        const auto shown = std::find_if(faces.begin(), faces.end(), [&](const FaceShown& f) { return f.button == button.get(); });
        const bool same = shown != faces.end() && shown->at == face && shown->down == button->IsDown() && shown->focused == focused;
        if (changedOnly && same) continue;
        DrawButtonFace(surface, face, button->Caption(), button->IsDown(), focused, clip);
        const Region drawn = clip.Intersect(face);
        NotePainted(drawn);
        int area = 0;
        // The clip's rectangles don't overlap, so their areas add up to the pixels drawn. A 75 by
        // 23 face has 1725; with 10 columns hidden only 1495 are drawn, and its entry is dropped,
        // which makes same false next time.
        for (const Rect& r : drawn.Rects()) area += r.Width() * r.Height();
        // A face drawn in part (the rest hidden, or outside the paint) is drawn again next time.
        if (area != face.Width() * face.Height()) {
            if (shown != faces.end()) faces.erase(shown);
        } else if (shown != faces.end()) {
            *shown = {&window, button.get(), face, button->IsDown(), focused};
        } else {
            faces.push_back({&window, button.get(), face, button->IsDown(), focused});
        }
    }
}

}  // namespace platform

#include "platform/ButtonFace.h"

#include "platform/DeviceContext.h"

namespace platform {

void DrawButtonFace(Bitmap& screen, Rect r, const std::string& caption, bool down, bool focused,
                    const Region& clip) {
    if (r.Width() < 4 || r.Height() < 4) return;
    const Region inside = clip.Intersect(r);
    if (inside.Empty()) return;
    DeviceContext dc(screen, {0, 0}, inside);
    const Rect face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.FillRect(face, kLightGrey);
    // The outline leaves the four corner pixels alone, which rounds the corners.
    dc.FillRect({r.left + 1, r.top, r.right - 1, r.top + 1}, kBlack);
    dc.FillRect({r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, kBlack);
    dc.FillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, kBlack);
    dc.FillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, kBlack);
    if (down) {
        dc.FillRect({face.left, face.top, face.right, face.top + 1}, kVgaDarkGrey);
        dc.FillRect({face.left, face.top, face.left + 1, face.bottom}, kVgaDarkGrey);
    } else {
        dc.FillRect({face.left, face.top, face.right - 1, face.top + 1}, kWhite);
        dc.FillRect({face.left, face.top, face.left + 1, face.bottom - 1}, kWhite);
        for (int i = 0; i < 2; ++i) {
            dc.FillRect({face.left + i, face.bottom - 1 - i, face.right, face.bottom - i}, kVgaDarkGrey);
            dc.FillRect({face.right - 1 - i, face.top + i, face.right - i, face.bottom}, kVgaDarkGrey);
        }
    }

    const Font& font = Font::System();
    const int shift = down ? 1 : 0;
    const int width = font.TextWidth(caption);
    const int x = r.left + (r.Width() - width) / 2 + shift;
    const int y = r.top + (r.Height() - font.CellHeight()) / 2 + shift;
    DeviceContext text(screen, {0, 0}, inside.Intersect(Rect{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2}));
    // Within that clip the face is light grey whole (the bevels lie outside it), so the caption on
    // opaque cells of the face's grey draws the pixels it would draw transparent; opaque text
    // takes the short ways (its cells kept from one paint to the next).
    text.SetBkColor(kLightGrey);
    text.SetTextColor(kBlack);
    text.TextOut(x, y, caption);
    if (focused) {
        // A dotted frame around the caption.
        const Rect f{x - 2, y, x + width + 2, y + font.CellHeight()};
        for (int px = f.left; px < f.right; px += 2) {
            text.FillRect({px, f.top, px + 1, f.top + 1}, kBlack);
            text.FillRect({px, f.bottom - 1, px + 1, f.bottom}, kBlack);
        }
        for (int py = f.top; py < f.bottom; py += 2) {
            text.FillRect({f.left, py, f.left + 1, py + 1}, kBlack);
            text.FillRect({f.right - 1, py, f.right, py + 1}, kBlack);
        }
    }
}

}  // namespace platform

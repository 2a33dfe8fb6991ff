/*
 * Shows a dialog template as a window on the desktop. The constructor turns the template's push
 * buttons into window buttons and derives the window size from the client size, while Paint draws
 * the remaining controls from the stored template on each repaint. Both go through
 * DialogUnitsToPixels, so buttons and painted controls share one grid. A button press or a close
 * request ends the dialog through the desktop.
 */
#include "platform/DialogWindow.h"

#include "platform/Desktop.h"
#include "platform/TextWrap.h"
#include "platform/WindowChrome.h"

namespace platform {
namespace {

constexpr Color kDialogBackground = kWhite;
constexpr WindowStyle kDialogStyle{.caption = true, .systemMenu = true, .minimizeBox = false};

void DrawStaticText(DeviceContext& dc, Rect r, const std::string& text, bool centred) {
    const Font& font = Font::System();
    int y = r.top;
    for (const std::string& line : WrapText(text, r.Width())) {
        // A line that starts above the bottom edge is still drawn, and the caller's clip cuts off
        // what hangs below it.
        if (y >= r.bottom) break;
        const int x = centred ? r.left + (r.Width() - font.TextWidth(line)) / 2 : r.left;
        dc.DrawTextTransparent(x, y, line, kBlack);
        y += font.CellHeight();
    }
}

}  // namespace

// Position and size are rounded down separately, so the right edge can fall short of the converted
// sum: with an average character width of 7, x 5 and width 5 give 8 + 8 = 16, while 10 units give
// 17.
Rect DialogUnitsToPixels(int x, int y, int width, int height) {
    return Rect::FromSize(DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(width),
                          DialogUnitsToPixelsY(height));
}

int DialogWidthForCaption(std::string_view caption) {
    // The client area is as wide as the caption bar.
    return PixelsToDialogUnitsX(chrome::CaptionWidthFor(caption, kDialogStyle));
}

// The template is copied, but its icons are only pointers, so those bitmaps must outlive the
// window.
DialogWindow::DialogWindow(Desktop& desktop, Window& owner, const DialogTemplate& dialog)
    : Window(desktop, &owner, dialog.caption), template_(dialog) {
    SetStyle(kDialogStyle);
    for (const DialogControl& control : template_.controls) {
        if (control.kind != DialogControl::Kind::Button) continue;
        const Rect r = DialogUnitsToPixels(control.x, control.y, control.width, control.height);
        AddButton(control.id, control.text, r.left, r.top, r.Width(), r.Height());
    }
    const int clientWidth = DialogUnitsToPixelsX(template_.width);
    const int clientHeight = DialogUnitsToPixelsY(template_.height);
    SetSize(clientWidth + 2 * kBorder, clientHeight + 2 * kBorder + kCaptionHeight + 1);
}

void DialogWindow::Paint(DeviceContext& dc) {
    // Clip rectangles are in surface coordinates and FillRect takes client ones, hence the
    // subtraction of the origin.
    for (const Rect& r : dc.Clip().Rects()) dc.FillRect(r.Offset(-dc.Origin().x, -dc.Origin().y), kDialogBackground);
    for (const DialogControl& control : template_.controls) {
        // Static texts clip to their own rectangle, as a static control does.
        const Rect r = DialogUnitsToPixels(control.x, control.y, control.width, control.height);
        DeviceContext own(GetDesktop().Screen(), dc.Origin(), dc.Clip().Intersect(r.Offset(dc.Origin().x, dc.Origin().y)));
        switch (control.kind) {
            case DialogControl::Kind::Text: DrawStaticText(own, r, control.text, false); break;
            case DialogControl::Kind::CenteredText: DrawStaticText(own, r, control.text, true); break;
            case DialogControl::Kind::Icon:
                // An icon control takes the icon's own size.
                if (control.icon) dc.BitBlt(r.left, r.top, control.icon->Width(), control.icon->Height(), *control.icon);
                break;
            case DialogControl::Kind::BlackFrame: {
                DeviceContext frame(GetDesktop().Screen(), dc.Origin(), dc.Clip());
                frame.FillRect({r.left, r.top, r.right, r.top + 1}, kBlack);
                frame.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, kBlack);
                frame.FillRect({r.left, r.top, r.left + 1, r.bottom}, kBlack);
                frame.FillRect({r.right - 1, r.top, r.right, r.bottom}, kBlack);
                break;
            }
            case DialogControl::Kind::Button: break;
        }
    }
}

void DialogWindow::OnCommand(int command, Button* fromButton) {
    (void)command;
    // A command that comes without a button leaves the dialog open.
    if (fromButton) GetDesktop().EndDialog();
}

void DialogWindow::OnCloseRequest() { GetDesktop().EndDialog(); }

}  // namespace platform

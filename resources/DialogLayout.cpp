#include "resources/DialogLayout.h"

#include <algorithm>

#include "platform/DialogWindow.h"
#include "platform/Font.h"
#include "platform/TextWrap.h"
#include "resources/CommandIds.h"

namespace resources {

namespace {

using platform::DialogControl;

constexpr int kMargin = 4;          // left and right, dialog units
constexpr int kTopMargin = 3;
constexpr int kBottomMargin = 3;
constexpr int kMinGap = 1;          // between texts, and above the button
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 18;
constexpr int kLineHeight = 8;      // one 16-pixel line
constexpr int kMaxGap = 4;          // between texts, when there is room
constexpr int kColumnGap = 4;       // between texts side by side

}  // namespace

int WrappedLineCount(std::string_view text, int widthPixels) {
    // The same breaking as the dialog's static texts use when they draw.
    return std::max(static_cast<int>(platform::WrapText(text, widthPixels).size()), 1);
}

platform::DialogTemplate LayOutDialog(std::string caption, int width, int height, const std::vector<TextRow>& rows) {
    // The caption is never cut: a dialog too narrow for it grows wider, and stays centred over
    // its owner.
    width = std::max(width, platform::DialogWidthForCaption(caption));
    platform::DialogTemplate dialog;
    dialog.caption = std::move(caption);
    dialog.width = width;
    dialog.height = height;
    dialog.positioned = false;

    std::vector<int> rowHeights;
    int textHeight = 0;
    for (const TextRow& row : rows) {
        int lines = 1;
        if (row.texts.size() == 1) {
            lines = WrappedLineCount(row.texts[0], platform::DialogUnitsToPixelsX(width - 2 * kMargin - row.indent));
        }
        rowHeights.push_back(lines * kLineHeight);
        textHeight += lines * kLineHeight;
    }
    // Texts are never cut: a dialog too small for them in this font grows downwards.
    const int gaps = static_cast<int>(rows.size());
    height = std::max(height, kTopMargin + textHeight + gaps * kMinGap + kButtonHeight + kBottomMargin);
    dialog.height = height;
    const int buttonTop = height - kBottomMargin - kButtonHeight;
    // What room is left spreads evenly between the texts and above the button, up to kMaxGap each.
    const int room = buttonTop - kTopMargin - textHeight;
    const int gap = gaps > 0 ? std::clamp(room / gaps, 0, kMaxGap) : 0;

    int y = kTopMargin;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TextRow& row = rows[r];
        int x = kMargin + row.indent;
        for (const std::string& text : row.texts) {
            DialogControl control;
            control.kind = DialogControl::Kind::Text;
            control.x = x;
            control.y = y;
            if (row.texts.size() == 1) {
                control.width = width - kMargin - x;
            } else {
                control.width = platform::PixelsToDialogUnitsX(platform::Font::System().TextWidth(text));
                x += control.width + kColumnGap;
            }
            control.height = rowHeights[r];
            control.text = text;
            dialog.controls.push_back(std::move(control));
        }
        y += rowHeights[r] + gap;
    }

    DialogControl ok;
    ok.kind = DialogControl::Kind::Button;
    ok.id = cmOk;
    ok.x = (width - kButtonWidth) / 2;
    ok.y = buttonTop;
    ok.width = kButtonWidth;
    ok.height = kButtonHeight;
    ok.text = "OK";
    dialog.controls.push_back(std::move(ok));
    return dialog;
}

}  // namespace resources

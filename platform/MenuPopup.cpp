/*
 * Computes a popup menu's geometry from its items and paints it, keeping no state between calls.
 * Layout yields the outer rectangle, and the other functions take such a rectangle as popup. Hit
 * testing and painting both get their rows from ItemRect, so a click lands on the item drawn
 * there.
 */
#include "platform/MenuPopup.h"

#include "platform/DeviceContext.h"

#include <string_view>
#include <utility>

namespace platform::popup {
namespace {

constexpr int kLeftMargin = 12;   // room for a check mark
constexpr int kRightMargin = 18;  // room for the sub-popup mark
constexpr int kShortcutGap = 16;  // between an item's text and its shortcut

// "Close\tAlt+F4": the text, and the shortcut shown at the right.
std::pair<std::string_view, std::string_view> SplitShortcut(std::string_view text) {
    // Only the first tab splits. Both views point into the caller's text, which must outlive them.
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

}  // namespace

Rect Layout(const Menu& menu, Point topLeft, Rect screen) {
    const Font& font = Font::System();
    int width = 0;
    for (const Menu::Item& item : menu.Items()) {
        const auto [text, shortcut] = SplitShortcut(item.text);
        width = std::max(width, font.TextWidth(text) + (shortcut.empty() ? 0 : kShortcutGap + font.TextWidth(shortcut)));
    }
    // The 2 here and in the height is the border, one pixel on each side: three items give 3 * 18
    // + 2 = 56.
    width += kLeftMargin + kRightMargin + 2;
    const int height = static_cast<int>(menu.Items().size()) * kItemHeight + 2;
    Rect r = Rect::FromSize(topLeft.x, topLeft.y, width, height);
    // Left and top are corrected last, so a popup larger than the screen keeps its top-left corner
    // visible. With screen.right 640, a popup at 600..700 moves by -60 to 540..640.
    if (r.right > screen.right) r = r.Offset(screen.right - r.right, 0);
    if (r.bottom > screen.bottom) r = r.Offset(0, screen.bottom - r.bottom);
    if (r.left < screen.left) r = r.Offset(screen.left - r.left, 0);
    if (r.top < screen.top) r = r.Offset(0, screen.top - r.top);
    return r;
}

Rect ItemRect(Rect popup, int index) {
    // With popup.top 100, item 1 covers 119 up to but not including 137, so neighbouring rows
    // share no pixel.
    return {popup.left + 1, popup.top + 1 + index * kItemHeight, popup.right - 1,
            popup.top + 1 + (index + 1) * kItemHeight};
}

// A point on the border gives -1; a greyed item is still returned.
int ItemAt(const Menu& menu, Rect popup, Point p) {
    for (int i = 0; i < static_cast<int>(menu.Items().size()); ++i)
        if (ItemRect(popup, i).Contains(p)) return i;
    return -1;
}

int FirstItem(const Menu& menu) {
    for (int i = 0; i < static_cast<int>(menu.Items().size()); ++i)
        if (menu.Items()[i].enabled) return i;
    // With every item greyed the first is chosen all the same; -1 means an empty menu.
    return menu.Items().empty() ? -1 : 0;
}

void Draw(Bitmap& screen, const Menu& menu, Rect popup, int selected, const Region& clip) {
    DeviceContext dc(screen, {0, 0}, clip.Intersect(popup));
    dc.FillRect(popup, kBlack);
    dc.FillRect({popup.left + 1, popup.top + 1, popup.right - 1, popup.bottom - 1}, kWhite);
    const Font& font = Font::System();
    for (int i = 0; i < static_cast<int>(menu.Items().size()); ++i) {
        const Menu::Item& item = menu.Items()[i];
        const Rect r = ItemRect(popup, i);
        const bool highlighted = i == selected;
        if (highlighted) dc.FillRect(r, kVgaDarkBlue);
        // Greyed wins over highlighted: a selected disabled item keeps its grey text on the blue
        // bar.
        const Color text = !item.enabled ? kVgaDarkGrey : highlighted ? kWhite : kBlack;
        const auto [label, shortcut] = SplitShortcut(item.text);
        const int y = r.top + (kItemHeight - font.CellHeight()) / 2;
        if (item.checked) {
            // A check mark in the left margin: a short stroke down, a long one up, two pixels thick.
            const int x = r.left + 2;
            const int cy = r.top + kItemHeight / 2;
            // Columns 0 to 2 step down from cy - 1 to cy + 1; column 3 below starts at cy + 1 too,
            // then the stroke climbs to cy - 3 at column 7.
            for (int col = 0; col < 3; ++col) dc.FillRect({x + col, cy - 1 + col, x + col + 1, cy + 1 + col}, text);
            for (int col = 3; col < 8; ++col) dc.FillRect({x + col, cy + 4 - col, x + col + 1, cy + 6 - col}, text);
        }
        dc.DrawTextTransparent(r.left + kLeftMargin, y, label, text);
        if (!shortcut.empty()) dc.DrawTextTransparent(r.right - kRightMargin - font.TextWidth(shortcut), y, shortcut, text);
        if (item.popup) {
            // A small triangle pointing right.
            const int x = r.right - 10;
            const int cy = r.top + kItemHeight / 2;
            // The columns are 7, 5, 3 and 1 pixels high, centred on row cy.
            for (int col = 0; col < 4; ++col) dc.FillRect({x + col, cy - 3 + col, x + col + 1, cy + 4 - col}, text);
        }
    }
}

}  // namespace platform::popup

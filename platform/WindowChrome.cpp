/*
 * Works out where a window's caption, boxes and menu bar lie, and paints them from those same
 * rectangles. Each position is derived afresh from the window's screen rectangle, style and menu,
 * so nothing here has to be kept in step when a window moves or changes. DrawWindowChrome paints
 * backgrounds first, then text and boxes over them, through a context limited to the caller's clip
 * region.
 */
#include "platform/WindowChrome.h"

#include "platform/DeviceContext.h"

namespace platform::chrome {
namespace {

constexpr int kMenuItemPadding = 7;  // blank space either side of a menu bar item's text
// As wide as the caption is high, which makes both boxes square.
constexpr int kBoxWidth = kCaptionHeight;
constexpr int kCaptionPadding = 2;    // caption colour between a box's line and the caption's text

void DrawSystemBox(DeviceContext& dc, Rect box) {
    dc.FillRect(box, kLightGrey);
    dc.FillRect({box.right, box.top, box.right + 1, box.bottom}, kBlack);
    // The bar of the classic control-menu box, with its shadow.
    const Rect bar = Rect::FromSize(box.left + 3, box.top + (box.Height() - 3) / 2, box.Width() - 6, 3);
    // The shadow goes first so that the bar covers all but its right and bottom edge. In an 18 by
    // 18 box the bar is 12 by 3 pixels, 3 from the left and 7 from the top, with a white core of
    // 10 by 1.
    dc.FillRect(bar.Offset(1, 1), kVgaDarkGrey);
    dc.FillRect(bar, kBlack);
    dc.FillRect({bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, kWhite);
}

void DrawMinimizeBox(DeviceContext& dc, Rect box) {
    // The dividing line lies one pixel outside the box, on the caption's side, so the box keeps
    // its full width.
    dc.FillRect({box.left - 1, box.top, box.left, box.bottom}, kBlack);
    dc.FillRect(box, kLightGrey);
    dc.FillRect({box.left, box.top, box.right, box.top + 1}, kWhite);
    dc.FillRect({box.left, box.top, box.left + 1, box.bottom}, kWhite);
    // The dark edges come after the white ones and so own the top right and bottom left corners,
    // which both pairs cover.
    dc.FillRect({box.left, box.bottom - 1, box.right, box.bottom}, kVgaDarkGrey);
    dc.FillRect({box.right - 1, box.top, box.right, box.bottom}, kVgaDarkGrey);
    // A triangle pointing down.
    const int cx = box.left + box.Width() / 2;
    const int top = box.top + box.Height() / 2 - 2;
    // Each row loses a pixel at both ends: 7, 5, 3, then 1 pixel wide.
    for (int row = 0; row < 4; ++row) dc.FillRect({cx - 4 + row, top + row, cx + 3 - row, top + row + 1}, kBlack);
}

}  // namespace

Rect CaptionRect(const Window& window) {
    if (!window.Style().caption) return {};
    const Rect w = window.ScreenRect();
    // The black line under the caption is not part of this rectangle; the row at its bottom
    // belongs to that line.
    return {w.left + kBorder, w.top + kBorder, w.right - kBorder, w.top + kBorder + kCaptionHeight};
}

Rect SystemBoxRect(const Window& window) {
    const Rect caption = CaptionRect(window);
    if (caption.Empty() || !window.Style().systemMenu) return {};
    return {caption.left, caption.top, caption.left + kBoxWidth, caption.bottom};
}

Rect MinimizeBoxRect(const Window& window) {
    const Rect caption = CaptionRect(window);
    if (caption.Empty() || !window.Style().minimizeBox) return {};
    return {caption.right - kBoxWidth, caption.top, caption.right, caption.bottom};
}

Rect MenuBarRect(const Window& window) {
    if (!window.GetMenu()) return {};
    const Rect client = window.ClientScreenRect();
    const Rect w = window.ScreenRect();
    // Measured upwards from the client area, which already allows for a caption or its absence.
    // The row at client.top - 1 is the line under the bar.
    return {w.left + kBorder, client.top - 1 - kMenuBarHeight, w.right - kBorder, client.top - 1};
}

// The rectangles keep the order of the menu's items, so an index into one is an index into the
// other; DrawWindowChrome relies on this.
std::vector<Rect> MenuBarItemRects(const Window& window) {
    std::vector<Rect> rects;
    const Menu* menu = window.GetMenu();
    if (!menu) return rects;
    const Rect bar = MenuBarRect(window);
    const Font& font = Font::System();
    int left = bar.left;
    for (const Menu::Item& item : menu->Items()) {
        const int width = font.TextWidth(item.text) + 2 * kMenuItemPadding;
        rects.push_back({left, bar.top, left + width, bar.bottom});
        // A right-aligned item takes no room on the left; its rectangle so far only carries its
        // width to the second pass.
        if (!item.rightAligned) left += width;
    }
    // Right-aligned items fill the bar from its right end, keeping their order.
    int right = bar.right;
    // Going backwards puts the last item outermost. In a bar from 1 to 199, right-aligned items of
    // widths 30 and 50 land at 119 to 149 and 149 to 199.
    for (std::size_t i = menu->Items().size(); i-- > 0;) {
        if (!menu->Items()[i].rightAligned) continue;
        const int width = rects[i].Width();
        rects[i] = {right - width, bar.top, right, bar.bottom};
        right -= width;
    }
    return rects;
}

int CaptionWidthFor(std::string_view caption, const WindowStyle& style) {
    if (!style.caption) return 0;
    // The text is centred in the whole bar, so both sides keep room for a box and its line.
    const int box = style.systemMenu || style.minimizeBox ? kBoxWidth + 1 : 0;
    // A 100-pixel text needs 100 + 2 * (19 + 2) = 142 pixels with either box, or 104 with none.
    // The window's borders are not counted.
    return Font::System().TextWidth(caption) + 2 * (box + kCaptionPadding);
}

void DrawWindowChrome(Bitmap& screen, const Window& window, bool active, int highlightedItem, const Region& clip) {
    // With the origin at 0, 0 the screen rectangles can be passed to the context unchanged.
    DeviceContext dc(screen, {0, 0}, clip);
    const Rect w = window.ScreenRect();
    dc.FillRect({w.left, w.top, w.right, w.top + kBorder}, kBlack);
    dc.FillRect({w.left, w.bottom - kBorder, w.right, w.bottom}, kBlack);
    dc.FillRect({w.left, w.top, w.left + kBorder, w.bottom}, kBlack);
    dc.FillRect({w.right - kBorder, w.top, w.right, w.bottom}, kBlack);

    const Font& font = Font::System();
    const Rect caption = CaptionRect(window);
    if (!caption.Empty()) {
        dc.FillRect(caption, active ? kVgaDarkBlue : kWhite);
        dc.FillRect({caption.left, caption.bottom, caption.right, caption.bottom + 1}, kBlack);
        const int x = caption.left + (caption.Width() - font.TextWidth(window.Caption())) / 2;
        const int y = caption.top + (caption.Height() - font.CellHeight()) / 2;
        dc.DrawTextTransparent(x, y, window.Caption(), active ? kWhite : kBlack);
        // Drawn after the text, so a caption too long for the bar runs under the boxes instead of
        // over them.
        if (const Rect box = SystemBoxRect(window); !box.Empty()) DrawSystemBox(dc, box);
        if (const Rect box = MinimizeBoxRect(window); !box.Empty()) DrawMinimizeBox(dc, box);
    }

    if (const Menu* menu = window.GetMenu()) {
        const Rect bar = MenuBarRect(window);
        dc.FillRect(bar, kWhite);
        dc.FillRect({bar.left, bar.bottom, bar.right, bar.bottom + 1}, kBlack);
        const std::vector<Rect> items = MenuBarItemRects(window);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Menu::Item& item = menu->Items()[i];
            // Compared as int, so that -1 matches no item.
            const bool selected = static_cast<int>(i) == highlightedItem;
            if (selected) dc.FillRect(items[i], kVgaDarkBlue);
            // Disabled is tested first: a highlighted disabled item keeps its grey text on the
            // blue bar.
            const Color text = !item.enabled ? kVgaDarkGrey : selected ? kWhite : kBlack;
            dc.DrawTextTransparent(items[i].left + kMenuItemPadding, bar.top + (bar.Height() - font.CellHeight()) / 2,
                                   item.text, text);
        }
    }
}

}  // namespace platform::chrome

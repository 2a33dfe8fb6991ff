#pragma once

#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Region.h"
#include "platform/Window.h"

// The non-client parts of a window, in screen coordinates: where they are and how they look.
namespace platform::chrome {

Rect CaptionRect(const Window& window);
Rect SystemBoxRect(const Window& window);    // empty without a system menu
Rect MinimizeBoxRect(const Window& window);  // empty without a minimise box
Rect MenuBarRect(const Window& window);      // empty without a menu
// One rectangle per item of the window's menu bar; right-aligned items sit at the right end.
std::vector<Rect> MenuBarItemRects(const Window& window);
// The narrowest caption bar of a window of this style that shows caption whole.
int CaptionWidthFor(std::string_view caption, const WindowStyle& style);

// Border, caption bar and menu bar; highlightedItem is the bar item shown selected (-1 none).
void DrawWindowChrome(Bitmap& screen, const Window& window, bool active, int highlightedItem, const Region& clip);

}  // namespace platform::chrome

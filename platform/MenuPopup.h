#pragma once

#include "platform/Bitmap.h"
#include "platform/Menu.h"
#include "platform/Region.h"

// Where a popup menu's items sit and how the popup looks, in screen coordinates.
namespace platform::popup {

inline constexpr int kItemHeight = 18;

// The popup's rectangle with its top-left corner at topLeft, moved inside screen if it would stick out.
Rect Layout(const Menu& menu, Point topLeft, Rect screen);
Rect ItemRect(Rect popup, int index);
int ItemAt(const Menu& menu, Rect popup, Point p);  // -1 when none
// First enabled item (or the first item), for keyboard navigation.
int FirstItem(const Menu& menu);

// White with a black border; the selected item highlighted; greyed items grey; sub-popups marked.
void Draw(Bitmap& screen, const Menu& menu, Rect popup, int selected, const Region& clip);

}  // namespace platform::popup

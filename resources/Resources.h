#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "resources/MenuId.h"

namespace resources {

// A fresh copy of a window's menu (each window greys its own items). pool: the numbers of Number
// to Test, 1..pool; sinceFirstDraw: the Time Period item of every held draw.
std::unique_ptr<platform::Menu> LoadMenu(MenuId menu, int pool = 49, const std::string& sinceFirstDraw = "Since May 7, 1988");

// An item of a menu built from a list (the Game menu): its text and command, grey or checked.
struct MenuEntry {
    std::string text;
    int command = 0;
    bool enabled = true;
    bool checked = false;
    bool operator==(const MenuEntry&) const = default;
};
// The main window's menu; with items, a Game popup of them stands between About and Help.
std::unique_ptr<platform::Menu> MainWindowMenu(std::span<const MenuEntry> gameItems);

// The About box (ABOUT).
const platform::DialogTemplate& AboutDialog();
// The help dialog a help command opens; null for any other command.
const platform::DialogTemplate* HelpDialog(int command);

// A message box: caption, one word-wrapped text, "OK"; centred over its owner.
platform::DialogTemplate MessageBoxDialog(const std::string& caption, const std::string& text);

// The picture BITMAP_1 (273 by 174, the 16 standard VGA colours) and the icon SX (32 by 32).
const platform::Bitmap& Picture();
const platform::Bitmap& Icon();
// The icon SX drawn at size by size pixels (the desktop's icons, 16 to 256); DrawIcon(32) is Icon().
platform::Bitmap DrawIcon(int size);
// The icon at size for the desktop's icon theme, with its transparency: four bytes a pixel (red,
// green, blue, alpha), rows from the top. Only the ball is opaque, its edge smoothed by how
// much of each pixel it covers; around it the icon is clear, so that it sits on any panel.
std::vector<std::uint8_t> DrawIconWithAlpha(int size);

}  // namespace resources

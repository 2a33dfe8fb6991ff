#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "resources/MenuId.h"
#include "shell/ViewState.h"

namespace shell {

class Program;
class ViewWindow;
struct ViewRow;

// Where a window stands: the main window, a view over it, or a view over a selector.
enum class ViewLevel : std::uint8_t { Main, First, Second };

// Makes the view of row over parent (and shows nothing yet).
using MakeView = std::unique_ptr<ViewWindow> (*)(Program& program, ViewWindow& parent, const ViewRow& row);

// One window of the program, described once: the constructors, the command table's open and exit
// handlers, the menus, the script's `open` and the tools that walk every view all read it.
struct ViewRow {
    ViewCode code;             // activeView while it is the open view
    std::string_view name;     // how a script names it (open NAME)
    std::string_view caption;
    resources::MenuId menu;
    ViewLevel level;
    int opener;                // the command that opens it from its parent (a main button, a selector's button)
    ViewCode parent;           // the window it opens over
    int help;                  // its own menu's help item (a selector's is grey while its second level is open)
    int mainHelp;              // its item in the main window's Help menu; 0 for none
    MakeView make;             // null for the main window, which the program makes at start
};

// The rows of every window the program has.
using ViewTable = std::span<const ViewRow>;

// The row of that code, or of that name; null when the table has none.
const ViewRow* FindRow(ViewTable views, ViewCode code);
const ViewRow* FindRow(ViewTable views, std::string_view name);

// The maker of a view class whose constructor takes (program, parent, row).
template <typename View>
std::unique_ptr<ViewWindow> MakeViewOf(Program& program, ViewWindow& parent, const ViewRow& row) {
    return std::make_unique<View>(program, parent, row);
}

}  // namespace shell

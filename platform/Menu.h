#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A menu bar or popup: items with command numbers, and sub-popups.
class Menu {
public:
    struct Item {
        std::string text;
        int command = 0;                 // 0 for a popup
        bool enabled = true;
        bool checked = false;            // a check mark before the text
        std::unique_ptr<Menu> popup;     // set for a popup or sub-popup
        bool rightAligned = false;       // the "Help" popup sits at the right end of the bar
    };

    Menu() = default;

    // Builders; they return *this so menus read as nested lists.
    Menu& AddItem(std::string text, int command);
    Menu& AddPopup(std::string text, std::unique_ptr<Menu> popup, bool rightAligned = false);

    // Greys or enables every item with this command, wherever it sits. Returns false if none.
    bool EnableCommand(int command, bool enabled);
    // Checks or unchecks every item with this command, wherever it sits. Returns false if none.
    bool CheckCommand(int command, bool checked);
    // Enabled state of the first item with this command; nullopt-like: false when absent.
    bool HasCommand(int command) const;
    bool IsEnabled(int command) const;

    const std::vector<Item>& Items() const { return items_; }
    std::vector<Item>& Items() { return items_; }

private:
    std::vector<Item> items_;
};

}  // namespace platform

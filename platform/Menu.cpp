/*
 * Builds a tree of menu items and finds commands in it by number, depth first. An item that owns a
 * popup passes the request down and its own command number is not compared, so a popup's default 0
 * cannot match. The setters walk the whole tree; the queries stop at the first match.
 */
#include "platform/Menu.h"

namespace platform {

Menu& Menu::AddItem(std::string text, int command) {
    Item item;
    item.text = std::move(text);
    item.command = command;
    items_.push_back(std::move(item));
    return *this;
}

Menu& Menu::AddPopup(std::string text, std::unique_ptr<Menu> popup, bool rightAligned) {
    Item item;
    item.text = std::move(text);
    item.popup = std::move(popup);
    item.rightAligned = rightAligned;
    items_.push_back(std::move(item));
    return *this;
}

bool Menu::EnableCommand(int command, bool enabled) {
    bool found = false;
    for (Item& item : items_) {
        if (item.popup) {
            // The recursive call stands left of || so that it runs even when found is already
            // true; the other way round, later popups would keep their old state.
            found = item.popup->EnableCommand(command, enabled) || found;
        } else if (item.command == command) {
            item.enabled = enabled;
            found = true;
        }
    }
    return found;
}

bool Menu::CheckCommand(int command, bool checked) {
    bool found = false;
    for (Item& item : items_) {
        if (item.popup) {
            found = item.popup->CheckCommand(command, checked) || found;
        } else if (item.command == command) {
            item.checked = checked;
            found = true;
        }
    }
    return found;
}

bool Menu::HasCommand(int command) const {
    for (const Item& item : items_) {
        if (item.popup ? item.popup->HasCommand(command) : item.command == command) return true;
    }
    return false;
}

bool Menu::IsEnabled(int command) const {
    for (const Item& item : items_) {
        if (item.popup) {
            // IsEnabled's false cannot tell a greyed command from an absent one, so HasCommand
            // decides first whether to leave the loop here.
            if (item.popup->HasCommand(command)) return item.popup->IsEnabled(command);
        } else if (item.command == command) {
            return item.enabled;
        }
    }
    return false;
}

}  // namespace platform

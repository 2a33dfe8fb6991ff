/*
 * Runs the menus: opens popups from the bar, the system box or a parent item, follows mouse and
 * keys through them, and sends the chosen command on. It all works on one MenuTracking, whose
 * popups run from outermost to innermost; the innermost takes the keys, and the menu is in use
 * while its window is set. InputToChoose goes the other way, giving the keys that would reach a
 * command, and so depends on how MenuKey moves.
 */
#include <cctype>
#include <vector>

#include "platform/DesktopImpl.h"
#include "platform/MenuPopup.h"
#include "platform/WindowChrome.h"

namespace platform {

namespace {

// The index of each item on the way to command, from the bar down; empty when there is no such
// item or it, or a popup on the way, is grey. The first popup that holds the command decides.
std::vector<int> WayTo(const Menu& menu, int command) {
    const std::vector<Menu::Item>& items = menu.Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Menu::Item& item = items[static_cast<std::size_t>(i)];
        if (item.popup) {
            if (!item.popup->HasCommand(command)) continue;
            std::vector<int> way = item.enabled ? WayTo(*item.popup, command) : std::vector<int>{};
            // An empty way from below means a grey item and must stay empty; adding i would give a
            // way that stops short. For the second item of the third bar popup, {1} comes back and
            // becomes {2, 1}.
            if (!way.empty()) way.insert(way.begin(), i);
            return way;
        }
        if (item.command == command) return item.enabled ? std::vector<int>{i} : std::vector<int>{};
    }
    return {};
}

}  // namespace

std::vector<InputEvent> Desktop::InputToChoose(const Window& window, int command) const {
    const Menu* bar = window.GetMenu();
    if (impl_->dialog || impl_->focusWindow != &window || bar == nullptr) return {};
    const std::vector<int> way = WayTo(*bar, command);
    if (way.empty()) return {};
    std::vector<InputEvent> keys;
    // This F10 only closes the menu in use; the next one starts afresh from bar item 0.
    if (impl_->MenuActive()) keys.push_back(KeyEvent(Key::F10));
    keys.push_back(KeyEvent(Key::F10));  // the bar, its first item highlighted
    keys.insert(keys.end(), static_cast<std::size_t>(way[0]), KeyEvent(Key::Right));
    const Menu* menu = bar;
    for (std::size_t level = 0; level < way.size(); ++level) {
        const Menu::Item& item = menu->Items()[static_cast<std::size_t>(way[level])];
        if (!item.popup) {
            keys.push_back(KeyEvent(Key::Return));
            break;
        }
        // A popup opened from the keyboard comes with its first enabled item selected.
        keys.push_back(KeyEvent(level == 0 ? Key::Down : Key::Right));
        menu = item.popup.get();
        const int count = static_cast<int>(menu->Items().size());
        // Down moves one item at a time, stopping on grey ones too, and wraps. With 5 items and
        // the first enabled at 1, item 4 takes 3 presses and item 0 takes (0 - 1 + 5) % 5 = 4. A
        // way ends at an item without a popup, so way[level + 1] exists here.
        const int steps = (way[level + 1] - popup::FirstItem(*menu) + count) % count;
        keys.insert(keys.end(), static_cast<std::size_t>(steps), KeyEvent(Key::Down));
    }
    return keys;
}

// A window without a bar gets its system menu instead, if its style has one. Otherwise the bar is
// entered with item 0 highlighted and no popup open; Down or Return opens one.
void Desktop::Impl::EnterMenuBar(Window& window) {
    if (!window.GetMenu() || window.GetMenu()->Items().empty()) {
        if (window.Style().systemMenu) OpenSystemMenu(window, true);
        return;
    }
    menu = {&window, false, 0, {}};
    window.MarkChromeDirty();
}

void Desktop::Impl::OpenSystemMenu(Window& window, bool fromKeyboard) {
    // Open popups may point into the present systemMenu, so they are closed before it is replaced.
    EndMenu();
    systemMenu = std::make_unique<Menu>();
    if (window.Style().minimizeBox) systemMenu->AddItem("Minimize", kSystemMinimize);
    systemMenu->AddItem(closeKeyShown ? "Close\tAlt+F4" : "Close", kSystemClose);
    const Rect box = chrome::SystemBoxRect(window);
    const Rect at = popup::Layout(*systemMenu, {box.left, box.bottom + 1}, screen.Bounds());
    menu = {&window, true, -1, {{systemMenu.get(), at, fromKeyboard ? popup::FirstItem(*systemMenu) : -1}}};
    popupsDirty = true;
}

// Makes index the current bar item and opens its popup one pixel below the title, in place of any
// popup open before. A grey item is highlighted and nothing more.
void Desktop::Impl::OpenBarItem(Window& window, int index, bool fromKeyboard) {
    Menu* bar = window.GetMenu();
    if (!bar || index < 0 || index >= static_cast<int>(bar->Items().size())) return;
    Menu::Item& item = bar->Items()[static_cast<std::size_t>(index)];
    if (menu.window != &window || menu.systemMenu) {
        EndMenu();
        menu = {&window, false, index, {}};
    }
    ClosePopupsFrom(0);
    menu.barItem = index;
    window.MarkChromeDirty();
    // From the keyboard a bar command is only highlighted, so moving along the bar doesn't set it
    // off; MenuKey chooses it on Return.
    if (!item.popup) {
        // A command right on the bar.
        if (!fromKeyboard && item.enabled) ChooseItem(item);
        return;
    }
    if (!item.enabled) return;
    const Rect itemRect = chrome::MenuBarItemRects(window)[static_cast<std::size_t>(index)];
    const Rect at = popup::Layout(*item.popup, {itemRect.left, itemRect.bottom + 1}, screen.Bounds());
    menu.popups.push_back({item.popup.get(), at, fromKeyboard ? popup::FirstItem(*item.popup) : -1});
    popupsDirty = true;
}

void Desktop::Impl::OpenSubPopup(bool fromKeyboard) {
    // A popup must be open already. parent refers into popups, so row and at are worked out before
    // push_back, which may move the vector's contents. The new popup is asked to overlap its
    // parent by 4 pixels: a right edge at 200 gives a left of 196.
    OpenPopup& parent = menu.popups.back();
    if (parent.selected < 0) return;
    Menu::Item& item = parent.menu->Items()[static_cast<std::size_t>(parent.selected)];
    if (!item.popup || !item.enabled) return;
    const Rect row = popup::ItemRect(parent.rect, parent.selected);
    const Rect at = popup::Layout(*item.popup, {parent.rect.right - 4, row.top}, screen.Bounds());
    menu.popups.push_back({item.popup.get(), at, fromKeyboard ? popup::FirstItem(*item.popup) : -1});
    popupsDirty = true;
}

void Desktop::Impl::ClosePopupsFrom(std::size_t level) {
    while (menu.popups.size() > level) {
        // Copied and removed first, so the popup is no longer in the list when Uncover runs.
        // Popups lie above everything, hence all the windows and the dialog are passed as below
        // it.
        const OpenPopup closed = menu.popups.back();
        menu.popups.pop_back();
        if (closed.onScreen) Uncover(closed.rect, windows.size(), true);
    }
    popupsDirty = true;  // the popups still open may have lost part of their picture
}

// Closing the popups and redrawing the bar without its highlight both need what menu holds, so the
// reset comes last. Does nothing when no menu is in use.
void Desktop::Impl::EndMenu() {
    if (!MenuActive()) return;
    ClosePopupsFrom(0);
    menu.window->MarkChromeDirty();
    menu = {};
}

// What is needed is read from menu before EndMenu resets it. The command then runs with no menu in
// use.
void Desktop::Impl::ChooseItem(const Menu::Item& chosen) {
    Window& window = *menu.window;
    const bool fromSystemMenu = menu.systemMenu;
    const int command = chosen.command;
    EndMenu();
    if (!fromSystemMenu) {
        window.OnCommand(command, nullptr);
    } else if (command == kSystemClose) {
        window.OnCloseRequest();
    } else if (command == kSystemMinimize && onMinimize) {
        onMinimize();
    }
}

bool Desktop::Impl::MenuMouseDown(Point p) {
    // Innermost first, as a sub-popup can overlap its parent. Closing from level + 1 leaves open
    // valid, since only later entries go.
    for (std::size_t level = menu.popups.size(); level-- > 0;) {
        OpenPopup& open = menu.popups[level];
        if (!open.rect.Contains(p)) continue;
        const int index = popup::ItemAt(*open.menu, open.rect, p);
        // Inside the popup but on no item: the press is used up and the menu stays.
        if (index < 0) return true;
        ClosePopupsFrom(level + 1);
        open.selected = index;
        popupsDirty = true;
        const Menu::Item& item = open.menu->Items()[static_cast<std::size_t>(index)];
        if (item.popup) OpenSubPopup(false);
        else if (item.enabled) ChooseItem(item);
        return true;
    }
    Window& window = *menu.window;
    if (!menu.systemMenu && chrome::MenuBarRect(window).Contains(p)) {
        const std::vector<Rect> items = chrome::MenuBarItemRects(window);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].Contains(p)) continue;
            if (static_cast<int>(i) == menu.barItem && !menu.popups.empty()) EndMenu();
            else OpenBarItem(window, static_cast<int>(i), false);
            return true;
        }
    }
    // A press anywhere else closes the menu. With a popup open that is all it does; with only the
    // bar's title highlighted (Esc left the popup), the press goes on to what lies under it.
    const bool popupOpen = !menu.popups.empty();
    EndMenu();
    return popupOpen;
}

void Desktop::Impl::MenuMouseMove(Point p) {
    for (std::size_t level = menu.popups.size(); level-- > 0;) {
        OpenPopup& open = menu.popups[level];
        if (!open.rect.Contains(p)) continue;
        const int index = popup::ItemAt(*open.menu, open.rect, p);
        // Staying on the same item leaves its sub-popup open instead of closing and reopening it
        // at each move.
        if (index < 0 || index == open.selected) return;
        ClosePopupsFrom(level + 1);
        open.selected = index;
        popupsDirty = true;
        const Menu::Item& item = open.menu->Items()[static_cast<std::size_t>(index)];
        if (item.popup) OpenSubPopup(false);
        return;
    }
    // On the bar, while one of its popups is open, the pointer carries the popup along.
    Window& window = *menu.window;
    if (menu.systemMenu || menu.popups.empty() || !chrome::MenuBarRect(window).Contains(p)) return;
    const std::vector<Rect> items = chrome::MenuBarItemRects(window);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Contains(p) || static_cast<int>(i) == menu.barItem) continue;
        // A command right on the bar is chosen by a click only, never by passing over it.
        const Menu::Item& item = window.GetMenu()->Items()[i];
        if (item.popup && item.enabled) OpenBarItem(window, static_cast<int>(i), false);
    }
}

void Desktop::Impl::MenuKey(const KeyPress& key) {
    Window& window = *menu.window;
    // The system menu has no bar to move along, so its count is 0 and moveBar does nothing.
    const int barCount = menu.systemMenu || !window.GetMenu() ? 0 : static_cast<int>(window.GetMenu()->Items().size());
    auto moveBar = [&](int step) {
        if (barCount == 0) return;
        const bool wasOpen = !menu.popups.empty();
        // Adding barCount keeps the sum from going negative: from item 0 of 4, Left gives (0 - 1 +
        // 4) % 4 = 3.
        const int next = (menu.barItem + step + barCount) % barCount;
        if (wasOpen) {
            // A grey item or a bar command opens no popup, and after it Left and Right only move
            // the highlight.
            OpenBarItem(window, next, true);
        } else {
            menu.barItem = next;
            window.MarkChromeDirty();
        }
    };
    switch (key.key) {
        case Key::Escape:
            // Esc goes back one level. A bar's last popup leaves the title highlighted, while the
            // system menu, with no title to return to, ends.
            if (menu.popups.size() > 1 || (menu.popups.size() == 1 && !menu.systemMenu)) ClosePopupsFrom(menu.popups.size() - 1);
            else EndMenu();
            return;
        case Key::Alt:
        case Key::F10: EndMenu(); return;
        case Key::Left:
            if (menu.popups.size() > 1) ClosePopupsFrom(menu.popups.size() - 1);
            else moveBar(-1);
            return;
        case Key::Right: {
            if (!menu.popups.empty()) {
                const OpenPopup& open = menu.popups.back();
                if (open.selected >= 0 && open.menu->Items()[static_cast<std::size_t>(open.selected)].popup) {
                    OpenSubPopup(true);
                    return;
                }
            }
            moveBar(1);
            return;
        }
        case Key::Up:
        case Key::Down: {
            if (menu.popups.empty()) {
                OpenBarItem(window, menu.barItem, true);
                return;
            }
            OpenPopup& open = menu.popups.back();
            const int count = static_cast<int>(open.menu->Items().size());
            if (count == 0) return;
            // Going count - 1 forward is one back: with 5 items, Up from 0 gives (0 + 4) % 5 = 4.
            // Grey items are not skipped, which InputToChoose counts on.
            const int step = key.key == Key::Down ? 1 : count - 1;
            open.selected = open.selected < 0 ? (key.key == Key::Down ? 0 : count - 1) : (open.selected + step) % count;
            popupsDirty = true;
            return;
        }
        case Key::Return: {
            if (menu.popups.empty()) {
                OpenBarItem(window, menu.barItem, true);
                if (menu.popups.empty() && window.GetMenu() && menu.barItem >= 0) {
                    const Menu::Item& item = window.GetMenu()->Items()[static_cast<std::size_t>(menu.barItem)];
                    if (!item.popup && item.enabled) ChooseItem(item);
                }
                return;
            }
            const OpenPopup& open = menu.popups.back();
            if (open.selected < 0) return;
            const Menu::Item& item = open.menu->Items()[static_cast<std::size_t>(open.selected)];
            if (item.popup) OpenSubPopup(true);
            else if (item.enabled) ChooseItem(item);
            return;
        }
        case Key::Character: {
            // The first item whose text starts with the letter.
            if (menu.popups.empty()) return;
            OpenPopup& open = menu.popups.back();
            const auto& items = open.menu->Items();
            for (int i = 0; i < static_cast<int>(items.size()); ++i) {
                const std::string& text = items[static_cast<std::size_t>(i)].text;
                if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) ==
                                         std::tolower(static_cast<unsigned char>(key.character))) {
                    // Highlighted, not chosen. The search starts at the top each time, so the same
                    // letter again stays on this item.
                    open.selected = i;
                    popupsDirty = true;
                    return;
                }
            }
            return;
        }
        default: return;
    }
}

}  // namespace platform

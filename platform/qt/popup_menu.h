// A context menu that pops up at a point of a window, with one action per item. It does not block: the
// item's action runs when the user picks it, after the call that opened the menu has returned.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/geometry.h"
#include "platform/qt/surface.h"
#include "platform/qt/window.h"

namespace platform {

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Appends an item; returns its index.
    int addItem(const std::string& caption, std::function<void()> action);
    void setItemCaption(int index, const std::string& caption);
    std::vector<std::string> captions() const;

    // Opens the menu with its top-left corner at a point of the window.
    void popup(Window& window, Point local);
    bool isOpen() const;
    void close();
    // Picks an item as a click on it does: the menu closes, then the item's action runs.
    void pickItem(int index);

    // The menu as it shows on the screen (an empty picture while it is closed).
    Surface picture() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

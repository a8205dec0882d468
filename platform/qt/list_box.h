// A list box: lines of text, one of which may be chosen.
#pragma once

#include "platform/qt/window.h"

#include <string>
#include <vector>

namespace platform {

class ListBox : public Window {
public:
    explicit ListBox(Window* parent);

    void addItem(const std::string& text, int index = -1); // at the end, or before index
    // Appends the lines at the end in one step (a long list fills much faster than line by line).
    void addItems(const std::vector<std::string>& texts);
    void removeItem(int index);
    void clear();
    int listCount() const;
    std::string list(int index) const; // "" outside the list
    void setList(int index, const std::string& text);
    int listIndex() const;             // -1: none chosen
    void setListIndex(int index);
    long itemData(int index) const;
    void setItemData(int index, long data);
    int topIndex() const;
    void setTopIndex(int index);
    // How far the list scrolls sideways, in pixels.
    int horizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int pixels);

    std::function<void()> onChoose; // the chosen line changed (by the user or from code)

private:
    void sizeItem(int index);
    int horizontalExtent_ = 0;
};

} // namespace platform

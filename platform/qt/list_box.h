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
    // The line shown at y pixels down the list's own area (where its mouse events are measured), or -1 where
    // no line is shown.
    int indexAtY(int y) const;
    void setTopIndex(int index);
    // How far the list scrolls sideways, in pixels.
    int horizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int pixels);
    // The height of every line in pixels (0: the font's line height and 2 pixels more).
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int pixels);

    // The width in pixels that a line's text may take without being cut, whether the vertical scroll bar
    // shows or not: the list's inside, less the scroll bar and the margins the list keeps around a line's
    // text.
    int textRoom() const;
    // The widest of `texts` in the list's font, in pixels.
    int widestText(const std::vector<std::string>& texts) const;
    // The list's width at which a line `textWidth` pixels wide shows whole (textRoom and the list's frame,
    // scroll bar and margins).
    int widthToShow(int textWidth) const { return textWidth + width() - textRoom(); }

    // The colour behind the lines (the window's own back colour is that of its drawing surface, which the
    // list's lines cover).
    void setFieldBackColor(Colour c);

    std::function<void()> onChoose; // the chosen line changed (by the user or from code)

private:
    void sizeItem(int index);
    int horizontalExtent_ = 0;
    int rowHeight_ = 0;
};

} // namespace platform

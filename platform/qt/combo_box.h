// A combo box: a drop-down list of lines, optionally with an editable text.
#pragma once

#include "platform/qt/window.h"

#include <string>

namespace platform {

class ComboBox : public Window {
public:
    explicit ComboBox(Window* parent, bool editable = false);

    void addItem(const std::string& text, int index = -1);
    void removeItem(int index);
    // Changes line `index` of the list. When it is the line chosen in an editable box, the box shows the new
    // text with the caret where it stood: a line renamed at each key while its name is typed keeps the caret
    // under the user's hands.
    void setListText(int index, const std::string& text);
    void clear();
    int listCount() const;
    std::string list(int index) const;
    int listIndex() const; // -1: none
    void setListIndex(int index);
    std::string text() const; // the chosen line, or the typed text
    void setText(const std::string& text);

    std::function<void()> onChoose; // the chosen line changed
    std::function<void()> onChange; // the user typed into the box (not raised by a line chosen, nor by setText)
};

} // namespace platform

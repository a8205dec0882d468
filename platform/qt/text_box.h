// A text box: one line (or, made multi-line, several lines) of editable text.
//
// A one-line box with a largest length never cuts what the user types, pastes or drops into it: an edit
// that would make its text longer is undone whole (the box keeps the text it had) and onTooLong is told the
// text refused, once the edit has been undone, so that the window can say so. Text set by code is cut to
// the largest length, as the box shows a longer stored value.
#pragma once

#include "platform/qt/window.h"

#include <string>

namespace platform {

class TextBox : public Window {
public:
    explicit TextBox(Window* parent, bool multiLine = false);

    std::string text() const;
    void setText(const std::string& text); // raises onChange when it differs
    bool locked() const;
    void setLocked(bool locked);           // read only
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);         // characters; 0: no limit (one-line boxes)
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);      // 0 left, 1 right, 2 centre
    int selStart() const;
    int selLength() const;
    void select(int start, int length);
    void setForeColor(Colour c);
    void setFieldBackColor(Colour c);
    bool multiLine() const { return multiLine_; }

    std::function<void()> onChange; // the text changed (typed or set)
    // An edit by the user refused for making the text longer than maxLength(): the whole text it would have
    // made (called after the edit, never inside it, so it may show a message box).
    std::function<void(const std::string& refused)> onTooLong;

private:
    bool multiLine_;
    int maxLength_ = 0;
    int alignment_ = 0;
};

} // namespace platform

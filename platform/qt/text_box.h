// A text box: one line (or, made multi-line, several lines) of editable text.
//
// A one-line box with a largest length never cuts what the user types, pastes, drops or puts in through an input
// method: an edit that would make its text longer is refused whole. The box goes back at once to the text it was
// last given by code (the value of the model it shows, not what was typed into it since), and onTooLong is told
// once of the text refused, after the edit, so that the window can say so. The keys typed on after it are the same
// run of typing and reach neither the box nor a button: until the window has been told, none does anything; after
// that a typed character is still refused, and a key that types none acts only after a pause of the keyboard, or
// after a click, a paste by the mouse, a selection or a text set by code, which start a new edit (text_box.cpp).
// Text set by code is cut to the largest length, as the box shows a longer stored value.
#pragma once

#include "platform/qt/window.h"

#include <string>

namespace platform {

class TextBox : public Window {
public:
    explicit TextBox(Window* parent, bool multiLine = false);

    std::string text() const;
    void setText(const std::string& text); // raises onChange when it differs; the text a refusal goes back to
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
    // An edit by the user refused for making the text longer than maxLength(): the whole text the first edit
    // too many would have made (called once the box shows its given text again, never inside the edit, so it may
    // show a message box).
    std::function<void(const std::string& refused)> onTooLong;

private:
    bool multiLine_;
    int maxLength_ = 0;
    int alignment_ = 0;
};

} // namespace platform

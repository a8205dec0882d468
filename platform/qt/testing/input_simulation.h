// Synthesised mouse and keyboard input for tests: the events go through the
// platform's normal routing (window under the pointer, implicit capture while a
// button is held, double-click detection, access keys), and the screen pointer
// really moves, so hover polls see it.
#pragma once

#include <string>

#include "platform/qt/combo_box.h"
#include "platform/qt/geometry.h"
#include "platform/qt/input_events.h"
#include "platform/qt/window.h"

#include <cstdint>
#include <functional>

namespace platform::testing {

// Moves the screen pointer onto a point of the window (or of the screen).
void moveMouse(Window& window, Point local);
void moveMouseTo(Point screen);
// Moves the pointer well away from every window.
void moveMouseAway();
// Presses or releases a button at a point of the window (the pointer moves there first).
void pressMouse(Window& window, std::int16_t button, Point local, std::int16_t shift = ShiftState::None);
void releaseMouse(Window& window, std::int16_t button, Point local, std::int16_t shift = ShiftState::None);
void click(Window& window, Point local, std::int16_t button = MouseButton::Left);
void doubleClick(Window& window, Point local);
// One wheel step at a point of the window (the pointer moves there first): delta 120 a notch away from the
// user, -120 toward the user.
void rollWheel(Window& window, Point local, int delta, std::int16_t shift = ShiftState::None);
// A key pressed and released with the keyboard focus on the window.
void pressKey(Window& window, std::int16_t keyCode, std::int16_t shift = ShiftState::None);
// The characters of text typed one by one with the keyboard focus on the window.
void typeText(Window& window, const std::string& text);
// The characters of text typed and then the key pressed, in one burst, as a fast typist or a held key on a busy
// machine sends them: every key is handled before anything the program posted meanwhile runs.
void typeTextThenPressKey(Window& window, const std::string& text, std::int16_t keyCode,
                          std::int16_t shift = ShiftState::None);
// A key pressed and let go as the X server hands on one a user typed: from outside the program, with the time
// `timeMs` of the X server's clock on its press (the release 40 ms later), so that the program reads the pace of
// the typing from it. `text` is the character it types (none for Return, Tab and the like). The first goes to the
// window, the second to the control holding the keyboard in the window the program shows on top (a modal box).
void typeKeyAt(Window& window, std::int16_t keyCode, std::uint32_t timeMs, const std::string& text = {},
               std::int16_t shift = ShiftState::None);
void typeKeyAt(std::int16_t keyCode, std::uint32_t timeMs, const std::string& text = {},
               std::int16_t shift = ShiftState::None);
// The same as one key of a burst: nothing the program posted meanwhile runs before the next key comes.
void typeKeyInABurstAt(Window& window, std::int16_t keyCode, std::uint32_t timeMs, const std::string& text = {},
                       std::int16_t shift = ShiftState::None);
// The text put on the clipboard and pasted into the window (Ctrl+V) with the keyboard focus on it, as a user
// pastes.
void pasteText(Window& window, const std::string& text);
// The text dragged from another program and dropped in the middle of the window, as a user drops it.
void dropText(Window& window, const std::string& text);
// The text committed into the window by an input method (a compose key, a Turkish keyboard's input method),
// which types it in one step rather than key by key.
void commitText(Window& window, const std::string& text);
// Alt + key typed on the window's form.
void typeAccessKey(Window& window, char key);
// Opens the combo box's drop-down list with a click on its arrow and clicks line `index` of the list.
// False when the list did not open or has no such line.
bool chooseFromList(ComboBox& combo, int index);
// The window manager's close of the window's form (its frame's close button, or Alt+F4).
void closeFromWindowManager(Window& window);
// Lets events run for about ms milliseconds (timers tick meanwhile). Use it
// to show that something does not happen; to wait for something that must
// happen, use waitUntil, which a busy machine cannot make fail early.
void wait(int ms);
// Lets events run until the condition holds or timeoutMs pass; says whether it held. The default is long
// enough for a machine loaded to several times its cores: a condition that holds returns at once.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);
// Lets events run until the condition has held for heldMs on end, or timeoutMs pass; says whether it did. For
// what the window manager and the program may each change again for a moment before it settles (a stacking
// order, the window holding the keyboard): held once is no proof it stays.
bool waitUntilHeld(const std::function<bool()>& condition, int heldMs, int timeoutMs = 30000);
// Lets pending events run.
void flush();

} // namespace platform::testing

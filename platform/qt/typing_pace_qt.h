// The pace of the user's typing, on Qt (see key_strokes.h): every key the X server sends the program is noted
// with its time before the toolkit hands it to a window, those it drops for a window a modal box blocks too, so
// that a key is judged by the key that really came before it.
#pragma once

class QKeyEvent;
class QWidget;

namespace platform {

// Starts noting the keys the program receives (the first call); each call puts the watch of the keys the toolkit
// delivers before the event filters installed since, so that it notes the keys they keep from the rest.
void watchTheTypingPace();

// Whether the key press (or its shortcut check) came after the keyboard had been quiet for a second, or carries no
// time of the X server (a key the program or a test made).
bool comesAfterAPause(const QKeyEvent& key);
// A key that types a character (a blank too), or that only shapes the next one (a dead key).
bool typesACharacter(const QKeyEvent& key);
// Shift, Ctrl, Alt, AltGr, Meta, Caps Lock: keys that change the next one and do nothing themselves.
bool isModifierKey(int qtKey);

// Makes the top-level `box` (a message box) take only deliberate keys while it lives: a key of the user's typing
// that comes within a second of the key before it, and any key that types a character (a blank pressing the button
// that has the keyboard), is passed over, its release with it. So a box that shows up while the user types is
// neither answered nor moved by the keys typed on before the user saw it; Return, Escape, Tab or an arrow after a
// pause, and a click, answer it. Keys a test makes without a time go on as they come.
void takeOnlyDeliberateKeys(QWidget* box);

}  // namespace platform

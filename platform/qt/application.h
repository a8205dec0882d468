// The program's event loop and the screen: letting pending events run, the screen
// pointer, the screen size, the keyboard queue.
#pragma once

#include "platform/qt/geometry.h"
#include "platform/qt/window.h"

namespace platform {

// Makes the application object when there is none yet (programs, tests and tools).
void ensureApplication();
// From now on a write to a pipe or socket whose reader has gone (a terminal closed, a caller that gave up)
// fails with an error instead of ending the program with SIGPIPE, so that no other process can end it and
// take an unsaved model with it. Programs started from this one later get the usual SIGPIPE back.
void passOverBrokenPipes();
// Runs the event loop until quitApplication; returns the exit code.
int runEventLoop();
void quitApplication(int exitCode = 0);

// Lets every pending event run (timers, input, painting), then returns.
void doEvents();
// Lets events run as they come for at most ms milliseconds, sleeping while none come; returns once some
// have run or the time is up. For waits that keep the windows live without using the processor.
void waitForEvents(int ms);

// The screen pointer in screen pixels.
Point cursorPosition();
void setCursorPosition(Point screen);
// The pointer shown over every window of the program (Default gives each window its own).
void setScreenPointer(MousePointer pointer);
MousePointer screenPointer();

Size screenSize();
Rect workArea(); // the screen less task bars and panels

// Queues the Tab key (or Shift+Tab) to the active window, as typed keys are.
void queueTabKey(bool backwards);

// The form that has the focus, if it is one of ours.
Form* activeForm();

} // namespace platform

// The keys the user pressed and let go lately, with the times the X server gave them, read as runs of typing: a
// key pressed within a second of the key before it goes on the run, one pressed after the keyboard has been quiet
// that long is a deliberate act (the user looked up and chose it). Keys that only change the next one (Shift,
// Ctrl, Alt, AltGr) neither make nor break a pause, so that Ctrl+C or Shift+Tab after a pause is deliberate.
//
// A box that refused a text takes no key of the run that typed it, and a message box that shows up under the
// user's hands is answered by no key typed before the user saw it (text_box.cpp, dialogs.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

// How long the keyboard must have been quiet before a key press for it to count as deliberate.
inline constexpr std::uint32_t QuietBeforeADeliberateKeyMs = 1000;

// One key pressed or let go. `code` is the X server's key code (0 for a key the program or a test made); `key` the
// toolkit's name of the key, which tells such keys apart.
struct KeyStroke {
    std::uint32_t time = 0;  // milliseconds of the X server's clock, which wraps after 49 days
    std::uint32_t code = 0;
    int key = 0;
    bool press = true;
    bool modifier = false;
};

class KeyStrokeLog {
public:
    // Notes a stroke; one noted already (the same time, key and kind) is not noted twice.
    void note(const KeyStroke& stroke);
    // How long the keyboard had been quiet before `press`: the time since the latest stroke of a key other than a
    // modifier noted before it, which it notes when it has not been. Nothing when no key came before it; 0 when
    // it is older than every stroke kept (a program that fell far behind a burst).
    std::optional<std::uint32_t> quietBefore(const KeyStroke& press);
    // Whether `press` came after the keyboard had been quiet for QuietBeforeADeliberateKeyMs (also when nothing
    // is known of the keys before it).
    bool afterAPause(const KeyStroke& press);

    std::size_t size() const { return strokes_.size(); }

private:
    // Where `stroke` stands among the strokes noted; none when it has not been noted.
    std::optional<std::size_t> find(const KeyStroke& stroke) const;

    std::deque<KeyStroke> strokes_;  // in the order the X server sent them, the oldest first
    std::optional<std::uint32_t> lastDropped_;  // the time of the newest stroke no longer kept (not a modifier's)
};

}  // namespace platform

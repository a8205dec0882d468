// A program that runs in one copy at a time on each display (see RunningCopyNameOnThisDisplay): the running
// copy takes calls from later starts on a socket of the user's own, and a later start asks it to come to the
// front instead of ending silently. The socket lies in the user's runtime folder ($XDG_RUNTIME_DIR, when it is
// the user's own and closed to others, and short enough for a socket's name), else in a folder
// "kiv-<user id>" of the user's own in the temporary folder; only the user can reach it (mode 0600), and a
// caller talks only to a socket the user owns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class RunningCopyCalls {
public:
    // Listens for calls to `programName` while the object lives; each call runs `comeForward` (with events),
    // and its answer says the language `speaksEnglish` gives at that moment (English when it says so, else
    // Turkish), so that the later start speaks as the copy the user sees. A caller is heard without holding up
    // the copy's windows: one that has not said its call whole within `callerWaitMs` (by default as long as a
    // later start waits) is let go.
    RunningCopyCalls(const std::string& programName, std::function<void()> comeForward,
                     std::function<bool()> speaksEnglish = {}, int callerWaitMs = 3000);
    ~RunningCopyCalls();
    RunningCopyCalls(const RunningCopyCalls&) = delete;
    RunningCopyCalls& operator=(const RunningCopyCalls&) = delete;

    // False when no socket could be made: later starts then cannot reach this copy.
    bool Listening() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// What the running copy answered a later start's call.
struct RunningCopyAnswer {
    // The language the copy speaks: true English, false Turkish; none when its answer did not say.
    std::optional<bool> english;
};

// Asks the running copy of `programName` to come to the front; its answer, or none when it did not answer
// within `timeoutMs`.
std::optional<RunningCopyAnswer> CallRunningCopyForward(const std::string& programName, int timeoutMs = 3000);
// The same; true when it answered within `timeoutMs`.
bool AskRunningCopyToComeForward(const std::string& programName, int timeoutMs = 3000);

// The socket's place for `programName` (empty when no folder of the user's own can be had).
std::string RunningCopySocketPath(const std::string& programName);

// The name the copy of `programName` runs under on the display this process shows its windows on ($DISPLAY,
// and $WAYLAND_DISPLAY where set): on a shared machine each display has its own copy, and a later start on
// the same display finds that one. ":0", ":0.0" and "unix:0" name one display; a name that would make too
// long a socket path is shortened to a digest of it. Without a display it is `programName` itself.
std::string RunningCopyNameOnThisDisplay(const std::string& programName);
// The same for the display named by `x11Display` and `waylandDisplay` (either may be empty).
std::string RunningCopyNameOnDisplay(const std::string& programName, const std::string& x11Display,
                                     const std::string& waylandDisplay);

}  // namespace platform

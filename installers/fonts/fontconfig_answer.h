#pragma once
// Asking fontconfig where a call that never returns cannot hold the program: fontconfig opens every file of its
// configuration and of its fonts folders, and one of them a pipe (or a socket, or a device) holds it, and every
// program that lists fonts, for ever. So all of fontconfig's work is done in a child process, each question
// with a deadline; the program itself never calls fontconfig.

#include "installers/fonts/bounded_child.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace installers::fonts {

// How long fontconfig is given: the seconds in $KIV_FONTCONFIG_SECONDS when that is a number above 0 and at most
// a day (figures with or without a decimal point: "2", "0.5", ".5", "5."), to the millisecond and at least one,
// else 60 s, ample for a first start on a loaded machine that builds fontconfig's cache. scripts/install-fonts.sh
// takes it the same way.
std::chrono::milliseconds FontconfigDeadline();
// The deadline as a text for messages: "60 s", "0.5 s".
std::string DeadlineText(std::chrono::milliseconds deadline);

struct FontconfigAnswer {
    bool answered = false;           // it read its configuration and listed its fonts before the deadline
    bool timedOut = false;           // it had not answered at the deadline, and was ended
    bool configurationRead = false;  // it got as far as its fonts folders
    std::vector<std::filesystem::path> fontFolders;  // the folders its configuration names, once read
    int exitCode = -1;               // how a child that ended without answering ended
    int signal = 0;
};

// fontconfig in a child process of its own group, for as long as this object lives. It is first asked as a
// program listing fonts asks it: its configuration read, its fonts folders and `fontsFolder` (which the installer
// has fontconfig scan) looked through. It then answers the installer's questions from what it read, each within
// the deadline. A child that has not answered by then is ended with its group and collected, and asked nothing
// more; so is it with this object.
class FontconfigChild {
public:
    FontconfigChild(const std::filesystem::path& fontsFolder, std::chrono::milliseconds deadline);

    // How far the child got: whether it answered its first question, and once a later question went unanswered,
    // how that ended (answered false again).
    const FontconfigAnswer& Answer() const { return answer_; }
    std::chrono::milliseconds Deadline() const { return deadline_; }

    // Adds the font file to the child's fontconfig set: whether fontconfig took it, or none when the child did not
    // answer (in time, or at all; also after an earlier question went unanswered). A font fontconfig read but its
    // configuration rejects (a <rejectfont> rule) is not taken: LastFontRejected says so.
    std::optional<bool> AddFont(const std::filesystem::path& file);
    bool LastFontRejected() const { return rejected_; }
    // Whether fontconfig knows a face of that family, or none as for AddFont.
    std::optional<bool> FaceKnown(const std::string& face);

private:
    std::optional<bool> Ask(char kind, const std::string& text);
    // The child's answer to a question, or none as for AddFont.
    std::optional<std::string> Reply(char kind, const std::string& text);

    std::chrono::milliseconds deadline_;
    BoundedWorker worker_;
    FontconfigAnswer answer_;
    bool rejected_ = false;
};

// Asks fontconfig in a child process of its own group (FontconfigChild's first question), and ends the child.
FontconfigAnswer AskFontconfig(const std::filesystem::path& fontsFolder, std::chrono::milliseconds deadline);

// Why fontconfig cannot be used, after an answer that did not come: how far it got, and what the quick look
// (font_blocker_look.h) found there, or else where such a file usually lies. Empty after an answer.
std::string NoAnswerProblem(const FontconfigAnswer& answer, const std::filesystem::path& fontsFolder,
                            std::chrono::milliseconds deadline);

// Why what reads fontconfig's configuration again after its first answer (fc-cache, the window's toolkit) did
// not end within the deadline, after `opening`: the pipe or device the quick look finds among the configuration
// files (one come into conf.d since), in the fonts folders or in fontconfig's cache folders, in the order
// fontconfig reads them; else where to look.
std::string HeldLaterProblem(const std::string& opening, const FontconfigAnswer& answer,
                             const std::filesystem::path& fontsFolder);
// The window's toolkit, listing the fonts through fontconfig in the program itself, did not within the deadline.
std::string ToolkitHeldProblem(const FontconfigAnswer& answer, const std::filesystem::path& fontsFolder,
                               std::chrono::milliseconds deadline);
// fc-cache, refreshing the cache of `fontsFolder`, did not end within the deadline.
std::string CacheNotRefreshedProblem(const FontconfigAnswer& answer, const std::filesystem::path& fontsFolder,
                                     std::chrono::milliseconds deadline);

}  // namespace installers::fonts

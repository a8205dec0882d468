#pragma once
// Asking fontconfig where a call that never returns cannot hold the program: fontconfig opens every file of its
// configuration and of its fonts folders, and one of them a pipe (or a socket, or a device) holds it, and every
// program that lists fonts, for ever. So it is first asked in a child process with a deadline; only when that
// child has answered is fontconfig used in the program itself.

#include <chrono>
#include <filesystem>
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
    bool timedOut = false;           // it had not ended at the deadline, and was ended
    bool configurationRead = false;  // it got as far as its fonts folders
    std::vector<std::filesystem::path> fontFolders;  // the folders its configuration names, once read
    int exitCode = -1;               // how a child that ended without answering ended
    int signal = 0;
};

// Asks fontconfig in a child process of its own group, as a program listing fonts asks it: its configuration
// read, its fonts folders and `fontsFolder` (which the installer has fontconfig scan) looked through. The child
// is ended with its group at the deadline, and collected.
FontconfigAnswer AskFontconfig(const std::filesystem::path& fontsFolder, std::chrono::milliseconds deadline);

// Why fontconfig cannot be used, after an answer that did not come: how far it got, and what the quick look
// (font_blocker_look.h) found there, or else where such a file usually lies. Empty after an answer.
std::string NoAnswerProblem(const FontconfigAnswer& answer, const std::filesystem::path& fontsFolder,
                            std::chrono::milliseconds deadline);

}  // namespace installers::fonts

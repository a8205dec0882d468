/*
 * Reads the installer's command line, one whole argument, in two ways: a number at its start,
 * parsed by hand and rounded, gives the registry sync mode, and an exact text gives what follows
 * the install.
 */
#include "installers/fonts/command_line.h"

#include <cfenv>
#include <climits>
#include <cmath>

namespace installers::fonts {

int SyncModeOf(const std::string& commandLine)
{
    std::size_t i = commandLine.find_first_not_of(" \t");
    if (i == std::string::npos) return 1;
    double sign = 1;
    if (commandLine[i] == '-' || commandLine[i] == '+') {
        if (commandLine[i] == '-') sign = -1;
        ++i;
    }
    // A scale of 0 means the digits are still before the point; after it, each digit weighs a
    // tenth of the last: "2.5" gives 2 + 5 × 0.1 = 2.5, which nearbyint rounds to 2, and "-0.4"
    // rounds to 0, so to 1.
    double value = 0, scale = 0;
    for (; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        if (c >= '0' && c <= '9') {
            if (scale == 0)
                value = value * 10 + (c - '0');
            else
                value += (c - '0') * (scale /= 10);
        } else if (c == '.' && scale == 0) {
            scale = 1;
        } else {
            break;
        }
    }
    value = std::nearbyint(sign * value);  // the default rounding: halves to even
    // Clamped before the cast, as converting a double beyond int's range is undefined.
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    const int mode = static_cast<int>(value);
    return mode == 0 ? 1 : mode;
}

AfterInstall AfterInstallOf(const std::string& commandLine)
{
    if (commandLine == "1") return AfterInstall::End;
    if (commandLine == "2") return AfterInstall::ClearAndEnd;
    return AfterInstall::ShowWindow;
}

}  // namespace installers::fonts

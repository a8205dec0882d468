#pragma once
// The font installer's command line: the whole text is one argument.

#include <string>

namespace installers::fonts {

// The registry sync mode: the number at the start of the text (leading blanks skipped, 0 without one),
// rounded half to even; 0 becomes 1.
int SyncModeOf(const std::string& commandLine);

enum class AfterInstall { End, ClearAndEnd, ShowWindow };
// Exactly "1" ends, exactly "2" clears and ends; anything else shows the window.
AfterInstall AfterInstallOf(const std::string& commandLine);

// The program's exit codes.
constexpr int kExitDone = 0;    // the pass did all it had to
constexpr int kExitFailed = 1;  // a step failed: a face not installed, an extraction or a removal failed
constexpr int kExitNotRun = 2;  // another copy runs: this one did nothing

}  // namespace installers::fonts

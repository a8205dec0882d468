#pragma once
// An analysis window that keeps what a run shows: the list lines, the last profile picture and the
// progress line's moves.

#include "spaceframe/analysis/analysis_report.h"

#include <functional>
#include <string>
#include <vector>

namespace kiv3d::testing {

class RecordingReport : public AnalysisReport {
public:
    void BeginRun() override { ++runs; }
    void ProcessEvents() override { ++eventRounds; }
    void AddLine(const std::string& line) override { lines.push_back(line); }
    void ClearList() override { lines.clear(); }
    int PictureWidth() const override { return width; }
    int PictureHeight() const override { return height; }
    void ShowProfilePicture(const ProfilePicture& shown) override { picture = shown; }
    void MoveProgressLine(int x1, int x2, int y) override { progress.push_back({x1, x2, y}); }
    void FinishSuccess() override
    {
        succeeded = true;
        if (onSuccess)
            onSuccess();
    }
    void FinishFailure() override { failed = true; }

    struct Line {
        int x1, x2, y;
    };
    int width = 804;
    int height = 520;
    int runs = 0;
    int eventRounds = 0;
    bool succeeded = false;
    bool failed = false;
    std::vector<std::string> lines;
    ProfilePicture picture;
    std::vector<Line> progress;
    // Called when the run succeeds, while its work files are still there (the ".STF" goes right after).
    std::function<void()> onSuccess;
};

}  // namespace kiv3d::testing

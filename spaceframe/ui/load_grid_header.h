#pragma once
// The column headers of the member loads editor's grid: each caption broken into lines that stand inside its
// header clear of the header's frame, and the header row as high as the tallest caption needs. Plain C++: the
// window measures the texts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv3d {

struct LoadGridHeader {
    // The header row's height as designed (pixels); a caption that needs more makes it higher.
    static constexpr int kDesignedHeight = 19;
    // Pixels kept clear round a caption on each side: the frame's line and two of air.
    static constexpr int kMargin = 3;

    // `caption` broken at its blanks into lines each at most `width` pixels wide as `measure` gives them (a
    // word wider than that stands on a line of its own); blanks at a break are dropped, others kept.
    static std::vector<std::string> BreakIntoLines(std::string_view caption, int width,
                                                   const std::function<int(std::string_view)>& measure);
    // The room a caption has across a header `headerWidth` pixels wide.
    static int CaptionWidth(int headerWidth) { return headerWidth - 2 * kMargin; }
    // The header row's height for captions whose tallest is `tallestCaption` pixels high.
    static int Height(int tallestCaption);
};

}  // namespace kiv3d

/*
 * Fits the status lines to the box in up to three tries, each one wrapping again from the lines as
 * given. The first keeps every line, the second drops the empty lines, and the third also narrows
 * the text by the scroll bar's width and scrolls. Only the third try sets lastFirstLine.
 */
#include "installers/fonts/status_layout.h"

#include "installers/fonts/line_wrap.h"

#include <algorithm>

namespace installers::fonts {
namespace {

std::vector<StatusLine> Wrapped(const std::vector<StatusLine>& lines, int width,
                                const std::function<int(std::string_view)>& measure)
{
    std::vector<StatusLine> wrapped;
    for (const StatusLine& line : lines)
        for (std::string& piece : WrapToWidth(line.text, width, measure))
            wrapped.push_back({std::move(piece), line.warning});
    return wrapped;
}

}  // namespace

StatusListLayout LayOutStatusList(const std::vector<StatusLine>& lines, int width, int height, int lineHeight,
                                  int scrollBarWidth, const std::function<int(std::string_view)>& measure)
{
    // A zero or negative line height is taken as 1, so the division below never divides by zero.
    lineHeight = std::max(1, lineHeight);
    StatusListLayout layout;
    // For example, height 100 with lineHeight 13 gives 7 whole lines. A box shorter than one line
    // still shows 1.
    layout.visibleLines = std::max(1, height / lineHeight);
    const auto fits = [&](const std::vector<StatusLine>& list) {
        return static_cast<int>(list.size()) <= layout.visibleLines;
    };
    layout.lines = Wrapped(lines, width, measure);
    if (fits(layout.lines)) return layout;
    std::vector<StatusLine> withoutGaps = lines;
    std::erase_if(withoutGaps, [](const StatusLine& line) { return line.text.empty(); });
    layout.lines = Wrapped(withoutGaps, width, measure);
    if (fits(layout.lines)) return layout;
    layout.lines = Wrapped(withoutGaps, std::max(1, width - scrollBarWidth), measure);
    // For example, 20 wrapped lines with 7 visible gives 13, the first line shown when scrolled to
    // the end.
    layout.lastFirstLine = std::max(0, static_cast<int>(layout.lines.size()) - layout.visibleLines);
    return layout;
}

}  // namespace installers::fonts

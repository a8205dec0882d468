#include "spaceframe/ui/load_grid_header.h"

#include <algorithm>

namespace kiv3d {

std::vector<std::string> LoadGridHeader::BreakIntoLines(std::string_view caption, int width,
                                                        const std::function<int(std::string_view)>& measure)
{
    // The words, each with the blanks that stood before it.
    std::vector<std::pair<std::string, std::string>> words;
    std::size_t at = 0;
    while (at < caption.size()) {
        const std::size_t word = caption.find_first_not_of(' ', at);
        if (word == std::string_view::npos) break;
        const std::size_t end = std::min(caption.find(' ', word), caption.size());
        words.emplace_back(std::string(caption.substr(at, word - at)), std::string(caption.substr(word, end - word)));
        at = end;
    }
    std::vector<std::string> lines;
    for (const auto& [blanks, word] : words) {
        if (!lines.empty()) {
            const std::string longer = lines.back() + blanks + word;
            if (measure(longer) <= width) {
                lines.back() = longer;
                continue;
            }
        }
        lines.push_back(word);
    }
    return lines;
}

int LoadGridHeader::Height(int tallestCaption) { return std::max(kDesignedHeight, tallestCaption + 2 * kMargin); }

}  // namespace kiv3d

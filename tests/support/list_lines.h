// The lines a list box shows, for the tests that check a dialog's lists.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/list_box.h"

namespace test_support {

// Every line of `list`, in order.
inline std::vector<std::string> ListLines(platform::ListBox& list)
{
    std::vector<std::string> lines;
    for (int k = 0; k < list.listCount(); ++k) lines.push_back(list.list(k));
    return lines;
}

// The last `count` lines of `list` without the blanks that indent them (the subfolders a dialog's folder list
// shows under the open folder); fewer when the list holds fewer.
inline std::vector<std::string> LastLinesUnindented(platform::ListBox& list, std::size_t count)
{
    const std::vector<std::string> lines = ListLines(list);
    std::vector<std::string> last;
    for (std::size_t k = lines.size() - std::min(count, lines.size()); k < lines.size(); ++k) {
        const std::size_t text = lines[k].find_first_not_of(' ');
        last.push_back(text == std::string::npos ? std::string() : lines[k].substr(text));
    }
    return last;
}

}  // namespace test_support

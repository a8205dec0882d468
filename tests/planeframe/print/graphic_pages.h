#pragma once
// Reads ".GPR" text back into pages of records, for the tests.

#include <sstream>
#include <string>
#include <vector>

namespace kiv1::print_testing {

struct ReadLine {
    int x1, y1, x2, y2, colour, kind, width, shape, style;
};
struct ReadText {
    int x, y, word, byte, size, last;
    std::string text;
};
struct ReadPage {
    int number = 0;
    std::vector<ReadLine> lines;
    std::vector<ReadText> texts;
};
struct ReadGraphicFile {
    std::vector<ReadPage> pages;
    int closings = 0;   // lines 0,0,0
    bool wellFormed = true;
};

inline std::vector<int> Numbers(const std::string& line)
{
    std::vector<int> v;
    std::stringstream in(line);
    std::string item;
    while (std::getline(in, item, ',')) v.push_back(std::stoi(item));
    return v;
}

inline ReadGraphicFile ReadGraphicText(const std::string& text)
{
    ReadGraphicFile f;
    std::istringstream in(text);
    std::string line;
    auto next = [&]() {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    while (next()) {
        const std::vector<int> head = Numbers(line);
        if (head.size() != 3) {
            f.wellFormed = false;
            return f;
        }
        if (head[0] == 0 && head[1] == 0 && head[2] == 0) {
            ++f.closings;
            continue;
        }
        ReadPage page;
        page.number = head[0];
        for (int i = 0; i < head[1]; ++i) {
            std::vector<int> v;
            if (!next() || (v = Numbers(line)).size() != 9) {
                f.wellFormed = false;
                return f;
            }
            page.lines.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
        }
        for (int i = 0; i < head[2]; ++i) {
            std::vector<int> v;
            if (!next() || (v = Numbers(line)).size() != 6) {
                f.wellFormed = false;
                return f;
            }
            ReadText t{v[0], v[1], v[2], v[3], v[4], v[5], {}};
            if (!next()) {
                f.wellFormed = false;
                return f;
            }
            t.text = line;
            page.texts.push_back(t);
        }
        f.pages.push_back(std::move(page));
    }
    return f;
}

}  // namespace kiv1::print_testing

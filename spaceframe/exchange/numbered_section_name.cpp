#include "spaceframe/exchange/numbered_section_name.h"

#include "spaceframe/model/fixed_text.h"

namespace kiv3d {

std::string NameStartFittingBefore(const std::string& name, const std::string& suffix) {
    std::string base = name;
    while (!base.empty() && Name12(base + suffix).trimmed() != base + suffix) {
        base.pop_back();
        // A character of several bytes goes whole: its continuation bytes, then its lead byte.
        while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
        if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.pop_back();
    }
    return base;
}

}  // namespace kiv3d

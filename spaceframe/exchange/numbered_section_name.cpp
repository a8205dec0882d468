#include "spaceframe/exchange/numbered_section_name.h"

#include "spaceframe/model/fixed_text.h"

namespace kiv3d {

std::string NameStartFittingBefore(const std::string& name, const std::string& suffix) {
    std::string base = name;
    while (!base.empty() && Name12(base + suffix).trimmed() != base + suffix) {
        // The last character goes whole: its continuation bytes, then its first byte. (Only that one: a
        // letter of two bytes before it stays.)
        while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
        if (!base.empty()) base.pop_back();
    }
    return base;
}

}  // namespace kiv3d

#include "spaceframe/exchange/library_section_spelling.h"

#include <algorithm>
#include <vector>

#include "platform/text/equals_ignoring_case.h"
#include "spaceframe/model/section_names.h"

namespace kiv3d {

namespace {

// The first `name.size()` characters of the first record (rows 1..count) whose name begins with `name` when
// letter case is ignored; empty when there is none.
template <typename Record>
std::string SpellingIn(const std::vector<Record>& table, int count, const std::string& name) {
    const int rows = std::min<int>(count, static_cast<int>(table.size()) - 1);
    for (int i = 1; i <= rows; ++i) {
        const std::string& candidate = table[static_cast<std::size_t>(i)].Name.padded();
        if (platform::text::StartsWithIgnoringCase(candidate, name)) return candidate.substr(0, name.size());
    }
    return {};
}

}  // namespace

std::string LibrarySectionSpelling(ProgramState& s, const std::string& name) {
    if (SectionNameFirstCode(name) < '0' || ClassifySectionName(s, name) != SectionKindNone) return name;
    std::string spelling = SpellingIn(s.ProfileTable, s.ProfileCount, name);
    if (spelling.empty()) spelling = SpellingIn(s.GroupProfileTable, s.GroupProfileCount, name);
    return spelling.empty() ? name : spelling;
}

}  // namespace kiv3d

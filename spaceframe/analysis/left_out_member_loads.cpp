/*
 * Adds one report line for each member load that MemberLoadsOutsideTheirMembers reports, naming
 * the member and its load case, with the text picked in Turkish or English by PickLanguageText.
 */
#include "spaceframe/analysis/left_out_member_loads.h"

#include "spaceframe/model/member_load_reach.h"
#include "spaceframe/model/pick_language_text.h"

#include <string>

namespace kiv3d {

void ListLeftOutMemberLoads(const ProgramState& s, AnalysisReport& report)
{
    for (const std::int32_t row : MemberLoadsOutsideTheirMembers(s)) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(row)];
        std::string name = s.MemberTable[static_cast<std::size_t>(load.Member)].Name.padded();
        const auto first = name.find_first_not_of(' ');
        // Leading blanks are trimmed, and a member whose name is all blanks is named by its number
        // instead.
        name = first == std::string::npos ? std::to_string(load.Member) : name.substr(first);
        // Load case 0 is reported as load case 1.
        const int loadCase = load.LoadCase == 0 ? 1 : load.LoadCase;
        report.AddLine(name + PickLanguageText(s, " eleman disindaki yuk atlandi, yukleme ",
                                               " load outside the member left out, load case ") +
                       std::to_string(loadCase));
    }
}

}  // namespace kiv3d

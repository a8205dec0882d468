#include "spaceframe/analysis/elements/left_out_member_loads.h"

#include "spaceframe/model/member_load_reach.h"
#include "spaceframe/model/pick_language_text.h"

#include <string>

namespace kiv3d {

namespace {

// One line: the member's name field with its leading blanks removed, why the load is left out, and its
// load case.
void listLoads(const ProgramState& s, AnalysisReport& report, const std::vector<std::int32_t>& rows,
               const std::string& turkish, const std::string& english)
{
    for (const std::int32_t row : rows) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(row)];
        std::string name = s.MemberTable[static_cast<std::size_t>(load.Member)].Name.padded();
        const auto first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::to_string(load.Member) : name.substr(first);
        const int loadCase = load.LoadCase == 0 ? 1 : load.LoadCase;
        report.AddLine(name + PickLanguageText(s, turkish, english) + std::to_string(loadCase));
    }
}

}  // namespace

void ListLeftOutMemberLoads(const ProgramState& s, AnalysisReport& report)
{
    listLoads(s, report, MemberLoadsOutsideTheirMembers(s), " eleman disindaki yuk atlandi, yukleme ",
              " load outside the member left out, load case ");
    listLoads(s, report, MemberLoadsWithoutPlanLength(s),
              " plan metresine yuk atlandi: dusey elemanin plan uzunlugu yok, yukleme ",
              " load per metre of plan left out: a vertical member has no plan length, load case ");
}

}  // namespace kiv3d

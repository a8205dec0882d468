#include "spaceframe/analysis/elements/left_out_member_loads.h"

#include "spaceframe/model/member_load_reach.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/text/member_load_place_words.h"

#include <string>

namespace kiv3d {

namespace {

// The member's name field with its leading blanks removed, as the fault lines show it.
std::string memberName(const ProgramState& s, std::int32_t member)
{
    std::string name = s.MemberTable[static_cast<std::size_t>(member)].Name.padded();
    const auto first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::to_string(member) : name.substr(first);
}

// One line a load: the member's name, `turkish` or `english`, what `where` says of the load, and its load case.
template <typename Where>
int listLoads(const ProgramState& s, AnalysisReport& report, const std::vector<std::int32_t>& rows,
              const std::string& turkish, const std::string& english, Where where)
{
    for (const std::int32_t row : rows) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(row)];
        const int loadCase = load.LoadCase == 0 ? 1 : load.LoadCase;
        report.AddLine(memberName(s, load.Member) + PickLanguageText(s, turkish, english) + where(load) +
                       PickLanguageText(s, ", yukleme ", ", load case ") + std::to_string(loadCase));
    }
    return static_cast<int>(rows.size());
}

}  // namespace

void ListLeftOutMemberLoads(const ProgramState& s, AnalysisReport& report)
{
    listLoads(s, report, MemberLoadsWithoutPlanLength(s), " plan metresine yuk atlandi: dusey elemanin plan uzunlugu yok",
              " load per metre of plan left out: a vertical member has no plan length",
              [](const MemberLoadRecord&) { return std::string(); });
}

int ListRefusedMemberLoads(const ProgramState& s, AnalysisReport& report)
{
    // In Kiv1's words for a point load off its member (platform/text/member_load_place_words.h).
    const int outside = listLoads(s, report, MemberLoadsOutsideTheirMembers(s), " ", " ", [&s](const MemberLoadRecord& load) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(load.Member)];
        const double length = MemberLengthForLoad(s, member, load.LoadType);
        constexpr platform::text::TurkishMember eleman{"eleman", "elemanin"};
        const platform::text::MemberLoadWords words =
            load.A2 == 0  ? platform::text::PointLoadOffItsMember(load.A1, length, eleman)
            : load.A2 < 0 ? platform::text::NegativeLoadLength(load.A2)
                          : platform::text::LoadCoversNoneOfItsMember(load.A1, load.A2, length, eleman);
        return PickLanguageText(s, words.Turkish, words.English);
    });
    const int withoutPlace =
        listLoads(s, report, MemberPointLoadsWithoutPlanPlace(s), " plan metresine tekil yuk: dusey elemanin plan uzunlugu yok",
                  " point load per metre of plan: a vertical member has no plan length to place it on",
                  [](const MemberLoadRecord&) { return std::string(); });
    return outside + withoutPlace;
}

}  // namespace kiv3d

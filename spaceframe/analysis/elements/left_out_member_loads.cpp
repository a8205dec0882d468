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

// A member within the load-place reach of a vertical has no plan length as far as places typed to the
// millimetre go, though its ends may stand a fraction of a millimetre apart in plan: the words say so.
constexpr const char* kNoPlanLengthTurkish = "elemanin plan uzunlugu yok (yerlerin yazildigi milimetre icinde)";
constexpr const char* kWithinTheMillimetre = " (within the millimetre places are typed to)";

constexpr platform::text::TurkishMember kEleman{"eleman", "elemanin"};

}  // namespace

void ListLeftOutMemberLoads(const ProgramState& s, AnalysisReport& report)
{
    listLoads(s, report, MemberLoadsWithoutPlanLength(s), std::string(" plan metresine yuk atlandi: ") + kNoPlanLengthTurkish,
              std::string(" load per metre of plan left out: the member has no plan length") + kWithinTheMillimetre,
              [](const MemberLoadRecord&) { return std::string(); });
    listLoads(s, report, MemberLoadsCutAtTheirMemberEnd(s), " ", " ", [&s](const MemberLoadRecord& load) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(load.Member)];
        const platform::text::MemberLoadWords words =
            platform::text::LoadCutAtItsMemberEnd(load.A1, load.A2, MemberLengthForLoad(s, member, load.LoadType), kEleman);
        return PickLanguageText(s, words.Turkish, words.English);
    });
}

int ListRefusedMemberLoads(const ProgramState& s, AnalysisReport& report)
{
    // In Kiv1's words for a point load off its member (platform/text/member_load_place_words.h).
    const int outside = listLoads(s, report, MemberLoadsOutsideTheirMembers(s), " ", " ", [&s](const MemberLoadRecord& load) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(load.Member)];
        const double length = MemberLengthForLoad(s, member, load.LoadType);
        // A distributed load partly on the member, refused for where it starts.
        const bool startsBefore = load.A2 > 0 && load.A1 < length && double(load.A1) + load.A2 > 0;
        const platform::text::MemberLoadWords words =
            load.A2 == 0   ? platform::text::PointLoadOffItsMember(load.A1, length, kEleman)
            : load.A2 < 0  ? platform::text::NegativeLoadLength(load.A2)
            : startsBefore ? platform::text::LoadStartsBeforeItsMember(load.A1, load.A2, kEleman)
                           : platform::text::LoadCoversNoneOfItsMember(load.A1, load.A2, length, kEleman);
        return PickLanguageText(s, words.Turkish, words.English);
    });
    const int withoutPlace =
        listLoads(s, report, MemberPointLoadsWithoutPlanPlace(s), std::string(" plan metresine tekil yuk: ") + kNoPlanLengthTurkish,
                  std::string(" point load per metre of plan: the member has no plan length to place it on") + kWithinTheMillimetre,
                  [](const MemberLoadRecord&) { return std::string(); });
    return outside + withoutPlace;
}

}  // namespace kiv3d

#include "space_frame_samples.h"

#include "spaceframe/model/member_load_reach.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/profile_library.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kiv::robustness {

namespace {

// A number for a print: -0 and 0 are one value, and a saved file writes both as 0.
double Plain(double value) { return value + 0.0; }

}  // namespace

using kiv3d::ProgramState;

void LoadShippedLibrary(ProgramState& s)
{
    s.ProgramFolder = KIV_DATA_DIR;
    kiv3d::LoadProfileLibrary(s);
}

void BuildSampleModel(ProgramState& s)
{
    kiv3d::NewModel(s);
    s.ProfileCount = s.LibraryProfileCount;
    s.ProjectTitle = "Depo \xC3\x87" "at\xC4\xB1s\xC4\xB1, blok \"A\"";
    s.LoadCaseCount = 6;
    s.LoadCaseNames[5] = "R\xC3\x9CZGAR SA\xC4\x9E";
    s.LoadCaseNames[6] = "ISI, +20";
    s.MaterialTable[5].Name = "S355";
    s.MaterialTable[5].E = 21000000.0f;
    s.MaterialTable[5].Poisson = 0.3f;
    s.MaterialTable[5].Thermal = 1.2e-5f;
    s.CombinationCount = 4;
    for (int k = 1; k <= 4; ++k)
        for (int c = 1; c <= 6; ++c) s.CombinationFactors[k][c] = static_cast<float>((k + c) % 3) * 0.7f;

    const float coordinates[][3] = {{0, 0, 0},     {8, 0, 0},      {8, 0, 4.5f}, {0, 0, 4.5f}, {4, 0, 6.25f},
                                    {0, 6, 0},     {8, 6, 0},      {8, 6, 4.5f}, {0, 6, 4.5f}, {4, 6, 6.25f},
                                    {2, 0, 5.375f}, {1e-6f, 3, 12.34567f}};
    for (const auto& c : coordinates) {
        kiv3d::JointRecord& j = s.JointTable[++s.JointCount];
        j.X = c[0];
        j.Y = c[1];
        j.Z = c[2];
    }
    for (const int support : {1, 2, 6, 7}) s.JointTable[support].Support = 1;
    s.JointTable[7].SupportChanged = 1;
    s.JointTable[11].HostJointI = 4;
    s.JointTable[11].HostJointJ = 5;

    const struct {
        const char* name;
        const char* section;
        int i, j;
    } members[] = {{"C1", "HE 300 A", 1, 4}, {"C2", "HE 300 A", 2, 3}, {"B1", "IPE300", 4, 11}, {"B2", "IPE300", 11, 5},
                   {"B3", "IPE300", 5, 3},  {"C3", "HE 300 A", 6, 9}, {"C4", "HE 300 A", 7, 8}, {"B4, 'x'", "30x50", 9, 10},
                   {"B5", "USER A", 10, 8},  {"K1", "USER B", 4, 9},   {"K2", "USER B", 3, 8},   {"D\xC4\xB0YAGONAL-UZUN", "25x40", 1, 12}};
    for (const auto& d : members) {
        kiv3d::MemberRecord& r = s.MemberTable[++s.MemberCount];
        r.Name = d.name;
        r.Section = d.section;
        r.JointI = d.i;
        r.JointJ = d.j;
        r.Angle = s.MemberCount % 2 == 0 ? 90.0f : 0.0f;
        r.HingeI = static_cast<std::int16_t>(s.MemberCount == 10 ? 1 : 0);
        r.HingeJ = static_cast<std::int16_t>(s.MemberCount == 11 ? 2 : 0);
        r.UnitWeight = 42;
        r.NodeSpacing = static_cast<std::int16_t>(s.MemberCount % 3);
        r.Area = 112.5f;
        r.Ix = 18260;
        r.Iy = 6310.333f;
        r.Ib = 0.00125f;
    }
    s.MemberTable[2].Material = 2;
    s.MemberTable[9].Material = 4;
    s.MemberTable[12].Material = 3;

    const struct {
        int member, loadCase;
        float q1, q2, a1, a2;
    } loads[] = {{3, 1, -2.5f, -2.5f, 0, 1000}, {4, 2, -0.75f, 0, 1.5f, 0}, {1, 5, 0.333333f, 0.5f, 0.25f, 2},
                 {8, 6, 1, 1, 0, 1000},         {12, 3, -3, -1, 0.5f, 4}};
    for (const auto& d : loads) {
        kiv3d::MemberLoadRecord& r = s.MemberLoadTable[++s.MemberLoadCount];
        r.Member = d.member;
        r.LoadCase = static_cast<std::uint8_t>(d.loadCase);
        r.Direction = 2;
        r.LoadType = 1;
        r.Q1 = d.q1;
        r.Q2 = d.q2;
        r.A1 = d.a1;
        r.A2 = d.a2;
    }
    s.JointLoadTable[1] = {3, 1, 1.5f, 0, -10, 0, 0.25f, 0};
    s.JointLoadTable[2] = {10, 4, 0, 2, 0, 0, 0, 12.5f};
    s.JointLoadTable[3] = {12, 6, -1, -1, -1, 0, 0, 0};

    for (const char* name : {"USER A", "USER B"}) {
        kiv3d::ProfileRecord user;
        user.Name = name;
        user.Type = 4;
        user.H = 168;
        user.Tw = 6.3f;
        user.Weight = 25.1f;
        user.Reserved = 7;
        s.ProfileTable[++s.ProfileCount] = user;
    }
}

void BuildStandingModel(ProgramState& s)
{
    kiv3d::NewModel(s);
    s.ProfileCount = s.LibraryProfileCount;
    s.ProjectTitle = "STANDING MODEL";
    s.ModelPath = "/standing/model";
    s.JointCount = 3;
    for (int j = 1; j <= 3; ++j) s.JointTable[j].X = static_cast<float>(100 + j);
    s.MemberCount = 2;
    s.MemberTable[1] = {};
    s.MemberTable[1].Name = "STAND1";
    s.MemberTable[1].JointI = 1;
    s.MemberTable[1].JointJ = 2;
    s.MemberTable[2].Name = "STAND2";
    s.MemberTable[2].JointI = 2;
    s.MemberTable[2].JointJ = 3;
    s.MemberLoadCount = 1;
    s.MemberLoadTable[1].Member = 2;
    s.MemberLoadTable[1].LoadCase = 1;
    s.MemberLoadTable[1].Q1 = 77;
    s.JointLoadTable[1] = {1, 2, 55, 0, 0, 0, 0, 0};
    s.LoadCaseNames[1] = "STANDING CASE";
    s.CombinationFactors[1][1] = 9.5f;
    kiv3d::ProfileRecord user;
    user.Name = "STANDING";
    user.H = 99;
    s.ProfileTable[++s.ProfileCount] = user;
    s.UserProfileCount = 1;
}

std::string Print(const ProgramState& s)
{
    // Member loads of no intensity are dropped by the model reader: only those that carry a load count.
    int memberLoads = 0, firstMemberLoad = 0;
    for (int i = 1; i <= std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound); ++i)
        if (s.MemberLoadTable[i].Q1 != 0 || s.MemberLoadTable[i].Q2 != 0)
            if (++memberLoads == 1) firstMemberLoad = i;
    std::ostringstream out;
    out << "title " << s.ProjectTitle << " path " << s.ModelPath << " joints " << s.JointCount << " members "
        << s.MemberCount << " member loads " << memberLoads << " cases " << s.LoadCaseCount << " combinations "
        << s.CombinationCount << " profiles " << s.ProfileCount << "/" << s.LibraryProfileCount << "/"
        << s.UserProfileCount << " groups " << s.GroupProfileCount << "\n";
    for (int j = 1; j <= 4; ++j)
        out << "joint " << Plain(s.JointTable[j].X) << " " << Plain(s.JointTable[j].Y) << " " << Plain(s.JointTable[j].Z) << "\n";
    for (int m = 1; m <= 3; ++m)
        out << "member " << s.MemberTable[m].Name.padded() << " " << s.MemberTable[m].JointI << " "
            << s.MemberTable[m].JointJ << "\n";
    out << "member load " << s.MemberLoadTable[firstMemberLoad].Member << " "
        << Plain(s.MemberLoadTable[firstMemberLoad].Q1) << "\n";
    out << "joint load " << s.JointLoadTable[1].Joint << " " << Plain(s.JointLoadTable[1].Px) << "\n";
    out << "case " << s.LoadCaseNames[1] << " factor " << Plain(s.CombinationFactors[1][1]) << "\n";
    out << "profile " << s.ProfileTable[s.LibraryProfileCount + 1].Name.padded() << " "
        << s.ProfileTable[s.LibraryProfileCount + 1].H << "\n";
    return out.str();
}

std::string BrokenPromises(const ProgramState& s, const ProgramState& library, bool libraryCountKept)
{
    std::ostringstream out;
    const auto within = [&](const char* what, long long value, long long low, long long high) {
        if (value < low || value > high) out << what << " " << value << " outside " << low << ".." << high << "; ";
        return value >= low && value <= high;
    };
    bool counts = within("joint count", s.JointCount, 0, ProgramState::JointBound);
    counts &= within("member count", s.MemberCount, 0, ProgramState::MemberBound);
    counts &= within("member load count", s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
    within("load case count", s.LoadCaseCount, 0, ProgramState::LoadCaseBound);
    within("combination count", s.CombinationCount, 0, ProgramState::CombinationBound);
    counts &= within("profile count", s.ProfileCount, s.LibraryProfileCount, ProgramState::ProfileBound);
    if (!counts) return out.str();

    if (libraryCountKept && s.LibraryProfileCount != library.LibraryProfileCount) out << "library profile count changed; ";
    for (int p = 1; p <= library.LibraryProfileCount && p <= 3; ++p)
        if (!(s.ProfileTable[p] == library.ProfileTable[p])) out << "library profile " << p << " changed; ";
    for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
        const kiv3d::MaterialRecord& m = s.MaterialTable[row];
        if (!std::isfinite(m.E) || !std::isfinite(m.Poisson) || !std::isfinite(m.Thermal))
            out << "material " << row << " holds a value that is no number; ";
    }
    for (int j = 1; j <= s.JointCount; ++j) {
        if (!std::isfinite(s.JointTable[j].X) || !std::isfinite(s.JointTable[j].Y) || !std::isfinite(s.JointTable[j].Z))
            out << "joint " << j << " holds a value that is no number; ";
        within("host joint", s.JointTable[j].HostJointI, 0, s.JointCount);
        within("host joint", s.JointTable[j].HostJointJ, 0, s.JointCount);
    }
    for (int m = 1; m <= s.MemberCount; ++m) {
        within("member end joint", s.MemberTable[m].JointI, 0, s.JointCount);
        within("member end joint", s.MemberTable[m].JointJ, 0, s.JointCount);
        within("member material", s.MemberTable[m].Material, 0, ProgramState::MaterialBound - 1);
    }
    for (int i = 1; i <= s.MemberLoadCount; ++i) {
        within("loaded member", s.MemberLoadTable[i].Member, 1, s.MemberCount);
        within("member load case", s.MemberLoadTable[i].LoadCase, 0, ProgramState::LoadCaseBound);
    }
    for (int i = 1; i <= ProgramState::JointLoadListLimit && s.JointLoadTable[i].Joint != 0; ++i) {
        within("loaded joint", s.JointLoadTable[i].Joint, 1, s.JointCount);
        within("joint load case", s.JointLoadTable[i].LoadCase, 0, ProgramState::LoadCaseBound);
    }
    return out.str();
}

bool OnlyNamesLoadsOutsideTheirMembers(const kiv3d::ProgramState& s, const std::vector<std::string>& messages)
{
    if (messages.size() != 1)
        return false;
    if (!kiv3d::MemberLoadsOutsideTheirMembers(s).empty())
        return messages[0].rfind("Elemaninin disindaki eleman yukleri", 0) == 0 ||
               messages[0].rfind("Member loads outside their members", 0) == 0;
    if (!kiv3d::MemberLoadsWithoutPlanLength(s).empty())
        return messages[0].rfind("Dusey elemanlardaki plan metresine eleman yukleri", 0) == 0 ||
               messages[0].rfind("Member loads per metre of plan on vertical members", 0) == 0;
    return false;
}

}  // namespace kiv::robustness

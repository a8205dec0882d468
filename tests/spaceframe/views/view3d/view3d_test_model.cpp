/*
 * Builds small models in a ProgramState for the 3D view tests: a portal, a grid, a twin profile,
 * view marks and loads. Two local helpers append joints and members to the 1-based tables,
 * resetting each new record first. The builders only write state; the tests then open a pane on
 * it.
 */
#include "view3d_test_model.h"

#include "spaceframe/model/profile_library.h"

#include <string>

namespace kiv3d::view3dtest {

namespace {

int AddJoint(ProgramState& s, float x, float y, float z, int support)
{
    // The count is bumped before indexing, so tables fill from index 1 and the return value is the
    // new joint's number.
    JointRecord& j = s.JointTable[++s.JointCount];
    j = JointRecord{};
    j.X = x;
    j.Y = y;
    j.Z = z;
    j.Support = static_cast<std::uint8_t>(support);
    return s.JointCount;
}

void AddMember(ProgramState& s, const std::string& name, const char* section, int i, int j)
{
    MemberRecord& m = s.MemberTable[++s.MemberCount];
    m = MemberRecord{};
    m.Name = name;
    m.Section = section;
    m.JointI = i;
    m.JointJ = j;
}

}  // namespace

void LoadLibrary(ProgramState& s)
{
    s.ProgramFolder = KIV_DATA_DIR;
    LoadProfileLibrary(s);
}

void BuildPortal(ProgramState& s)
{
    // Only joint and member counts restart; profiles, loads and view settings set earlier remain.
    s.JointCount = s.MemberCount = 0;
    const int a = AddJoint(s, 0, 0, 0, 1), b = AddJoint(s, 0, 0, 4, 0), c = AddJoint(s, 6, 0, 4, 0),
              d = AddJoint(s, 6, 0, 0, 1);
    AddMember(s, "C1", "IPE300", a, b);
    AddMember(s, "B2", "IPE300", b, c);
    AddMember(s, "C3", "IPE300", d, c);
}

int BuildGrid(ProgramState& s, int nx, int ny, int nz, int memberLimit, const char* columnSection,
              const char* beamSection)
{
    s.JointCount = s.MemberCount = 0;
    // Joints are numbered in the order of the loop below, i fastest: with nx=4, ny=3, joint
    // (1,2,1) is 1+1+4*(2+3*1)=22.
    auto at = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
    // Joints are 5 m apart horizontally and 3 m vertically; only the bottom level (k==0) gets
    // support 1.
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) AddJoint(s, 5.0f * i, 5.0f * j, 3.0f * k, k == 0 ? 1 : 0);
    // Columns come first, then beams along x, then along y. Once memberLimit is reached, every
    // loop adds nothing more. For a 4×3×4 grid this gives 36+27+24=87 members.
    for (int k = 0; k + 1 < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx && s.MemberCount < memberLimit; ++i)
                AddMember(s, "C" + std::to_string(s.MemberCount + 1), columnSection, at(i, j, k), at(i, j, k + 1));
    for (int k = 1; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i + 1 < nx && s.MemberCount < memberLimit; ++i)
                AddMember(s, "B" + std::to_string(s.MemberCount + 1), beamSection, at(i, j, k), at(i + 1, j, k));
    for (int k = 1; k < nz; ++k)
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i < nx && s.MemberCount < memberLimit; ++i)
                AddMember(s, "B" + std::to_string(s.MemberCount + 1), beamSection, at(i, j, k), at(i, j + 1, k));
    return s.MemberCount;
}

const char* AddTwinIpe300(ProgramState& s)
{
    // The group profile goes at the next 1-based index, with its two parts at PartX -150 and +150.
    GroupProfileRecord& pair = s.GroupProfileTable[static_cast<std::size_t>(++s.GroupProfileCount)];
    pair = GroupProfileRecord{};
    pair.Name = "TWOIPE300";
    pair.PartName[1] = "IPE300";
    pair.PartX[1] = -150;
    pair.PartName[2] = "IPE300";
    pair.PartX[2] = 150;
    return "TWOIPE300";
}

void ShowPlanLevelAndSectionPlane(ProgramState& s)
{
    s.ViewFlags = {1, 1, 1};
    s.PlanLevelSet = 1;
    s.SectionPlaneSet = 1;
    s.SectionPlane[1] = {0, 0, 0, 4};
    s.SectionPlane[2] = {0, 6, 0, 4};
    s.SectionOrientation[1] = -1;
    s.SectionOrientation[2] = 1;
    s.SectionBand[1] = -1;
    s.SectionBand[2] = 1;
}

void LoadPortalBeamAndJoint(ProgramState& s)
{
    s.MemberLoadTable[++s.MemberLoadCount] = {2, 1, 2, 1, 2, 2, 0, 1000};
    s.MemberLoadTable[++s.MemberLoadCount] = {2, 1, 2, 1, 3, 3, 2, 0};
    s.JointLoadTable[1] = {2, 1, 5, 0, 0, 0, 0, 0};
}

}  // namespace kiv3d::view3dtest

/*
 * Builds a ProgramState and an AnalysisState that share a recording host, seeded with one library
 * profile, one load case and a section line, so view tests can start from a known new-model state.
 * The helpers then fill the 1-based tables in call order. Joint returns the number that Member
 * expects, so joints come first. ElementsFromMembers mirrors whatever members exist when it is
 * called. WriteResults puts result records into the analysis state's numbered files for the views
 * to read back.
 */
#pragma once
// Small models for the view tests: joints, members, an I-profile, loads and hand-made result files.

#include "platform/qt/application.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view_context.h"

#include "tests/support/recording_view_host.h"
#include "tests/support/scratch_files.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kiv3d::testing {

// IPE300: depth 300, width 150, web 7.1, flange 10.7 (mm).
inline ProfileRecord Ipe300()
{
    ProfileRecord p;
    p.Name = "IPE300";
    p.Type = 1;
    p.H = 300;
    p.B = 150;
    p.Tw = 7.1f;
    p.Tf = 10.7f;
    return p;
}

struct ViewModel {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    std::unique_ptr<AnalysisState> analysis = std::make_unique<AnalysisState>();
    RecordingViewHost host;
    // Members are initialised in declaration order, so the context must stay below state and
    // analysis, whose objects it takes by reference.
    ViewContext context{*state, *analysis};

    ViewModel()
    {
        // Comes first in the constructor, so an application object exists before any window is
        // built from this model.
        platform::ensureApplication();
        ProgramState& s = *state;
        s.AttachHost(&host);
        s.ProfileTable[1] = Ipe300();
        // Both counts are 1, so the single IPE300 row is also the whole library part of the table.
        s.ProfileCount = s.LibraryProfileCount = 1;
        // The state a new model leaves: section line along X at 5 m, bands of +-1 m.
        s.SectionPlane[1] = {0, 0, 0, 5};
        s.SectionPlane[2] = {0, 5, 0, 5};
        s.SectionPlane[0][3] = 5;
        s.SectionBand = {0, -1, 1};
        s.SectionOrientation = {1, -1, 1, 0};
        s.CurrentLoadCase = 1;
        s.LoadCaseCount = 1;
        s.LabelFontSize = 8;
        s.GridOn = 0;
        s.DisplacementScale[1] = 0.5f;
    }

    int Joint(double x, double y, double z, int support = 0)
    {
        ProgramState& s = *state;
        // The count is raised before indexing, so the first joint lands in row 1, row 0 stays
        // unused, and the returned count is the new joint's number.
        JointRecord& j = s.JointTable[static_cast<std::size_t>(++s.JointCount)];
        j.X = static_cast<float>(x), j.Y = static_cast<float>(y), j.Z = static_cast<float>(z);
        j.Support = static_cast<std::uint8_t>(support);
        return s.JointCount;
    }

    int Member(int i, int j, const std::string& section = "IPE300", float angle = 0)
    {
        ProgramState& s = *state;
        // Same 1-based growth as Joint; the joint numbers are stored without checking that those
        // joints exist.
        MemberRecord& m = s.MemberTable[static_cast<std::size_t>(++s.MemberCount)];
        m.JointI = i, m.JointJ = j, m.Section = section, m.Angle = angle;
        // Named after its row, so the third member becomes "B3".
        m.Name = "B" + std::to_string(s.MemberCount);
        return s.MemberCount;
    }

    // One analysis element per member, in member order.
    void ElementsFromMembers()
    {
        ProgramState& s = *state;
        // Element m takes member m's ends, so element and member numbers agree only if no member
        // is added afterwards.
        s.AnalysisElementCount = s.MemberCount;
        for (int m = 1; m <= s.MemberCount; ++m) {
            AnalysisElementRecord& e = s.AnalysisElementTable[static_cast<std::size_t>(m)];
            e.Member = m, e.JointI = s.MemberTable[m].JointI, e.JointJ = s.MemberTable[m].JointJ;
        }
    }

    void MemberLoad(int member, int loadCase, int direction, int type, float q1, float q2, float a1, float a2)
    {
        ProgramState& s = *state;
        MemberLoadRecord& l = s.MemberLoadTable[static_cast<std::size_t>(++s.MemberLoadCount)];
        l.Member = member, l.LoadCase = static_cast<std::uint8_t>(loadCase);
        l.Direction = static_cast<std::uint8_t>(direction), l.LoadType = static_cast<std::uint8_t>(type);
        l.Q1 = q1, l.Q2 = q2, l.A1 = a1, l.A2 = a2;
    }

    // Opens result files 12 and 13 in `folder` holding `displacements` (one record per joint, load case 1)
    // and `forces` (one per element) for a model of one load case.
    void WriteResults(const std::filesystem::path& folder, const std::vector<JointDisplacementRecord>& displacements,
                      const std::vector<MemberForceRecord>& forces)
    {
        std::filesystem::create_directories(folder);
        // Both files are deleted first, so each call starts from empty files rather than records
        // left by an earlier test.
        std::filesystem::remove(folder / "R.DEP");
        std::filesystem::remove(folder / "R.KIV");
        AnalysisState& a = *analysis;
        a.Files.Open(DisplacementFileNumber, folder / "R.DEP", JointDisplacementRecordLength);
        a.Files.Open(MemberForceFileNumber, folder / "R.KIV", MemberForceRecordLength);
        for (std::size_t k = 0; k < displacements.size(); ++k)
            a.Files.Find(DisplacementFileNumber)->Put(static_cast<std::int64_t>(k + 1), displacements[k]);
        for (std::size_t k = 0; k < forces.size(); ++k)
            a.Files.Find(MemberForceFileNumber)->Put(static_cast<std::int64_t>(k + 1), forces[k]);
        // Flushed so the views' reads see the records just written.
        a.Files.Find(DisplacementFileNumber)->Flush();
        a.Files.Find(MemberForceFileNumber)->Flush();
    }
};

}  // namespace kiv3d::testing

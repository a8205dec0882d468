// The keys of ".S2K" FRAME and LOAD lines are read whole: "J=", "SEC=", "ANG=", "RG=", "IREL=" on a member's
// line, "ADD=", "UX=" ... "RZ=" on a joint load's, "RD=", "RL=" and the load words on a span load's. Other
// programs write keys that hold these letters ("CHANGE=", "PANG=", "XJ=", "SECTYPE=", "AREA=", "XUX=", "URD=");
// such a key changes no member and no load, and the notes name it with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "s2k_loaded_space_frame.h"
#include "s2k_same_analysis.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;

// A text some note holds, on the line it names.
struct Noted {
    const char* text;
    int line;
};

// A note names its line first ("line 10: ...", "line 15 of table ...").
bool NotesHold(const std::vector<std::string>& notes, const Noted& n) {
    const std::string line = "line " + std::to_string(n.line);
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& note) {
        return note.find(n.text) != std::string::npos && note.starts_with(line) &&
               (note[line.size()] == ':' || note[line.size()] == ' ');
    });
}

std::string AllNotes(const std::vector<std::string>& notes) {
    std::string all;
    for (const std::string& n : notes) all += "\n  " + n;
    return all;
}

// Four joints of a 4 m by 3 m rectangle in plan: the file's lines 5 to 8.
const Lines kHead = {"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=0 Y=0 Z=0",
                     "2 X=4 Y=0 Z=0", "5 X=0 Y=3 Z=0", "6 X=4 Y=3 Z=0"};

S2kImportResult ImportLines(ProgramState& s, const Lines& body) {
    Lines file{"KEYS"};
    file.insert(file.end(), kHead.begin(), kHead.end());
    file.insert(file.end(), body.begin(), body.end());
    file.push_back("END");
    return ImportS2kLines(s, file);
}

struct MemberAsRead {
    int number, jointI, jointJ;
};

struct FrameLineCase {
    const char* name;
    const char* line;                   // the FRAME table's one line: line 10 of the file
    std::vector<MemberAsRead> members;  // the members it gives, by file numbers
    const char* section;
    float angle;
    int hingeI;
    std::vector<const char*> noted;  // texts the notes hold on line 10; none for a line read whole
};

const std::vector<FrameLineCase> kFrameCases = {
    // Every key the reader knows, in another order, in lower case, with blanks round "=".
    {"plain", "1 J=1,2 SEC=HE200A ANG=30", {{1, 1, 2}}, "HE200A", -30, 0, {}},
    {"keys in another order", "1 ANG=30 SEC=HE200A J=1,2", {{1, 1, 2}}, "HE200A", -30, 0, {}},
    {"lower case", "1 j=1,2 sec=he200a ang=30", {{1, 1, 2}}, "HE200A", -30, 0, {}},
    {"blanks round =", "1 J = 1,2 SEC = HE200A ANG = 30", {{1, 1, 2}}, "HE200A", -30, 0, {}},
    {"the export's own line", "1 J=1,2  SEC=HE200A  NSEG=2  ANG=-90.  IREL=R2,R3", {{1, 1, 2}}, "HE200A", 90, 1,
     {}},
    {"a release at end J only", "1 J=1,2 SEC=HE200A JREL=R2,R3", {{1, 1, 2}}, "HE200A", 0, 0, {}},
    {"a repetition", "1 J=1,2 SEC=HE200A RG=1,1,4,4", {{1, 1, 2}, {2, 5, 6}}, "HE200A", 0, 0, {}},
    {"an end offset, known and not read", "1 J=1,2 SEC=HE200A JOFF=0.2", {{1, 1, 2}}, "HE200A", 0, 0,
     {"JOFF=0.2 (member 1) is not read"}},
    {"an offset at end I and a rigid zone, known and not read", "1 J=1,2 SEC=HE200A IOFF=0.1 RZ=0.5", {{1, 1, 2}},
     "HE200A", 0, 0, {"IOFF=0.1 (member 1) is not read", "RZ=0.5 (member 1) is not read"}},
    // Keys holding the letters of a known key, before and after it.
    {"CHANGE= after the angle", "1 J=1,2 SEC=HE200A ANG=30 CHANGE=45", {{1, 1, 2}}, "HE200A", -30, 0,
     {"field CHANGE=45 of table \"FRAME\" is not known"}},
    {"PANG= without an angle", "1 J=1,2 SEC=HE200A PANG=30", {{1, 1, 2}}, "HE200A", 0, 0,
     {"field PANG=30 of table \"FRAME\" is not known"}},
    {"XJ= after the ends", "1 J=1,2 SEC=HE200A XJ=5,6", {{1, 1, 2}}, "HE200A", 0, 0,
     {"field XJ=5,6 of table \"FRAME\" is not known"}},
    {"SECTYPE= after the section", "1 J=1,2 SEC=HE200A SECTYPE=IPE300", {{1, 1, 2}}, "HE200A", 0, 0,
     {"field SECTYPE=IPE300 of table \"FRAME\" is not known"}},
    {"XSEC= before the section, its value in another case", "1 J=1,2 XSEC=ipe300 SEC=HE200A", {{1, 1, 2}},
     "HE200A", 0, 0, {"field XSEC=ipe300 of table \"FRAME\" is not known"}},
    {"AREA=", "1 J=1,2 SEC=HE200A AREA=12", {{1, 1, 2}}, "HE200A", 0, 0,
     {"field AREA=12 of table \"FRAME\" is not known"}},
    {"XRG= repeats nothing", "1 J=1,2 SEC=HE200A XRG=1,1,4,4", {{1, 1, 2}}, "HE200A", 0, 0,
     {"field XRG=1,1,4,4 of table \"FRAME\" is not known"}},
    {"XIREL= releases nothing", "1 J=1,2 SEC=HE200A XIREL=R2,R3", {{1, 1, 2}}, "HE200A", 0, 0,
     {"field XIREL=R2,R3 of table \"FRAME\" is not known"}},
    {"several at once", "1 XJ=5,6 J=1,2 CHANGE=45 SEC=HE200A SECTYPE=IPE300 PANG=12", {{1, 1, 2}}, "HE200A", 0, 0,
     {"XJ=5,6", "CHANGE=45", "SECTYPE=IPE300", "PANG=12"}},
};

TEST(S2kFrameLoadKeys, AMemberLineReadsOnlyItsOwnKeys) {
    for (const FrameLineCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        ProgramState s;
        test::PrepareState(s);
        const S2kImportResult r = ImportLines(s, {"FRAME", c.line});
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(s.MemberCount, static_cast<int>(c.members.size())) << AllNotes(r.notes);
        for (std::size_t k = 0; k < c.members.size(); ++k) {
            const MemberRecord& member = s.MemberTable[k + 1];
            EXPECT_EQ(s.JointTable[member.JointI].ExternalNumber, c.members[k].jointI) << "member " << k + 1;
            EXPECT_EQ(s.JointTable[member.JointJ].ExternalNumber, c.members[k].jointJ) << "member " << k + 1;
            EXPECT_EQ(member.Section.trimmed(), c.section) << "member " << k + 1;
            EXPECT_FLOAT_EQ(member.Angle, c.angle) << "member " << k + 1;
        }
        EXPECT_EQ(s.MemberTable[1].HingeI, c.hingeI);
        if (c.noted.empty()) {
            EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
        }
        for (const char* text : c.noted)
            EXPECT_TRUE(NotesHold(r.notes, {text, 10})) << "no note names " << text << " on line 10:"
                                                        << AllNotes(r.notes);
    }
}

struct JointLoadAsRead {
    int joint;
    float px, py, pz, mx, my, mz;
};

struct SpanLoadAsRead {
    int direction;
    float a1, a2, q1, q2;
};

struct LoadLinesCase {
    const char* name;
    Lines lines;  // after the load case's line: the file's lines 14 on
    std::vector<JointLoadAsRead> jointLoads;
    std::vector<SpanLoadAsRead> spanLoads;  // all on member 1, 4 m long and level
    std::vector<Noted> noted;               // none for lines read whole
};

const std::vector<LoadLinesCase> kLoadCases = {
    // Every key the readers know, in another order and letter case.
    {"a joint load in every direction", {"TYPE=FORCE", "ADD=2 UX=1 UY=2 UZ=-3 RX=4 RY=5 RZ=6"},
     {{2, 1, 2, 3, 4, 5, 6}}, {}, {}},
    {"a joint load in lower case, the joint last", {"type=force", "rz=6 ux=1 add=2"}, {{2, 1, 0, 0, 0, 0, 6}}, {}, {}},
    {"a joint load of a moment alone", {"TYPE=FORCE", "ADD=5 RZ=3"}, {{5, 0, 0, 0, 0, 0, 3}}, {}, {}},
    {"a span load by relative distances", {"TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0.25,0.75 UZ=-2,-2"}, {},
     {{2, 1, 2, 2, 2}}, {}},
    {"a span load by lengths along local 2", {"TYPE=DISTRIBUTED SPAN", "ADD=1 RL=1,3 U2=-2,-3"}, {},
     {{2, 1, 2, 2, 3}}, {}},
    {"a span load in lower case, the load first", {"type=distributed span", "add=1 u3=2,2 rd=0.25,0.75"}, {},
     {{1, 1, 2, 2, 2}}, {}},
    {"a point load", {"TYPE=CONCENTRATED SPAN", "ADD=1 RD=0.5 UZ=-4"}, {}, {{2, 2, 0, 4, 0}}, {}},
    // Keys holding the letters of a known key.
    {"XUX= beside UX=", {"TYPE=FORCE", "ADD=2 UX=1 XUX=7"}, {{2, 1, 0, 0, 0, 0, 0}}, {},
     {{"field XUX=7 of table \"LOAD\" is not known", 15}}},
    {"URZ= before RZ=", {"TYPE=FORCE", "ADD=2 URZ=8 RZ=6"}, {{2, 0, 0, 0, 0, 0, 6}}, {},
     {{"field URZ=8 of table \"LOAD\" is not known", 15}}},
    {"XADD= before ADD=", {"TYPE=FORCE", "XADD=6 ADD=2 UX=1"}, {{2, 1, 0, 0, 0, 0, 0}}, {},
     {{"field XADD=6 of table \"LOAD\" is not known", 15}}},
    {"XUX= alone loads no joint", {"TYPE=FORCE", "ADD=2 XUX=7"}, {}, {},
     {{"gives nothing the import reads and is passed over", 15}}},
    {"URD= before RD=", {"TYPE=DISTRIBUTED SPAN", "ADD=1 URD=0.5,1 RD=0.25,0.75 UZ=-2,-2"}, {}, {{2, 1, 2, 2, 2}},
     {{"field URD=0.5,1 of table \"LOAD\" is not known", 15}}},
    {"XUZ= before UZ=", {"TYPE=DISTRIBUTED SPAN", "ADD=1 XUZ=-9,-9 RD=0.25,0.75 UZ=-2,-2"}, {}, {{2, 1, 2, 2, 2}},
     {{"field XUZ=-9,-9 of table \"LOAD\" is not known", 15}}},
    {"XRD= beside lengths", {"TYPE=DISTRIBUTED SPAN", "ADD=1 RL=1,3 UZ=-2,-2 XRD=0,1"}, {}, {{2, 1, 2, 2, 2}},
     {{"field XRD=0,1 of table \"LOAD\" is not known", 15}}},
    {"URD= in place of RD= loads no member", {"TYPE=DISTRIBUTED SPAN", "ADD=1 URD=0.25,0.75 UZ=-2,-2"}, {}, {},
     {{"gives nothing the import reads and is passed over", 15}}},
    {"SUBTYPE= is no load type", {"TYPE=FORCE", "SUBTYPE=DISTRIBUTED SPAN", "ADD=2 UX=1"},
     {{2, 1, 0, 0, 0, 0, 0}}, {}, {{"gives nothing the import reads and is passed over", 15}}},
    {"CASENAME= starts no load case", {"TYPE=FORCE", "ADD=2 UX=1", "CASENAME=WIND", "ADD=5 UY=2"},
     {{2, 1, 0, 0, 0, 0, 0}, {5, 0, 2, 0, 0, 0, 0}}, {}, {{"gives nothing the import reads and is passed over", 16}}},
};

TEST(S2kFrameLoadKeys, ALoadLineReadsOnlyItsOwnKeys) {
    for (const LoadLinesCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        ProgramState s;
        test::PrepareState(s);
        Lines body{"FRAME", "1 J=1,2 SEC=HE200A", "2 J=5,6 SEC=HE200A", "LOAD", "NAME=DEAD"};
        body.insert(body.end(), c.lines.begin(), c.lines.end());
        const S2kImportResult r = ImportLines(s, body);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(s.LoadCaseCount, 1);
        std::size_t joints = 0;
        while (s.JointLoadTable[joints + 1].Joint != 0) ++joints;
        ASSERT_EQ(joints, c.jointLoads.size()) << AllNotes(r.notes);
        for (std::size_t k = 0; k < joints; ++k) {
            const JointLoadRecord& load = s.JointLoadTable[k + 1];
            const JointLoadAsRead& e = c.jointLoads[k];
            EXPECT_EQ(s.JointTable[load.Joint].ExternalNumber, e.joint);
            EXPECT_EQ(load.LoadCase, 1);
            EXPECT_FLOAT_EQ(load.Px, e.px);
            EXPECT_FLOAT_EQ(load.Py, e.py);
            EXPECT_FLOAT_EQ(load.Pz, e.pz);
            EXPECT_FLOAT_EQ(load.Mx, e.mx);
            EXPECT_FLOAT_EQ(load.My, e.my);
            EXPECT_FLOAT_EQ(load.Mz, e.mz);
        }
        ASSERT_EQ(s.MemberLoadCount, static_cast<int>(c.spanLoads.size())) << AllNotes(r.notes);
        for (std::size_t k = 0; k < c.spanLoads.size(); ++k) {
            const MemberLoadRecord& load = s.MemberLoadTable[k + 1];
            const SpanLoadAsRead& e = c.spanLoads[k];
            EXPECT_EQ(load.Member, 1);
            EXPECT_EQ(load.Direction, e.direction);
            EXPECT_FLOAT_EQ(load.A1, e.a1);
            EXPECT_FLOAT_EQ(load.A2, e.a2);
            EXPECT_FLOAT_EQ(load.Q1, e.q1);
            EXPECT_FLOAT_EQ(load.Q2, e.q2);
        }
        if (c.noted.empty()) {
            EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
        }
        for (const Noted& n : c.noted)
            EXPECT_TRUE(NotesHold(r.notes, n)) << "no note names \"" << n.text << "\" on line " << n.line << ":"
                                               << AllNotes(r.notes);
    }
}

// The same keys among the lines of a file the program writes: a space frame with turned members, a released
// end, joint loads in every direction and span loads along both local axes, exported; then each member line
// and load line is given look-alike keys before and after its own. Both files analyse as the model itself, and
// the notes name each look-alike key.
std::string ReadText(const std::string& path) { return test_support::ReadBytes(path); }

// The file with look-alike keys put into its member and load lines.
std::string WithLookAlikeKeys(const std::string& text) {
    std::string out, table;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A table begins with its name alone on a line; its data lines hold keys.
        const bool data = line.find('=') != std::string::npos;
        if (!data && !line.empty()) table = line;
        const std::size_t add = line.find("ADD=");
        if (data && table == "FRAME") {
            line.insert(line.find(" J="), " XJ=4,3 CHANGE=45");
            line += " SECTYPE=IPE600 PANG=30 AREA=9 XRG=3,1,1,1";
        } else if (data && table == "LOAD" && add != std::string::npos) {
            const std::size_t after = line.find(' ', add);
            const bool span = line.find("RD=") != std::string::npos || line.find("RL=") != std::string::npos;
            line.insert(after == std::string::npos ? line.size() : after,
                        span ? " URD=0.3,0.4 XUZ=9,9 XU2=8,8" : " XUX=7 URZ=5");
            line += span ? " XRL=0,1" : " UZX=3";
        }
        out += line + "\r\n";
        from = end + 1;
    }
    return out;
}

TEST(S2kFrameLoadKeys, AnExportedFileWithLookAlikeKeysAnalysesAsTheModel) {
    auto model = std::make_unique<ProgramState>();
    const test::LoadedSpaceFrameSections sections = test::BuildLoadedSpaceFrame(*model);
    for (int m = 1; m <= model->MemberCount; ++m)
        model->MemberTable[m].Section = model->MemberTable[m].Area == sections.column.Area ? "COL" : "BEAM";

    const std::string folder = kiv3d::testing::FreshFolder("s2k_frame_load_keys");
    model->ModelPath = folder + "/ORIGINAL";
    const std::string file = folder + "/MODEL.S2K", marked = folder + "/MARKED.S2K";
    ASSERT_TRUE(ExportS2kFile(*model, file).ok);
    test_support::WriteBytes(marked, WithLookAlikeKeys(ReadText(file)));

    const std::vector<int> cases = test::LoadedCases(*model);
    ASSERT_EQ(cases, (std::vector<int>{1, 2}));
    const test::Results own = test::Analyse(*model, cases);
    ASSERT_TRUE(own.ok) << own.report;
    for (const std::string& path : {file, marked}) {
        SCOPED_TRACE(path);
        auto back = std::make_unique<ProgramState>();
        test::PrepareState(*back);
        const S2kImportResult r = ImportS2kFile(*back, path);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(back->MemberCount, model->MemberCount);
        const test::Results read = test::Analyse(*back, cases);
        ASSERT_TRUE(read.ok) << read.report;
        test::ExpectSameResults(own, read, cases, path, 1e-4);
        if (path == file) {
            EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
            continue;
        }
        for (const char* key : {"XJ=4,3", "CHANGE=45", "SECTYPE=IPE600", "PANG=30", "AREA=9", "XRG=3,1,1,1",
                                "XUX=7", "URZ=5", "UZX=3", "URD=0.3,0.4", "XUZ=9,9", "XU2=8,8", "XRL=0,1"}) {
            const bool named = std::any_of(r.notes.begin(), r.notes.end(), [&](const std::string& n) {
                return n.find(std::string("field ") + key) != std::string::npos &&
                       n.find("is not known") != std::string::npos;
            });
            EXPECT_TRUE(named) << "no note names " << key << ":" << AllNotes(r.notes);
        }
    }
}

}  // namespace
}  // namespace kiv3d

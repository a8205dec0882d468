// The order of a ".S2K" file's tables, its first line, and the numbers its joint and member lines begin with, on
// the portal of s2k_portal_file.h. Its tables in every order read as the same model, with no note, and analyse
// the same: a FRAME table before its FRAME SECTION table made its members IPE300 bars "known nowhere", a
// RESTRAINT table before the JOINT table dropped the supports, a LOAD table before the FRAME table dropped the
// span loads. A file whose first line is a table's own line ("SYSTEM LENGTH=CM FORCE=KN") reads it as such and
// says the file has no title (it was passed over as the title: a portal in centimetres came in 100 times too
// large); a title holding a table's word or "=" stays a title. A joint or member line whose number is no whole
// number above 0 is refused naming it: "0 X=9 Y=9 Z=9" and "X=9" moved the joint before it, "0 J=..." dropped a
// member and its loads while the import reported success.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "s2k_portal_file.h"

namespace kiv3d {
namespace {

using test::Lines;

// The words that open the portal's tables.
const char* const kTableNames[] = {"SYSTEM", "JOINT", "RESTRAINT", "MATERIAL", "FRAME SECTION", "FRAME", "LOAD"};

// The plain portal's tables, each with its keyword line, in the order the portal writes them (SYSTEM first).
std::vector<Lines> PortalTables() {
    std::vector<Lines> tables;
    for (const std::string& line : test::PlainPortalLines()) {
        if (std::find(std::begin(kTableNames), std::end(kTableNames), line) != std::end(kTableNames))
            tables.emplace_back();
        tables.back().push_back(line);
    }
    return tables;
}

// The tables in the order of `order` (indexes into `tables`), one after another.
Lines InOrder(const std::vector<Lines>& tables, const std::vector<int>& order) {
    Lines lines;
    for (const int k : order) lines.insert(lines.end(), tables[static_cast<std::size_t>(k)].begin(),
                                           tables[static_cast<std::size_t>(k)].end());
    return lines;
}

std::string OrderText(const std::vector<Lines>& tables, const std::vector<int>& order) {
    std::string text;
    for (const int k : order) text += (text.empty() ? "" : ", ") + tables[static_cast<std::size_t>(k)][0];
    return text;
}

// The 1-based line of `text` in `file`; 0 when it is not there.
std::size_t LineOf(const Lines& file, const std::string& text) {
    const auto it = std::find(file.begin(), file.end(), text);
    return it == file.end() ? 0 : static_cast<std::size_t>(it - file.begin()) + 1;
}

// The lines with `extra` put after the line `after`.
Lines With(Lines lines, const std::string& after, const Lines& extra) {
    const auto it = std::find(lines.begin(), lines.end(), after);
    EXPECT_NE(it, lines.end()) << after;
    if (it != lines.end()) lines.insert(it + 1, extra.begin(), extra.end());
    return lines;
}

// The lines with the line `from` replaced by `to` (one line or more).
Lines Replaced(Lines lines, const std::string& from, const Lines& to) {
    const auto it = std::find(lines.begin(), lines.end(), from);
    EXPECT_NE(it, lines.end()) << from;
    if (it != lines.end()) lines.insert(lines.erase(it), to.begin(), to.end());
    return lines;
}

// A whole file (the first of its lines first, the End line added) and the notes it gives, each "line N: " first.
struct FileCase {
    const char* name;
    Lines file;
    Lines notes;
};

class S2kTableOrder : public test::S2kPortalTest {
protected:
    // `lines`, a whole file but its End line, read as the portal with exactly `notes`, and analyse as it does.
    void ExpectThePortal(const char* name, Lines lines, const Lines& notes) {
        SCOPED_TRACE(name);
        lines.push_back("END");
        const S2kImportResult r = ImportS2kLines(*read, lines);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, notes) << test::NotesText(r.notes);
        test::ExpectSameModel(*plain, *read);
        test::ExpectSameAnalysis(*plain, *read, name, 1e-6);
    }
};

// Every order of the portal's six tables after its SYSTEM table (which gives the units the lines after it are read
// in) reads as the portal: every joint, support, member, section value, material, load and load case, no note,
// and the same displacements and end forces in both load cases. The plain portal is analysed once.
TEST_F(S2kTableOrder, EveryOrderOfTheTablesReadsAsThePortal) {
    const std::vector<Lines> tables = PortalTables();
    ASSERT_EQ(tables.size(), std::size(kTableNames));
    plain->ModelPath = kiv3d::testing::FreshFolder("s2k_table_order_plain") + "/P";
    read->ModelPath = kiv3d::testing::FreshFolder("s2k_table_order_read") + "/P";
    const test::Results portal = test::Analyse(*plain, {1, 2});
    ASSERT_TRUE(portal.ok) << portal.report;
    std::vector<int> order{1, 2, 3, 4, 5, 6};
    do {
        std::vector<int> all{0};
        all.insert(all.end(), order.begin(), order.end());
        const std::string name = OrderText(tables, all);
        SCOPED_TRACE(name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(InOrder(tables, all)));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        test::ExpectSameModel(*plain, *read);
        const test::Results results = test::Analyse(*read, {1, 2});
        ASSERT_TRUE(results.ok) << results.report;
        test::ExpectSameResults(portal, results, {1, 2}, name, 1e-6);
        if (HasFailure()) break;  // one order's failures say it all
    } while (std::next_permutation(order.begin(), order.end()));
}

// With the tables in another order, a note still says what is true, and only that: a load on a member or joint
// and a support of a joint the file does not define, a section known nowhere. The notes follow the file's lines.
TEST_F(S2kTableOrder, WhatTheFileLacksIsNamedWhateverTheOrder) {
    const std::vector<Lines> tables = PortalTables();
    // LOAD, RESTRAINT, FRAME, FRAME SECTION, MATERIAL, JOINT after SYSTEM.
    const Lines reversed = InOrder(tables, {0, 6, 2, 5, 4, 3, 1});
    Lines lines = With(reversed, "TYPE=DISTRIBUTED SPAN", {"ADD=9 RD=0,1 UZ=-1,-1"});
    lines = With(lines, "TYPE=FORCE", {"ADD=8 UX=1"});
    lines = With(lines, "RESTRAINT", {"ADD=7 DOF=U1,U2,U3"});
    const Lines file = test::AsFile(lines);
    const S2kImportResult r = ImportS2kLines(*read, file);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line " + std::to_string(LineOf(file, "ADD=9 RD=0,1 UZ=-1,-1")) +
                                  ": member load skipped: there is no member 9.",
                              "line " + std::to_string(LineOf(file, "ADD=8 UX=1")) +
                                  ": joint load skipped: there is no joint 8.",
                              "line " + std::to_string(LineOf(file, "ADD=7 DOF=U1,U2,U3")) +
                                  ": support line skipped: there is no joint 7."}))
        << test::NotesText(r.notes);
    test::ExpectSameModel(*plain, *read);

    // A member whose section neither a line of the file nor the library holds, its FRAME table before the FRAME
    // SECTION table: named as such, and the other members take their lines further on.
    const Lines frameFirst = With(InOrder(tables, {0, 1, 2, 3, 5, 4, 6}), "3 J=4,3 SEC=COL ANG=0",
                                  {"4 J=2,4 SEC=NOSUCH"});
    const Lines withUnknown = test::AsFile(frameFirst);
    const S2kImportResult unknown = ImportS2kLines(*read, withUnknown);
    ASSERT_TRUE(unknown.ok) << unknown.message;
    ASSERT_EQ(unknown.notes.size(), 1u) << test::NotesText(unknown.notes);
    EXPECT_EQ(unknown.notes[0].rfind("line " + std::to_string(LineOf(withUnknown, "4 J=2,4 SEC=NOSUCH")) +
                                         ": section NOSUCH is neither in the file nor in the library",
                                     0),
              0u)
        << unknown.notes[0];
    ASSERT_EQ(read->MemberCount, 4);
    EXPECT_EQ(read->MemberTable[4].Section.trimmed(), "IPE300");
    for (int e = 1; e <= 3; ++e) {
        SCOPED_TRACE("member " + std::to_string(e));
        EXPECT_EQ(read->MemberTable[e].Section.trimmed(), plain->MemberTable[e].Section.trimmed());
        EXPECT_EQ(read->MemberTable[e].Ix, plain->MemberTable[e].Ix);
        EXPECT_EQ(read->MemberTable[e].Area, plain->MemberTable[e].Area);
    }
}

// A section given as a rectangle after the FRAME table comes in by its sizes in the unit of its own line, whatever
// unit is in use at the file's end: a 0.3 m x 0.5 m rectangle, A = 1500 cm², Ix = 30·50³/12 = 312500 cm⁴,
// Iy = 50·30³/12 = 112500 cm⁴.
TEST_F(S2kTableOrder, ARectangleAfterItsMembersTakesTheSizesOfItsOwnLine) {
    const Lines file = {"RECTANGLE", "JOINT", "1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "FRAME", "1 J=1,2 SEC=R1",
                        "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM", "FRAME SECTION", "NAME=R1 SH=R T=50,30",
                        "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M", "END"};
    const S2kImportResult r = ImportS2kLines(*read, file);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(read->MemberCount, 1);
    const MemberRecord& member = read->MemberTable[1];
    EXPECT_EQ(member.Section.trimmed(), "30x50");
    EXPECT_FLOAT_EQ(member.Area, 1500.0f);
    EXPECT_FLOAT_EQ(member.Ix, 312500.0f);
    EXPECT_FLOAT_EQ(member.Iy, 112500.0f);
}

// The first line is the title unless it is a table's own line: the table's name alone or with keys, or the unit
// line. Read as such, it is named in the notes (the file has no title); a title holding a table's word or "=" is a
// title. Each file reads as the portal.
TEST_F(S2kTableOrder, AFirstLineThatIsATableLineIsReadAsSuch) {
    // The portal in centimetres and kilonewtons after its SYSTEM table's first line, and its tables after it.
    const Lines inCentimetres = test::PortalLines({"DOF=UX,UY,UZ,RX,RY,RZ"}, 0.01, 0.1, test::Plainly);
    const Lines afterSystem(inCentimetres.begin() + 2, inCentimetres.end());
    const Lines plainPortal = test::PlainPortalLines();
    const Lines plainTables(plainPortal.begin() + 2, plainPortal.end());
    const auto file = [](Lines first, const Lines& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const FileCase cases[] = {
        // Lines of a table first: read, and named.
        {"SYSTEM with its units", file({"SYSTEM LENGTH=CM FORCE=KN", "DOF=UX,UY,UZ,RX,RY,RZ"}, afterSystem),
         {"line 1: the file has no title line: \"SYSTEM LENGTH=CM FORCE=KN\" is read as a line of its table."}},
        {"SYSTEM with its units, blanks round =", file({"System  Length = cm  Force = kN"}, afterSystem),
         {"line 1: the file has no title line: \"System  Length = cm  Force = kN\" is read as a line of its table."}},
        {"the unit line", file({"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN"}, afterSystem),
         {"line 1: the file has no title line: \"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN\" is read as the unit "
          "line."}},
        {"the units of newer files", file({"UNITS=KN,CM,C"}, afterSystem),
         {"line 1: the file has no title line: \"UNITS=KN,CM,C\" is read as the unit line."}},
        {"the JOINT table's name and its lines", plainTables,
         {"line 1: the file has no title line: \"JOINT\" is read as the name of its table."}},
        // Titles: passed over as before, whatever words or "=" they hold.
        {"a title with =", file({"PORTAL SPAN=4 M"}, test::PlainPortalLines()), {}},
        {"a title beginning with a table's word", file({"Joint venture bridge"}, test::PlainPortalLines()), {}},
        {"a title of a table's word, a number and =", file({"Frame 2, h=3 m"}, test::PlainPortalLines()), {}},
        {"a title of table words and a key of more words", file({"RESTRAINT CHECK X=0"}, test::PlainPortalLines()),
         {}},
        {"a title that ends in a comment", file({"Load test: N=3"}, test::PlainPortalLines()), {}},
        // A table's name first, followed by a table's name: the same as a title and an empty table.
        {"SYSTEM, then the SYSTEM table", file({"SYSTEM"}, test::PlainPortalLines()), {}},
        {"FRAME SECTION, then the SYSTEM table", file({"FRAME SECTION"}, test::PlainPortalLines()), {}},
        // The SYSTEM table first: its unit line reads alike either way.
        {"the SYSTEM table first", test::PlainPortalLines(), {}},
    };
    for (const FileCase& c : cases) ExpectThePortal(c.name, c.file, c.notes);
}

// A joint or member line begins with its number, a whole number above 0. One without it is refused naming the
// line or the number: the joint before it moved to the line's coordinates, and a member line numbered 0 added no
// member and dropped the loads on it. Continued lines and numbers as programs write them ("3.", "03") read as the
// portal.
TEST_F(S2kTableOrder, AJointOrMemberLineBeginsWithItsNumber) {
    const Lines portal = test::PlainPortalLines();
    const std::string joint4 = "4 X=4 Y=0 Z=0", member3 = "3 J=4,3 SEC=COL ANG=0";
    // The line after joint 4 (the title is line 1) and after member 3.
    const std::string afterJoint = std::to_string(LineOf(test::AsFile(portal), joint4) + 1);
    const std::string afterMember = std::to_string(LineOf(test::AsFile(portal), member3) + 1);
    const struct {
        const char* name;
        Lines lines;
        std::string message;
    } refusals[] = {
        {"joint 0", With(portal, joint4, {"0 X=9 Y=9 Z=9"}),
         "line " + afterJoint + ": 0: a joint's number is a whole number above 0; the line gives no joint."},
        {"a negative joint", With(portal, joint4, {"-5 X=9 Y=9 Z=9"}),
         "line " + afterJoint + ": -5: a joint's number is a whole number above 0; the line gives no joint."},
        {"a joint of no number", With(portal, joint4, {"X=9 Y=9 Z=9"}),
         "line " + afterJoint + ": \"X=9 Y=9 Z=9\": a joint line begins with the joint's number; without it the "
                                "coordinates would move the joint before it."},
        {"one coordinate of no number, lower case", With(portal, joint4, {"  z = 9"}),
         "line " + afterJoint + ": \"z = 9\": a joint line begins with the joint's number; without it the "
                                "coordinates would move the joint before it."},
        {"joint 0X", With(portal, joint4, {"0X X=9 Y=9 Z=9"}), "line " + afterJoint + ": 0X: not a whole number."},
        {"member 0", With(portal, member3, {"0 J=4,1 SEC=COL"}),
         "line " + afterMember + ": 0: a member's number is a whole number above 0; the line gives no member."},
        {"member 0 alone", With(portal, member3, {"0"}),
         "line " + afterMember + ": 0: a member's number is a whole number above 0; the line gives no member."},
        {"member -3", With(portal, member3, {"-3 J=4,1 SEC=COL"}),
         "line " + afterMember + ": -3: a member's number is a whole number above 0; the line gives no member."},
        {"member 0X", With(portal, member3, {"0X J=4,1 SEC=COL"}), "line " + afterMember + ": 0X: not a whole number."},
        {"member -3A", With(portal, member3, {"-3A J=4,1"}), "line " + afterMember + ": -3A: not a whole number."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.lines, c.message);
    }

    const FileCase sound[] = {
        {"a joint line continued", Replaced(portal, "3 X=4 Y=0 Z=3", {"3 X=4 \\", "Y=0 Z=3"}), {}},
        {"a member line continued", Replaced(portal, member3, {"3 J=4,3 \\", "SEC=COL ANG=0"}), {}},
        {"numbers as programs write them", Replaced(Replaced(portal, "3 X=4 Y=0 Z=3", {"3. X=4 Y=0 Z=3"}),
                                                    "2 J=2,3 SEC=BEAM ANG=0", {"02 J=2,3 SEC=BEAM ANG=0"}),
         {}},
    };
    for (const FileCase& c : sound) {
        Lines file = c.file;
        file.insert(file.begin(), "PORTAL");
        ExpectThePortal(c.name, file, c.notes);
    }
}

}  // namespace
}  // namespace kiv3d

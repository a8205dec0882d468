// A ".S2K" file's first line, and the numbers its lines begin with, on the portal of s2k_portal_file.h.
//
// The first line is the title unless it is wholly a line of a table: a table's name (as any later line names it:
// "LOAD PATTERNS", "FRAME SECTION PROPERTIES"), alone or with only keys that table knows and values that read, or
// the unit line read whole. "LOAD PATTERNS" first was passed over as the title, the load cases under it with it,
// and "FRAME SECTION PROPERTIES" made the members IPE300 bars without values; "Frame 2 h=3 m" was read as a member
// line and refused, "Frame h=3 m" was named as no title. Each title here reads as the portal with no note; each
// table's line reads as the portal with the note that the file has no title.
//
// Joint and member numbers beyond 2147483647 were held to it without a word (two such joints became one, refused
// as "joint 2147483647 is given again"); a joint line's second number ("5 6 X=9") was dropped; an empty place
// after a value was told as a value left over; a page-break line after the End line was named as a line not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "s2k_portal_file.h"

namespace kiv3d {
namespace {

using test::Lines;

// The plain portal's tables (each with its keyword line), SYSTEM first.
std::vector<Lines> PortalTables() {
    static const char* const kNames[] = {"SYSTEM", "JOINT", "RESTRAINT", "MATERIAL", "FRAME SECTION", "FRAME", "LOAD"};
    std::vector<Lines> tables;
    for (const std::string& line : test::PlainPortalLines()) {
        if (std::find(std::begin(kNames), std::end(kNames), line) != std::end(kNames)) tables.emplace_back();
        tables.back().push_back(line);
    }
    return tables;
}

// The portal with the table whose keyword line is `table` first, that line written `first`, and no title.
Lines TableFirst(const std::string& table, const std::string& first) {
    Lines lines;
    Lines others;
    for (const Lines& t : PortalTables()) {
        if (t[0] == table) {
            lines.push_back(first);
            lines.insert(lines.end(), t.begin() + 1, t.end());
        } else {
            others.insert(others.end(), t.begin(), t.end());
        }
    }
    lines.insert(lines.end(), others.begin(), others.end());
    lines.push_back("END");
    return lines;
}

// The 1-based line of `text` in `file`; 0 when it is not there.
std::size_t LineOf(const Lines& file, const std::string& text) {
    const auto it = std::find(file.begin(), file.end(), text);
    return it == file.end() ? 0 : static_cast<std::size_t>(it - file.begin()) + 1;
}

// The lines with the line `from` replaced by `to`.
Lines Replaced(Lines lines, const std::string& from, const Lines& to) {
    const auto it = std::find(lines.begin(), lines.end(), from);
    EXPECT_NE(it, lines.end()) << from;
    if (it != lines.end()) lines.insert(lines.erase(it), to.begin(), to.end());
    return lines;
}

class S2kFirstLine : public test::S2kPortalTest {
protected:
    // `file`, a whole file, read as the portal with exactly `notes`, and analysed as it is.
    void ExpectThePortal(const std::string& name, const Lines& file, const Lines& notes) {
        SCOPED_TRACE(name);
        const S2kImportResult r = ImportS2kLines(*read, file);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, notes) << test::NotesText(r.notes);
        test::ExpectSameModel(*plain, *read);
        test::ExpectSameAnalysis(*plain, *read, name, 1e-6);
    }
};

// Titles people give a portal: table words, numbers, "=" and what looks like units or keys. Each is passed over as
// the title; the portal's own tables follow it.
TEST_F(S2kFirstLine, TitlesStayTitles) {
    const char* const titles[] = {
        "Joint venture bridge", "PORTAL SPAN=4 M", "Frame 2, h=3 m", "Frame h=3 m", "Frame 2 h=3 m",
        "Load test 1", "System 1", "SYSTEM TEST", "Restraint study", "Joint 1 to 4", "Frame Section test",
        "Materials steel", "Length=4m portal", "Load=dead", "Frame=1 bay", "JOINT 5", "SYSTEM=KN-M",
        "LOAD DEAD=2T/M", "Sections A=53.8", "Frame 3 bays=4 m", "Portal: SYSTEM LENGTH=CM", "SYSTEM OF FRAMES",
        "Joint 12", "Frame 1 J=1,2", "JOINT LOAD TEST", "LOADS ON FRAME", "Material=steel",
        "DOF=2D frame", "Frame of 3 bays, SYSTEM=rigid", "LOAD 1", "FRAME SECTION", "MATERIAL S235",
        "Joint-2 detail", "RESTRAINT CHECK X=0", "Joint 5 X=0 Y=0 Z=0", "LENGTH=CM FORCE=KN, portal",
        "Frame J=1,2 frame", "Load NAME=dead case", "FORCE=KN DOF=UX,BEAM",
    };
    for (const char* title : titles) {
        Lines file = test::PlainPortalLines();
        file.insert(file.begin(), title);
        file.push_back("END");
        ExpectThePortal(title, file, {});
    }
}

// A first line that is wholly a table's line is read as one, whatever table comes first, and the notes say the
// file has no title. Its table's name as other programs write it is the same name a later line gives.
TEST_F(S2kFirstLine, ATablesLineFirstIsReadAsItsTable) {
    const auto named = [](const std::string& first) {
        return Lines{"line 1: the file has no title line: \"" + first + "\" is read as the name of its table."};
    };
    const auto keys = [](const std::string& first) {
        return Lines{"line 1: the file has no title line: \"" + first + "\" is read as a line of its table."};
    };
    const struct {
        std::string table, first;
        Lines notes;
    } cases[] = {
        {"LOAD", "LOAD PATTERNS", named("LOAD PATTERNS")},
        {"LOAD", "LOAD CASES", named("LOAD CASES")},
        {"LOAD", "Loads", named("Loads")},
        {"FRAME SECTION", "FRAME SECTION PROPERTIES", named("FRAME SECTION PROPERTIES")},
        {"FRAME SECTION", "Frame Sections", named("Frame Sections")},
        {"JOINT", "JOINT COORDINATES", named("JOINT COORDINATES")},
        {"JOINT", "JOINTS", named("JOINTS")},
        {"FRAME", "FRAME ELEMENTS", named("FRAME ELEMENTS")},
        {"FRAME", "FRAMES", named("FRAMES")},
        {"RESTRAINT", "RESTRAINTS", named("RESTRAINTS")},
        {"MATERIAL", "MATERIALS", named("MATERIALS")},
        {"JOINT", "JOINT : its joints", named("JOINT")},
        // Keys of its table after the name, read as its line (units read as the unit line).
        {"JOINT", "JOINT LENGTH=M", keys("JOINT LENGTH=M")},
        {"SYSTEM", "SYSTEM DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M", keys("SYSTEM DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M")},
        {"SYSTEM", "SYSTEM UNITS=TON,M,C", keys("SYSTEM UNITS=TON,M,C")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ExpectThePortal(c.first, TableFirst(c.table, c.first), c.notes);
    }

    // The LOAD table's first case on its name's line: the note names the line as written.
    Lines loadFirst = TableFirst("LOAD", "LOAD PATTERNS");
    loadFirst = Replaced(loadFirst, "LOAD PATTERNS", {});
    loadFirst = Replaced(loadFirst, "NAME=DEAD SW=0 CSYS=0", {"Load Patterns NAME=DEAD SW=0 CSYS=0"});
    ExpectThePortal("a case on the table's line", loadFirst, keys("Load Patterns NAME=DEAD SW=0 CSYS=0"));

    // The unit line first, alone: read whole as units (the SYSTEM table after it gives the same units).
    for (const std::string unitLine : {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "UNITS=TON,M,C", "UNITS=TON,M", "Units=ton,m", "LENGTH=M"}) {
        Lines file = test::PlainPortalLines();
        file.insert(file.begin(), unitLine);
        file.push_back("END");
        ExpectThePortal(unitLine, file,
                        {"line 1: the file has no title line: \"" + unitLine + "\" is read as the unit line."});
    }
}

// The rule holds under the users' Turkish locale too: a title in Turkish letters, and a table's name in lower case
// ("load patterns": "i" of a Turkish upper-casing would make no "LOAD").
TEST_F(S2kFirstLine, TurkishTitlesAndLowerCaseNames) {
    for (const std::string title : {"Çerçeve 2 h=3 m", "İskele sistemi", "yük=2t/m"}) {
        Lines file = test::PlainPortalLines();
        file.insert(file.begin(), title);
        file.push_back("END");
        ExpectThePortal(title, file, {});
    }
    ExpectThePortal("joint coordinates", TableFirst("JOINT", "joint coordinates"),
                    {"line 1: the file has no title line: \"joint coordinates\" is read as the name of its table."});
    ExpectThePortal("frame section properties", TableFirst("FRAME SECTION", "frame section properties"),
                    {"line 1: the file has no title line: \"frame section properties\" is read as the name of its "
                     "table."});
}

// Joint and member numbers as written: beyond 2147483647 (the largest the model holds) a number is refused as
// such, quoted as the line writes it; two numbers before a joint line's first key, and a generation's last joint
// or step of 0, are refused naming the number no key reads. 2147483647 itself is a joint's number like any other.
TEST_F(S2kFirstLine, NumbersTheModelCannotHoldAreRefused) {
    const Lines portal = test::PlainPortalLines();
    const Lines file = test::AsFile(portal);
    const auto at = [&](const std::string& line) { return "line " + std::to_string(LineOf(file, line)) + ": "; };
    const std::string joint3 = "3 X=4 Y=0 Z=3", member2 = "2 J=2,3 SEC=BEAM ANG=0";
    const std::string beyond = ": a number beyond what the model holds (joint and member numbers go up to 2147483647).";
    const struct {
        const char* name;
        Lines lines;
        std::string message;
    } refusals[] = {
        {"joint 3000000001", Replaced(portal, joint3, {"3000000001 X=4 Y=0 Z=3"}), at(joint3) + "3000000001" + beyond},
        {"joint 2147483648", Replaced(portal, joint3, {"2147483648 X=4 Y=0 Z=3"}), at(joint3) + "2147483648" + beyond},
        {"joint 1e400", Replaced(portal, joint3, {"1e400 X=4 Y=0 Z=3"}), at(joint3) + "1e400" + beyond},
        {"joint -3000000000", Replaced(portal, joint3, {"-3000000000 X=4 Y=0 Z=3"}),
         at(joint3) + "-3000000000" + beyond},
        {"member 3000000000", Replaced(portal, member2, {"3000000000 J=2,3 SEC=BEAM"}),
         at(member2) + "3000000000" + beyond},
        {"a member's end 3000000000", Replaced(portal, member2, {"2 J=2,3000000000 SEC=BEAM"}),
         at(member2) + "J=2,3000000000" + beyond},
        {"a support's joint 2147483648", Replaced(portal, "ADD=4 DOF=U1,U2,U3,R1,R2,R3", {"ADD=2147483648 DOF=U1"}),
         at("ADD=4 DOF=U1,U2,U3,R1,R2,R3") + "ADD=2147483648" + beyond},
        {"a joint load's joint 3e9", Replaced(portal, "ADD=3 UY=0.5", {"ADD=3e9 UY=0.5"}),
         at("ADD=3 UY=0.5") + "ADD=3e9" + beyond},
        {"a repetition beyond 2147483647", Replaced(portal, member2, {"2 J=2,3 SEC=BEAM ANG=0 RG=1,2147483646,0,0"}),
         at(member2) + "RG=1,2147483646,0,0: the repetition's numbers go beyond what the model holds (joint and "
                       "member numbers go up to 2147483647)."},
        {"a joint line of two numbers", Replaced(portal, joint3, {"3 6 X=4 Y=0 Z=3"}),
         at(joint3) + "6: not read; no key stands before it: a joint line begins with its joint's number, or with "
                      "the first and the last joint and the step of a generation."},
        {"two numbers alone", Replaced(portal, joint3, {joint3, "5 6"}),
         "line " + std::to_string(LineOf(file, joint3) + 1) + ": 6: not read; no key stands before it"},
        {"a generation of step 0", Replaced(portal, joint3, {"3 6 0 X=4 Y=0 Z=3"}),
         at(joint3) + "0: a generation's step is a whole number above 0; the line generates no joint."},
        {"a generation to joint 0", Replaced(portal, joint3, {"3 0 1 X=4 Y=0 Z=3"}),
         at(joint3) + "0: a generation's last joint is a whole number above 0; the line generates no joint."},
        {"a member line of two numbers", Replaced(portal, member2, {"2 6 J=2,3 SEC=BEAM ANG=0"}),
         at(member2) + "6: not read; no key stands before it."},
        // An empty place after the values a key takes is named as such, not as a value left over.
        {"an empty place after a value",
         Replaced(portal, portal[LineOf(portal, "FRAME SECTION")],
                  {"NAME=COL MAT=STEEL SH=I T=0.19,0.2,0.01,0.0065 A=0.00538 J=2.098e-7,,3 I=3.692e-5,1.336e-5"}),
         "J=2.098e-7,,3: value 2 is empty: nothing stands between two commas."},
        {"an empty place after a joint's coordinate", Replaced(portal, joint3, {"3 X=4,,5 Y=0 Z=3"}),
         at(joint3) + "X=4,,5: value 2 is empty: nothing stands between two commas."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.lines, c.message);
    }

    // The largest number the model holds, for a joint and a member, everywhere they are named.
    Lines largest = Replaced(portal, "4 X=4 Y=0 Z=0", {"2147483647 X=4 Y=0 Z=0"});
    largest = Replaced(largest, "ADD=4 DOF=U1,U2,U3,R1,R2,R3", {"ADD=2147483647 DOF=U1,U2,U3,R1,R2,R3"});
    largest = Replaced(largest, "3 J=4,3 SEC=COL ANG=0", {"2147483647 J=2147483647,3 SEC=COL ANG=0"});
    largest = Replaced(largest, member2, {"2147483646 J=2,3 SEC=BEAM ANG=0"});
    largest = Replaced(largest, "ADD=2 RD=0,1 UZ=-2,-2", {"ADD=2147483646 RD=0,1 UZ=-2,-2"});
    largest = Replaced(largest, "ADD=2 RD=0.25 UZ=-3", {"ADD=2147483646 RD=0.25 UZ=-3"});
    ExpectThePortal("numbers up to 2147483647", test::AsFile(largest), {});
    EXPECT_EQ(read->JointTable[4].ExternalNumber, 2147483647);
}

// A line of form feeds (a page break) is an empty line wherever it stands, after the End line too; a line after the
// End line that holds a text is still named, alone.
TEST_F(S2kFirstLine, PageBreaksAfterTheEndLineAreEmptyLines) {
    Lines paged;
    for (const std::string& line : test::AsFile(test::PlainPortalLines())) {
        paged.push_back(line);
        paged.push_back("\f");
    }
    ExpectThePortal("a page break after every line", paged, {});
    paged.push_back("  \f\t");
    ExpectThePortal("blanks, a page break and a tab after the End line", paged, {});
    paged.push_back("OUTPUT");
    paged.push_back("\f");
    const std::string outputLine = std::to_string(paged.size() - 1);
    const std::string endLine = std::to_string(LineOf(paged, "END"));
    ExpectThePortal("a line after the End line among page breaks", paged,
                    {"line " + outputLine + " stands after the End line (line " + endLine + ") and was not read."});
}

}  // namespace
}  // namespace kiv3d

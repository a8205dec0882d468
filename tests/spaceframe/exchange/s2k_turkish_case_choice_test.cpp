// A name that matches the lines of two names apart in Turkish letter case alone (sections KİRİŞ and KIRIŞ; upper-
// casing reads "kiriş" as "KIRIŞ") takes the one written just so, else the one of its Turkish capitals ("kiriş" is
// KİRİŞ), else the one of its name as read, and the notes name them all. SEC=kiriş took KIRIŞ's values without a
// word.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "s2k_portal_file.h"

namespace kiv3d {
namespace {

using test::Lines;

// The portal with its sections and members' SEC= named as given: COL's line named `column`, BEAM's `beam`, the
// columns' SEC= `columns` and the beam's `beamSec`.
Lines Named(const std::string& column, const std::string& beam, const std::string& columns, const std::string& beamSec) {
    Lines lines = test::PlainPortalLines();
    const auto replace = [](std::string& line, const std::string& from, const std::string& to) {
        if (const std::size_t at = line.find(from); at != std::string::npos) line.replace(at, from.size(), to);
    };
    for (std::string& line : lines) {
        replace(line, "NAME=COL ", "NAME=" + column + " ");
        replace(line, "NAME=BEAM ", "NAME=" + beam + " ");
        replace(line, "SEC=COL ", "SEC=" + columns + " ");
        replace(line, "SEC=BEAM ", "SEC=" + beamSec + " ");
    }
    return lines;
}

class S2kTurkishCaseChoice : public test::S2kPortalTest {};

// Each file reads as the portal (the columns with COL's values, the beam with BEAM's), its sections under the
// names of their lines, with exactly the notes given. The portal's COL line is line 16, BEAM's line 17, the first
// column's FRAME line 19.
TEST_F(S2kTurkishCaseChoice, ANameMatchingTwoLinesTakesTheOneItStandsFor) {
    const std::string dottedCapital = "K\xC4\xB0R\xC4\xB0\xC5\x9E";  // KİRİŞ
    const std::string capital = "KIRI\xC5\x9E";                      // KIRIŞ
    const std::string small = "kiri\xC5\x9F";                        // kiriş
    const struct {
        const char* name;
        Lines file;
        std::map<std::string, std::string> sections;  // the portal's section name -> the name read
        Lines notes;
    } cases[] = {
        {"kiriş: its Turkish capitals", Named(dottedCapital, capital, small, capital),
         {{"COL", dottedCapital}, {"BEAM", capital}},
         {"line 19: section " + small + " matches sections " + dottedCapital + " (line 16) and " + capital +
          " (line 17), which differ only in Turkish letter case (i/\xC4\xB0, \xC4\xB1/I): its members take " +
          dottedCapital + ", its name in Turkish capitals."}},
        {"Kiriş, with a capital K", Named(dottedCapital, capital, "Kiri\xC5\x9F", capital),
         {{"COL", dottedCapital}, {"BEAM", capital}},
         {"line 19: section Kiri\xC5\x9F matches sections " + dottedCapital + " (line 16) and " + capital +
          " (line 17), which differ only in Turkish letter case (i/\xC4\xB0, \xC4\xB1/I): its members take " +
          dottedCapital + ", its name in Turkish capitals."}},
        // No line has KIRIŞ's Turkish capitals: the line read as KIRIŞ ("kiriş").
        {"KIRIŞ: its name as read", Named(small, dottedCapital, capital, dottedCapital),
         {{"COL", capital}, {"BEAM", dottedCapital}},
         {"line 19: section " + capital + " matches sections " + small + " (line 16) and " + dottedCapital +
          " (line 17), which differ only in Turkish letter case (i/\xC4\xB0, \xC4\xB1/I): its members take " + small +
          ", its name as read."}},
        // Written just so: no choice to name.
        {"each written as its line", Named(dottedCapital, capital, dottedCapital, capital),
         {{"COL", dottedCapital}, {"BEAM", capital}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(c.file));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, c.notes) << test::NotesText(r.notes);
        test::ExpectSameModel(*plain, *read, c.sections);
        test::ExpectSameAnalysis(*plain, *read, c.name, 1e-6);
    }
}

// Materials alike: with ÇELİK (the portal's steel, E = 2.1e7 t/m²) and ÇELIK (E = 1e7 t/m²) in the file, sections
// of MAT=çelik take ÇELİK, the name's Turkish capitals, and the notes say so at the first section line naming it
// (line 18); MAT=ÇELIK takes ÇELIK as it stands. ÇELİK's NAME= line is line 13, ÇELIK's line 15.
TEST_F(S2kTurkishCaseChoice, AMaterialNameMatchingTwoMaterialsTakesTheOneItStandsFor) {
    // ÇELİK, ÇELIK, çelik (a hex escape ends before the letters after it)
    const std::string dotted = "\xC3\x87" "EL\xC4\xB0K", undotted = "\xC3\x87" "ELIK", small = "\xC3\xA7" "elik";
    const auto withMaterials = [&](const std::string& sectionMaterial) {
        Lines lines = test::PlainPortalLines();
        for (std::string& line : lines) {
            if (line == "NAME=STEEL IDES=S") line = "NAME=" + dotted + " IDES=S";
            if (const std::size_t at = line.find("MAT=STEEL"); at != std::string::npos)
                line.replace(at, 9, "MAT=" + sectionMaterial);
        }
        const auto material = std::find(lines.begin(), lines.end(), "FRAME SECTION");
        lines.insert(material, {"NAME=" + undotted + " IDES=S", "T=0 E=10000000 U=0.3 A=0.000012"});
        return lines;
    };
    {
        SCOPED_TRACE("MAT=" + small);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(withMaterials(small)));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, (Lines{"line 18: material " + small + " matches materials " + dotted + " (line 13) and " +
                                  undotted + " (line 15), which differ only in Turkish letter case (i/\xC4\xB0, "
                                  "\xC4\xB1/I): its sections take " + dotted + ", its name in Turkish capitals."}))
            << test::NotesText(r.notes);
        for (int e = 1; e <= read->MemberCount; ++e)
            EXPECT_EQ(read->MaterialTable[static_cast<std::size_t>(read->MemberTable[e].Material + 1)].E, 2.1e7f) << e;
        test::ExpectSameAnalysis(*plain, *read, "celik", 1e-6);
    }
    {
        SCOPED_TRACE("MAT=" + undotted);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(withMaterials(undotted)));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        for (int e = 1; e <= read->MemberCount; ++e)
            EXPECT_EQ(read->MaterialTable[static_cast<std::size_t>(read->MemberTable[e].Material + 1)].E, 1e7f) << e;
    }
}

}  // namespace
}  // namespace kiv3d

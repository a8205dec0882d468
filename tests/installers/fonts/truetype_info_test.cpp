/*
 * Checks the TrueType reading from bytes to face names. ReadTrueTypeBytes turns a font built in
 * memory by the font_bytes helpers into an info whose name records NameString and FaceCandidates
 * query; damaged input gives no info or an info whose name table was not read. VersionParts and
 * CompareVersionTexts are checked on the numbers inside version texts. The TrueTypeReader fixture
 * reads files from a scratch folder and asks its face predicate, backed by a set the tests change
 * between reads, whether a candidate is installed.
 */
#include "installers/fonts/truetype_info.h"

#include "tests/installers/fonts/font_bytes.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <set>

namespace installers::fonts {
namespace {

using namespace font_bytes;

TEST(TrueTypeBytes, ReadsVersionAndFaceNamesOfAValidFont)
{
    const auto info = ReadTrueTypeBytes(SimpleFont(u"Courier Kiv", u"Bold", u"Courier Kiv Bold", u"Version 1.00"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->headValid);
    EXPECT_TRUE(info->nameTableRead);
    EXPECT_EQ(NameString(*info, 5), "Version 1.00");
    // The full name equals family plus style here, and both copies stay in the list, so candidates
    // come in family, family-and-style, full-name order with duplicates kept.
    EXPECT_EQ(FaceCandidates(*info),
              (std::vector<std::string>{"Courier Kiv", "Courier Kiv Bold", "Courier Kiv Bold"}));
}

TEST(TrueTypeBytes, DecodesNamesAsRealUtf16BigEndian)
{
    // "Ğİş" lies above U+00FF, and U+1D11E needs a surrogate pair.
    const auto info = ReadTrueTypeBytes(SimpleFont(u"Ğİş", u"R", u"\U0001D11E", u"1"));
    ASSERT_TRUE(info);
    EXPECT_EQ(NameString(*info, 1), "Ğİş");
    // The surrogate pair must come out as one UTF-8 character, not as two encoded halves.
    EXPECT_EQ(NameString(*info, 4), "\U0001D11E");
}

TEST(TrueTypeBytes, PicksTheMicrosoftRecordOverOthersAndTheMacRecordAlone)
{
    // Each record is platform, encoding, language, name ID and bytes; the platform 1 record for ID
    // 5 comes first, yet the platform 3 one wins. ID 1 has only a platform 1 record, which is
    // used, and ID 2 has none, which gives an empty string.
    const std::string font = Font({{"head", Head()},
                                   {"name", NameTable({{1, 0, 0, 5, "Mac 5"},
                                                       {3, 1, 0x409, 5, Utf16Be(u"Win 5")},
                                                       {1, 0, 0, 1, "Mac family"}})}});
    const auto info = ReadTrueTypeBytes(font);
    ASSERT_TRUE(info);
    EXPECT_EQ(NameString(*info, 5), "Win 5");
    EXPECT_EQ(NameString(*info, 1), "Mac family");
    EXPECT_EQ(NameString(*info, 2), "");
}

TEST(TrueTypeBytes, DamagedOrForeignFilesGiveNoNameTable)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;  // an info comes back (without a name table)
    };
    std::string noTables = SimpleFont(u"F", u"R", u"F", u"1");
    // Bytes 4 and 5 hold the big-endian table count; zeroing them leaves a header with no tables.
    noTables[4] = 0;
    noTables[5] = 0;
    std::string negativeTables = noTables;
    // A high byte of 0x80 makes the count negative when read as a signed 16-bit value.
    negativeTables[4] = static_cast<char>(0x80);
    std::string nameOutside = SimpleFont(u"F", u"R", u"F", u"1");
    nameOutside.resize(nameOutside.size() - 3);  // the last name's text runs past the end
    // Bytes 4 and 5 here read as 0x0101, 257 tables, whose 16-byte directory entries need far more
    // than the 202 bytes there are.
    std::string bitmap = "MZ" + std::string(200, '\x01');  // a bitmap font: no TrueType directory
    const std::vector<Case> cases = {
        {"empty file", "", false},
        {"numTables 0", noTables, false},
        {"numTables negative", negativeTables, false},
        {"name text outside the file", nameOutside, false},
        {"bitmap font with positive bytes 4 and 5", bitmap, false},
        {"wrong head magic", Font({{"head", Head(0x12345678)}, {"name", NameTable({{3, 1, 0x409, 5, Utf16Be(u"x")}})}}), true},
        {"no head table", Font({{"name", NameTable({{3, 1, 0x409, 5, Utf16Be(u"x")}})}}), true},
        {"no name table", Font({{"head", Head()}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto info = ReadTrueTypeBytes(c.bytes);
        // A bad header or name text past the end gives no info at all; a missing head table, or
        // one with the wrong magic, still gives an info but stops the name table being read, even
        // when one is present.
        EXPECT_EQ(info.has_value(), c.readable);
        if (info) {
            EXPECT_FALSE(info->nameTableRead);
        }
    }
}

TEST(VersionTexts, PartsAndPartByPartComparison)
{
    EXPECT_EQ(VersionParts("Version 2.10; revision 3"), (std::vector<long>{2, 10}));
    EXPECT_EQ(VersionParts("1/2"), (std::vector<long>{1, 2}));
    EXPECT_EQ(VersionParts("v.5"), (std::vector<long>{0, 5}));
    // Text with no digits gives no parts; the leading dot in "v.5" yields a 0 part before the 5.
    EXPECT_TRUE(VersionParts("").empty());
    EXPECT_TRUE(VersionParts("none").empty());

    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Since "" and "0" compare equal, missing parts count as 0, so "1.0" equals "1.00" and "1.2.1"
    // beats "1.2" by its third part.
    const Case cases[] = {
        {"Version 1.10", "Version 1.9", 1},  // compared as decimals 1.10 would rank below 1.9
        {"Version 1.9", "Version 1.10", -1},
        {"Version 1.00; 2007-04-12", "Version 1.0", 0},
        {"2.0", "1.99.7", 1},
        {"1.2.1", "1.2", 1},
        {"", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int r = CompareVersionTexts(c.a, c.b);
        // Only the sign is checked, because the result may be any positive or negative number.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

class TrueTypeReaderTest : public ::testing::Test {
protected:
    std::filesystem::path folder = test_support::ScratchFolderOfThisTest("installers_fonts");
    std::set<std::string> knownFaces{"Courier Kiv"};
    // The predicate reads knownFaces through this at each call, so a test can change the set
    // between reads.
    TrueTypeReader reader{[this](const std::string& face) { return knownFaces.count(face) > 0; }};
};

TEST_F(TrueTypeReaderTest, ABitmapFontAfterATrueTypeFontLeavesNothingOfTheEarlierRead)
{
    test_support::WriteBytes(folder / "Courkiv.ttf", SimpleFont(u"Courier Kiv", u"Regular", u"Courier Kiv", u"Version 1.00"));
    test_support::WriteBytes(folder / "Sserife.fon", "MZ" + std::string(300, '\x02'));

    std::string version = "start";
    ASSERT_TRUE(reader.Read(folder / "Courkiv.ttf", version));
    EXPECT_EQ(version, "Version 1.00");
    EXPECT_TRUE(reader.FaceInstalled());
    EXPECT_EQ(reader.InstalledFaceName(), "Courier Kiv");

    version = "start";
    // A file with no TrueType directory makes Read return false, leave the version text as it was
    // and drop the face found by the earlier read.
    EXPECT_FALSE(reader.Read(folder / "Sserife.fon", version));
    EXPECT_EQ(version, "start");
    EXPECT_FALSE(reader.HasOwnNameTable());
    EXPECT_FALSE(reader.FaceInstalled());
    EXPECT_EQ(reader.InstalledFaceName(), "");
}

TEST_F(TrueTypeReaderTest, FaceTestTriesFamilyThenFamilyAndStyleThenFullName)
{
    // The candidates are "Roman", "Roman Bold" and "Roman Heavy"; only the second is known, so it
    // is the name reported.
    knownFaces = {"Roman Bold"};
    test_support::WriteBytes(folder / "a.ttf", SimpleFont(u"Roman", u"Bold", u"Roman Heavy", u"1"));
    std::string version;
    ASSERT_TRUE(reader.Read(folder / "a.ttf", version));
    EXPECT_EQ(reader.InstalledFaceName(), "Roman Bold");

    knownFaces = {};
    ASSERT_TRUE(reader.Read(folder / "a.ttf", version));
    EXPECT_FALSE(reader.FaceInstalled());
    EXPECT_EQ(reader.InstalledFaceName(), "");
}

TEST_F(TrueTypeReaderTest, AMissingFileLeavesTheVersionText)
{
    std::string version = "1";
    EXPECT_FALSE(reader.Read(folder / "missing.ttf", version));
    EXPECT_EQ(version, "1");
}

// The fonts the suite ships, as the installer reads them.
TEST(ShippedFonts, CarryTheSuiteFamilyNamesAndVersions)
{
    struct Case {
        const char* file;
        const char* family;
        const char* full;
        const char* version;
    };
    const Case cases[] = {
        {"Courkiv.ttf", "Courier Kiv", "Courier Kiv", "Version 1.00; 2007-04-12"},
        {"Courkivbd.ttf", "Courier Kiv", "Courier Kiv Bold", "Version 1.00; 2007-04-12"},
        {"RomanKIV.ttf", "RomanKIV", "RomanKIV", "Version 1.00; 2007-04-12"},
        {"KIVlight.ttf", "KIV Light", "KIV Light", "Version 1.00; 2007-04-12"},
        {"HandyKIV.ttf", "HandyKIV", "HandyKIV", "Version 1.10; 2011-10-17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = std::filesystem::path(KIV_DATA_DIR) / "fonts" / c.file;
        const auto info = ReadTrueTypeFile(path);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->headValid);
        EXPECT_EQ(NameString(*info, 1), c.family);
        EXPECT_EQ(NameString(*info, 4), c.full);
        EXPECT_EQ(NameString(*info, 5), c.version);
        // Each shipped font needs a licence beside it, such as Courkiv.LICENSE.txt for
        // Courkiv.ttf.
        EXPECT_TRUE(std::filesystem::exists(path.parent_path() / (path.stem().string() + ".LICENSE.txt")));
    }
}

}  // namespace
}  // namespace installers::fonts

// The ".S2K" export writes every number so that its own import reads back the value the model holds, however
// small or however many digits it has, and refuses a model holding a value its import would refuse, naming
// where the value stands; no file is written then, and one there before stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;

// A cantilever B1 (section KIRIS) from joint 1 to joint 2, 4 m along X, with a span load in case 1 and a joint
// load in case 2.
struct Cantilever {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    Cantilever() {
        test::PrepareState(*s);
        testing::ModelBuilder b(*s, "");
        const int foot = b.Joint(0, 0, 0, 1), tip = b.Joint(4, 0, 0);
        b.Member(foot, tip, testing::Section{100, 10000, 8000, 5000});
        s->MemberTable[1].Section = "KIRIS";
        b.MemberLoad(1, 1, 2, 1, 2, 2, 0, 1000);
        b.JointLoad(tip, 2, 0, 0, 1);
    }
};

// Each value comes back exactly as the model holds it: with more places than the file's usual ones where it
// needs them (a coordinate of 1.23456 m, a load of 0.0004 t), and never as 0 however small it is (an area of
// 1e-20 cm², written 1e-24 m²).
TEST(S2kExportValues, EveryValueReadsBackAsTheModelHoldsIt) {
    struct Case {
        const char* what;
        std::function<float&(ProgramState&)> value;
        float set;
    };
    const Case cases[] = {
        {"area", [](ProgramState& s) -> float& { return s.MemberTable[1].Area; }, 1.234567e-12f},
        {"tiny area", [](ProgramState& s) -> float& { return s.MemberTable[1].Area; }, 1e-20f},
        {"Ix", [](ProgramState& s) -> float& { return s.MemberTable[1].Ix; }, 3.3e-17f},
        {"Iy", [](ProgramState& s) -> float& { return s.MemberTable[1].Iy; }, 8765.4321f},
        {"torsion", [](ProgramState& s) -> float& { return s.MemberTable[1].Ib; }, 0.000123456f},
        {"coordinate", [](ProgramState& s) -> float& { return s.JointTable[2].X; }, 1.23456f},
        {"height", [](ProgramState& s) -> float& { return s.JointTable[2].Z; }, 0.00001f},
        {"angle", [](ProgramState& s) -> float& { return s.MemberTable[1].Angle; }, 12.3456f},
        {"span load", [](ProgramState& s) -> float& { return s.MemberLoadTable[1].Q1; }, 0.0004f},
        {"joint load", [](ProgramState& s) -> float& { return s.JointLoadTable[1].Pz; }, 0.0004f},
        {"joint moment", [](ProgramState& s) -> float& { return s.JointLoadTable[1].My; }, 123.45678f},
        {"modulus", [](ProgramState& s) -> float& { return s.MaterialTable[1].E; }, 20999998},
        {"Poisson ratio", [](ProgramState& s) -> float& { return s.MaterialTable[1].Poisson; }, 0.123456789f},
        {"thermal coefficient", [](ProgramState& s) -> float& { return s.MaterialTable[1].Thermal; }, 1.17e-5f},
    };
    const fs::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    for (const Case& c : cases) {
        Cantilever model;
        c.value(*model.s) = c.set;
        if (std::string(c.what) == "span load") model.s->MemberLoadTable[1].Q2 = c.set;
        const fs::path file = folder / "V.S2K";
        const S2kExportResult written = ExportS2kFile(*model.s, file.string());
        ASSERT_TRUE(written.ok) << c.what << ": " << written.message;
        ProgramState back;
        test::PrepareState(back);
        const S2kImportResult read = ImportS2kFile(back, file);
        ASSERT_TRUE(read.ok) << c.what << ": " << read.message;
        EXPECT_EQ(c.value(back), c.set) << c.what;
    }
}

// A value the import would refuse stops the export: the message names the joint, the member (and its
// section), the load or the material, and quotes the value; no file is written.
TEST(S2kExportValues, AValueTheImportWouldRefuseIsNamedAndNothingIsWritten) {
    const struct {
        const char* what;
        std::function<void(ProgramState&)> set;
        const char* reason;
    } cases[] = {
        {"area", [](ProgramState& s) { s.MemberTable[1].Area = 2e19f; },
         "member B1 (section KIRIS): Area 2E+19: beyond 1E+15, the largest value the file reads back."},
        {"negative inertia", [](ProgramState& s) { s.MemberTable[1].Iy = -5; },
         "member B1 (section KIRIS): Moment of inertia Iy -5: must not be negative."},
        {"coordinate", [](ProgramState& s) { s.JointTable[2].Y = -3e15f; },
         "joint 2: Y -3E+15: beyond 1E+15, the largest value the file reads back."},
        {"angle", [](ProgramState& s) { s.MemberTable[1].Angle = 5e15f; },
         "member B1: angle 5E+15: beyond 1E+15, the largest value the file reads back."},
        {"span load", [](ProgramState& s) { s.MemberLoadTable[1].Q2 = 3e10f; },
         "member load of B1 in load case 1: Load 3E+10: its magnitude must not exceed 10000000000."},
        {"joint load", [](ProgramState& s) { s.JointLoadTable[1].Mx = -2e10f; },
         "joint load of joint 2 in load case 2: Load -2E+10: its magnitude must not exceed 10000000000."},
        {"modulus", [](ProgramState& s) { s.MaterialTable[1].E = 2e10f; },
         "material ST37: Modulus of elasticity 2E+10: must not exceed 1E+10."},
    };
    const fs::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    for (const auto& c : cases) {
        Cantilever model;
        test::RecordingHost host;
        model.s->AttachHost(&host);
        c.set(*model.s);
        const fs::path file = folder / "R.S2K";
        test_support::WriteBytes(file, "the file before\r\n");
        const S2kExportResult written = ExportS2kFile(*model.s, file.string());
        EXPECT_FALSE(written.ok) << c.what;
        EXPECT_EQ(written.message, std::string("The S2K file was not written: ") + c.reason) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_EQ(host.messages.back(), written.message);
        EXPECT_EQ(test_support::ReadBytes(file), "the file before\r\n") << c.what;
    }
    // In Turkish.
    Cantilever model;
    model.s->LanguageFlag = 0;
    model.s->MemberTable[1].Area = 2e19f;
    const S2kExportResult written = ExportS2kFile(*model.s, (folder / "T.S2K").string());
    EXPECT_EQ(written.message, "S2K dosyasi yazilmadi: eleman B1 (kesit KIRIS): Alan 2E+19: dosyanin geri "
                               "okudugu en buyuk deger olan 1E+15'in otesinde.");
}

// More lines than the import's tables hold. Members of one section name, each with an area of its own, need a
// section line each ("30X50", "30X50_2", ...): 1001 of them are one beyond the 1000 the import reads, and are
// refused saying so. Each such line the library does not know makes a profile on import: 1000 of them beside
// the library's 7 are beyond the 1000 profiles a model holds, which the import says in its own words; 900 are
// written and read back.
TEST(S2kExportValues, MoreLinesThanTheImportsTablesHoldAreRefused) {
    const fs::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    const struct {
        const char* section;
        int members;
        const char* refusal;  // the start of the message; none when the model is written
    } cases[] = {
        {"30x50", 900, nullptr},
        {"30x50", 1001,
         "The S2K file was not written: the members need 1001 section lines (one for each section name and set of "
         "values); the file reads back at most 1000."},
        {"KIRIS", 900, nullptr},
        {"KIRIS", 1000,
         "The S2K file was not written: its import would refuse it: line 2018: The model can hold at most 1000 "
         "profiles; 1001 are needed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " x " + std::to_string(c.members));
        ProgramState s;
        test::PrepareState(s);
        for (int k = 0; k <= c.members; ++k) test::AddJoint(s, static_cast<float>(k), 0, 0, k == 0 ? 1 : 0);
        for (int m = 1; m <= c.members; ++m) {
            MemberRecord member;
            member.Name = "B" + std::to_string(m);
            member.Section = c.section;
            member.JointI = m;
            member.JointJ = m + 1;
            member.Area = 100.0f + static_cast<float>(m);
            member.Ix = member.Iy = member.Ib = 5000;
            s.MemberTable[++s.MemberCount] = member;
        }
        const fs::path file = folder / "MANY.S2K";
        fs::remove(file);
        const S2kExportResult written = ExportS2kFile(s, file.string());
        if (!c.refusal) {
            EXPECT_TRUE(written.ok) << written.message;
            ProgramState back;
            test::PrepareState(back);
            const S2kImportResult read = ImportS2kFile(back, file);
            EXPECT_TRUE(read.ok) << read.message;
            EXPECT_EQ(back.MemberCount, c.members);
        } else {
            EXPECT_FALSE(written.ok);
            EXPECT_EQ(written.message.rfind(c.refusal, 0), 0u) << written.message;
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// Whatever the model checks leave to the import, the lines are read back before the file is written: a section
// name holding a control character (which only a damaged model holds) would make a file the import takes for
// no text, and is refused with the import's own words.
TEST(S2kExportValues, LinesTheImportWouldRefuseAreNotWritten) {
    Cantilever model;
    model.s->MemberTable[1].Section = "KI\x01RIS";
    const fs::path file = test_support::ScratchFolderOfThisTest("exchange-test") / "C.S2K";
    const S2kExportResult written = ExportS2kFile(*model.s, file.string());
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.message.rfind("The S2K file was not written: its import would refuse it: The file is not text "
                                    "(line ", 0),
              0u)
        << written.message;
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace kiv3d

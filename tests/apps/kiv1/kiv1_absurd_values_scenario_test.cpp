// Kiv1 as a user types absurd values into it: each is refused where it is typed, quoted as typed, and the
// model, the saved ".KV1" and the library "KIV1.PRO" keep what they had; the sound values beside each
// refusal (coordinates at 100 km, decimals, negative coordinates) are taken, save, read back and analyse.
#include "apps/kiv1/kiv1_program.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/model/plane_profile_library.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/section_name_lookup.h"
#include "platform/qt/testing/input_simulation.h"
#include "tests/apps/kiv1/kiv1_page_test.h"
#include "platform/qt/window_picture.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"
#include "tests/support/type_into_box.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv1AbsurdValuesScenarioTest : public Kiv1PageTest {
protected:
    Kiv1AbsurdValuesScenarioTest() : Kiv1PageTest("kiv1_absurd_values_scenario", 1024, 768, 1) {}

    // An earlier version's page let a profile of absurd sizes into the library: "BAD300", an I section with
    // a web of -1 mm, flanges of 3.4e38 mm and 1e10 kg/m.
    void PrepareProgram() override
    {
        std::string library = test_support::ReadBytes(programFolder / "KIV1.PRO");
        library += "BAD300      \r\n1,300,150,-1,3.4E+38,15,0,0,0,0,1E+10,0\r\n";
        test_support::WriteBytes(programFolder / "KIV1.PRO", library);
    }

    // Snapping to the 1 m grid, the 6 m member "B1" of 30x50 drawn along X from the origin by the member
    // page's draw key, the page closed again.
    void drawBeam()
    {
        clickButton(w().Command(7));
        openPage(13, MemberPageKind, 1);
        typeRows({{0, "B1"}, {1, "30x50"}});
        ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 6, 0));
        closePage(13);
        ASSERT_EQ(s().MemberCount, 1);
    }

    // The model as saved under `name` and read back into a fresh state.
    std::unique_ptr<PlaneProgramState> savedAndReadBack(const std::string& name)
    {
        fs::path saved;
        saveUnderTypedName(name, saved);
        auto back = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*back, saved);
        EXPECT_TRUE(read.ok) << read.message;
        return back;
    }

    // Types `text` into row `row` of the page open on `record` of the command's page, closes it, and
    // gives the messages it added.
    std::vector<std::string> typeAndClose(int command, int kind, int record, int row, const std::string& text)
    {
        const std::size_t told = messages.size();
        openPage(command, kind, PlaneRecordCount(s(), kind) + 1);
        for (int r = page().Record() - 1; r >= record; --r) pageKey(2, r);
        typeInto(row, text);
        closePage(command);
        return {messages.begin() + static_cast<std::ptrdiff_t>(told), messages.end()};
    }
};

// A 30x50 cantilever drawn along X, fixed at joint 1, its tip moved to 100 km, loaded at the tip; the
// coordinates and the load refused beyond their limits keep the model and its file as they were.
TEST_F(Kiv1AbsurdValuesScenarioTest, CoordinatesAndLoadsBeyondTheirLimitsAreRefusedAndTheSoundOnesAnalyse)
{
    ASSERT_NO_FATAL_FAILURE(drawBeam());
    ASSERT_EQ(s().JointCount, 2);
    const int tip = s().PlaneMemberTable[1].JointJ, root = s().PlaneMemberTable[1].JointI;
    ASSERT_EQ(s().PlaneJointTable[tip].X, 6);
    for (const auto& [joint, support] : {std::pair{root, "1"}, std::pair{tip, "0"}})
        ASSERT_EQ(typeAndClose(15, JointPageKind, joint, 2, support).size(), 0u);

    const struct {
        const char* name;
        int joint, row;
        const char* typed;
        const char* words;  // nullptr: taken
    } steps[] = {
        {"HugeX", tip, 0, "3.4e38", "X coordinates (m): Coordinate 3.4e38: its magnitude must not exceed 100000 m"},
        {"JustBeyond100km", tip, 0, "100000.01", "Coordinate 100000.01"},
        {"NegativeBeyond100km", root, 1, "-1e6", "Coordinate -1e6"},
        {"LoadJustBeyondTheLimit", tip, 5, "1.0000001e10", "Load 1.0000001e10: its magnitude must not exceed 10000000000"},
        {"TipAt100km", tip, 0, "1e5", nullptr},
        {"RootAtADecimalNegativeX", root, 0, "-12,35", nullptr},
        {"TipLoad", tip, 5, "2", nullptr},
    };
    int stepNumber = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ++stepNumber;
        const PlaneJointRecord joint = s().PlaneJointTable[step.joint];
        const PlaneJointLoadRecord load = s().PlaneJointLoadTable[step.joint];
        const std::vector<std::string> told = typeAndClose(15, JointPageKind, step.joint, step.row, step.typed);
        if (step.words) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(step.words), std::string::npos) << told[0];
            EXPECT_EQ(s().PlaneJointTable[step.joint], joint);
            EXPECT_EQ(s().PlaneJointLoadTable[step.joint], load);
        } else {
            EXPECT_TRUE(told.empty()) << told[0];
        }
        const auto back = savedAndReadBack("STEP" + std::to_string(stepNumber));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PlaneJointTable[step.joint], s().PlaneJointTable[step.joint]);
        EXPECT_EQ(back->PlaneJointLoadTable[step.joint], s().PlaneJointLoadTable[step.joint]);
    }
    EXPECT_EQ(s().PlaneJointTable[tip].X, 1e5f);
    EXPECT_EQ(s().PlaneJointTable[root].X, -12.35f);
    EXPECT_EQ(s().PlaneJointLoadTable[tip].Py[1], 2);

    // A cantilever of L = 100012.35 m, EI = 2.1e6 t/m² · 312500 cm⁴ = 6562.5 t·m², 2 t at the tip:
    // δ = P·L³ / (3·EI) = 1.0163e11 m, far beyond the beam's length, where a linear analysis stands for
    // nothing: the run is refused saying so.
    const double L = 1e5 - double(-12.35f), EI = s().ElasticModulus * 312500e-8;
    ASSERT_TRUE(w().ModeButton(1).enabled());
    std::size_t told = messages.size();
    clickButton(w().ModeButton(1));
    EXPECT_EQ(s().ResultsMode, 0);
    ASSERT_EQ(messages.size(), told + 1);
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "Joint %d moves %.5g m in loading 1: a linear analysis does not hold for a movement beyond the "
                  "structure's size (%.5g m).",
                  tip, 2 * L * L * L / (3 * EI), L);
    EXPECT_NE(messages.back().find(expected), std::string::npos) << messages.back();
    // With 1e-9 t at the tip it moves P·L³ / (3·EI) = 50.8 m and turns P·L² / (2·EI) = 0.00076 rad: the run
    // stands, with the root moment P·L.
    ASSERT_EQ(typeAndClose(15, JointPageKind, tip, 5, "1e-9").size(), 0u);
    analyse();
    const double P = double(1e-9f);
    EXPECT_NEAR(PlaneJointDisplacement(s(), tip, 1).y, P * L * L * L / (3 * EI), 1e-5 * P * L * L * L / (3 * EI));
    EXPECT_NEAR(std::fabs(s().PlaneAnalysisElementTable[1].MomentI[1]), P * L, 1e-4 * P * L);
}

// The sound side as users type it: E as "2.1e7", "21000000" and "2,1E+07", combination factors 1.4, "1,6",
// 0.9, -1 and 0 (a factor of 1e39 refused beside them), coordinates "-7.25", "12.35", "12,35", "1e5",
// "100000" and "99999.99": each is taken without a word, saves, reads back, and the 30x50 cantilever they
// make analyses to the hand value however long it is.
TEST_F(Kiv1AbsurdValuesScenarioTest, SoundValuesAsUsersTypeThemAreTakenAndAnalyse)
{
    PlaneMainDataForm& form = program->MainData();
    const auto openForm = [&] {
        clickButton(w().Command(12));
        ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
    };
    const auto ok = [&] {
        sim::click(form.TitleBar().OkButton(), {10, 8});
        sim::flush();
    };
    for (const char* typed : {"2.1e7", "21000000", "2,1E+07"}) {
        SCOPED_TRACE(typed);
        s().ElasticModulus = 2100000;
        ASSERT_NO_FATAL_FAILURE(openForm());
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(1), typed));
        const std::size_t told = messages.size();
        ok();
        ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
        EXPECT_EQ(messages.size(), told);
        EXPECT_EQ(s().ElasticModulus, 2.1e7);
    }
    const struct {
        int k, c;
        const char* typed;
        double value;
    } factors[] = {{1, 1, "1.4", 1.4}, {1, 2, "1,6", 1.6}, {2, 1, "0.9", 0.9}, {2, 2, "-1", -1}, {3, 1, "0", 0}};
    ASSERT_NO_FATAL_FAILURE(openForm());
    for (const auto& f : factors) ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(f.k, f.c), f.typed));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(2, 3), "1e39"));
    std::size_t told = messages.size();
    ok();
    ASSERT_TRUE(form.Loaded()) << "the form stays open";
    ASSERT_EQ(messages.size(), told + 1);
    EXPECT_NE(messages.back().find("Combination factor 1e39"), std::string::npos) << messages.back();
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(2, 3), "0"));
    ok();
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(messages.size(), told + 1);
    for (const auto& f : factors) EXPECT_EQ(s().CombinationFactors[f.k][f.c], f.value) << f.typed;

    ASSERT_NO_FATAL_FAILURE(drawBeam());
    const int tip = s().PlaneMemberTable[1].JointJ, root = s().PlaneMemberTable[1].JointI;
    const struct {
        int joint, row;
        const char* typed;
        float value;
    } steps[] = {
        {root, 2, "1", 1},          {tip, 2, "0", 0},           {root, 0, "-7.25", -7.25f}, {root, 1, "12.35", 12.35f},
        {tip, 1, "12,35", 12.35f},  {tip, 0, "1e5", 1e5f},      {tip, 0, "100000", 1e5f},   {tip, 0, "99999.99", 99999.99f},
        {tip, 5, "5e-6", 5e-6f},
    };
    int stepNumber = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        told = messages.size();
        openPage(15, JointPageKind, PlaneRecordCount(s(), JointPageKind) + 1);
        for (int r = page().Record() - 1; r >= step.joint; --r) pageKey(2, r);
        typeInto(step.row, step.typed);
        closePage(15);
        EXPECT_EQ(messages.size(), told) << messages.back();
        const PlaneJointRecord& j = s().PlaneJointTable[step.joint];
        const float held = step.row == 0 ? j.X : step.row == 1 ? j.Y : step.row == 2 ? float(j.Support) : s().PlaneJointLoadTable[step.joint].Py[1];
        EXPECT_EQ(held, step.value);
        const auto back = savedAndReadBack("SOUND" + std::to_string(++stepNumber));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PlaneJointTable[step.joint], j);
        EXPECT_EQ(back->PlaneJointLoadTable[step.joint], s().PlaneJointLoadTable[step.joint]);
        for (const auto& f : factors) EXPECT_EQ(back->CombinationFactors[f.k][f.c], f.value) << f.typed;
        EXPECT_EQ(back->ElasticModulus, 2.1e7);
    }

    // L = 99999.99f + 7.25 = 100007.2421875 m, EI = 2.1e7 t/m² · 312500 cm⁴ = 65625 t·m², 5e-6 t at the
    // tip: δ = P·L³ / (3·EI) = 25402 m and a turn of P·L² / (2·EI) = 0.381 rad (0.533 rad in combination 1,
    // 1.4 times loading 1), within what a linear analysis stands for (2 t would move it 1.0162e10 m); the
    // root moment P·L = 0.50004 tm.
    analyse();
    const double L = double(99999.99f) + 7.25, EI = 2.1e7 * 312500e-8, P = double(5e-6f);
    EXPECT_NEAR(PlaneJointDisplacement(s(), tip, 1).y, P * L * L * L / (3 * EI), 1e-5 * P * L * L * L / (3 * EI));
    EXPECT_NEAR(std::fabs(s().PlaneAnalysisElementTable[1].MomentI[1]), P * L, 1e-4 * P * L);
}

// Texts that hold no number ("NaN", "inf", a blank), a support code with a fraction and numbers too small
// for the model's single precision ("1e-320") are refused where they are typed, each with its field's
// message quoting the text as typed (a blank said to be empty, a factor named by its combination and load
// case), and the model keeps its values; the sound values beside them ("0,5",
// "1e-3", "-0") are taken. The 6 m cantilever drawn then analyses to the hand values with the modulus kept
// (an E of 1e-320 taken had left the run naming a mechanism that is not there).
TEST_F(Kiv1AbsurdValuesScenarioTest, TextsThatHoldNoNumberAreRefusedWhereTheyAreTypedAndSoundOnesTaken)
{
    PlaneMainDataForm& form = program->MainData();
    clickButton(w().Command(12));
    ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
    const auto factorsBefore = s().CombinationFactors;
    const struct {
        const char* name;
        int field, k, c;  // a main field (k = 0) or combination factor k of load case c
        const char* typed;
        const char* words;
    } refusedMain[] = {
        {"KoNaN", 2, 0, 0, "NaN", "Modulus of subgrade reaction Ko NaN: is not a number"},
        {"KoInfinite", 2, 0, 0, "inf", "Modulus of subgrade reaction Ko inf: is not a number"},
        {"KoBlank", 2, 0, 0, "", "Modulus of subgrade reaction Ko: left empty, a number is needed"},
        {"FactorNaN", 0, 1, 1, "NaN", "combination 1, load case 1: Combination factor NaN: is not a number"},
        {"FactorInfinite", 0, 2, 1, "-inf", "combination 2, load case 1: Combination factor -inf: is not a number"},
        {"FactorBlank", 0, 1, 2, "", "combination 1, load case 2: Combination factor: left empty, a number is needed"},
        {"ModulusDenormal", 1, 0, 0, "1e-320", "Modulus of elasticity 1e-320: must be at least 1.1754944E-38"},
        {"ModulusBelowDouble", 1, 0, 0, "1e-400", "Modulus of elasticity 1e-400"},
    };
    for (const auto& c : refusedMain) {
        SCOPED_TRACE(c.name);
        platform::TextBox& box = c.k == 0 ? form.MainField(c.field) : form.FactorField(c.k, c.c);
        const std::string before = box.text();
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box, c.typed));
        const std::size_t told = messages.size();
        sim::click(form.TitleBar().OkButton(), {10, 8});
        sim::flush();
        ASSERT_TRUE(form.Loaded()) << "the form stays open";
        if (std::string(c.name) == "KoNaN") gallery::save(platform::windowPicture(form.Form()), "kiv1_main_data_refused_no_number");
        ASSERT_EQ(messages.size(), told + 1);
        EXPECT_NE(messages.back().find(c.words), std::string::npos) << messages.back();
        EXPECT_DOUBLE_EQ(s().ElasticModulus, 2100000);
        EXPECT_DOUBLE_EQ(s().SubgradeModulus, 1000);
        EXPECT_EQ(s().CombinationFactors, factorsBefore);
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(box, before));
    }
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(2), "0,5"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(1, 2), "1e-3"));
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.FactorField(2, 1), "-0"));
    const std::size_t beforeSound = messages.size();
    sim::click(form.TitleBar().OkButton(), {10, 8});
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(messages.size(), beforeSound);
    EXPECT_DOUBLE_EQ(s().SubgradeModulus, 0.5);
    EXPECT_DOUBLE_EQ(s().CombinationFactors[1][2], 1e-3);
    EXPECT_EQ(s().CombinationFactors[2][1], 0);
    EXPECT_FALSE(std::signbit(s().CombinationFactors[2][1]));
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 2100000);

    ASSERT_NO_FATAL_FAILURE(drawBeam());
    const int tip = s().PlaneMemberTable[1].JointJ, root = s().PlaneMemberTable[1].JointI;
    ASSERT_EQ(typeAndClose(15, JointPageKind, root, 2, "1").size(), 0u);
    ASSERT_EQ(typeAndClose(15, JointPageKind, tip, 2, "0").size(), 0u);
    const struct {
        const char* name;
        int row;
        const char* typed;
        const char* words;  // nullptr: taken
        float value;        // the field's value afterwards
    } steps[] = {
        {"XNaN", 0, "NaN", "X coordinates (m): Coordinate NaN: is not a number", 6},
        {"XInfinite", 0, "inf", "Coordinate inf: is not a number", 6},
        {"XBlank", 0, "", "X coordinates (m): Coordinate: left empty, a number is needed", 6},
        {"XWithUnit", 0, "6m", "Coordinate 6m: is not a number", 6},
        {"XBelowSingle", 0, "1e-320", "X coordinates (m): 1e-320 refused, number too small", 6},
        {"SupportWithFraction", 2, "2.5", "SUPPORT TYPE: Support code 2.5: must be 0 (none), 1 (fixed), 2 (pinned) or 3 (roller)", 0},
        {"SupportNaN", 2, "NaN", "Support code NaN: is not a number", 0},
        {"LoadBlank", 5, "", "Load: left empty, a number is needed", 0},
        {"YDecimalComma", 1, "0,5", nullptr, 0.5f},
        {"YDecimalPoint", 1, "0.5", nullptr, 0.5f},
        {"YSmall", 1, "1e-3", nullptr, 1e-3f},
        {"YNegativeZero", 1, "-0", nullptr, 0},
        {"XWhole", 0, "6", nullptr, 6},
        {"LoadWhole", 5, "2", nullptr, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const PlaneJointRecord joint = s().PlaneJointTable[tip];
        const PlaneJointLoadRecord load = s().PlaneJointLoadTable[tip];
        const std::vector<std::string> told = typeAndClose(15, JointPageKind, tip, step.row, step.typed);
        if (std::string(step.name) == "SupportWithFraction") {
            // The page open again on the joint: its support row shows the code it keeps.
            openPage(15, JointPageKind, PlaneRecordCount(s(), JointPageKind) + 1);
            for (int r = page().Record() - 1; r >= tip; --r) pageKey(2, r);
            EXPECT_EQ(page().Row(2).text(), "0");
            gallery::save(platform::windowPicture(page().Form()), "kiv1_joint_page_after_refused_support");
            closePage(15);
        }
        const PlaneJointRecord& j = s().PlaneJointTable[tip];
        const float held = step.row == 0 ? j.X : step.row == 1 ? j.Y : step.row == 2 ? float(j.Support) : s().PlaneJointLoadTable[tip].Py[1];
        EXPECT_EQ(held, step.value);
        if (step.words) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(step.words), std::string::npos) << told[0];
            EXPECT_NE(told[0].find("The old value is kept"), std::string::npos) << told[0];
            EXPECT_EQ(s().PlaneJointTable[tip], joint);
            EXPECT_EQ(s().PlaneJointLoadTable[tip], load);
        } else {
            EXPECT_TRUE(told.empty()) << told[0];
        }
    }
    EXPECT_FALSE(std::signbit(s().PlaneJointTable[tip].Y));
    const auto back = savedAndReadBack("NONUMBER");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlaneJointTable[tip], s().PlaneJointTable[tip]);
    EXPECT_DOUBLE_EQ(back->SubgradeModulus, 0.5);
    EXPECT_DOUBLE_EQ(back->CombinationFactors[1][2], 1e-3);

    // A 6 m cantilever of 30x50 (Ix = 312500 cm⁴) under 2 t at its tip, E 2.1e6 t/m²: EI = 6562.5 t·m²,
    // δ = P·L³ / (3·EI) = 2 · 216 / 19687.5 = 0.021943 m, the root moment P·L = 12 tm.
    analyse();
    const double EI = 2.1e6 * 312500e-8;
    EXPECT_NEAR(PlaneJointDisplacement(s(), tip, 1).y, 2 * 216 / (3 * EI), 1e-6);
    EXPECT_NEAR(std::fabs(s().PlaneAnalysisElementTable[1].MomentI[1]), 12, 1e-4);
}

// The main data form refuses a modulus typed beyond the largest a model holds (steel typed in N/m² among
// them) or a Ko beyond the number range, quoted as typed, and stays open with the old values; the largest
// modulus itself is taken, and the file saved after it keeps it.
TEST_F(Kiv1AbsurdValuesScenarioTest, TheMainDataFormRefusesNumbersBeyondTheirLimits)
{
    clickButton(w().Command(12));
    PlaneMainDataForm& form = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded(); }));
    const auto typeAndOk = [&](int field, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(field), text));
        sim::click(form.TitleBar().OkButton(), {10, 8});
        sim::flush();
    };
    const struct {
        int field;
        const char* typed;
        const char* words;
    } refused[] = {
        {1, "1e309", "Modulus of elasticity 1e309: must not exceed 1E+10"},
        {1, "3.5e38", "Modulus of elasticity 3.5e38"},
        {1, "2.1e11", "Modulus of elasticity 2.1e11: must not exceed 1E+10"},  // steel typed in N/m²
        {2, "1e39", "Modulus of subgrade reaction Ko 1e39"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        const std::size_t told = messages.size();
        ASSERT_NO_FATAL_FAILURE(typeAndOk(c.field, c.typed));
        ASSERT_TRUE(form.Loaded()) << "the form stays open";
        ASSERT_EQ(messages.size(), told + 1);
        EXPECT_NE(messages.back().find(c.words), std::string::npos) << messages.back();
        EXPECT_DOUBLE_EQ(s().ElasticModulus, 2100000);
        EXPECT_DOUBLE_EQ(s().SubgradeModulus, 1000);
    }
    ASSERT_NO_FATAL_FAILURE(test_support::ReplaceTextByTyping(form.MainField(2), "2500,5"));
    ASSERT_NO_FATAL_FAILURE(typeAndOk(1, "1e10"));
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); })) << "the largest modulus a model holds is taken";
    EXPECT_DOUBLE_EQ(s().ElasticModulus, 1e10);
    EXPECT_DOUBLE_EQ(s().SubgradeModulus, 2500.5);
    const auto back = savedAndReadBack("MAINDATA");
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->ElasticModulus, 1e10);
    EXPECT_DOUBLE_EQ(back->SubgradeModulus, 2500.5);
}

// The profile page refuses plate thicknesses, a slope and a weight no profile can have before they reach
// "KIV1.PRO", and takes sound ones; a member given the name of a library profile whose values cannot be
// used (from an older library) is told so and keeps its section and values.
TEST_F(Kiv1AbsurdValuesScenarioTest, ProfileValuesAreHeldToTheRuleAndAnUnusableSectionLeavesTheMemberAsItWas)
{
    const int record = s().ProfileCount + 1;
    openPage(10, ProfilePageKind, record);
    const std::size_t told = messages.size();
    typeRows({{0, "TEST1"}, {1, "1"}, {2, "300"}, {3, "150"}, {4, "-1"}, {5, "3.4e38"}, {8, "-8"}, {11, "1e10"}});
    closePage(10);
    ASSERT_EQ(messages.size(), told + 4);
    EXPECT_NE(messages[told].find("Plate thickness -1: must lie between 0 and 32767 mm"), std::string::npos) << messages[told];
    EXPECT_NE(messages[told + 1].find("Plate thickness 3.4e38"), std::string::npos) << messages[told + 1];
    EXPECT_NE(messages[told + 2].find("Flange slope -8"), std::string::npos) << messages[told + 2];
    EXPECT_NE(messages[told + 3].find("Weight 1e10: must lie between 0 and 32767 kg/m"), std::string::npos) << messages[told + 3];
    const ProfileRecord& p = s().ProfileTable[record];
    EXPECT_EQ(p.Name, "TEST1       ");
    EXPECT_EQ(p.H, 300);
    EXPECT_EQ(p.Tw, 0);
    EXPECT_EQ(p.Tf, 0);
    EXPECT_EQ(p.Slope, 0);
    EXPECT_EQ(p.Weight, 0);

    // Sound values, then the library is saved with the page's key and read back.
    openPage(10, ProfilePageKind, s().ProfileCount + 1);
    for (int r = page().Record() - 1; r >= record; --r) ASSERT_NO_FATAL_FAILURE(pageKey(2, r));
    typeRows({{4, "7,1"}, {5, "10.7"}, {6, "15"}, {11, "42.2"}});
    clickButton(page().PageKey(4));
    sim::flush();
    closePage(10);
    EXPECT_EQ(messages.size(), told + 4);
    auto library = std::make_unique<PlaneProgramState>();
    library->ProgramFolder = s().ProgramFolder;
    ASSERT_TRUE(PlaneLoadProfileLibrary(*library).ok);
    const int row = LibraryRowForName(*library, "TEST1");
    ASSERT_GT(row, 0);
    EXPECT_EQ(library->ProfileTable[row].Tw, 7.1f);
    EXPECT_EQ(library->ProfileTable[row].Tf, 10.7f);
    EXPECT_EQ(library->ProfileTable[row].R1, 15);
    EXPECT_EQ(library->ProfileTable[row].Weight, 42.2f);

    // A 20x40 member (A = 800 cm², Ix = 20·40³/12 = 106666.67 cm⁴) given the section BAD300.
    clickButton(w().Command(7));
    openPage(13, MemberPageKind, 1);
    typeRows({{0, "B1"}, {1, "20x40"}});
    ASSERT_NO_FATAL_FAILURE(drawWithTheKey(0, 0, 5, 0));
    closePage(13);
    ASSERT_EQ(s().MemberCount, 1);
    const PlaneMemberRecord before = s().PlaneMemberTable[1];
    EXPECT_FLOAT_EQ(before.Area, 800);
    EXPECT_NEAR(before.Ix, 106666.67, 0.05);
    const std::vector<std::string> unusable = typeAndClose(13, MemberPageKind, 1, 1, "BAD300");
    ASSERT_EQ(unusable.size(), 1u);
    EXPECT_NE(unusable[0].find("Section \"BAD300\": its values cannot be used"), std::string::npos) << unusable[0];
    EXPECT_NE(unusable[0].find("the member keeps its section"), std::string::npos) << unusable[0];
    EXPECT_EQ(s().PlaneMemberTable[1], before);
    auto back = savedAndReadBack("UNUSABLE");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlaneMemberTable[1].Section, "20x40       ");
    EXPECT_EQ(back->PlaneMemberTable[1].Area, before.Area);
    EXPECT_EQ(back->PlaneMemberTable[1].Ix, before.Ix);

    // The sound profile typed the same way brings its values.
    EXPECT_TRUE(typeAndClose(13, MemberPageKind, 1, 1, "TEST1").empty());
    EXPECT_EQ(s().PlaneMemberTable[1].Section, "TEST1       ");
    EXPECT_GT(s().PlaneMemberTable[1].Area, 0);
    back = savedAndReadBack("SOUND");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlaneMemberTable[1].Area, s().PlaneMemberTable[1].Area);
}

}  // namespace
}  // namespace kiv1

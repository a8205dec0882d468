// Values no analysis can use, typed into the general data form and the data-entry pages (member page, joint
// page, the sheets of selected members and joints, the member-load editor): each is refused with a message
// naming it, and the model keeps its old value.
#include "spaceframe/ui/general_data_form_logic.h"
#include "spaceframe/ui/member_loads_editor_logic.h"
#include "spaceframe/ui/property_sheet.h"

#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/table_room.h"
#include "tests/support/impossible_model_values.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace kiv3d {
namespace {

using testing::ImpossibleField;
using testing::ImpossibleValue;
using testing::ImpossibleValues;

class ImpossibleValuesTyped : public ::testing::Test {
protected:
    void SetUp() override
    {
        s->AttachHost(&host);
        s->LanguageFlag = 1;
        s->MaterialTable[1].Name = "ST37";
        s->MaterialTable[1].E = 2.1e7f;
        s->MaterialTable[1].Poisson = 0.25f;
        // Joints 1 and 2 along X, member B1 between them on material 1, a load on joint 2 in case 1.
        s->JointTable[1].Support = 1;  // the free end's automatic support, which the purge after a store keeps
        s->JointTable[2].X = 4;
        s->JointCount = 2;
        MemberRecord& m = s->MemberTable[1];
        m.Name = "B1";
        m.Section = "S";
        m.JointI = 1;
        m.JointJ = 2;
        m.Area = 100;
        m.Ix = 1000;
        m.Iy = 1000;
        m.Ib = 10;
        m.Selected = 1;
        s->MemberCount = 1;
        s->JointTable[1].Selected = 1;
        s->LoadCaseCount = 4;
        JointLoadRecord load;
        load.Joint = 1;
        load.LoadCase = 1;
        load.Pz = 1;
        ASSERT_GT(AppendJointLoad(*s, load), 0);
    }

    auto snapshot() const
    {
        return std::make_tuple(s->MaterialTable[1], s->MemberTable[1], s->JointTable[1], s->JointLoadTable[1],
                               s->MemberLoadTable[1], s->MemberLoadCount);
    }

    // The one message shown names the value and says the old value stays.
    void expectRefused(const ImpossibleValue& v, const char* way, const char* kept = "The old value is kept")
    {
        ASSERT_EQ(host.messages.size(), 1u) << v.name << " " << way;
        EXPECT_NE(host.messages[0].find(v.named), std::string::npos) << v.name << " " << way << ": " << host.messages[0];
        EXPECT_NE(host.messages[0].find(kept), std::string::npos) << v.name << " " << way << ": " << host.messages[0];
        host.messages.clear();
    }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    testing::RecordingViewHost host;
};

TEST_F(ImpossibleValuesTyped, GeneralDataFormRefusesAMaterialNoAnalysisCanUse)
{
    for (const ImpossibleValue& v : ImpossibleValues()) {
        if (v.field != ImpossibleField::ElasticModulus && v.field != ImpossibleField::PoissonRatio) continue;
        const auto before = snapshot();
        GeneralDataFormLogic form(*s);
        form.Load();
        std::array<std::string, 3> texts = form.MaterialValueTexts();
        texts[v.field == ImpossibleField::ElasticModulus ? 0 : 1] = v.typed;
        EXPECT_FALSE(form.Ok("T", texts)) << v.name;
        expectRefused(v, "form", "The old values are kept");
        EXPECT_EQ(form.WorkMaterial(1), s->MaterialTable[1]) << v.name;
        EXPECT_TRUE(snapshot() == before) << v.name;
        // The boxes show the kept values again, and the OK that follows writes a sound model.
        EXPECT_TRUE(form.Ok("T", form.MaterialValueTexts())) << v.name;
        EXPECT_EQ(s->MaterialTable[1].Poisson, 0.25f);
        EXPECT_EQ(s->MaterialTable[1].E, 2.1e7f);
    }
    // A material no member uses may be left blank.
    GeneralDataFormLogic form(*s);
    form.Load();
    form.ChooseMaterial(7, form.MaterialValueTexts());
    EXPECT_TRUE(form.Ok("T", {"0", "0", "0"}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ImpossibleValuesTyped, DataEntryPagesRefuseEveryValueTheyCarry)
{
    for (const ImpossibleValue& v : ImpossibleValues()) {
        // Each page that has a row for the value: the row and how the page stores.
        std::vector<std::pair<const char*, std::function<void()>>> ways;
        auto onSheet = [&](const char* way, PropertySheet sheet, int row, std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)> store) {
            ways.emplace_back(way, [=] {
                std::vector<std::string> shown = RowTexts(sheet);
                const bool selection = sheet.Mode == kSelectedMembersSheetMode || sheet.Mode == kSelectedJointsSheetMode;
                if (selection) std::fill(shown.begin(), shown.end(), "");
                std::vector<std::string> typed = shown;
                typed[static_cast<std::size_t>(row)] = v.typed;
                store(typed, shown);
            });
        };
        auto memberPage = [&](int row) {
            onSheet("member page", MakeMemberSheet(*s, 1), row,
                    [this](const auto& typed, const auto& shown) { StoreMemberSheet(*s, 1, typed, shown, false); });
            onSheet("selected members", MakeSelectedMembersSheet(*s), row - 2,
                    [this](const auto& typed, const auto&) { StoreSelectedMembersSheet(*s, typed, true); });
        };
        auto jointPage = [&](int row) {
            onSheet("joint page", MakeJointSheet(*s, 1, 1), row,
                    [this](const auto& typed, const auto& shown) { StoreJointSheet(*s, 1, 1, typed, shown); });
            onSheet("selected joints", MakeSelectedJointsSheet(*s), row,
                    [this](const auto& typed, const auto&) { StoreSelectedJointsSheet(*s, 1, typed, true); });
        };
        switch (v.field) {
        case ImpossibleField::Area: memberPage(9); break;
        case ImpossibleField::Ix: memberPage(10); break;
        case ImpossibleField::Iy: memberPage(11); break;
        case ImpossibleField::Ib: memberPage(12); break;
        case ImpossibleField::SupportCode: jointPage(3); break;
        case ImpossibleField::JointLoad: jointPage(6); break;  // Pz
        case ImpossibleField::MemberLoad:
            ways.emplace_back("member-load editor", [&] {
                MemberLoadsEditorLogic editor(*s);
                editor.Open({1});
                editor.SetText(MemberLoadsEditorLogic::Box(3, 1), v.typed);
                EXPECT_FALSE(editor.Ok()) << v.name;
            });
            break;
        default: break;  // material values: the general data form
        }
        for (const auto& [way, store] : ways) {
            const auto before = snapshot();
            host.messages.clear();
            store();
            expectRefused(v, way);
            EXPECT_TRUE(snapshot() == before) << v.name << " " << way;
        }
    }
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

// Texts that hold no finite number, typed over a joint's coordinate (the random-input tester left "-inf" in
// the X box): the store refuses them with a message and the joint keeps its place; a number beside them is taken.
TEST_F(ImpossibleValuesTyped, AJointCoordinateThatIsNoFiniteNumberIsRefusedAndTheJointStays)
{
    struct Case {
        const char* typed;
        bool taken;
        double x;
    };
    const Case cases[] = {{"-inf", false, 4}, {"inf", false, 4}, {"nan", false, 4}, {"1e39", false, 4},
                          {"4.125", true, 4.125}, {"-0.001", true, -0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        s->JointTable[2].X = 4;
        const PropertySheet sheet = MakeJointSheet(*s, 2, 1);
        const std::vector<std::string> shown = RowTexts(sheet);
        std::vector<std::string> typed = shown;
        typed[0] = c.typed;
        const SheetStoreOutcome outcome = StoreJointSheet(*s, 2, 1, typed, shown);
        EXPECT_FLOAT_EQ(s->JointTable[2].X, static_cast<float>(c.x));
        EXPECT_EQ(outcome.Messages.empty(), c.taken);
    }
}

}  // namespace
}  // namespace kiv3d

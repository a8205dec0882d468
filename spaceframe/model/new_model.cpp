#include "spaceframe/model/new_model.h"

#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/textfile/file_in_folder.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {
namespace {

int roundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

void setDefaultLoadCases(ProgramState& s)
{
    s.LoadCaseNames[1] = PickLanguageText(s, "ZATI", "DEAD");
    s.LoadCaseNames[2] = PickLanguageText(s, "KAR ", "SNOW");
    s.LoadCaseNames[3] = PickLanguageText(s, "RUZGAR SOL", "WIND LEFT ");
    s.LoadCaseNames[4] = PickLanguageText(s, "DEPREM", "SEISMIC");
    // Names and factors of further cases are cleared too, so that nothing of an earlier model reaches the new
    // one's combinations.
    for (int c = 5; c <= ProgramState::LoadCaseBound; ++c) s.LoadCaseNames[c].clear();
    for (auto& row : s.CombinationFactors) row.fill(0.0f);
    s.LoadCaseCount = 4;
}

void setDefaultMaterials(ProgramState& s)
{
    for (auto& material : s.MaterialTable) {
        material.Name = "";
        material.E = 0;
        material.Poisson = 0;
        material.Thermal = 0;
    }
    const struct {
        const char* name;
        float e;
        float poisson;
        float thermal;
    } defaults[] = {
        {"ST37", 21000000.0f, 0.25f, 0.00002f},
        {"C20", 2850000.0f, 0.25f, 0.00001f},
        {"C25", 3025000.0f, 0.25f, 0.00001f},
        {"C30", 3180000.0f, 0.25f, 0.00001f},
    };
    int row = 1;
    for (const auto& d : defaults) {
        MaterialRecord& m = s.MaterialTable[row++];
        m.Name = d.name;
        m.E = d.e;
        m.Poisson = d.poisson;
        m.Thermal = d.thermal;
    }
}

void fillLoadCaseList(ProgramState& s)
{
    ViewHost& host = s.Host();
    host.ClearLoadCaseList();
    host.SetLoadCaseListTag("1");
    s.CurrentLoadCase = 1;
    host.AddLoadCaseItem(PickLanguageText(s, "0-YUKSUZ", "0-UNLOAD"));
    for (int c = 1; c <= 4; ++c) host.AddLoadCaseItem(std::to_string(c) + "-" + s.LoadCaseNames[c]);
    host.SelectLoadCaseItem(1);
}

void fillFontSizeList(ProgramState& s)
{
    ViewHost& host = s.Host();
    host.ClearFontSizeList();
    for (const char* size : {"0", "5", "6", "7", "8", "9", "10"}) host.AddFontSizeItem(size);
    s.LabelFontSize = 5;
    host.SelectFontSizeItem(1, "5");
}

template <typename Record>
void clearTable(std::vector<Record>& table)
{
    table[0] = Record{};
    std::fill(table.begin() + 1, table.end(), table[0]);
}

}  // namespace

void NewModel(ProgramState& s)
{
    ViewHost& host = s.Host();
    s.RefillingCaseList = 1;
    if (s.ActiveToolButton == 0)
        s.ModelPath = (platform::textfile::FolderInFolder(s.ProgramFolder, "KIV1") / "TEMP").string();

    s.ResultsMode = 0;
    host.SetModeButton(0, true);
    for (const int button : {1, 2}) {
        host.SetModeButton(button, false);
        host.SetModeButtonEnabled(button, false);
    }
    host.SetCommandButtonPressed(20, true);
    host.SetCommandButtonPressed(21, false);
    s.SelectionTarget = 0;

    s.PlaneElasticModulus = 2100000;
    s.LoadScale = 1;
    s.DisplacementScale[1] = 0.5f;
    setDefaultLoadCases(s);
    setDefaultMaterials(s);
    s.CombinationCount = 10;
    s.CopyWithLoads = 1;

    fillLoadCaseList(s);
    fillFontSizeList(s);
    host.SetScaleCaption(PickLanguageText(s, "YUK OLCEGI", "LOAD SCALE"));
    host.SetScaleText(NumberText(s.LoadScale));

    // The tables are cleared whole, so that nothing of an earlier model stays above the counts.
    clearTable(s.JointTable);
    clearTable(s.MemberTable);
    clearTable(s.MemberLoadTable);
    clearTable(s.JointLoadTable);
    clearTable(s.PlaneLoadTypeTable);
    clearTable(s.AnalysisElementTable);

    s.SectionBand[1] = -1;
    s.SectionBand[2] = 1;
    s.SectionPlane[1][1] = 0;
    s.SectionPlane[1][2] = 0;
    s.SectionPlane[1][3] = 5;
    s.SectionPlane[2][1] = 5;
    s.SectionPlane[2][2] = 0;
    s.SectionPlane[2][3] = 5;
    s.SectionPlane[0][3] = (s.SectionPlane[1][3] + 5) / 2;

    s.MemberCount = 0;
    s.MemberLoadCount = 0;
    s.JointCount = 0;
    s.AnalysisElementCount = 0;
    s.GeneratorRowCount = 0;
    s.CurrentLoadCase = 1;
    s.LastSheetMode = 0;
    s.PlanLevelSet = 0;

    const double level = s.SectionPlane[0][3];
    host.SetLevelSlider(ViewWindow::Plan,
                        {roundToInt(s.SectionPlane[2][3] * 100.0 + 200), roundToInt(s.SectionPlane[1][3] * 100.0 - 200),
                         roundToInt(level * 100), roundToInt((level + s.SectionBand[2]) * 100),
                         roundToInt((level + s.SectionBand[1]) * 100)});

    s.SectionOrientation[1] = -1;
    s.SectionOrientation[2] = 1;
    s.SectionOrientation[0] = 1;
    s.SectionPlaneSet = 0;
    host.SetLevelSlider(ViewWindow::Section, {200, -200, 0, roundToInt(s.SectionOrientation[2] * 100),
                                              roundToInt(s.SectionOrientation[1] * 100)});

    s.RefillingCaseList = 0;
    host.SectionZoomAll();
    host.PlanZoomAll();
    host.ComputeModelExtents();
    host.RenewScene3D();
    s.SelectionActive = 0;
}

}  // namespace kiv3d

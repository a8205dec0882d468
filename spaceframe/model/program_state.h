#pragma once
// Kiv3D's program-wide state: the model tables and their counts, load cases and combinations, the section
// library, folders, options and units, and the window and view state that the model routines set. One
// object lives for the whole run; every routine takes it by reference. Tables are 1-based with a blank
// row 0 and are sized once to their bound + 1.

#include "spaceframe/model/analysis_element_record.h"
#include "spaceframe/model/member_edge_lines.h"
#include "spaceframe/model/model_records.h"
#include "spaceframe/model/profile_records.h"
#include "spaceframe/model/section_outline.h"
#include "spaceframe/model/view_host.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv3d {

struct ProgramState {
    // Table bounds: the program's hard limits (highest row number of each table).
    static constexpr int JointBound = 20000;
    static constexpr int MemberBound = 50000;
    static constexpr int MaterialBound = 10;
    static constexpr int MemberLoadBound = 20000;
    static constexpr int JointLoadBound = 20000;
    static constexpr int JointLoadListLimit = 10000;  // the joint-load list is never walked past this row
    static constexpr int PlaneLoadTypeBound = 5000;
    static constexpr int ProfileBound = 1000;
    static constexpr int GroupProfileBound = 1000;
    static constexpr int AnalysisElementBound = 50000;
    static constexpr int LoadCaseBound = 30;
    static constexpr int CombinationBound = 30;

    ProgramState();

    // Back to the state at program start (tables blank, counts 0, settings at their start values). The
    // view host stays attached.
    void Reset();

    // The window side; a host that does nothing when none is attached.
    ViewHost& Host() const;
    void AttachHost(ViewHost* host) { HostWindow = host; }

    // ---- Model tables and counts ----
    std::vector<JointRecord> JointTable;
    std::int32_t JointCount = 0;
    std::vector<MemberRecord> MemberTable;
    std::int32_t MemberCount = 0;
    std::vector<MaterialRecord> MaterialTable;  // rows 1..10 always in use
    std::vector<MemberLoadRecord> MemberLoadTable;
    std::int32_t MemberLoadCount = 0;
    std::vector<JointLoadRecord> JointLoadTable;  // ends at the first row whose Joint is 0
    std::vector<PlaneLoadTypeRecord> PlaneLoadTypeTable;
    std::vector<AnalysisElementRecord> AnalysisElementTable;
    std::int32_t AnalysisElementCount = 0;
    JointRecord CurrentJoint;
    MemberRecord CurrentMember;
    AnalysisElementRecord CurrentElement;

    // ---- Section library (library rows first, then the model's user profiles) ----
    std::vector<ProfileRecord> ProfileTable;
    std::int32_t ProfileCount = 0;
    std::int32_t LibraryProfileCount = 0;
    std::int32_t UserProfileCount = 0;
    std::vector<GroupProfileRecord> GroupProfileTable;
    std::int32_t GroupProfileCount = 0;
    ProfileRecord CurrentProfile;
    GroupProfileRecord CurrentGroupProfile;
    std::int32_t ProfileTypeFilter = 0;  // picker filter: 1 I, 2 channel, 3 angle, 4 pipe, 5 groups, 6 rectangles
    std::string ProfileSearchText;
    std::int32_t ProfileListFlag = 0;

    // ---- Section geometry working storage ----
    SectionOutlineBuffer Outline;                       // OutlineX, OutlineY, OutlineCount
    std::array<std::int32_t, 5> ProfileOutlineIndex{};  // ProfileTable row of each group part 1..4, 0 when none
    MemberEdgeLines EdgeLines;                          // GroupOutlineCount, GroupOutlineX, GroupOutlineY

    // ---- Load cases and combinations ----
    std::int32_t LoadCaseCount = 0;
    std::array<std::string, LoadCaseBound + 1> LoadCaseNames;  // entry 0 unused
    std::int16_t CombinationCount = 0;
    // CombinationFactors[k][c]: factor of load case c in combination k (index 0 unused in both places).
    std::array<std::array<float, LoadCaseBound + 1>, CombinationBound + 1> CombinationFactors{};

    // ---- Program-wide settings ----
    std::string ProgramFolder;
    std::string DataFolder;
    std::string ModelPath;  // folder and name of the current model, without extension
    std::string ResultBaseName;
    std::string ProjectTitle;
    std::int32_t LanguageFlag = 0;  // 0 Turkish, otherwise English
    std::int32_t CodePageMode = 1;  // 2 when the ANSI code page is 1256, else 1
    float PixelFactor = 1;
    double PiConstant = 0;
    std::array<std::int32_t, 5> UnitOptions{};  // [1] is the unit flag: 0 t and m, otherwise kN and m
    std::string ForceUnitLabel = " (t)";
    float ForceUnitFactor = 1;
    std::string MomentUnitLabel = " (tm)";
    float MomentUnitFactor = 1;
    std::string LineLoadUnitLabel = " t/m";
    float LineLoadUnitFactor = 1;
    // PrintLetterMap[k][1]: code page 1254 code of a Turkish letter, [k][2] its ASCII replacement (k = 1..12).
    std::array<std::array<std::int32_t, 3>, 16> PrintLetterMap{};
    double PlaneElasticModulus = 2100000;

    // ---- Main window state ----
    std::int32_t StartupDone = 0;
    std::int32_t RefillingCaseList = 0;
    std::int32_t ResultsMode = 0;
    std::int32_t CurrentLoadCase = 1;
    float LoadScale = 1;
    std::array<float, 3> DisplacementScale{};
    std::int32_t LabelFontSize = 5;
    std::array<double, 2> ChildOrigin{};
    double ChildWidth = 0;
    double ChildHeight = 0;
    std::array<std::int32_t, 3> ViewFlags{};     // plan, section, 3D open
    std::array<std::int32_t, 3> WindowLayout{};  // [0] tiling phase, [2] active 2D view (0, 1 plan, 2 section)
    std::int32_t TilingState = -1;
    std::int32_t SheetPixelLeft = 0;
    std::int32_t SheetPixelTop = 0;
    std::int32_t ActiveToolButton = 0;
    std::int32_t SelectionTarget = 0;  // 0 members, 1 joints
    std::array<std::int32_t, 2> ScreenPixels{};
    std::int32_t MemberResultsWindow = 0;
    std::int32_t GeneratorRowCount = 0;
    std::int32_t FixedSizeMode = 0;  // setting "Kiv4MinPix": 1 takes the window size from "Xpixel", "Ypixel"
    std::int32_t TaskBarMode = 0;    // setting "TaskBar": 1 leaves room for the desktop's task bar at start

    // ---- Steering state of the main window, read by the views, the data pages and printing ----
    std::int32_t DataPageKind = 0;       // record kind of the data-entry page: 10 profile, 11 group, 13 member, 15 joint
    std::int32_t ShowDisplacements = 0;  // results: the section view shows the deformed shape
    std::int32_t ShowMoments = 0;        // results: the section view shows the moment diagrams
    std::int32_t GestureView = 0;        // the view that owns an unfinished two-click gesture (0 none)
    std::int32_t CurrentRecord = 0;      // the record a data-entry page or the member results show first

    // ---- File browser and input box ----
    std::int32_t FileBrowserMode = 0;  // 0 the browser reads a model, 1 it saves one
    std::int32_t BilgiMode = 0;        // the input box asks for: 1 the snap spacing, 2 a new folder's name
    std::string FileName;              // the browser's last file name, without folder and extension
    std::string FilePath;              // full path, with extension, of the file the browser last handed on
    // Next free member number per name letter, in the order B, C, O, U, V, D.
    std::array<float, 6> MemberNameCounters{};

    // ---- View state ----
    std::int32_t PendingCommand = 0;
    std::int32_t PickStep = 0;
    std::int32_t ZoomWindowStep = 0;
    std::int32_t SelectionActive = 0;
    std::int32_t GridOn = 1;
    std::int32_t SnapOn = 0;
    float SnapStep = 1;
    std::int32_t WindowSelectOn = 1;
    std::array<std::int32_t, 21> ViewMouseFlags{};
    std::int32_t PlanLevelSet = 0;
    std::int32_t SectionPlaneSet = 0;
    std::int32_t LastSheetMode = 0;
    std::int32_t MemberDrawMode = 0;  // plan view tool: 1 draw member, 2 copy, 3 move
    std::uint8_t CopyWithLoads = 1;
    std::int32_t MoveFromJoint = 0;
    std::int32_t MoveToJoint = 0;
    std::array<float, 101> PickPointsX{};  // screen pixels of the plan view's multi-point pick (1-based)
    std::array<float, 101> PickPointsY{};
    struct Viewport {
        double Scale = 1;  // pixels per metre
        double OriginX = 0;
        double OriginY = 0;
        // ---- Viewport of the plan and section drawings (added with the views) ----
        // Canvas size at the last zoom-all; the visible window in model metres (x right, -y down); the
        // working copy of the next window while a pan or zoom computes it; the scale of the last zoom-all.
        std::int16_t ViewWidth = 0;
        std::int16_t ViewHeight = 0;
        double WindowLeft = 0, WindowRight = 0, WindowTop = 0, WindowBottom = 0;
        double NewLeft = 0, NewRight = 0, NewTop = 0, NewBottom = 0;
        double ZoomAllScale = 0;
    } PlanViewport;
    // ---- Section view and result diagrams (added with the views) ----
    Viewport SectionViewport{.Scale = 0};  // 0 until the first zoom-all: nothing is drawn before it
    float DisplacementFactor = 0;          // magnification of translations in the deformed shape
    float MomentDiagramScale = 0;          // m of ordinate per t·m of the moment diagram (its zoom-all sets it)
    // [1] 1 while the plan waits for a member click that chooses the plane, [0] the same for the section.
    std::array<std::int32_t, 2> PlaneChoiceSwitches{};
    // SectionPlane[1][1..3], [2][1..3]: X, Y, Z of the section line's ends; [0][3] the plan level.
    std::array<std::array<float, 4>, 3> SectionPlane{};
    std::array<float, 3> SectionBand{};         // [1] below, [2] above the plan level (m)
    std::array<float, 4> SectionOrientation{};  // [0] 1 along X, 2 along Y; [1], [2] band; [3] cleared
    float GridStep = 5;
    std::array<double, 6> LineEnds{};  // least and greatest X, Y, Z of the model (3D view)
    double View3DAngle = 60;

    // ---- Member-load editor and the load apply to a selection ----
    static constexpr int MemberLoadEditLines = 30;     // lines 1..30 of the edit buffer
    static constexpr int PendingMemberLoadBound = 200;  // rows 1..200 of the pending list
    // Lines 1..30 are the editor's lines; rows 0 and 31 stay blank.
    std::array<MemberLoadRecord, MemberLoadEditLines + 2> MemberLoadEditBuffer{};
    // The loads typed for the selected members (Member 0), applied by the views after an OK; row 0 blank.
    std::vector<MemberLoadRecord> PendingMemberLoads = std::vector<MemberLoadRecord>(PendingMemberLoadBound + 1);
    std::uint8_t MemberLoadEditCase = 1;  // the load case the editor shows
    std::uint8_t MemberLoadEditMode = 0;  // 0 the selected members' loads of a case are replaced, 1 added to
    std::uint8_t MemberLoadsAccepted = 0; // the editor was closed with OK
    std::uint8_t MemberLoadsEdited = 0;   // a text of the editor's grid changed since it opened (read and
                                          // cleared by the member page's store)

    // ---- Print engine state set at start-up ----
    std::int32_t DrawingPrintOn = 0;
    float PageBottomSpace = 0;

private:
    ViewHost* HostWindow = nullptr;
};

}  // namespace kiv3d

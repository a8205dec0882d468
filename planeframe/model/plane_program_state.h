#pragma once
// The plane-frame program's whole state: model tables and counts, library tables, load cases and
// combinations, folders, options, language, and the analysis results kept in memory.
//
// Routines take it by reference (PlaneProgramState& s). Tables are 1-based with a blank row 0;
// reset() returns everything to the state the program starts in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "planeframe/model/plane_records.h"
#include "planeframe/model/plane_table.h"

namespace kiv1 {

class PlaneMainWindowPort;
class PlaneDrawingPrintTarget;

// Table sizes: the highest row of each table.
inline constexpr int MaxJoints = 2000;
inline constexpr int MaxMembers = 2000;
inline constexpr int MaxLoadTypes = 1000;
inline constexpr int MaxProfiles = 500;
inline constexpr int MaxGroupProfiles = 1000;
inline constexpr int MaxAnalysisElements = 2000;
inline constexpr int LoadCases = 4;
inline constexpr int Combinations = 10;
inline constexpr int OutlineSlots = 51;     // outline points 1..50
inline constexpr int GroupPartRowSlots = 101;

using PlaneJointTableType = PlaneTable<PlaneJointRecord, MaxJoints>;
using PlaneMemberTableType = PlaneTable<PlaneMemberRecord, MaxMembers>;
using PlaneLoadTypeTableType = PlaneTable<PlaneLoadTypeRecord, MaxLoadTypes>;
using PlaneJointLoadTableType = PlaneTable<PlaneJointLoadRecord, MaxJoints>;
using ProfileTableType = PlaneTable<ProfileRecord, MaxProfiles>;
using PlaneGroupProfileTableType = PlaneTable<PlaneGroupProfileRecord, MaxGroupProfiles>;
using PlaneAnalysisElementTableType = PlaneTable<PlaneAnalysisElementRecord, MaxAnalysisElements>;

struct PlaneProgramState {
    // ---- model tables (rows 1..count are the model) ----
    PlaneJointTableType PlaneJointTable;
    PlaneMemberTableType PlaneMemberTable;
    PlaneLoadTypeTableType PlaneLoadTypeTable;
    PlaneJointLoadTableType PlaneJointLoadTable;   // row n holds the loads of joint n
    int JointCount = 0;
    int MemberCount = 0;
    int PlaneLoadTypeCount = 0;
    int SpareCount = 0;            // fourth header count of the model file, kept as read

    // ---- load cases and combinations ----
    int LoadCaseCount = 4;
    std::array<std::string, LoadCases + 1> LoadCaseNames{};                        // 1..4
    std::array<std::array<double, LoadCases + 1>, Combinations + 1> CombinationFactors{};  // (1..10, 1..4)
    int CombinationCount = 0;      // highest combination with a non-zero factor (set by the analysis run)

    // ---- material constants of every member ----
    double ElasticModulus = 2100000;   // E, t/m²
    double SubgradeModulus = 1000;     // Ko, t/m³

    // ---- project ----
    std::string ProjectTitle;
    std::string ModelPath;
    std::string FileName;

    // ---- section library ----
    ProfileTableType ProfileTable;
    PlaneGroupProfileTableType PlaneGroupProfileTable;
    int ProfileCount = 0;
    int GroupProfileCount = 0;
    // Set when a library file held more rows than its table: saving it then would lose the rest.
    bool ProfileLibraryIncomplete = false;
    bool GroupLibraryIncomplete = false;

    // ---- scratch records: a routine copies a row in, works on it, and leaves the last one handled ----
    PlaneJointRecord CurrentPlaneJoint;
    PlaneMemberRecord CurrentPlaneMember;
    PlaneLoadTypeRecord CurrentPlaneLoadType;
    PlaneJointLoadRecord CurrentPlaneJointLoad;
    ProfileRecord CurrentProfile;
    PlaneGroupProfileRecord CurrentGroupProfile;
    PlaneAnalysisElementRecord CurrentPlaneElement;

    // ---- section outline buffer (points 1..OutlineCount, mm), shared scratch of every outline ----
    std::array<float, OutlineSlots> OutlineX{};
    std::array<float, OutlineSlots> OutlineY{};
    int OutlineCount = 0;
    std::array<int, GroupPartRowSlots> GroupPartRows{};   // ProfileTable row of each part, entries 1..4

    // ---- section picker state ----
    int PickerFamily = 0;
    int PickerGroupCount = 0;
    std::string PickedSectionName;

    // ---- folders and options ----
    std::string ProgramFolder;
    std::string DataFolder;
    int LanguageFlag = 0;                                  // 0 Turkish, 1 English
    std::array<double, 5> UnitOptions{};                   // 1..4 from line 3 of "KIVCARD.OPS"
    double OptionsExtraValue = 0;
    std::string ForceUnitLabel = " (t)";
    double ForceUnitFactor = 1;
    std::string MomentUnitLabel = " (tm)";
    double MomentUnitFactor = 1;
    std::string LineLoadUnitLabel = " t/m";
    double LineLoadUnitFactor = 1;
    std::array<std::array<int, 2>, 13> PrintLetterMap{};   // rows 1..12: Turkish letter code, plain code
    double PiConstant = 3.14159265358979323846;
    int CodePageMode = 1;                                  // 2 on an Arabic (1256) code page

    // ---- main window values set at start-up ----
    std::array<int, 2> ScreenPixels{1024, 768};            // width, height
    double PixelFactor = 1;
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    std::array<double, 4> DataPagePlacement{};             // left, top (twips), point x, y (pixels)
    int ResultsMode = 0;
    double SnapStep = 1;
    int SnapOn = 0;
    int GridOn = 1;
    int PrintingDrawing = 0;
    int ResultsPanelOpen = 0;
    int CurrentRecord = 0;                                 // analysis element shown by the member results panel
    double LabelFontSize = 6;
    int PendingCommand = 0;
    int MemberDrawState = 0;
    int CurrentLoadCase = 0;                               // 0 = "0-UNLOAD"
    int ShowDisplacements = 0;                             // results view: deformed shape on
    int ShowMoments = 0;                                   // results view: moment diagram on
    int LastSheetMode = 0;

    // ---- the load-case list of the main window, as last filled ----
    std::vector<std::string> CaseListItems;

    // ---- main window: command buttons, canvas mouse handling, input box (planeframe/ui) ----
    int ActiveToolButton = 0;          // the command button clicked last
    int ZoomWindowMode = 0;            // 1 while the zoom window waits for its corners
    int PanState = 0;                  // 0 no pan, 1 pressed, 2 dragged
    int PanStartX = 0, PanStartY = 0;  // canvas pixel where the pan was pressed
    int ZoomRectX1 = 0, ZoomRectY1 = 0;  // first corner of the zoom rectangle (pixels)
    int ZoomRectX2 = 0, ZoomRectY2 = 0;  // its moving corner
    int LastMouseX = 0, LastMouseY = 0;  // last pointer position over the canvas (pixels)
    int InputDialogMode = 0;           // the input box asks for: 0 model file name, 1 snap spacing, 2 new folder

    // ---- analysis results, kept until the next run ----
    PlaneAnalysisElementTableType PlaneAnalysisElementTable;
    int AnalysisElementCount = 0;
    // The end forces of the element table in double precision: element 0..AnalysisElementCount,
    // loading 0..4 (loadings above LoadCaseCount hold 0).
    std::vector<std::array<PlaneEndForces, LoadCaseSlots>> ElementEndForces;
    int HighestJoint = 0;
    // Solver number of every joint 0..JointCount (a joint numbered r owns equations 3r-2 rotation,
    // 3r-1 x, 3r y), and the skyline store whose right-hand-side slots hold the displacements of
    // every loading after the run (read them through planeframe/analysis/results/joint_displacement.h).
    std::vector<int> JointRenumbering;
    std::vector<double> StiffnessProfile;
    std::vector<std::size_t> DiagonalAddress;
    int EquationCount = 0;
    // Where the last run placed joints 0..JointCount, model axes (X, Y upward), in double precision:
    // the typed coordinates, except for joints it laid on the line that fits them best (read them
    // through planeframe/analysis/elements/analysis_joint_places.h). The joint table is never written.
    std::vector<std::array<double, 2>> AnalysisJointPlaces;
    // The reactions of the restraints that held the structure's free motions in the last run (free
    // motions at rest: a load along one refuses the run).
    std::vector<PlaneRestraintReaction> FreeMotionReactions;
    // The share of the joints' loads along those motions that the last run took out before its solution,
    // per joint and direction as FreeMotionReactions gives them: the solution carries the loads less these.
    std::vector<PlaneRestraintReaction> LoadSharesTakenOut;

    // ---- canvas view, section side lines and mouse picking (planeframe/drawing) ----
    double ViewScale = 0;                          // pixels per metre; 0 until the first fit
    std::array<double, 2> ViewOrigin{};            // x: m from the canvas's left edge to X = 0; y: model Y of its top edge
    std::array<double, 4> ViewWindow{};            // left, right, top, bottom (m; top and bottom as negated Y)
    std::array<double, 7> SavedView{};             // at the last fit: scale, left, top, right, bottom, origin x, origin y
    int CursorClipMode = 0;                        // 0 cursor free, 1 held inside the canvas
    std::array<int, 4> CursorClipRect{};           // left, top, right, bottom (screen pixels) last handed on
    int SectionLineCount = 0;                      // side lines of the member last drawn, 1..20
    std::array<double, 21> SectionLineOffset{};    // mm from the member axis, ascending
    std::array<int, 21> SectionLineHidden{};       // 0 visible edge, 1 hidden edge
    int HoverKind = 0;                             // 0 nothing, 1 member or element, 2 joint under the cursor
    std::string CursorLabel;                       // the hover text beside the cursor
    double PickTolerance = 0;                      // m: 7 pixels at the current scale
    int PickStep = 0;                              // clicks of the current two-click pick
    int SheetKind = 0;                             // command that started the pick (13, 17, 18, 27; -17, -18 one member)
    int ActiveJoint = 0;                           // member placed by the pick, or joint being moved
    std::array<double, 5> PickPointsX{};           // 1, 2 canvas points of the clicks; 3, 4 their model points
    std::array<double, 5> PickPointsY{};
    // The report page the results drawing is repeated on while PrintingDrawing is 1 (not owned).
    PlaneDrawingPrintTarget* DrawingPrintTarget = nullptr;

    // The main window, when there is one (not owned; reset() keeps it).
    PlaneMainWindowPort* MainWindow = nullptr;

    // Returns every value to its start-of-program value; keeps the main window link.
    void reset();
};

}  // namespace kiv1

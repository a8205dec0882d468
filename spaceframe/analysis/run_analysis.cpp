#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/analysis/direction_names.h"

#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/free_motions/free_motions.h"
#include "spaceframe/analysis/free_motions/joined_structures.h"
#include "spaceframe/analysis/solution/assemble_system.h"
#include "spaceframe/analysis/solution/lay_out_skyline.h"
#include "spaceframe/analysis/results/overall_balance.h"
#include "spaceframe/analysis/elements/left_out_member_loads.h"
#include "spaceframe/analysis/free_motions/loads_without_equations.h"
#include "spaceframe/analysis/solution/renumber_for_profile.h"
#include "spaceframe/analysis/results/result_guards.h"
#include "spaceframe/analysis/results/result_stamp.h"
#include "spaceframe/analysis/results/support_reactions.h"
#include "spaceframe/analysis/solution/solution_fault_lines.h"
#include "spaceframe/analysis/solution/solve_skyline.h"
#include "spaceframe/analysis/elements/write_element_matrices.h"
#include "spaceframe/analysis/results/write_member_forces.h"
#include "spaceframe/model/load_case_list.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <system_error>

namespace kiv3d {

namespace {

const char* const Extensions[3] = {".STF", ".DEP", ".KIV"};
const int FileNumbers[3] = {StiffnessFileNumber, DisplacementFileNumber, MemberForceFileNumber};
const std::size_t RecordLengths[3] = {ElementMatrixRecordLength, JointDisplacementRecordLength,
                                      MemberForceRecordLength};

// Seconds since midnight, local time, rounded to a whole second.
long secondsSinceMidnight()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
    return std::lround(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction);
}

// A whole number with one leading blank for the sign.
std::string signedNumber(std::int64_t value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

std::filesystem::path resultPath(const ProgramState& s, int file) { return s.ResultBaseName + Extensions[file]; }

void removeFile(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// Times each step of the run into a.StepTimes.
class StepClock {
public:
    explicit StepClock(AnalysisState& a) : a_(a), start_(std::chrono::steady_clock::now()) { a_.StepTimes.clear(); }
    void Done(const char* step)
    {
        const auto now = std::chrono::steady_clock::now();
        a_.StepTimes.push_back({step, std::chrono::duration<double>(now - start_).count()});
        start_ = now;
    }

private:
    AnalysisState& a_;
    std::chrono::steady_clock::time_point start_;
};

// End flags of each release type, ends I and J, directions 1..6.
constexpr int ReleaseFlags[6][2][7] = {
    {{0, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1}},
    {{0, 1, 1, 1, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1}},
    {{0, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 0, 0, 0}},
    {{0, 0, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1}},
    {{0, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0}},
    {{0, 1, 1, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 0}},
};

// The bending end code of one plane from the rotation and translation flags of both ends.
int bendingEndCode(int rotationI, int rotationJ, int translationI, int translationJ)
{
    if (rotationI == 1 && rotationJ == 1)
        return 0;
    if (rotationI == 0 && rotationJ == 1)
        return translationI == 1 ? 1 : 3;
    if (rotationI == 1 && rotationJ == 0)
        return translationJ == 1 ? 2 : 4;
    return 5;
}

// Closes and removes the result files of an earlier run and its stamp, and opens them fresh. The path of a file
// that cannot be opened, else none.
std::optional<std::filesystem::path> openFreshResultFiles(const ProgramState& s, AnalysisState& a)
{
    for (int file = 0; file < 3; ++file)
        a.Files.Close(FileNumbers[file]);
    for (int file = 0; file < 3; ++file)
        removeFile(resultPath(s, file));
    RemoveResultStamp(s);
    for (int file = 0; file < 3; ++file)
        if (!a.Files.Open(FileNumbers[file], resultPath(s, file), RecordLengths[file]))
            return resultPath(s, file);
    return std::nullopt;
}

// The free-joint check: mechanisms, driven free motions and loads without an equation (one line each, with the
// joining lines where a part is free), lost pivots, and results that are no finite numbers. The first failing
// line replaces the member result lines. True where the run fails on any of them.
bool reportFreeJoints(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    auto text = [&s](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    // Free joints: a mechanism, a load on a direction without stiffness or without an equation.
    bool anyFree = false;
    RandomAccessFile* displacements = a.Files.Find(DisplacementFileNumber);
    const int loadCases = s.LoadCaseCount;
    std::vector<std::vector<FreeDirection>> loadedByJoint;
    if (!a.LoadedFreeDirections.empty() || !a.LoadsWithoutEquation.empty()) {
        loadedByJoint.resize(static_cast<std::size_t>(s.JointCount) + 1);
        for (const auto* list : {&a.LoadedFreeDirections, &a.LoadsWithoutEquation})
            for (const FreeDirection& free : *list)
                if (free.Joint >= 1 && free.Joint <= s.JointCount)
                    loadedByJoint[free.Joint].push_back(free);
    }
    // The first line of a failing check replaces the member result lines.
    bool anyNotFinite = false, anyLostPivot = false;
    auto firstFailingLine = [&] {
        if (!anyFree && !anyNotFinite && !anyLostPivot)
            report.ClearList();
    };
    // A line says no more the second time (a mechanism that a load also drives, a free direction loaded
    // in several load cases): each is listed once.
    std::set<std::string> freeLines;
    auto freeLine = [&](std::int32_t joint, const std::string& tail) {
        firstFailingLine();
        anyFree = true;
        const std::string line = std::to_string(joint) + text(" noktasi labil", " joint free   ") + tail;
        if (freeLines.insert(line).second)
            report.AddLine(line);
    };
    // ", member B3" after a direction that a member's load acts on.
    auto memberOfLoad = [&](std::int32_t member) {
        if (member < 1 || member > s.MemberCount)
            return std::string();
        std::string name = s.MemberTable[static_cast<std::size_t>(member)].Name.trimmed();
        name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
        if (name.empty())
            name = std::to_string(member);
        return text(", eleman ", ", member ") + name;
    };
    // A mechanism, or a driven free motion, that the run found only once it laid the part straight or flat:
    // as typed, the structure is within typing precision of a mechanism.
    bool withinTyping = std::any_of(a.LoadedFreeDirections.begin(), a.LoadedFreeDirections.end(),
                                    [](const FreeDirection& free) { return free.WithinTyping; });
    for (const FreeDirection& mechanism : a.Mechanisms) {
        freeLine(mechanism.Joint, std::string(" ") + DirectionName(mechanism.Direction));
        withinTyping = withinTyping || mechanism.WithinTyping;
    }
    // A pivot the factorisation lost: a stiffness spread beyond what double precision solves, or an internal
    // error of the analysis; never a free joint.
    for (const std::string& line : LostPivotLines(s, a)) {
        firstFailingLine();
        anyLostPivot = true;
        report.AddLine(line);
    }
    // Results that are not finite numbers: one line for each joint or member and loading.
    auto notFinite = [&](const std::string& where, int loading) {
        firstFailingLine();
        anyNotFinite = true;
        report.AddLine(text(" Sonuc sonlu bir sayi degil:", " Result not a finite number:") + where +
                       text(", yukleme ", ", load case ") + std::to_string(loading));
    };
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        for (int c = 1; c <= loadCases; ++c) {
            if (!loadedByJoint.empty())
                for (const FreeDirection& free : loadedByJoint[j])
                    if (free.Loading == c)
                        freeLine(j, std::string(" ") + DirectionName(free.Direction) + memberOfLoad(free.Member));
            displacements->Get(DisplacementRecordNumber(j, c, loadCases), a.CurrentDisplacement);
            bool finite = true;
            for (int d = 1; d <= 6; ++d)
                finite = finite && std::isfinite(a.CurrentDisplacement[d]);
            if (!finite)
                notFinite(text(" dugum ", " joint ") + std::to_string(j), c);
        }
    }
    // End forces that left single precision (or were never numbers) mean nothing either.
    RandomAccessFile* forces = a.Files.Find(MemberForceFileNumber);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        for (int c = 1; c <= loadCases; ++c) {
            forces->Get(MemberForceRecordNumber(e, c, loadCases), a.CurrentMemberForce);
            const auto& values = a.CurrentMemberForce.Forces;
            if (!std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) {
                const std::string member = s.MemberTable[s.AnalysisElementTable[e].Member].Name.trimmed();
                notFinite(text(" eleman ", " member ") + member, c);
            }
        }
    if (withinTyping && anyFree)
        report.AddLine(text(" Sistem, koordinat yazim hassasiyeti icinde bir mekanizma",
                            " The structure is within typing precision of a mechanism"));
    if (anyFree) {
        // A joint another structure's member takes, or joints at one place that nothing joins, may be why
        // a part is free: named, so that the user sees what the analysis joined and what it kept apart.
        std::vector<std::int32_t> freeJoints;
        for (const auto* list : {&a.Mechanisms, &a.LoadedFreeDirections, &a.LoadsWithoutEquation})
            for (const auto& free : *list)
                freeJoints.push_back(free.Joint);
        for (const std::string& line : JoinedStructureLines(s, freeJoints))
            report.AddLine(line);
    }
    return anyFree || anyNotFinite || anyLostPivot;
}

// A failed run: the failure line, the model mode back, and the working arrays let go.
void failRun(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    auto text = [&s](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    report.AddLine(text("ELEMANLARDA EKSIKLIK NEDENIYLE HESAP YAPILAMAMAKTADIR.!!",
                        "DON'T ANALYSIS FOR MEMBER DATA MISSING                  "));
    report.FinishFailure();
    s.ResultsMode = 0;
    ViewHost& host = s.Host();
    host.SetModeButton(0, true);
    host.SetModeButton(1, false);
    host.SetModeButton(2, false);
    host.SetToolFrameVisible(2, true);
    host.SetToolFrameVisible(3, false);
    host.SetToolFrameVisible(5, true);
    host.SetScaleCaption(text("YUK OLCEGI", "LOAD SCALE"));
    host.SetScaleText(NumberText(s.LoadScale));
    a.ReleaseWorkingArrays();
}

// A run that succeeded: its figures, the work file removed, the result files flushed and stamped.
void finishRun(ProgramState& s, AnalysisState& a, AnalysisReport& report, long startTime)
{
    auto text = [&s](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    report.ProcessEvents();
    report.FinishSuccess();
    long elapsed = secondsSinceMidnight() - startTime;
    if (elapsed < 0)
        elapsed += 24 * 3600;  // the run crossed midnight
    report.AddLine("Equation  =" + signedNumber(a.EquationCount));
    report.AddLine("S()  size =" + signedNumber(a.SkylineSize));
    report.AddLine("Time      = " + std::to_string(elapsed) + ". sn.");
    a.Files.Close(StiffnessFileNumber);
    removeFile(resultPath(s, 0));
    a.ReleaseWorkingArrays();
    // The stamp that lets the results switch take these files again while the model stays as it is.
    RandomAccessFile* displacements = a.Files.Find(DisplacementFileNumber);
    RandomAccessFile* forces = a.Files.Find(MemberForceFileNumber);
    if (displacements == nullptr || !displacements->Flush() || forces == nullptr || !forces->Flush() || !WriteResultStamp(s))
        report.AddLine(text(" Sonuc damgasi yazilamadi: ", " Cannot write the result stamp: ") +
                       ResultStampPath(s).string());
}

}  // namespace

void SetReleaseFields(const ProgramState& s, AnalysisElementRecord& element)
{
    EndFlags flags[2];
    for (int end = 0; end < 2; ++end)
        for (int k = 1; k <= 6; ++k)
            flags[end].Flag[k] = ReleaseFlags[element.ReleaseType <= 5 ? element.ReleaseType : 0][end][k];
    if (s.MemberTable[element.Member].Area == 0)
        flags[0].Flag[3] = flags[1].Flag[3] = 0;
    element.ReleaseMaskI = static_cast<std::uint8_t>(MaskOfFlags(flags[0]));
    element.ReleaseMaskJ = static_cast<std::uint8_t>(MaskOfFlags(flags[1]));
    const EndFlags& fi = flags[0];
    const EndFlags& fj = flags[1];
    element.EndCodeYZ = static_cast<std::uint8_t>(bendingEndCode(fi.Flag[5], fj.Flag[5], fi.Flag[1], fj.Flag[1]));
    element.EndCodeXZ = static_cast<std::uint8_t>(bendingEndCode(fi.Flag[4], fj.Flag[4], fi.Flag[2], fj.Flag[2]));
}

void CountEngagedDirections(ProgramState& s, const JointPlaces& places)
{
    for (std::int32_t j = 1; j <= s.JointCount; ++j)
        for (int d = 1; d <= 6; ++d)
            s.JointTable[j].Equation[d] = 0;
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        AnalysisElementRecord& element = s.AnalysisElementTable[e];
        JointRecord& I = s.JointTable[element.JointI];
        JointRecord& J = s.JointTable[element.JointJ];
        const Vector3 d = Minus(PlaceOf(s, places, element.JointJ), PlaceOf(s, places, element.JointI));
        const double dx = std::fabs(d[0]), dy = std::fabs(d[1]), dz = std::fabs(d[2]);
        SetReleaseFields(s, element);

        for (int end = 0; end < 2; ++end) {
            EndFlags f = FlagsOfMask(end == 0 ? element.ReleaseMaskI : element.ReleaseMaskJ);
            int* flag = f.Flag;
            if (flag[1] == 1) {
                if (dy > 0)
                    flag[2] = 1;
                if (dz > 0)
                    flag[3] = 1;
            }
            if (flag[2] == 1) {
                if (dx > 0)
                    flag[1] = 1;
                if (dz > 0)
                    flag[3] = 1;
            }
            if (flag[3] == 1) {
                if (dx > 0)
                    flag[1] = 1;
                if (dy > 0)
                    flag[2] = 1;
            }
            JointRecord& joint = end == 0 ? I : J;
            for (int k = 1; k <= 6; ++k)
                joint.Equation[k] += flag[k];
        }
    }
}

EndFlags FlagsOfMask(int mask)
{
    EndFlags flags;
    for (int k = 1; k <= 6; ++k)
        flags.Flag[k] = (mask >> k) & 1;
    return flags;
}

int MaskOfFlags(const EndFlags& flags)
{
    int mask = 0;
    for (int k = 1; k <= 6; ++k)
        mask += flags.Flag[k] << k;
    return mask;
}

void PlaceJointsAndFindFreeMotions(ProgramState& s, AnalysisState& a)
{
    a.Places = TypedJointPlaces(s);
    CountEngagedDirections(s, a.Places);
    a.FreeMotions = FindFreeMotions(s, a.Places, &a.Workers());
}

void DiscardResultFiles(const ProgramState& s, AnalysisState& a)
{
    for (int file = 1; file <= 2; ++file) {
        a.Files.Close(FileNumbers[file]);
        removeFile(resultPath(s, file));
    }
    RemoveResultStamp(s);
}

void RunAnalysis(ProgramState& s, AnalysisState& a, AnalysisReport& report) { RunAnalysis(s, a, report, AnalysisSeams{}); }

void RunAnalysis(ProgramState& s, AnalysisState& a, AnalysisReport& report, const AnalysisSeams& seams)
{
    auto text = [&s](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    StepClock clock(a);
    const long startTime = secondsSinceMidnight();
    auto failure = [&] { failRun(s, a, report); };

    report.BeginRun();
    report.ProcessEvents();
    UpdateLoadCaseCount(s);
    a.ShowDisplacements = 0;
    a.ShowMoments = 1;
    s.CurrentLoadCase = 1;
    a.AnalysisErrorCount = 0;
    a.LoadedFreeDirections.clear();
    a.Mechanisms.clear();
    a.LoadsWithoutEquation.clear();
    a.JointPointLoads.clear();
    s.ResultBaseName = s.ModelPath;

    // Fresh result files.
    if (const auto unopened = openFreshResultFiles(s, a)) {
        report.AddLine(text(" Sonuc dosyasi acilamadi: ", " Cannot create the result file: ") + unopened->string());
        failure();
        return;
    }
    clock.Done("open result files");

    // Counts beyond their tables (a damaged state) cannot be analysed.
    auto beyond = [](std::int32_t count, std::size_t rows) { return count < 0 || count > static_cast<std::int64_t>(rows) - 1; };
    if (beyond(s.JointCount, s.JointTable.size()) || beyond(s.MemberCount, s.MemberTable.size()) ||
        beyond(s.MemberLoadCount, s.MemberLoadTable.size())) {
        report.AddLine(text(" Model tablolari bozuk", " Model tables damaged"));
        failure();
        return;
    }

    // The result records hold 20 loadings at most.
    if (s.LoadCaseCount > MaxAnalysisLoadings) {
        ++a.AnalysisErrorCount;
        report.AddLine(text(" Yukleme sayisi 20'den fazla:", " More than 20 load cases:") +
                       signedNumber(s.LoadCaseCount));
    }
    BuildAnalysisElements(s, a, report);
    a.AnalysisErrorCount = static_cast<std::int16_t>(a.AnalysisErrorCount + ListRefusedMemberLoads(s, report));
    ListLeftOutMemberLoads(s, report);
    clock.Done("elements and model checks");
    if (a.AnalysisErrorCount >= 1) {
        failure();
        return;
    }

    // The run's own places of the joints, and the structure's free motions from its geometry: parts and
    // supports that a free motion shows meant straight or flat laid on their best lines and planes (which
    // needs the elements' release fields), the model's coordinates left as typed.
    PlaceJointsAndFindFreeMotions(s, a);
    clock.Done("free motions");
    RenumberForProfile(s, a);
    clock.Done("renumbering");
    if (!LayOutSkyline(s, a, report)) {
        report.AddLine(text(" Bellek yetersiz: sistem matrisi", " Not enough memory for the system matrix:") +
                       signedNumber(a.SkylineSize));
        failure();
        return;
    }
    clock.Done("skyline layout");
    auto fileFault = [&](int file) {
        report.AddLine(text(" Sonuc dosyasi yazilamadi: ", " Cannot write the result file: ") +
                       resultPath(s, file).string());
        failure();
    };
    if (!WriteElementMatrices(s, a)) {
        fileFault(0);
        return;
    }
    clock.Done("element matrices");
    if (seams.afterElementMatrices)
        seams.afterElementMatrices(s, a);
    if (!AssembleSystem(s, a)) {
        fileFault(0);
        return;
    }
    FindLoadsWithoutEquations(s, a);
    clock.Done("assembly");
    if (!SolveSkyline(s, a, report)) {
        report.AddLine(text(" Bellek yetersiz: cozumun iyilestirilmesi", " Not enough memory for the refinement of the solution"));
        failure();
        return;
    }
    clock.Done("solution");
    if (!WriteDisplacements(s, a)) {
        fileFault(1);
        return;
    }
    clock.Done("displacements");
    // The joints' balance gathers the elements' end forces in double as they are worked out.
    platform::mechanics::JointBalance* guarded = nullptr;
    try {
        guarded = &FreshJointBalance(s, a);
    } catch (const std::bad_alloc&) {
        report.AddLine(text(" Bellek yetersiz: dugum dengesi", " Not enough memory for the joints' balance"));
        failure();
        return;
    }
    platform::mechanics::JointBalance& balance = *guarded;
    if (!WriteMemberForces(s, a, report, &balance)) {
        fileFault(2);
        return;
    }
    clock.Done("member forces");

    const bool freeJointsFail = reportFreeJoints(s, a, report);
    clock.Done("free-joint check");
    if (freeJointsFail) {
        failure();
        return;
    }
    // The guards of every result: no joint moves beyond what a linear analysis stands for, and every joint
    // is in balance; each judged within its own structure, worked out once for them all.
    a.Structures = SeparateStructuresOfRun(s, a);
    std::vector<std::string> guardLines = MovementFaultLines(s, a);
    // The loads the solution carries: less their shares along the free motions no load drives
    // (AddLoadsAndReactions). The restraints that held the motions carry nothing the structure carries and
    // are not counted: a reaction beyond rounding leaves its joint out of balance.
    AddLoadsAndReactions(s, a, balance);
    // Each support takes what the structure puts on it: written where the readers find its reactions.
    if (!WriteSupportReactions(s, a, balance)) {
        fileFault(1);
        return;
    }
    std::vector<std::string> balanceLines = BalanceFaultLines(s, a, balance);
    // Every structure as a whole: its loads as typed against its supports' reactions, from numbers the
    // solution did not make (a joint out of balance says more where there is one).
    if (balanceLines.empty())
        balanceLines = OverallBalanceFaultLines(s, a, balance);
    for (std::string& line : balanceLines)
        guardLines.push_back(std::move(line));
    clock.Done("result guards");
    if (!guardLines.empty()) {
        report.ClearList();
        for (const std::string& line : guardLines)
            report.AddLine(line);
        failure();
        return;
    }

    finishRun(s, a, report, startTime);
    clock.Done("closing");
}

}  // namespace kiv3d

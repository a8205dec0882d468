#include "spaceframe/model/generate_structure.h"

#include "platform/text/refused_value_text.h"
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/model/fixed_text.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/model/typed_number.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace kiv3d {
namespace {

using platform::text::TrimRight;

// The truss sections, named as the section library spells its double angles.
constexpr const char* kTopChordDefault = "DL90x90x8";
constexpr const char* kBottomChordDefault = "DL60x60x8";
constexpr const char* kVerticalDefault = "DL70x70x7";
constexpr const char* kDiagonalDefault = "DL70x70x7";

const GeneratorRow kTrussLength{"MAKAS TOPLAM BOYU (m)", "TRUSS TOTAL LENGTH (m)", "20"};
const GeneratorRow kTrussHeight{"MAKAS TEPE YUKSEKLIGI (m)", "TRUSS MID HEIGHT          (m)", "3"};
const GeneratorRow kTrussPanels{"MAKAS ARALIK SAYISI", "TRUSS SPACE NUMBER ", "10"};
const GeneratorRow kTrussTop{"UST BASLIK PROFILI", "TRUSS TOP CHORD PROFILE", kTopChordDefault};
const GeneratorRow kTrussBottom{"ALT BASLIK PROFILI", "TRUSS BOTTOM CHORD PROFILE", kBottomChordDefault};
const GeneratorRow kTrussVertical{"DIKME PROFILI", "TRUSS VERTICAL CHORD PROFILE", kVerticalDefault};
const GeneratorRow kTrussDiagonal{"DIYAGONAL PROFILI", "TRUSS DIAGONAL CHORD PROFILE", kDiagonalDefault};

const std::vector<GeneratorRow> kFrameGridRows{
    {"X AKS ARALIGI (m)", "X AXIS SPACE  (m)", "5"},
    {"Y AKS ARALIGI (m)", "Y AXIS SPACE  (m)", "5"},
    {"Z KAT ARALIGI (m)", "Z STORY SPACE(m) ", "3"},
    {"X ARALIK SAYISI", "X SPACE NUMBER ", "2"},
    {"Y ARALIK SAYISI", "Y SPACE NUMBER ", "2"},
    {"Z KAT SAYISI", "Z STORY NUMBER", "2"},
    {"KIRIS PROFILI", "BEAM PROFILE ", "IPE300"},
    {"KOLON PROFILI", "COLUMN PROFILE", "IPE300"},
};
const std::vector<GeneratorRow> kPitchedTrussRows{kTrussLength, kTrussHeight,   kTrussPanels,  kTrussTop,
                                                  kTrussBottom, kTrussVertical, kTrussDiagonal};
const std::vector<GeneratorRow> kEndVerticalTrussRows{
    kTrussLength,
    kTrussHeight,
    {"MAKAS KENAR YUKSEKLIGI (m)", "TRUSS SIDE HEIGHT           (m)", "1"},
    kTrussPanels,
    kTrussTop,
    kTrussBottom,
    kTrussVertical,
    kTrussDiagonal,
};
const std::vector<GeneratorRow> kNoRows;

std::string Caption(const ProgramState& s, const GeneratorRow& row)
{
    return platform::text::LabelWords(PickLanguageText(s, row.Turkish, row.English));
}

GenerationResult Refuse(ProgramState& s, std::string message)
{
    s.Host().ShowMessage(message);
    GenerationResult result;
    result.Refusal = std::move(message);
    return result;
}

std::string ModelUnchanged(const ProgramState& s)
{
    return PickLanguageText(s, " Model degistirilmedi.", " The model was not changed.");
}

// A row's value as a refusal quotes it: as typed ("2.5", "5 m"), or as a number when it was given as one.
std::string Quoted(double value, const std::string& typed)
{
    return "\"" + platform::text::RefusedValueText(value, typed) + "\"";
}

// "<caption> "<value>": <rule>. The model was not changed."
std::string RowRefusal(const ProgramState& s, const GeneratorRow& row, const std::string& quoted,
                       const std::string& turkishRule, const std::string& englishRule)
{
    return PickLanguageText(s, Caption(s, row) + " " + quoted + ": " + turkishRule + ".",
                            Caption(s, row) + " " + quoted + ": " + englishRule + ".") +
           ModelUnchanged(s);
}

// Whether the value is a whole number of at least `least`.
bool IsWholeAtLeast(double value, double least)
{
    return std::isfinite(value) && value == std::floor(value) && value >= least;
}

// A count as a table-message figure (held to the range of long long).
long long Figure(double count)
{
    if (!(count < 9e18)) return std::numeric_limits<long long>::max();
    return static_cast<long long>(count);
}

// The room check made before the model is cleared: the new model must fit the empty tables.
bool FitsTables(ProgramState& s, double joints, double members, std::string& refusal)
{
    const std::pair<ModelTable, double> wanted[] = {{ModelTable::Joints, joints}, {ModelTable::Members, members}};
    for (const auto& [table, count] : wanted) {
        if (count > TableCapacity(table)) {
            refusal = TableFullMessage(s, table, Figure(count));
            return false;
        }
    }
    return true;
}

// The even panel count of a truss: twice the whole part of half the given count.
double EvenPanelCount(double panels) { return 2 * std::floor(panels / 2); }

// A truss's panel count: a whole number of 2 or more (an odd count builds one panel less, so that the apex
// stands on a panel point); a fraction is no count.
bool IsPanelCount(double panels) { return IsWholeAtLeast(panels, 2); }

std::string PanelCountRefusal(const ProgramState& s, const GeneratorRow& row, double value, const std::string& typed)
{
    return RowRefusal(s, row, Quoted(value, typed), "2 veya daha buyuk bir tam sayi olmali",
                      "must be a whole number of 2 or more");
}

// One length row: its value, its row and the text typed for it (empty when given as a number).
struct LengthRow {
    double Value;
    const GeneratorRow* Row;
    const std::string& Typed;
};

// A spacing, height or length must be a finite number above 0; anything else builds members of no length.
// Returns the refusal for the first row that fails, or an empty text.
std::string LengthRefusal(const ProgramState& s, std::initializer_list<LengthRow> lengths)
{
    for (const LengthRow& length : lengths) {
        if (std::isfinite(length.Value) && length.Value > 0) continue;
        return RowRefusal(s, *length.Row, Quoted(length.Value, length.Typed), "0'dan buyuk olmali", "must be above 0");
    }
    return {};
}

// How a row of joint coordinates fares once the joint table holds it in single precision.
enum class StoredRow {
    Holds,
    TooClose,  // two joints closer than the merge distance: the clean-up would count them as one
    TooFar,    // a coordinate beyond the single-precision range
};

// `positions` rise along one axis; each must be storable and at least the merge distance from the one before,
// as stored.
StoredRow CheckStoredRow(const std::vector<double>& positions)
{
    float previous = 0;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (!(std::fabs(positions[k]) <= std::numeric_limits<float>::max())) return StoredRow::TooFar;
        const auto stored = static_cast<float>(positions[k]);
        if (k > 0 && static_cast<float>(static_cast<double>(stored) - previous) < kJointMergeDistance)
            return StoredRow::TooClose;
        previous = stored;
    }
    return StoredRow::Holds;
}

// The positions 0, step, 2·step, ... count·step, the last one `last` when given.
std::vector<double> Steps(double step, int count, std::optional<double> last = std::nullopt)
{
    std::vector<double> positions;
    positions.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) positions.push_back(i * step);
    if (last) positions.back() = *last;
    return positions;
}

// The refusal for a row whose value builds joints that `CheckStoredRow` refuses, or an empty text. The value is
// quoted as typed ("1E+309", not the largest double it reads as), or as a number when it was given as one.
std::string StoredRowRefusal(const ProgramState& s, StoredRow fault, const GeneratorRow& row, double value,
                             const std::string& typed)
{
    if (fault == StoredRow::Holds) return {};
    const std::string named = Caption(s, row) + " " + Quoted(value, typed) + ": ";
    const std::string merge = NumberText(kJointMergeDistance);
    if (fault == StoredRow::TooClose)
        return PickLanguageText(s, named + "dugumler " + merge + " m'den yakin olur; bunlar tek dugum sayilir.",
                                named + "the joints would lie closer than " + merge + " m, which counts as one joint.") +
               ModelUnchanged(s);
    return PickLanguageText(s, named + "dugum koordinatlari bir modelin tutabilecegi araligi asar.",
                            named + "the joints' coordinates would leave the range a model holds.") +
           ModelUnchanged(s);
}

int AddJoint(ProgramState& s, double x, double y, double z, std::uint8_t support = 0)
{
    JointRecord joint;
    joint.X = static_cast<float>(x);
    joint.Y = static_cast<float>(y);
    joint.Z = static_cast<float>(z);
    joint.Support = support;
    return AppendJoint(s, joint);
}

int AddMember(ProgramState& s, const std::string& name, const std::string& section, int jointI, int jointJ,
              float angle = 0)
{
    MemberRecord member;
    member.Name = name;
    member.Section = TrimRight(section);
    member.JointI = jointI;
    member.JointJ = jointJ;
    member.Angle = angle;
    return AppendMember(s, member);
}

// Named by its kind letter and its member number (B1, C25).
int AddNumberedMember(ProgramState& s, char letter, const std::string& section, int jointI, int jointJ)
{
    return AddMember(s, letter + std::to_string(s.MemberCount + 1), section, jointI, jointJ);
}

// What every generated model gets at the end: supports marked as entered, each member's section values from
// its section name (one look-up per name), a warning for names the library does not know, and views fitted
// to the new model.
GenerationResult Finish(ProgramState& s)
{
    for (int j = 1; j <= s.JointCount; ++j)
        s.JointTable[j].SupportChanged = 1;

    std::map<std::string, SectionProperties> known;
    std::vector<std::string> unknown;
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        const std::string name = member.Section.trimmed();
        auto found = known.find(name);
        if (found == known.end()) {
            found = known.emplace(name, SectionFromName(s, name)).first;
            if (found->second.Kind == SectionKindNone) unknown.push_back(name);
        }
        member.Area = static_cast<float>(found->second.SectionArea);
        member.Ix = static_cast<float>(found->second.SectionIx);
        member.Iy = static_cast<float>(found->second.SectionIy);
        member.Ib = static_cast<float>(found->second.SectionIt);
    }

    s.PlanLevelSet = 1;
    s.SectionPlaneSet = 1;
    FitViewWindows(s, 0);
    s.WindowLayout[1] = 1;
    ViewHost& host = s.Host();
    host.ComputeModelExtents();
    host.PlanZoomAll();
    host.SectionZoomAll();
    host.RedrawAllViews();

    GenerationResult result;
    result.Generated = true;
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        result.Warnings.push_back(PickLanguageText(
            s, "Kesit kutuphanesinde bulunmayan profil: " + names + ". Bu elemanlarin kesit degerleri 0.",
            "Section not in the section library: " + names + ". The section values of these members are 0."));
        s.Host().ShowMessage(result.Warnings.back());
    }
    return result;
}

GenerationResult GeneratePitchedTruss(ProgramState& s, const PitchedTrussParameters& p, bool risingDiagonals)
{
    const double panels = EvenPanelCount(p.PanelCount);
    const std::string badLength =
        LengthRefusal(s, {{p.Length, &kTrussLength, p.Typed[0]}, {p.Height, &kTrussHeight, p.Typed[1]}});
    if (!badLength.empty()) return Refuse(s, badLength);
    if (!IsPanelCount(p.PanelCount)) return Refuse(s, PanelCountRefusal(s, kTrussPanels, p.PanelCount, p.Typed[2]));
    std::string refusal;
    if (!FitsTables(s, 2 * panels, 2 * panels, refusal)) return Refuse(s, refusal);
    const int n = static_cast<int>(panels);
    const double L = p.Length, H = p.Height, a = L / n;
    const auto heightAt = [&](double x, int i) { return 2 * i < n ? H * x / (L / 2) : 2 * i > n ? H * (L - x) / (L / 2) : H; };
    // The panel points along the chord, and each top-chord joint above its bottom-chord joint, as stored.
    refusal = StoredRowRefusal(s, CheckStoredRow(Steps(a, n, L)), kTrussLength, L, p.Typed[0]);
    for (int i = 1; i <= n - 1 && refusal.empty(); ++i)
        refusal = StoredRowRefusal(s, CheckStoredRow({0, heightAt(i * a, i)}), kTrussHeight, H, p.Typed[1]);
    if (!refusal.empty()) return Refuse(s, refusal);

    NewModel(s);
    // Joint 1 and joint 2N are the chord ends; panel point i has joint 2i on the bottom chord and 2i + 1 on
    // the top chord, the apex being joint N + 1.
    AddJoint(s, 0, 0, 0);
    for (int i = 1; i <= n - 1; ++i) {
        const double x = i * a;
        const double z = heightAt(x, i);
        AddJoint(s, x, 0, 0);
        AddJoint(s, x, 0, z);
    }
    AddJoint(s, L, 0, 0);

    const int apex = n + 1, last = 2 * n;
    AddMember(s, "O1", p.TopChordSection, 1, apex, 180);
    AddMember(s, "O1", p.TopChordSection, apex, last, 180);
    AddMember(s, "U1", p.BottomChordSection, 1, last);
    for (int i = 1; i <= n - 1; ++i)
        AddMember(s, "V1", p.VerticalSection, 2 * i, 2 * i + 1);
    for (int i = 1; i <= n - 1; ++i) {
        if (!risingDiagonals) {
            if (i == 1) continue;
            if (2 * i <= n)
                AddMember(s, "D1", p.DiagonalSection, 2 * i - 1, 2 * i);  // top of i - 1 down to the bottom of i
            else
                AddMember(s, "D1", p.DiagonalSection, 2 * i - 2, 2 * i + 1);  // bottom of i - 1 up to the top of i
        } else {
            if (2 * i < n)
                AddMember(s, "D1", p.DiagonalSection, 2 * i, 2 * i + 3);  // bottom of i up to the top of i + 1
            else if (2 * i > n)
                AddMember(s, "D1", p.DiagonalSection, 2 * i - 1, 2 * i);  // top of i - 1 down to the bottom of i
        }
    }
    return Finish(s);
}

}  // namespace

const std::vector<GeneratorRow>& GeneratorRows(int type)
{
    switch (type) {
    case FrameGridType: return kFrameGridRows;
    case FallingDiagonalTrussType:
    case RisingDiagonalTrussType: return kPitchedTrussRows;
    case EndVerticalTrussType: return kEndVerticalTrussRows;
    default: return kNoRows;
    }
}

int GeneratorRowCountOf(int type) { return static_cast<int>(GeneratorRows(type).size()); }

GenerationResult GenerateFrameGrid(ProgramState& s, const FrameGridParameters& p)
{
    const std::pair<double, int> counts[] = {{p.CountX, 3}, {p.CountY, 4}, {p.StoreyCount, 5}};
    for (const auto& [value, row] : counts) {
        const std::string least = row == 5 ? "0" : "1";
        if (IsWholeAtLeast(value, row == 5 ? 0 : 1)) continue;
        return Refuse(s, RowRefusal(s, kFrameGridRows[static_cast<std::size_t>(row)],
                                    Quoted(value, p.Typed[static_cast<std::size_t>(row)]),
                                    least + " veya daha buyuk bir tam sayi olmali",
                                    "must be a whole number of " + least + " or more"));
    }
    // The storey height builds nothing when there is no storey.
    const LengthRow spacingX{p.SpacingX, &kFrameGridRows[0], p.Typed[0]};
    const LengthRow spacingY{p.SpacingY, &kFrameGridRows[1], p.Typed[1]};
    const LengthRow storeyHeight{p.StoreyHeight, &kFrameGridRows[2], p.Typed[2]};
    const std::string badLength = p.StoreyCount > 0 ? LengthRefusal(s, {spacingX, spacingY, storeyHeight})
                                                    : LengthRefusal(s, {spacingX, spacingY});
    if (!badLength.empty()) return Refuse(s, badLength);
    const double nxd = p.CountX, nyd = p.CountY, nzd = p.StoreyCount;
    const double joints = (nxd + 1) * (nyd + 1) * (nzd + 1);
    const double members = nzd * ((nyd + 1) * nxd + (nxd + 1) * nyd) + nzd * (nxd + 1) * (nyd + 1);
    std::string refusal;
    if (!FitsTables(s, joints, members, refusal)) return Refuse(s, refusal);
    const int nx = static_cast<int>(nxd), ny = static_cast<int>(nyd), nz = static_cast<int>(nzd);
    // The grid lines along each axis as stored; joints on different lines are at least that far apart.
    const std::tuple<double, int, const GeneratorRow*> axes[] = {
        {p.SpacingX, nx, &kFrameGridRows[0]}, {p.SpacingY, ny, &kFrameGridRows[1]}, {p.StoreyHeight, nz, &kFrameGridRows[2]}};
    for (std::size_t k = 0; k < std::size(axes); ++k) {
        const auto& [spacing, count, row] = axes[k];
        if (count == 0) continue;
        refusal = StoredRowRefusal(s, CheckStoredRow(Steps(spacing, count)), *row, spacing, p.Typed[k]);
        if (!refusal.empty()) return Refuse(s, refusal);
    }

    NewModel(s);
    const int row = nx + 1, level = (nx + 1) * (ny + 1);
    // Joints level by level, row by row along Y, column by column along X; level 0 stands on fixed supports.
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                AddJoint(s, i * p.SpacingX, j * p.SpacingY, k * p.StoreyHeight, k == 0 ? 1 : 0);
    // Beams of every level above the supports: first along X, then along Y.
    for (int k = 1; k <= nz; ++k) {
        const int first = k * level;
        for (int j = 1; j <= ny + 1; ++j)
            for (int i = 1; i <= nx; ++i) {
                const int jointI = first + row * (j - 1) + i;
                AddNumberedMember(s, 'B', p.BeamSection, jointI, jointI + 1);
            }
        for (int j = 1; j <= nx + 1; ++j)
            for (int i = 1; i <= ny; ++i)
                AddNumberedMember(s, 'B', p.BeamSection, first + j + row * (i - 1), first + j + row * i);
    }
    // Columns, storey by storey.
    for (int k = 1; k <= nz; ++k)
        for (int j = 1; j <= ny + 1; ++j)
            for (int i = 1; i <= nx + 1; ++i) {
                const int jointI = (k - 1) * level + row * (j - 1) + i;
                AddNumberedMember(s, 'C', p.ColumnSection, jointI, jointI + level);
            }
    return Finish(s);
}

GenerationResult GenerateFallingDiagonalTruss(ProgramState& s, const PitchedTrussParameters& p)
{
    return GeneratePitchedTruss(s, p, false);
}

GenerationResult GenerateRisingDiagonalTruss(ProgramState& s, const PitchedTrussParameters& p)
{
    return GeneratePitchedTruss(s, p, true);
}

GenerationResult GenerateEndVerticalTruss(ProgramState& s, const EndVerticalTrussParameters& p)
{
    const double panels = EvenPanelCount(p.PanelCount);
    const std::string badLength =
        LengthRefusal(s, {{p.Length, &kTrussLength, p.Typed[0]},
                          {p.Height, &kTrussHeight, p.Typed[1]},
                          {p.SideHeight, &kEndVerticalTrussRows[2], p.Typed[2]}});
    if (!badLength.empty()) return Refuse(s, badLength);
    if (!IsPanelCount(p.PanelCount)) return Refuse(s, PanelCountRefusal(s, kTrussPanels, p.PanelCount, p.Typed[3]));
    std::string refusal;
    if (!FitsTables(s, 2 * panels + 2, 2 * panels + 4, refusal)) return Refuse(s, refusal);
    const int n = static_cast<int>(panels);
    const double L = p.Length, H = p.Height, h = p.SideHeight, a = L / n;
    const auto heightAt = [&](double x, int i) {
        return 2 * i < n ? h + (H - h) * x / (L / 2) : 2 * i > n ? h + (H - h) * (L - x) / (L / 2) : H;
    };
    // The panel points along the chord, and each top-chord joint above its bottom-chord joint, as stored: the
    // end verticals first; the others lie between the side height and the apex height.
    refusal = StoredRowRefusal(s, CheckStoredRow(Steps(a, n)), kTrussLength, L, p.Typed[0]);
    if (refusal.empty())
        refusal = StoredRowRefusal(s, CheckStoredRow({0, h}), kEndVerticalTrussRows[2], h, p.Typed[2]);
    for (int i = 1; i <= n - 1 && refusal.empty(); ++i)
        refusal = StoredRowRefusal(s, CheckStoredRow({0, heightAt(i * a, i)}), kTrussHeight, H, p.Typed[1]);
    if (!refusal.empty()) return Refuse(s, refusal);

    NewModel(s);
    // Panel point i (0..N) has joint 2i + 1 on the bottom chord and 2i + 2 on the top chord; the apex is
    // joint N + 2.
    for (int i = 0; i <= n; ++i) {
        const double x = i * a;
        const double z = heightAt(x, i);
        AddJoint(s, x, 0, 0);
        AddJoint(s, x, 0, z);
    }

    const int apex = n + 2, last = 2 * n + 2;
    AddMember(s, "O1", p.TopChordSection, 2, apex, 180);
    AddMember(s, "O1", p.TopChordSection, apex, last, 180);
    AddMember(s, "U1", p.BottomChordSection, 1, 2 * n + 1);
    for (int i = 1; i <= n + 1; ++i)
        AddMember(s, "V1", p.VerticalSection, 2 * i - 1, 2 * i);
    for (int i = 1; i <= n; ++i) {
        if (2 * i <= n)
            AddMember(s, "D1", p.DiagonalSection, 2 * i, 2 * i + 1);  // top of i - 1 down to the bottom of i
        else
            AddMember(s, "D1", p.DiagonalSection, 2 * i - 1, 2 * i + 2);  // bottom of i - 1 up to the top of i
    }
    return Finish(s);
}

GenerationResult GenerateStructure(ProgramState& s, int type, const std::array<std::string, GeneratorRowLimit>& rows)
{
    // The number rows come first, the section names after them. Each number row is read as its whole text
    // ("5 m" and "1x" are no numbers), in row order; the rules below judge the numbers (a number beyond the
    // double range reads as the largest double, which they refuse quoting it as typed). A section name holding
    // a double quote, which the file cannot keep, is refused as the member page refuses it.
    const std::vector<GeneratorRow>& captions = GeneratorRows(type);
    const std::size_t numberRows = type == FrameGridType ? 6 : type == EndVerticalTrussType ? 4 : 3;
    std::array<double, GeneratorRowLimit> p{};
    for (std::size_t r = 0; r < captions.size(); ++r) {
        if (r >= numberRows) {
            if (rows[r].find('"') == std::string::npos) continue;
            return Refuse(s, RowRefusal(s, captions[r], QuotedTyped(s, rows[r]),
                                        "ad cift tirnak (\") tasiyamaz, dosya bunu tutamaz",
                                        "a name cannot hold a double quote (\"), which the file cannot hold"));
        }
        const std::optional<double> typed = platform::text::TypedNumber(rows[r]);
        // A blank row is said to be empty, not quoted as a text of nothing.
        if (!typed && rows[r].find_first_not_of(" \t") == std::string::npos)
            return Refuse(s, PickLanguageText(s, Caption(s, captions[r]) + ": bos birakilmis, bir sayi gerekli.",
                                              Caption(s, captions[r]) + ": left empty, a number is needed.") +
                                 ModelUnchanged(s));
        if (!typed) return Refuse(s, RowRefusal(s, captions[r], QuotedTyped(s, rows[r]), "bir sayi degil", "is not a number"));
        p[r] = *typed;
    }
    switch (type) {
    case FrameGridType:
        return GenerateFrameGrid(s, {p[0], p[1], p[2], p[3], p[4], p[5], rows[6], rows[7], rows});
    case FallingDiagonalTrussType:
    case RisingDiagonalTrussType: {
        const PitchedTrussParameters truss{p[0], p[1], p[2], rows[3], rows[4], rows[5], rows[6], rows};
        return type == FallingDiagonalTrussType ? GenerateFallingDiagonalTruss(s, truss)
                                                : GenerateRisingDiagonalTruss(s, truss);
    }
    case EndVerticalTrussType:
        return GenerateEndVerticalTruss(s, {p[0], p[1], p[2], p[3], rows[4], rows[5], rows[6], rows[7], rows});
    default:
        return Refuse(s, PickLanguageText(s, "Bilinmeyen yapi tipi.", "Unknown structure type.") + ModelUnchanged(s));
    }
}

}  // namespace kiv3d

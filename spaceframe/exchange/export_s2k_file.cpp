#include "spaceframe/exchange/export_s2k_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/textfile/encoding.h"
#include "platform/textfile/file_io.h"
#include "platform/textfile/text_file_error.h"
#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_export_load_cases.h"
#include "spaceframe/exchange/s2k_export_materials.h"
#include "spaceframe/exchange/s2k_export_refusal.h"
#include "spaceframe/exchange/s2k_export_sections.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_number_text.h"
#include "spaceframe/exchange/split_member_load.h"
#include "spaceframe/exchange/split_s2k_line.h"
#include "spaceframe/model/load_case_list.h"
#include "spaceframe/model/member_load_reach.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/table_room.h"

namespace kiv3d {

namespace {

constexpr const char* kCoordinate = "###0.####";
constexpr const char* kLoad = "###0.###";
constexpr const char* kFraction = "##0.####";

std::string Whole(long long value, const char* mask) { return FormatNumber(static_cast<double>(value), mask); }

// Plane the model lies in: which of its plan extents are 0.
struct Extents {
    bool spreadX = true;
    bool spreadY = true;
};

Extents FindExtents(const ProgramState& s) {
    Extents e;
    if (s.JointCount < 1) return e;  // no joints: written as a space frame
    float minX = s.JointTable[1].X, maxX = minX, minY = s.JointTable[1].Y, maxY = minY;
    for (int j = 2; j <= s.JointCount; ++j) {
        minX = std::min(minX, s.JointTable[j].X);
        maxX = std::max(maxX, s.JointTable[j].X);
        minY = std::min(minY, s.JointTable[j].Y);
        maxY = std::max(maxY, s.JointTable[j].Y);
    }
    e.spreadX = std::abs(maxX - minX) > 0;
    e.spreadY = std::abs(maxY - minY) > 0;
    return e;
}

std::string DofText(const Extents& e) {
    if (e.spreadX && e.spreadY) return "    DOF=UX,UY,UZ,RX,RY,RZ";
    if (e.spreadX) return "    DOF=UX,UZ,RY";
    return "    DOF=UY,UZ,RX";
}

void WriteJoints(const ProgramState& s, std::vector<std::string>& out) {
    out.push_back("JOINT");
    for (int j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        out.push_back(Whole(j, "###0") + "  X=" + S2kExactNumberText(joint.X, kCoordinate) +
                      "  Y=" + S2kExactNumberText(joint.Y, kCoordinate) + "  Z=" + S2kExactNumberText(joint.Z, kCoordinate));
    }
}

void WriteRestraints(const ProgramState& s, const Extents& e, std::vector<std::string>& out) {
    // A plane frame holds the rotations out of its plane, never the one in it:
    // R2 and R3 in the Y-Z plane (a single column included), R1 and R3 in the
    // X-Z plane. Its pinned and roller supports stay free to turn in the plane.
    std::string plane;
    if (!e.spreadX) plane = ",R2,R3";
    else if (!e.spreadY) plane = ",R1,R3";
    out.push_back("RESTRAINT");
    for (int j = 1; j <= s.JointCount; ++j) {
        const std::string head = "ADD=" + Whole(j, "####") + "   DOF=";
        switch (s.JointTable[j].Support) {
        case 1: out.push_back(head + "U1,U2,U3,R1,R2,R3"); break;
        case 2: out.push_back(head + "U1,U2,U3" + plane); break;
        case 3: out.push_back(head + "U3" + plane); break;
        default: break;
        }
    }
}

void WriteFrames(const ProgramState& s, const std::vector<std::string>& memberSection, std::vector<std::string>& out) {
    out.push_back("FRAME");
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[e];
        const bool known = element.Member >= 1 && element.Member <= s.MemberCount;
        const MemberRecord& member = s.MemberTable[known ? element.Member : 0];
        // The section written for this member's values (S2kFrameSections).
        const auto row = static_cast<std::size_t>(known ? element.Member : 0);
        const std::string section = row > 0 && row < memberSection.size() ? memberSection[row] : S2kSectionName(member.Section);
        std::string line = Whole(e, "###0") + " J=" + Whole(element.JointI, "###0") + "," +
                           Whole(element.JointJ, "###0") + "  SEC=" + section +
                           "  NSEG=2  ANG=" + S2kExactNumberText(-member.Angle + 0.0f, kLoad);
        switch (element.ReleaseType) {
        case 1: line += "  IREL=R1,R2,R3"; break;
        case 2: line += "  JREL=R1,R2,R3"; break;
        case 3: line += "  IREL=U2,U3,R1,R2,R3"; break;
        case 4: line += "  JREL=U2,U3,R1,R2,R3"; break;
        case 5: line += "  IREL=R2,R3  JREL=R2,R3"; break;
        default: break;
        }
        out.push_back(line);
    }
}

// The loading a load acts in: load case 0 is loading 1, as the analysis takes it.
int LoadingOf(int loadCase) { return loadCase == 0 ? 1 : loadCase; }

// A coordinate as the import reads it back from the file.
double CoordinateAsRead(float value) {
    return static_cast<float>(S2kPlainValue(S2kExactNumberText(value, kCoordinate)));
}

// How an element runs in the coordinates the file gives, as the import and the analysis of the model read back
// see it.
struct ElementAsRead {
    double dx = 0, dy = 0, dz = 0;
    // Neither horizontal nor vertical: where the import reads "UZ=" as a load per metre of plan.
    bool Slopes() const {
        const double plan = dx * dx + dy * dy;
        const double space = plan + dz * dz;
        const double horizontal = plan > 0 ? std::sqrt(plan) : 0;
        const double length = space > 0 ? std::sqrt(space) : 0;
        return horizontal > 0 && horizontal < length;
    }
    // Vertical as the analysis takes a member's axes.
    bool Vertical() const { return IsVerticalMember(dx, dy, dz); }
};

ElementAsRead ElementOf(const ProgramState& s, int e) {
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    if (element.JointI < 1 || element.JointI > s.JointCount || element.JointJ < 1 || element.JointJ > s.JointCount)
        return {};
    const JointRecord& a = s.JointTable[element.JointI];
    const JointRecord& b = s.JointTable[element.JointJ];
    return {CoordinateAsRead(b.X) - CoordinateAsRead(a.X), CoordinateAsRead(b.Y) - CoordinateAsRead(a.Y),
            CoordinateAsRead(b.Z) - CoordinateAsRead(a.Z)};
}

// "  U3=" for a load along the member's local x (direction 1), across the
// plane of its profile's depth. Every other direction acts in that plane, as
// the analysis takes it: "  UZ=" for a vertical load per horizontal length on
// an element that slopes, "  U2=" for one along the member's local axis 2. On
// a horizontal element a load per horizontal length is one per metre of the
// element, and the import reads "UZ=" there as "U2=": it is written so.
const char* LoadWord(const MemberLoadRecord& load, const ElementAsRead& element) {
    if (load.Direction == 1) return "  U3=";
    return load.LoadType == 0 && element.Slopes() ? "  UZ=" : "  U2=";
}

// The sign a load's values are written with beyond that of SplitMemberLoad. The analysis takes a load along
// local axis 2 on a vertical member as it is typed only for direction 2 of load type 1, and every other load in
// that plane (direction 0, load type 2) with the opposite sign; the import reads "U2=" as direction 2 of load
// type 1. Such a load on a vertical element is written with the opposite sign, so that the model read back
// loads it as the model does.
double WrittenSign(const MemberLoadRecord& load, const ElementAsRead& element) {
    const bool readAsTyped = load.Direction == 2 && load.LoadType == 1;
    const bool inTheDepthPlane = load.Direction != 1 && load.LoadType != 0;
    return inTheDepthPlane && !readAsTyped && element.Vertical() ? -1.0 : 1.0;
}

// How the import reads a span-load line on an element back into the model, from the element's ends as the file
// gives them (the span-load reading and PlaceSpanLoad of the import, in metres and tonnes): an intensity as the
// number written times `perMetre` (a point load's times `sign`), a place as the fraction written times `scale`,
// each turned into a float.
struct SpanLoadReadBack {
    double sign = -1;      // "U2=" and "UZ=" are downward positive, "U3=" as the model holds it
    double perMetre = -1;  // the sign, times the member's length per metre of plan for "UZ=" on a sloping element
    double scale = 0;      // the element's length, in plan for "UZ=" on a sloping element
    double horizontal = 0, length = 0;
    bool perPlan = false;  // "UZ=" on a sloping element: a load per metre of plan
};

SpanLoadReadBack ReadBackOf(std::string_view word, const ElementAsRead& e) {
    const double plan = e.dx * e.dx + e.dy * e.dy;
    const double space = plan + e.dz * e.dz;
    const double horizontal = plan > 0 ? std::sqrt(plan) : 0;
    const double length = space > 0 ? std::sqrt(space) : 0;
    SpanLoadReadBack r;
    double perLength = 1, measure = 1;
    if (word == "  U3=") {
        r.sign = 1;
    } else if (word == "  UZ=" && horizontal > 0 && horizontal < length) {
        perLength = length / horizontal;
        measure = horizontal / length;
        r.perPlan = true;
    }
    r.horizontal = horizontal;
    r.length = length;
    r.perMetre = r.sign * (1.0 / 1.0 * perLength);
    r.scale = length * measure;
    return r;
}

// A number for the file that the import turns into `target` with `readBack`: the shortest such text (seven
// significant digits where they do), written near `fileValue`. A load's share of an element or a place along it
// was written with the mask's places: 0.25 t per metre of plan on a rafter sloping 1 in 4 as 0.243 t/m (0.24254),
// which read back as 0.2505 t per metre of plan, its reactions 0.18 % off.
std::string ReadBackText(float target, double fileValue, std::string_view mask,
                         const std::function<float(double)>& readBack) {
    if (target == 0 || !std::isfinite(fileValue)) return S2kNumberText(0.0f, mask);
    return S2kNumberTextReadBack(target, fileValue, mask, readBack);
}

class LoadWriter {
public:
    LoadWriter(const ProgramState& s, std::vector<std::string>& out, std::vector<std::string>& notes)
        : s_(s), out_(out), notes_(notes), elementsOf_(static_cast<std::size_t>(s.MemberCount) + 1),
          names_(S2kExportCaseNames(s, std::max(s.LoadCaseCount, LoadCaseCountWithLoads(s)))) {
        for (int e = 1; e <= s.AnalysisElementCount; ++e) {
            const int m = s.AnalysisElementTable[e].Member;
            if (m >= 1 && m <= s.MemberCount) elementsOf_[static_cast<std::size_t>(m)].push_back(e);
        }
        jointLoadRows_ = TableRowsInUse(s, ModelTable::JointLoads);
    }

    // Every load case of the model and every loading the analysis runs (up to the highest load case a load
    // uses), in order, so that each comes back under its number: a case without loads as its name alone.
    void Write() {
        out_.push_back("LOAD");
        for (std::size_t c = 1; c < names_.Written.size(); ++c) WriteCase(static_cast<int>(c));
        for (std::string& note : names_.Notes) notes_.push_back(std::move(note));
        for (std::string& note : S2kCombinationNotes(s_)) notes_.push_back(std::move(note));
    }

private:
    bool IsMemberLoad(int row) const {
        const MemberLoadRecord& load = s_.MemberLoadTable[row];
        return load.Member >= 1 && load.Member <= s_.MemberCount;
    }

    // A loaded length A2 above 0 is a stretch, 0 a point load; one below 0 (or not a number) is neither and
    // only a damaged model holds it.
    static bool IsStretch(const MemberLoadRecord& load) { return load.A2 > 0; }
    static bool IsPoint(const MemberLoadRecord& load) { return load.A2 == 0; }

    void NoteNotWritten(const MemberLoadRecord& load, int c, const std::string& turkishReason,
                        const std::string& englishReason) {
        const std::string member = s_.MemberTable[load.Member].Name.trimmed();
        notes_.push_back(PickLanguageText(s_,
            "eleman yuku yazilmadi (" + member + ", yukleme " + std::to_string(c) + "): " + turkishReason,
            "member load not written (" + member + ", load case " + std::to_string(c) + "): " + englishReason));
    }

    void WriteCase(int c) {
        bool distributed = false, point = false, joint = false;
        for (int i = 1; i <= s_.MemberLoadCount; ++i) {
            const MemberLoadRecord& load = s_.MemberLoadTable[i];
            if (!IsMemberLoad(i) || LoadingOf(load.LoadCase) != c) continue;
            if (IsStretch(load)) distributed = true;
            else if (IsPoint(load)) point = true;
            else NoteNotWritten(load, c, "yuklu boy sifirdan kucuk ya da sayi degil.",
                                "its loaded length is below 0 or not a number.");
        }
        for (int i = 1; i <= jointLoadRows_; ++i)
            if (LoadingOf(s_.JointLoadTable[i].LoadCase) == c) joint = true;
        out_.push_back("   NAME=" + names_.Written[static_cast<std::size_t>(c)] + "  SW=0  CSYS=0");
        if (distributed) {
            out_.push_back("     TYPE=DISTRIBUTED SPAN");
            WriteSpanLoads(c, false);
        }
        if (point) {
            out_.push_back("     TYPE=CONCENTRATED SPAN");
            WriteSpanLoads(c, true);
        }
        if (joint) {
            out_.push_back("     TYPE=FORCE");
            for (int i = 1; i <= jointLoadRows_; ++i) {
                const JointLoadRecord& load = s_.JointLoadTable[i];
                if (LoadingOf(load.LoadCase) != c) continue;
                std::string line = "     ADD=" + std::to_string(load.Joint);
                const auto component = [&](const char* key, float value) {
                    if (value != 0) line += key + S2kExactNumberText(value, kLoad);
                };
                component("  UX=", load.Px);
                component("  UY=", load.Py);
                component("  UZ=", -load.Pz);
                component("  RX=", load.Mx);
                component("  RY=", load.My);
                component("  RZ=", load.Mz);
                out_.push_back(line);
            }
        }
        out_.push_back("");
    }

    void WriteSpanLoads(int c, bool points) {
        for (int i = 1; i <= s_.MemberLoadCount; ++i) {
            const MemberLoadRecord& load = s_.MemberLoadTable[i];
            if (!IsMemberLoad(i) || LoadingOf(load.LoadCase) != c || !(points ? IsPoint(load) : IsStretch(load)))
                continue;
            const auto pieces =
                SplitMemberLoad(s_, i, load.Member, elementsOf_[static_cast<std::size_t>(load.Member)], &extents_);
            bool written = false;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const MemberLoadRecord& piece = pieces[k];
                const MemberLoadPieceExtent& extent = extents_[k];
                if (!points && !(piece.A2 > 0)) continue;
                const ElementAsRead& element = Element(piece.Member);
                const char* const word = LoadWord(load, element);
                const SpanLoadReadBack back = ReadBackOf(word, element);
                // The model read back holds each value of the piece as the model gives it at that place, to its
                // last binary digit: an intensity with the sign the file's word gives the load, a place along the
                // element in the load's own measure. So a model read back analyses as the model does, and exports
                // again as the same file.
                // A load per metre of plan the file gives per metre of the element ("U3=", "U2=" on a level
                // element) is its share per metre of the element.
                const double perElement =
                    load.LoadType == 0 && !back.perPlan && back.length > 0 ? back.horizontal / back.length : 1.0;
                const double sign = back.sign * WrittenSign(load, element) * (load.Direction != 1 ? -1.0 : 1.0) *
                                    (points ? 1.0 : perElement);
                const double perWritten = points ? back.sign : back.perMetre;
                const auto intensity = [&](double q) {
                    const float target = static_cast<float>(sign * q) + 0.0f;
                    return ReadBackText(target, target / perWritten, kLoad,
                                        [&](double read) { return static_cast<float>(read * perWritten); });
                };
                // A place the model measures in plan and the file's word along the element (a load per metre of
                // plan given across the element, "U3="), at the same fraction of the element.
                const bool sameMeasure = (load.LoadType == 0) == back.perPlan;
                const auto place = [&](double from, double at) {
                    const double inFile = sameMeasure || !(extent.elementLength > 0)
                                              ? at
                                              : at / extent.elementLength * back.scale;
                    const float target = static_cast<float>(inFile) + 0.0f;
                    return ReadBackText(target, from + target / back.scale, kFraction, [&](double read) {
                        return static_cast<float>((read - from) * back.scale);
                    });
                };
                const std::string start = back.scale > 0 ? place(0, extent.start) : S2kSignificantNumberText(piece.A1, kFraction);
                std::string line = "     ADD=" + std::to_string(piece.Member) + "  RD=" + start;
                if (points) {
                    line += word + intensity(extent.q1);
                } else {
                    // A stretch to the element's end is written so ("1."), which the import reads as reaching it.
                    const double from = S2kPlainValue(start);
                    const std::string end = piece.A2 >= 1 || !(back.scale > 0)
                                                ? S2kSignificantNumberText(piece.A2, kFraction)
                                                : place(from, extent.end - extent.start);
                    line += "," + end + word + intensity(extent.q1) + "," + intensity(extent.q2);
                }
                out_.push_back(line);
                written = true;
            }
            if (!written)
                NoteNotWritten(load, c, "yuk elemanin uzerinde degil ya da eleman boyu sifir.",
                               "the load is not on the member, or the member has no length.");
        }
    }

    // Element e as the file gives it, worked out once.
    const ElementAsRead& Element(int e) {
        const auto row = static_cast<std::size_t>(std::max(e, 0));
        if (row >= asRead_.size()) asRead_.resize(row + 1);
        if (!asRead_[row]) asRead_[row] = ElementOf(s_, e);
        return *asRead_[row];
    }

    const ProgramState& s_;
    std::vector<MemberLoadPieceExtent> extents_;
    std::vector<std::string>& out_;
    std::vector<std::string>& notes_;
    std::vector<std::vector<int>> elementsOf_;
    std::vector<std::optional<ElementAsRead>> asRead_;
    int jointLoadRows_ = 0;
    S2kLoadCaseNames names_;
};

}  // namespace

std::vector<std::string> S2kExportLines(ProgramState& s, const std::string& path, std::vector<std::string>* notes) {
    std::vector<std::string> ignored;
    std::vector<std::string>& noteList = notes ? *notes : ignored;
    const Extents extents = FindExtents(s);
    std::vector<std::string> out;
    out.push_back(PickLanguageText(s, "KIV3D SAP2000 TRANSFERI (", "KIV3D SAP2000 TRANSFER ( ") + ")");
    out.push_back("");
    out.push_back("File " + path);
    out.push_back("");
    out.push_back("System");
    out.push_back(DofText(extents) + "  LENGTH=m  FORCE=TON  LINES=59");
    out.push_back("");
    WriteJoints(s, out);
    out.push_back("");
    WriteRestraints(s, extents, out);
    out.push_back("");
    S2kMaterials materials = S2kMaterialLines(s);
    out.push_back("MATERIAL");
    for (std::string& line : materials.Lines) out.push_back(std::move(line));
    out.push_back("");
    out.push_back("FRAME SECTION");
    S2kSections sections = S2kFrameSections(s);
    for (std::string& line : sections.Lines) out.push_back(std::move(line));
    for (std::string& note : materials.Notes) noteList.push_back(std::move(note));
    for (std::string& note : sections.Notes) noteList.push_back(std::move(note));
    out.push_back("");
    WriteFrames(s, sections.MemberSection, out);
    out.push_back("");
    LoadWriter(s, out, noteList).Write();
    out.push_back("OUTPUT");
    out.push_back("End");
    return out;
}

S2kExportResult ExportS2kFile(ProgramState& s, const std::string& path) {
    S2kExportResult result;
    // The elements first, so that members without section values get them
    // before the sections are written. The model checks' report is not shown.
    AnalysisState analysis;
    AnalysisReport unshown;
    BuildAnalysisElements(s, analysis, unshown);
    // A value its own import would refuse is named, and nothing is written: the file must read back.
    std::optional<std::string> refusal = S2kExportRefusal(s);
    std::vector<std::string> lines;
    if (!refusal) {
        lines = S2kExportLines(s, path, &result.notes);
        if (s.JointCount > 0 || s.MemberCount > 0) refusal = S2kReadBackRefusal(s, lines);
    }
    if (refusal) {
        result.notes.clear();
        result.message = PickLanguageText(s, "S2K dosyasi yazilmadi: ", "The S2K file was not written: ") + *refusal;
        s.Host().ShowMessage(result.message);
        return result;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    try {
        platform::textfile::writeFileAtomically(path, platform::textfile::encode(text, platform::textfile::Encoding::Cp1254));
    } catch (const platform::textfile::TextFileError& error) {
        result.message = error.message(s.LanguageFlag != 0);
        s.Host().ShowMessage(result.message);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace kiv3d

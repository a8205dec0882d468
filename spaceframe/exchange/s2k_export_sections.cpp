#include "spaceframe/exchange/s2k_export_sections.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "spaceframe/exchange/library_section_spelling.h"
#include "spaceframe/exchange/numbered_section_name.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_number_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/section_names.h"
#include "spaceframe/model/section_outline.h"

namespace kiv3d {

namespace {

// Kinds of the written sections: the shape words of SH=.
enum SectionShape { General = 0, ISection = 1, Channel = 2, Angle = 3, Pipe = 4, DoubleAngle = 5, Rectangle = 6 };

struct ExportSection {
    int Kind = General;
    float H = 0, B = 0, Tw = 0, Tf = 0;  // mm
    float I33 = 0, I22 = 0, J = 0, A = 0;  // cm4, cm2, as the model holds them
    int MaterialRow = 1;
};

std::string ReadBackName(ProgramState& s, const std::string& written);

ExportSection Describe(ProgramState& s, const MemberRecord& member) {
    ExportSection out;
    out.MaterialRow = member.Material + 1;
    out.I33 = member.Ix;
    out.I22 = member.Iy;
    out.J = member.Ib;
    out.A = member.Area;

    const std::string name = member.Section.trimmed();
    // A member with Ix 0 is analysed as a hinged bar, so its Ix is never filled in. The row serves every member
    // of this section, and the bar's hinges are written as end releases: the row takes the section's own Ix,
    // as a member holds it.
    if (out.I33 == 0) out.I33 = static_cast<float>(SectionFromName(s, name).SectionIx);
    // The shape is the one of the name as the import reads it back, which a second export describes: "he200a"
    // comes back as the library's HE200A.
    int kind = ClassifySectionName(s, name);
    if (kind == SectionKindNone) kind = ClassifySectionName(s, ReadBackName(s, S2kSectionName(member.Section)));
    if (kind == SectionKindProfile && s.CurrentProfile.Type >= 1 && s.CurrentProfile.Type <= 4) {
        out.Kind = s.CurrentProfile.Type;
    } else if (kind == SectionKindGroup) {
        // A grouped profile is written by its first part, when the library has it.
        const std::string part = s.CurrentGroupProfile.PartName[1].trimmed();
        out.Kind = ClassifySectionName(s, part) == SectionKindProfile ? DoubleAngle : General;
    } else if (kind == SectionKindProfile && s.CurrentProfile.Type == SectionTypeRectangle) {
        // A rectangle named by its sizes, or a user profile of that type; a user profile of no shape (type 0,
        // as the import makes one of a general section) stays a general section, whatever its name holds.
        out.Kind = Rectangle;
    }
    if (out.Kind != General) {
        out.H = s.CurrentProfile.H;
        out.B = s.CurrentProfile.B;
        out.Tw = s.CurrentProfile.Tw;
        out.Tf = s.CurrentProfile.Tf;
    }
    return out;
}

// What the import makes of the numbers it reads (the file in metres): the cm² and cm⁴ of the members.
float AreaReadBack(double m2) { return static_cast<float>(m2 * 1e4); }
float InertiaReadBack(double m4) { return static_cast<float>(m4 * 1e8); }

std::string ShapeText(const ExportSection& k) {
    const auto m = [](float mm) { return S2kNumberText(static_cast<float>(mm / 1000.0), "##0.####"); };
    const std::string four = m(k.H) + "," + m(k.B) + "," + m(k.Tf) + "," + m(k.Tw);
    switch (k.Kind) {
    case ISection: return " SH=I T=" + four;
    case Channel: return " SH=C T=" + four;
    case Angle: return " SH=L T=" + four;
    case Pipe: return " SH=P T=" + m(k.H) + "," + m(k.Tw);  // the diameter and the wall
    case DoubleAngle: return " SH=2L T=" + four;
    case Rectangle: return " SH=R T=" + m(k.H) + "," + m(k.B);
    default: return " SH=G";
    }
}

}  // namespace

std::string S2kSectionName(const Name12& section) {
    std::string name = section.trimmed();
    name.erase(0, name.find_first_not_of(' '));  // blanks before a name are no part of it
    for (std::size_t i = 0; i < name.size(); ++i) {
        char& c = name[i];
        const char before = i > 0 ? name[i - 1] : ' ';
        if (c == '\'') c = 'o';
        // A blank, a comma or an "=" would end the name's field, a colon the line (a comment follows), a
        // backslash would join the next line to it. A minus after a digit, a point, a slash or a sign begins a
        // number of its own unless it ends the name ("C20-30" is read as "C20" and "-30"), and a sign after an E
        // is read as an exponent that ends two characters later ("IPE-300" as "IPE-30" and "0").
        const std::size_t after = name.size() - i - 1;
        const bool startsNumber = (c == '-' && before >= '+' && before <= '9' && before != ',' && after > 0) ||
                                  ((c == '-' || c == '+') && (before == 'E' || before == 'e') && after > 2);
        if (c == ' ' || c == ',' || c == '=' || c == ':' || c == '\\' || startsNumber) c = '_';
    }
    return name;
}

namespace {

// A section name as the import reads it back: in capitals, then in the library's spelling where the library
// knows the name apart from letter case ("ipe300" as "IPE300", "l80x80x8" as "L80x80x8"). Reading it again
// gives it unchanged.
std::string ReadBackName(ProgramState& s, const std::string& written) {
    return LibrarySectionSpelling(s, Name12(S2kUpperCase(written)).trimmed());
}

// The name the import gives a rectangle section (SH=R): its width and depth in centimetres, as the T= values
// written for it read back ("25.55x40", drawn and written 25.6 wide, comes back as "25.6x40"), cut to 12
// characters as a member holds it.
std::string RectangleNameAsRead(const ExportSection& k) {
    const auto centimetres = [](float mm) {
        const std::string written = S2kNumberText(static_cast<float>(mm / 1000.0), "##0.####");
        const auto metres = static_cast<float>(S2kPlainValue(written));
        return NumberText(static_cast<float>(metres * 100.0));
    };
    return Name12(centimetres(k.B) + "x" + centimetres(k.H)).trimmed();
}

}  // namespace

S2kSections S2kFrameSections(ProgramState& s) {
    S2kSections out;
    const int members = std::clamp<int>(s.MemberCount, 0, static_cast<int>(s.MemberTable.size()) - 1);
    out.MemberSection.resize(static_cast<std::size_t>(members) + 1);

    // Each member's section name as stored, written as one word, and as the import reads it back. Sections are
    // told apart, and written, by the name the import reads, so that two names differing only in letter case
    // ("kiris", "KIRIS") are one name to it and a model read back is written as the same file.
    std::vector<std::string> written(static_cast<std::size_t>(members) + 1), read(written.size());
    // Names a new section must not take, as the import reads them: every member's section and every name
    // written (`taken`), every profile and group (`profiles`).
    std::unordered_set<std::string> taken, profiles;
    // A rectangle's name is the one the import gives it from its sizes ("25,5x40" comes back as "25.5x40").
    std::vector<ExportSection> described(written.size());
    for (int m = 1; m <= members; ++m) {
        const auto row = static_cast<std::size_t>(m);
        described[row] = Describe(s, s.MemberTable[m]);
        written[row] = described[row].Kind == Rectangle ? S2kSectionName(Name12(RectangleNameAsRead(described[row])))
                                                        : S2kSectionName(s.MemberTable[m].Section);
        taken.insert(ReadBackName(s, written[row]));
    }
    const auto takeTable = [&](const auto& table, int count) {
        const int rows = std::min<int>(count, static_cast<int>(table.size()) - 1);
        for (int i = 1; i <= rows; ++i)
            profiles.insert(ReadBackName(s, S2kSectionName(table[static_cast<std::size_t>(i)].Name)));
    };
    takeTable(s.ProfileTable, s.ProfileCount);
    takeTable(s.GroupProfileTable, s.GroupProfileCount);

    // Name as the import reads it -> the values after "NAME=..." each of its sections carries, and that
    // section's name.
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    // A name of its own for a section: the name read back with "_2", "_3", ... after it, as the import will
    // read it (in capitals), and no name a section, profile or group already has. A rectangle's members come
    // back named by its sizes, so the name of its line only tells its line from the others: it may be a
    // profile's (the import makes a profile of each such line, which must not move the names of a second
    // export).
    const auto freshName = [&](const std::string& readAs, bool rectangle) {
        for (int k = 2;; ++k) {
            const std::string suffix = "_" + std::to_string(k);
            const std::string name = ReadBackName(s, NameStartFittingBefore(readAs, suffix) + suffix);
            if (Name12(name).trimmed() != name || (!rectangle && profiles.count(name))) continue;
            if (taken.insert(name).second) return name;
        }
    };
    // Members without a section name are written under one ("SEC1", or the first such name no one has):
    // a blank name would leave the FRAME line's "SEC=" without its word.
    std::string unnamed;
    for (int k = 1; unnamed.empty(); ++k)
        if (const std::string name = ReadBackName(s, "SEC" + std::to_string(k));
            !taken.count(name) && !profiles.count(name))
            unnamed = name;
    // Names some member stores just as the import reads them: "IPE300" keeps its name before "ipe300" does,
    // "KIRIS" before "kiris".
    std::unordered_set<std::string> readAsStored;
    for (std::size_t m = 1; m < written.size(); ++m) {
        if (written[m].empty()) written[m] = unnamed;
        read[m] = ReadBackName(s, written[m]);
        if (read[m] == written[m]) readAsStored.insert(read[m]);
    }
    // Names as the import reads them that a section line already has.
    std::unordered_set<std::string> held;
    std::unordered_map<float, std::string> areaTexts, inertiaTexts;
    for (int m = 1; m <= members; ++m) {
        const ExportSection& k = described[static_cast<std::size_t>(m)];
        const bool knownMaterial = k.MaterialRow >= 1 && k.MaterialRow <= ProgramState::MaterialBound;
        const std::string material = knownMaterial ? s.MaterialTable[k.MaterialRow].Name.trimmed() : "";
        const char* big = "#####0.###################";
        // Each value written so that the import gives the member back the value it holds (worked out once for
        // each value: members share them).
        const auto area = [&](float cm2) -> const std::string& {
            auto [it, added] = areaTexts.try_emplace(cm2);
            if (added) it->second = S2kNumberTextReadBack(cm2, cm2 * 1e-4, big, AreaReadBack);
            return it->second;
        };
        const auto inertia = [&](float cm4) -> const std::string& {
            auto [it, added] = inertiaTexts.try_emplace(cm4);
            if (added) it->second = S2kNumberTextReadBack(cm4, cm4 * 1e-8, big, InertiaReadBack);
            return it->second;
        };
        const std::string values = " MAT=" + material + ShapeText(k) + " A=" + area(k.A) + " J=" + inertia(k.J) +
                                   " I=" + inertia(k.I33) + "," + inertia(k.I22) + " AS=0,0";
        const std::string& storedAs = written[static_cast<std::size_t>(m)];
        const std::string& readAs = read[static_cast<std::size_t>(m)];
        auto& same = sections[readAs];
        const auto found = std::find_if(same.begin(), same.end(), [&](const auto& e) { return e.first == values; });
        if (found != same.end()) {
            out.MemberSection[static_cast<std::size_t>(m)] = found->second;
            continue;
        }
        const bool keepsName = !held.count(readAs) && (storedAs == readAs || !readAsStored.count(readAs));
        if (keepsName) held.insert(readAs);
        const std::string name = keepsName ? readAs : freshName(readAs, k.Kind == Rectangle);
        same.emplace_back(values, name);
        out.MemberSection[static_cast<std::size_t>(m)] = name;
        out.Lines.push_back("NAME=" + name + values);
    }
    return out;
}

}  // namespace kiv3d

#include "spaceframe/exchange/s2k_export_sections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "spaceframe/exchange/library_section_spelling.h"
#include "spaceframe/exchange/numbered_section_name.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_export_materials.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_number_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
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

// A size in millimetres written in metres with the fewest digits that give the millimetres back to the
// precision the profile holds them (a single's): 10.7 mm as 0.0107, 7.15 mm as 0.00715 where the usual four
// places would give 7.2 mm.
std::string SizeText(float mm) {
    const std::string usual = S2kNumberText(static_cast<float>(mm / 1000.0), "##0.####");
    const auto close = [&](const std::string& text) {
        const double back = S2kPlainValue(text) * 1000.0;
        return std::abs(back - mm) <= std::abs(static_cast<double>(mm)) * std::numeric_limits<float>::epsilon();
    };
    if (!std::isfinite(mm) || mm == 0 || close(usual)) return usual;
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(mm / 1000.0))));
    for (int digits = 1; digits <= 9; ++digits) {
        const int places = digits - 1 - exponent;
        if (places < 0) continue;
        const std::string text = FormatNumber(mm / 1000.0, "##0." + std::string(static_cast<std::size_t>(places), '#'));
        if (close(text)) return text;
    }
    return usual;
}

std::string ShapeText(const ExportSection& k) {
    const auto m = SizeText;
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

namespace {

// Quote marks the import takes off round a name (straight at its start, curly, low and guillemets at either
// end), as UTF-8; "'" is written as "o" wherever it stands.
constexpr std::string_view kQuoteMarks[] = {"\"", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9E", "\xE2\x80\x98",
                                              "\xE2\x80\x99", "\xC2\xAB", "\xC2\xBB"};

// The name without the quote marks and blanks at its ends ("“KİRİŞ”" as "KİRİŞ"): written with them, a name
// in marks would come back as another name (that of another section, perhaps), one with an opening mark alone
// would be refused.
std::string WithoutQuoteMarks(std::string name) {
    for (bool cut = true; cut;) {
        cut = false;
        name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
        name.erase(std::min(name.find_last_not_of(' ') + 1, name.size()));
        for (const std::string_view mark : kQuoteMarks) {
            if (name.starts_with(mark)) {
                name.erase(0, mark.size());
                cut = true;
            }
            if (mark != "\"" && name.ends_with(mark)) {
                name.erase(name.size() - mark.size());
                cut = true;
            }
        }
    }
    return name;
}

}  // namespace

std::string S2kSectionName(const Name12& section) {
    // Blanks and quote marks round a name are no part of it.
    std::string name = WithoutQuoteMarks(section.trimmed());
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
        const auto metres = static_cast<float>(S2kPlainValue(SizeText(mm)));
        return NumberText(static_cast<float>(metres * 100.0));
    };
    return Name12(centimetres(k.B) + "x" + centimetres(k.H)).trimmed();
}

enum class RenameReason { OneWord, Library, Taken, Sizes };

// Why the members of section `stored` come back under `back`; `readAs` is the name the import reads for theirs.
std::string RenameNote(const ProgramState& s, const std::string& stored, const std::string& back, RenameReason why,
                       const std::string& readAs) {
    if (stored.empty())
        return PickLanguageText(s, "kesit adi olmayan elemanlar " + back + " olarak geri gelir.",
                                "members without a section name come back as " + back + ".");
    const std::string turkish = "kesit \"" + stored + "\", " + back + " olarak geri gelir: ";
    const std::string english = "section \"" + stored + "\" comes back as " + back + ": ";
    switch (why) {
    case RenameReason::Sizes:
        return PickLanguageText(s, turkish + "dikdortgen kesit boyutlariyla adlandirilir.",
                                english + "a rectangle comes back named by its sizes.");
    case RenameReason::Taken:
        return PickLanguageText(s, turkish + readAs + " baska degerlerle bir kesitin adi.",
                                english + readAs + " is the name of a section with other values.");
    case RenameReason::Library:
        return PickLanguageText(s, turkish + "kesit kutuphanesi adi boyle yaziyor.",
                                english + "the section library spells the name so.");
    case RenameReason::OneWord: break;
    }
    return PickLanguageText(s, turkish + "dosyada bir ad tek sozcuk ve buyuk harfle yazilir.",
                            english + "a name in the file is one word, in capitals.");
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
    // The names as the import reads them.
    for (std::size_t m = 1; m < written.size(); ++m) {
        if (written[m].empty()) written[m] = unnamed;
        read[m] = ReadBackName(s, written[m]);
    }
    // The values after "NAME=..." each member's section line carries.
    const S2kMaterials materials = S2kMaterialLines(s);
    std::vector<std::string> values(written.size());
    std::unordered_map<float, std::string> areaTexts, inertiaTexts;
    for (int m = 1; m <= members; ++m) {
        const ExportSection& k = described[static_cast<std::size_t>(m)];
        const bool knownMaterial = k.MaterialRow >= 1 && k.MaterialRow <= ProgramState::MaterialBound;
        const std::string material = knownMaterial ? materials.Names[static_cast<std::size_t>(k.MaterialRow)] : "";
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
        values[static_cast<std::size_t>(m)] = " MAT=" + material + ShapeText(k) + " A=" + area(k.A) +
                                               " J=" + inertia(k.J) + " I=" + inertia(k.I33) + "," +
                                               inertia(k.I22) + " AS=0,0";
    }
    // The values of the members that store a name just as the import reads it: a line of those values keeps
    // the name, whichever member comes first.
    std::unordered_map<std::string, std::unordered_set<std::string>> storedValues;
    for (std::size_t m = 1; m < written.size(); ++m)
        if (read[m] == written[m]) storedValues[read[m]].insert(values[m]);

    // Names as the import reads them that a section line already has.
    std::unordered_set<std::string> held;
    // Each section name the members come back under in place of the one they store, once: stored -> read back.
    std::vector<std::pair<std::string, std::string>> renamed;
    for (int m = 1; m <= members; ++m) {
        const auto row = static_cast<std::size_t>(m);
        const ExportSection& k = described[row];
        const std::string& readAs = read[row];
        auto& same = sections[readAs];
        const auto found = std::find_if(same.begin(), same.end(), [&](const auto& e) { return e.first == values[row]; });
        if (found != same.end()) {
            out.MemberSection[row] = found->second;
        } else {
            const auto stored = storedValues.find(readAs);
            const bool keepsName = !held.count(readAs) &&
                                   (stored == storedValues.end() || stored->second.count(values[row]));
            if (keepsName) held.insert(readAs);
            const std::string name = keepsName ? readAs : freshName(readAs, k.Kind == Rectangle);
            same.emplace_back(values[row], name);
            out.MemberSection[row] = name;
            out.Lines.push_back("NAME=" + name + values[row]);
        }
        // The name the member comes back under: a rectangle's from its sizes, any other its line's.
        const std::string back = k.Kind == Rectangle ? RectangleNameAsRead(k) : out.MemberSection[row];
        const std::pair<std::string, std::string> change{s.MemberTable[m].Section.trimmed(), back};
        if (change.first != change.second && std::find(renamed.begin(), renamed.end(), change) == renamed.end()) {
            renamed.push_back(change);
            out.Notes.push_back(RenameNote(s, change.first, back,
                                           k.Kind == Rectangle               ? RenameReason::Sizes
                                           : back != readAs                  ? RenameReason::Taken
                                           : back != S2kUpperCase(written[row]) ? RenameReason::Library
                                                                             : RenameReason::OneWord,
                                           readAs));
        }
    }
    return out;
}

}  // namespace kiv3d

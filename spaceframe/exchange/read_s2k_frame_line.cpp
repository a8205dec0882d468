// FRAME block: one member per line ("n J=i,j SEC=name ANG=a"), repetitions
// ("RG=") and member generation lines ("GEN=").
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "spaceframe/exchange/library_section_spelling.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_generation_notes.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_generators.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_repeated_numbers.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/section_from_name.h"
#include "spaceframe/model/section_names.h"

namespace kiv3d {

namespace {

bool AppendMember(S2kImportModel& m, const S2kMemberRow& member) {
    if (m.members.size() > static_cast<std::size_t>(ProgramState::MemberBound)) {
        ReportS2kGeneration(m, S2kGenerationOutcome::TableFull, false);
        return false;
    }
    m.members.push_back(member);
    m.members.back().LineNumber = m.lineNumber;
    m.MemberAdded();
    return true;
}

// The section a member gets when its name is known nowhere.
constexpr const char* kFallbackSection = "IPE300";

// Area (cm2) and second moments (cm4) of a solid rectangle or a box given by
// its outer depth and width and, for a box, its flange and web thickness (cm).
struct ShapeValues {
    double area = 0, i33 = 0, i22 = 0;
};

ShapeValues RectangleOrBox(double depth, double width, double flange, double web, bool box) {
    ShapeValues v;
    v.area = width * depth;
    v.i33 = width * depth * depth * depth / 12.0;
    v.i22 = depth * width * width * width / 12.0;
    const double innerDepth = depth - 2 * flange, innerWidth = width - 2 * web;
    if (box && innerDepth > 0 && innerWidth > 0) {
        v.area -= innerWidth * innerDepth;
        v.i33 -= innerWidth * innerDepth * innerDepth * innerDepth / 12.0;
        v.i22 -= innerDepth * innerWidth * innerWidth * innerWidth / 12.0;
    }
    return v;
}

// The section line whose name is `name` apart from Turkish letter case (S2kNameKey), when no line gives `name`
// as it stands; nullptr otherwise.
const S2kSectionRecord* SectionApartInTurkishCase(const S2kImportModel& m, const std::string& name) {
    const std::string key = S2kNameKey(name);
    const S2kSectionRecord* same = nullptr;
    for (std::size_t r = 1; r < m.sections.size(); ++r) {
        const S2kSectionRecord& section = m.sections[r];
        if (section.FullName == name) return nullptr;
        if (!same && !section.WrittenName.empty() && S2kNameKey(section.FullName) == key) same = &section;
    }
    return same;
}

// Section name and section values a member gets from "SEC=name". A FRAME
// SECTION line of the file that holds the name (the line of that name, else
// the first whose name contains it) gives the values it states ("A=", "J=",
// "I="); every value it does not state comes from its shape (a
// rectangle or box, whose name becomes width-x-depth in cm) or from the
// name (a library profile, a grouped profile, or the user profile the line
// made). Without such a line the section library gives the values, and a
// name known to neither becomes "IPE300" without values, which the notes
// tell (its members would be analysed as hinged bars). A library name keeps
// the library's spelling. A section left without an area or a second moment
// is named in the notes: the analysis would take its members as bars hinged
// at both ends. A name longer than 12 characters is cut (the notes tell it)
// but still takes the line of its whole name.
S2kImportModel::SectionOfMember SectionValues(S2kImportModel& m, const std::string& text, const std::string& written) {
    if (const auto it = m.sectionCache.find(written); it != m.sectionCache.end()) return it->second;
    // A name that no section line gives as it stands, but one gives apart from Turkish letter case (SEC=KİRİŞ for
    // NAME=kiriş, which reads as KIRIŞ), is that line's: its members take the line's values and name.
    if (const S2kSectionRecord* same = SectionApartInTurkishCase(m, text)) {
        const std::string given = m.Shown(written), line = m.Shown(same->WrittenName);
        const std::string stored = same->Name.trimmed(), number = std::to_string(same->LineNumber);
        m.Note("kesit " + given + ", adi yalnizca Turkce buyuk/kucuk harfle (i/I, ı/I) ayrilan " + line +
                   " kesitinin (satir " + number + ") degerlerini ve adini (" + stored + ") aldi.",
               "section " + given + " takes the values and the name (" + stored + ") of section " + line + " (line " +
                   number + "), whose name differs from it only in Turkish letter case (i/İ, ı/I).");
        S2kImportModel::SectionOfMember result = SectionValues(m, same->FullName, same->WrittenName);
        m.sectionCache.emplace(written, result);
        return result;
    }
    const std::string asRead = Name12(text).trimmed();
    if (asRead != text && !m.sectionsNoted[text]) {
        m.sectionsNoted[text] = true;  // the names the notes told, the cut ones as the file gives them
        const std::string shown = m.Shown(text);
        m.Note("kesit adi " + shown + " 12 karakterden uzun; " + asRead + " olarak okundu.",
               "section name " + shown + " is longer than 12 characters; it is read as " + asRead + ".");
    }
    // The section line the file writes with just this name, letter case and all: a name that differs from an
    // earlier one only in letter case was given a name of its own there ("kiris" after "KIRIS" as "KIRIS_2").
    const S2kSectionRecord* own = nullptr;
    for (std::size_t r = 1; r < m.sections.size() && !own; ++r)
        if (m.sections[r].WrittenName == written) own = &m.sections[r];
    const Name12 section(own ? own->Name.trimmed() : LibrarySectionSpelling(m.s, asRead));
    const std::string name = section.trimmed();

    MemberRecord out;
    out.Section = section;
    const int kind = ClassifySectionName(m.s, name);
    const SectionProperties library = SectionFromName(m.s, name);
    out.Area = static_cast<float>(library.SectionArea);
    out.Ix = static_cast<float>(library.SectionIx);
    out.Iy = static_cast<float>(library.SectionIy);
    out.Ib = static_cast<float>(library.SectionIt);

    // The section line of this name (as the file gives it, else as cut and spelled), else the first whose
    // name contains it.
    const S2kSectionRecord* found = own;
    for (std::size_t r = 1; r < m.sections.size() && !found; ++r)
        if (m.sections[r].FullName == text) found = &m.sections[r];
    for (std::size_t r = 1; r < m.sections.size() && !found; ++r)
        if (m.sections[r].Name.trimmed() == name) found = &m.sections[r];
    // A name the library knows takes the library's values when no line has it; any other name takes the
    // first line whose name holds it, and the notes say so.
    for (std::size_t r = 1; r < m.sections.size() && !found && kind == SectionKindNone; ++r)
        if (m.sections[r].Name.padded().find(name) != std::string::npos) {
            found = &m.sections[r];
            const std::string other = found->Name.trimmed(), line = std::to_string(found->LineNumber);
            m.Note("kesit " + name + " icin bir satir yok: elemanlari adi onu iceren " + other + " kesitinin (satir " +
                       line + ") degerlerini aldi.",
                   "section " + name + " has no line of its own: its members take the values of section " + other +
                       " (line " + line + "), whose name holds it.");
        }
    if (found) {
        if (found->Shape == 1 || found->Shape == 3) {
            const double cm = found->LengthFactor * 100.0;
            out.Section = NumberText(static_cast<float>(found->Dim3 * cm)) + "x" +
                          NumberText(static_cast<float>(found->Dim1 * cm));
            // A rectangle (or box) comes in named by its sizes, as the program names rectangles.
            const std::string from = found->Name.trimmed(), to = out.Section.trimmed();
            if (S2kUpperCase(to) != S2kUpperCase(from) && !m.sectionsNoted["\n" + from]) {
                m.sectionsNoted["\n" + from] = true;
                const std::string shape = found->Shape == 1 ? "SH=R" : "SH=B";
                m.NoteAt(found->LineNumber,
                         "kesit " + from + " (" + shape + ") " + to + " olarak alindi: dikdortgen kesit genisligi ve "
                             "yuksekligiyle (cm) adlandirilir.",
                         "section " + from + " (" + shape + ") comes in as " + to + ": a rectangle is named by its "
                             "width and depth in cm.");
            }
            const ShapeValues shape = RectangleOrBox(found->Dim1 * cm, found->Dim3 * cm, found->Dim2 * cm,
                                                     found->Dim4 * cm, found->Shape == 3);
            // Values beyond a model's range, from the sizes of the section line, quote the member's field.
            const std::string quoted = m.Shown("SEC=" + written);
            out.Area = m.Single(shape.area, quoted);
            out.Ix = m.Single(shape.i33, quoted);
            out.Iy = m.Single(shape.i22, quoted);
            out.Ib = 0;
        }
        if (found->GivesI) {
            out.Ix = found->I33;
            out.Iy = found->I22;
        }
        if (found->GivesA) out.Area = found->A;
        if (found->GivesJ) out.Ib = found->J;
        const bool missing = (out.Area == 0 && !found->GivesA) || ((out.Ix == 0 || out.Iy == 0) && !found->GivesI);
        if (missing && !m.sectionsNoted[name]) {
            m.sectionsNoted[name] = true;
            m.Note("kesit " + name + ": alan ya da atalet momenti ne satirda ne kesit adinda var; 0 alindi.",
                   "section " + name + ": neither its line nor its name gives its area or moments of inertia; "
                   "they are taken as 0.");
        }
    } else if (kind == SectionKindNone) {
        out.Section = kFallbackSection;
        // Without values its members would pass unseen as bars hinged at both ends (Ix 0).
        if (!m.sectionsNoted[name]) {
            m.sectionsNoted[name] = true;
            const std::string fallback = kFallbackSection;
            m.Note("kesit " + name + " ne dosyada ne kutuphanede var: elemanlari degersiz " + fallback +
                       " oldu; Ix 0 oldugundan analiz onlari " + fallback +
                       " alaniyla iki ucu mafsalli cubuk sayar. Degerlerini girin.",
                   "section " + name + " is neither in the file nor in the library: its members became " + fallback +
                       " without values; with Ix 0 the analysis takes them as bars hinged at both ends with the area of " +
                       fallback + ". Enter their values.");
        }
    }
    const S2kImportModel::SectionOfMember result{out, found ? found->Material : std::string(),
                                                 found ? found->Name.trimmed() : name};
    m.sectionCache.emplace(written, result);
    return result;
}

// The hinge case an end release list gives ("IREL=R2,R3"): 3 (free but for the
// axial force) when a shear (U2, U3) is released, 1 (hinged: the rotations
// free) when a bending moment (R2, R3) is, else 0. A list that is not one of
// these cases as they stand is named in the notes with the case taken.
std::int16_t HingeOf(S2kImportModel& m, const S2kField& field, const char* key, std::int32_t member) {
    bool released[6] = {};
    static const char* const kDofs[6] = {"U1", "U2", "U3", "R1", "R2", "R3"};
    std::string list;
    for (int k = 0; k < field.Count; ++k) {
        const std::string& word = m.fields[field.First + k];
        list += (list.empty() ? "" : ",") + word;
        for (int d = 0; d < 6; ++d)
            if (word == kDofs[d]) released[d] = true;
    }
    list = m.Shown(list);
    const bool shear = released[1] || released[2];
    const bool bending = released[4] || released[5];
    const std::int16_t hinge = shear ? 3 : bending ? 1 : 0;
    // The lists that say exactly one case: the moments (with or without torsion), or the shears and moments.
    const bool exact = hinge == 0 ? list.empty()
                     : hinge == 1 ? released[4] && released[5] && !released[0] && !released[1] && !released[2]
                                  : released[1] && released[2] && released[4] && released[5] && !released[0];
    if (!exact) {
        const std::string number = std::to_string(member);
        const char* english = hinge == 3 ? "free but for the axial force" : hinge == 1 ? "hinged" : "not released";
        const char* turkish = hinge == 3 ? "eksenel kuvvet disinda serbest" : hinge == 1 ? "mafsalli" : "serbest birakilmadi";
        m.Note(std::string(key) + list + " (eleman " + number + "): uc " + turkish + " alindi.",
               std::string(key) + list + " (member " + number + "): the end is taken as " + english + ".");
    }
    return hinge;
}

// Repetition "RG=n,dNum,dI,dJ": n more members, each a copy of the last with its number and end joints moved on
// by the steps.
void Repeat(S2kImportModel& m, const S2kField& field) {
    const double times = m.Number(field, 0);
    const double dNumber = m.Number(field, 1);
    const double dI = m.Number(field, 2);
    const double dJ = m.Number(field, 3);
    if (!(times >= 1)) return;
    if (static_cast<double>(m.members.size() - 1) + times > ProgramState::MemberBound) {
        ReportS2kGeneration(m, S2kGenerationOutcome::TableFull, false);
        return;
    }
    S2kMemberRow next = m.members.back();
    // The last copy's number and ends within the model's numbers: beyond 2147483647 they were held to it.
    const double largest = std::numeric_limits<std::int32_t>::max();
    if (std::abs(next.ExternalNumber + times * dNumber) > largest || std::abs(next.JointI + times * dI) > largest ||
        std::abs(next.JointJ + times * dJ) > largest) {
        const std::string quoted = m.Quote(field), most = std::to_string(std::numeric_limits<std::int32_t>::max());
        m.Fail(quoted + ": tekrarin numaralari modelin tutabilecegi sayilarin otesine gidiyor (dugum ve eleman "
                   "numaralari en cok " + most + ").",
               quoted + ": the repetition's numbers go beyond what the model holds (joint and member numbers go up "
                   "to " + most + ").");
        return;
    }
    for (int k = 0; k < static_cast<int>(times) && !m.failure; ++k) {
        next.ExternalNumber = RoundS2kNumber(next.ExternalNumber + dNumber);
        next.JointI = RoundS2kNumber(next.JointI + dI);
        next.JointJ = RoundS2kNumber(next.JointJ + dJ);
        next.LineNumber = m.lineNumber;
        // A number given before: the same member is taken once, another one fails the read.
        if (AddS2kMemberOnce(m, m.MemberRow(next.ExternalNumber), next)) AppendMember(m, next);
    }
}

}  // namespace

void ResolveS2kSections(S2kImportModel& m) {
    m.notesPlace = S2kImportModel::NotesPlace::LineResolved;
    for (std::size_t r = 1; r < m.members.size() && !m.failure; ++r) {
        S2kMemberRow& member = m.members[r];
        const S2kSectionGiven& given = member.Section;
        if (given.name.empty()) continue;  // no line gave it a section: it keeps the blank row's
        // What the lookup tells is told of the FRAME line that names the section.
        m.lineNumber = given.line;
        const S2kImportModel::SectionOfMember section = SectionValues(m, given.name, given.written);
        const MemberRecord& values = section.values;
        member.Material = section.material;
        member.SectionName = section.line;
        member.Record.Section = values.Section;
        member.Record.Area = values.Area;
        member.Record.Ix = values.Ix;
        member.Record.Iy = values.Iy;
        member.Record.Ib = values.Ib;
    }
    m.notesPlace = S2kImportModel::NotesPlace::End;
}

void ReadS2kFrameLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    // The member's number, where the line begins with a text before its first key, is a whole number above 0:
    // "0", "0X" or "-3A" made no member, and the loads on it went with it, while the import reported success.
    if (m.keys.leading >= 1 && m.Key("GEN") == nullptr) {
        if (!m.WholeNumberGiven(S2kField{}, 1)) return;  // "0X", "-3A"
        if (RoundS2kNumber(S2kPlainValue(f[1])) <= 0) {
            const std::string number = m.Shown(m.AsWritten(f[1]));
            m.Fail(number + ": eleman numarasi 0'dan buyuk bir tam sayidir; bu satir hicbir eleman vermez.",
                   number + ": a member's number is a whole number above 0; the line gives no member.");
            return;
        }
    }
    if (f.count < 3) return;  // too few fields: named as not read

    m.took = true;
    if (const S2kField* gen = m.Key("GEN")) {
        // "GEN=M1,End1,Step1,End2,Step2 IINC=DI1,DI2 JINC=DJ1,DJ2", its keys in any order: members' and joints'
        // numbers and steps, whole.
        const S2kField* iinc = m.Key("IINC");
        const S2kField* jinc = m.Key("JINC");
        if (!m.LeadingTextsRead(0) || !m.NumbersGiven(*gen, 1, 5) ||
            (iinc != nullptr && !m.NumbersGiven(*iinc, 1, 2)) || (jinc != nullptr && !m.NumbersGiven(*jinc, 1, 2)))
            return;
        for (const S2kField& field : m.keys.fields)
            if (&field != gen && &field != iinc && &field != jinc) NoteUnknownS2kField(m, field.Key);
        // Numbers and steps that are not whole give no generation: rounded, "4.5" would stand for member 4.
        bool whole = true;
        for (const S2kField* field : {gen, iinc, jinc})
            for (int k = 0; field != nullptr && k < field->Count; ++k)
                whole = whole && std::floor(m.Number(*field, k)) == m.Number(*field, k);
        // Every member the generation makes is a copy of its base member: the base, marked for the while, marks
        // them as made by this line.
        const std::vector<S2kMemberRow> before = m.members;
        const std::size_t baseRow = whole ? m.MemberRow(RoundS2kNumber(m.Number(*gen, 0))) : 0;
        if (baseRow != 0) m.members[baseRow].LineNumber = 0;
        const auto outcome = whole ? GenerateMembers(m.members, m.joints, f, ProgramState::MemberBound)
                                   : S2kGenerationOutcome::BadCounts;
        // A generation with no direction to run adds nothing and leaves the base member as it was.
        bool same = m.members.size() == before.size();
        for (std::size_t r = 1; r < m.members.size() && same; ++r)
            same = m.members[r].ExternalNumber == before[r].ExternalNumber &&
                   m.members[r].JointI == before[r].JointI && m.members[r].JointJ == before[r].JointJ;
        if (outcome == S2kGenerationOutcome::Done && !same) {
            for (std::size_t r = 1; r < m.members.size(); ++r)
                if (m.members[r].LineNumber == 0) m.members[r].LineNumber = m.lineNumber;
            m.MembersMoved();
            CheckS2kMembersGenerated(m, before);
        } else if (baseRow != 0) {
            m.members[baseRow].LineNumber = before[baseRow].LineNumber;
        }
        ReportS2kGeneration(m, outcome, false);
        return;
    }

    // A member line begins with the member's number. One without it ("J=1,3", the load line of a table of
    // another kind) would copy the member before it, a second member at that member's ends: it is named and
    // passed over.
    if (m.keys.leading == 0) {
        m.took = false;
        const std::string shown = m.Shown(m.lineAsWritten);
        m.Note("eleman satiri elemanin numarasiyla baslar: \"" + shown + "\" atlandi.",
               "a member line begins with the member's number: \"" + shown + "\" is passed over.");
        return;
    }
    if (!m.LeadingTextsRead(1)) return;

    // A member starts as a copy of the one before it; its end releases are its own line's.
    S2kMemberRow member = m.members.back();
    member.ExternalNumber = RoundS2kNumber(S2kPlainValue(f[1]));
    member.Record.HingeI = 0;
    member.Record.HingeJ = 0;
    const std::size_t earlier = m.MemberRow(member.ExternalNumber);
    if (!AppendMember(m, member)) return;
    const std::size_t own = m.members.size() - 1;

    // The line's values, wherever they stand; a repetition ("RG=") then copies the member they make.
    const S2kField* repetition = nullptr;
    using Numbers = S2kImportModel::Numbers;
    for (const S2kField& field : m.keys.fields) {
        if (m.failure) return;
        const std::string_view key = S2kKeyName(f[field.Key]);
        S2kMemberRow& last = m.members[own];
        if (key == "J") {
            if (!m.NumbersGiven(field, 2, 2, Numbers::Whole)) return;
            last.JointI = RoundS2kNumber(m.Number(field, 0));
            last.JointJ = RoundS2kNumber(m.Number(field, 1));
        } else if (key == "SEC") {
            // Looked up once the whole file is read (ResolveS2kSections): its section line may stand further on.
            const std::optional<std::string> name = m.NameGiven(field);
            if (!name) return;
            const std::size_t at = S2kFindKeyAsWritten(m.lineAsWritten, "SEC=").second;
            last.Section = {*name, m.AsWritten(*name, at == std::string::npos ? 0 : at), m.lineNumber};
        } else if (key == "NSEG") {
        } else if (key == "ANG") {
            if (!m.NumbersGiven(field, 1, 1)) return;
            last.Record.Angle = m.Single(-m.Number(field, 0), field, field.First);
        } else if (key == "IREL") {
            last.Record.HingeI = HingeOf(m, field, "IREL=", last.ExternalNumber);
        } else if (key == "JREL") {
            last.Record.HingeJ = HingeOf(m, field, "JREL=", last.ExternalNumber);
        } else if (key == "IOFF" || key == "JOFF" || key == "RZ" || key == "MS" || key == "NSL") {
            // End offsets, rigid zones and the rest are not read: named where they are not 0.
            const std::string number = std::to_string(last.ExternalNumber);
            NoteS2kFieldNotRead(m, field.Key, "eleman " + number, "member " + number,
                                "Kiv3D elemanlari onsuz analiz eder", "Kiv3D analyses the members without it");
        } else if (key == "RG") {
            // How many copies, and the steps of the number and of the two end joints: whole numbers.
            if (!m.NumbersGiven(field, 4, 4, Numbers::Whole)) return;
            repetition = &field;
        } else {
            NoteUnknownS2kField(m, field.Key);
        }
    }
    if (m.failure) return;
    if (repetition != nullptr) Repeat(m, *repetition);
    // The line's member, now with its values: once per number.
    if (!m.failure && !AddS2kMemberOnce(m, earlier, m.members[own]) && !m.failure) {
        if (own + 1 == m.members.size()) {
            m.DropLastMember(earlier);
        } else {  // repetitions follow it
            m.members.erase(m.members.begin() + static_cast<std::ptrdiff_t>(own));
            m.MembersMoved();
        }
    }
}

}  // namespace kiv3d

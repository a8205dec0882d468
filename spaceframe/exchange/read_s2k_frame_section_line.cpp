// FRAME SECTION block: one section per line (NAME=, SH=, T=, A=, J=, I=). A
// section the library does not know becomes a user profile.
#include <cmath>
#include <limits>

#include "spaceframe/exchange/library_section_spelling.h"
#include "spaceframe/exchange/numbered_section_name.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/section_names.h"
#include "spaceframe/model/table_room.h"

namespace kiv3d {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Shape letters in the order they are tested; the first one the word holds wins.
std::int16_t ShapeOf(const std::string& word) {
    static const char kLetters[] = {'R', 'P', 'B', 'I', 'C', 'T', 'L'};
    for (int k = 0; k < 7; ++k)
        if (word.find(kLetters[k]) != std::string::npos) return static_cast<std::int16_t>(k + 1);
    return 0;
}

// A millimetre size for a 16-bit profile field; `shape` is the T= field it comes from.
std::int16_t WholeMillimetres(S2kImportModel& m, double mm, S2kField shape) {
    const double r = std::nearbyint(mm);
    if (!(std::abs(r) <= std::numeric_limits<std::int16_t>::max())) {
        const std::string quoted = m.Quote(shape);
        m.Fail(quoted + ": kesit boyutu cok buyuk.", quoted + ": section size out of range.");
        return 0;
    }
    return static_cast<std::int16_t>(r);
}

void AddUserProfile(S2kImportModel& m, const S2kSectionRecord& section, S2kField shape) {
    ProgramState& s = m.s;
    if (s.ProfileCount >= ProgramState::ProfileBound) {
        const std::string full = TableFullMessage(s, ModelTable::Profiles, s.ProfileCount + 1LL);
        m.Fail(full, full);
        return;
    }
    ProfileRecord profile;
    profile.Name = section.Name;
    const double mm = 1000.0 * m.units.length;
    switch (section.Shape) {
    case 1:  // rectangle
        profile.Type = 5;
        profile.H = WholeMillimetres(m, section.Dim1 * mm, shape);
        profile.B = WholeMillimetres(m, section.Dim3 * mm, shape);
        break;
    case 2:  // pipe
        profile.Type = 4;
        profile.H = WholeMillimetres(m, section.Dim1 * mm, shape);
        profile.Tw = m.Single(section.Dim2 * mm, shape, 0);
        break;
    case 3: case 4: case 5: case 7:  // box and I as I-sections, channel, angle
        profile.Type = section.Shape == 5 ? 2 : section.Shape == 7 ? 3 : 1;
        profile.H = WholeMillimetres(m, section.Dim1 * mm, shape);
        profile.B = WholeMillimetres(m, section.Dim3 * mm, shape);
        profile.Tf = m.Single(section.Dim2 * mm, shape, 0);
        profile.Tw = m.Single(section.Dim4 * mm, shape, 0);
        break;
    default:  // T and unknown shapes: the name only
        break;
    }
    s.ProfileTable[++s.ProfileCount] = profile;
}

// A section whose name differs from that of an earlier section line in letter case alone ("kiris" after
// "KIRIS"), which the import reads as one name, keeps its own values under a name of its own: the name with
// "_2", "_3", ... after it (cut to 12 characters with the number), which no earlier section line and no
// library profile has, as the export names such a section. The notes say so.
void NameApart(S2kImportModel& m, S2kSectionRecord& section) {
    const std::string name = section.Name.trimmed();
    const S2kSectionRecord* earlier = nullptr;
    for (std::size_t r = 1; r < m.sections.size() && !earlier; ++r)
        if (m.sections[r].FullName == section.FullName && m.sections[r].WrittenName != section.WrittenName)
            earlier = &m.sections[r];
    if (!earlier) return;
    // Names of the same meaning as this one that an earlier line wrote exactly so keep the first line's values.
    for (std::size_t r = 1; r < m.sections.size(); ++r)
        if (m.sections[r].WrittenName == section.WrittenName) return;
    const auto taken = [&](const std::string& candidate) {
        for (std::size_t r = 1; r < m.sections.size(); ++r)
            if (m.sections[r].Name.trimmed() == candidate) return true;
        return ClassifySectionName(m.s, candidate) != SectionKindNone;
    };
    for (int k = 2;; ++k) {
        const std::string suffix = "_" + std::to_string(k);
        const std::string candidate = LibrarySectionSpelling(m.s, NameStartFittingBefore(name, suffix) + suffix);
        if (taken(candidate)) continue;
        m.Note("kesit " + section.WrittenName + ": adi " + earlier->WrittenName +
                   " kesitininkinden yalnizca buyuk/kucuk harfle ayriliyor; kendi degerleriyle " + candidate +
                   " olarak okundu.",
               "section " + section.WrittenName + ": its name differs from that of section " + earlier->WrittenName +
                   " only in letter case; it is read as " + candidate + " with its own values.");
        section.Name = candidate;
        return;
    }
}

}  // namespace

bool S2kSectionRecord::SameValues(const S2kSectionRecord& other) const {
    return Shape == other.Shape && Dim1 == other.Dim1 && Dim2 == other.Dim2 && Dim3 == other.Dim3 &&
           Dim4 == other.Dim4 && A == other.A && J == other.J && I33 == other.I33 && I22 == other.I22 &&
           GivesA == other.GivesA && GivesJ == other.GivesJ && GivesI == other.GivesI && Material == other.Material;
}

void ReadS2kFrameSectionLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    m.took = true;
    if (m.sections.size() > kS2kSectionListBound) {
        m.Fail("dosyada " + std::to_string(kS2kSectionListBound) + "'den fazla kesit var.",
               "the file has more than " + std::to_string(kS2kSectionListBound) + " frame sections.");
        return;
    }
    S2kSectionRecord section;
    const double area = std::pow(100.0 * m.units.length, 2);
    const double inertia = std::pow(100.0 * m.units.length, 4);
    const auto value = [&](int i) { return S2kPlainValue(f[i]); };

    // The name after "NAME=", also with blanks round its "=" ("NAME = KIRIS").
    if (line.find("NAME=") != std::string::npos || IsS2kKey(f[1], "NAME")) {
        section.FullName = f[2];
        const std::size_t key = S2kFindAsWritten(m.lineAsWritten, "NAME=").second;
        section.WrittenName = m.AsWritten(f[2], key == std::string::npos ? 0 : key);
        section.Name = LibrarySectionSpelling(m.s, Name12(f[2]).trimmed());
        NameApart(m, section);
        section.Class = static_cast<std::uint8_t>(ClassifySectionName(m.s, section.Name.trimmed()));
    }
    // Each value's field, for a refusal.
    S2kField shape, fieldA, fieldJ, fieldI;
    for (int i = 3; i <= f.count && !m.failure; ++i) {
        const std::string& t = f[i];
        // MAT=, A=, J= and I= are read as keys of their own: other programs write keys holding these letters
        // ("FORMAT=", "AREA=", "XJ=", "PHI="), which give no value and are named as unknown.
        if (Contains(t, "SH") && Contains(t, "=")) {
            section.Shape = ShapeOf(f[i + 1]);
            const double first = value(i + 3), second = value(i + 4), third = value(i + 5), fourth = value(i + 6);
            // The T= field as far as its values go: up to four numbers, before the next key.
            int sizes = 0;
            while (sizes < 4 && !f[i + 3 + sizes].empty() && !Contains(f[i + 3 + sizes], "=")) ++sizes;
            shape = {i + 2, i + 3, sizes};
            if (section.Shape != 0) section.Dim1 = m.Single(first, shape, i + 3);
            if (section.Shape == 2) section.Dim2 = m.Single(second, shape, i + 4);
            if (section.Shape == 1 || section.Shape >= 3) section.Dim3 = m.Single(second, shape, i + 4);
            if (section.Shape >= 3) {
                section.Dim2 = m.Single(third, shape, i + 5);
                section.Dim4 = m.Single(fourth, shape, i + 6);
            }
        } else if (IsS2kKey(t, "MAT")) {
            // The material, which the members of the section take once the whole file is read.
            if (f[i + 1].find('=') == std::string::npos) section.Material = Name12(f[i + 1]).trimmed();
        } else if (IsS2kKey(t, "A")) {
            fieldA = {i, i + 1, 1};
            section.A = m.Single(value(i + 1) * area, fieldA, i + 1);
            section.GivesA = true;
        } else if (IsS2kKey(t, "J")) {
            fieldJ = {i, i + 1, 1};
            section.J = m.Single(value(i + 1) * inertia, fieldJ, i + 1);
            section.GivesJ = true;
        } else if (IsS2kKey(t, "I")) {
            fieldI = {i, i + 1, 2};
            section.I33 = m.Single(value(i + 1) * inertia, fieldI, i + 1);
            section.I22 = m.Single(value(i + 2) * inertia, fieldI, i + 2);
            section.GivesI = true;
        } else if (t == "AS=") {
            NoteS2kFieldNotRead(m, i, "kesit " + section.Name.trimmed(), "section " + section.Name.trimmed(),
                                "Kiv3D kesme sekil degistirmesini hesaba katmaz",
                                "Kiv3D takes no shear deformation into account");
        } else if (t == "E=") {
            NoteS2kFieldNotRead(m, i, "kesit " + section.Name.trimmed(), "section " + section.Name.trimmed(),
                                "elemanlar MAT= malzemesinin modulunu alir",
                                "the members take the modulus of their MAT= material");
        } else if (IsS2kKey(t) && t != "T=") {
            NoteUnknownS2kField(m, i);
        }
    }
    if (m.failure) return;
    // Section values no analysis can use refuse the file, as the model reader refuses them, quoting the field as
    // the line holds it ("Area A=-0.01", not the -100 cm² it reads as).
    const struct {
        SectionValue which;
        float value;
        S2kField field;
    } values[] = {{SectionValue::Area, section.A, fieldA}, {SectionValue::Ib, section.J, fieldJ},
                  {SectionValue::Ix, section.I33, fieldI}, {SectionValue::Iy, section.I22, fieldI}};
    for (const auto& v : values)
        if (const auto why = CheckSectionValue(v.which, v.value)) {
            const ValueRefusal quoted = QuotedAsHeld(*why, v.value, m.Quote(v.field));
            m.Fail(quoted.Turkish + ".", quoted.English + ".");
            return;
        }
    section.LineNumber = m.lineNumber;
    // A second line of a name an earlier line writes just so: the members take the first line's values.
    for (std::size_t r = 1; r < m.sections.size(); ++r) {
        const S2kSectionRecord& earlier = m.sections[r];
        if (section.WrittenName.empty() || earlier.WrittenName != section.WrittenName) continue;
        if (!earlier.SameValues(section)) {
            const std::string first = std::to_string(earlier.LineNumber), name = section.Name.trimmed();
            m.Note("kesit " + name + " baska degerlerle yeniden veriliyor (ilki satir " + first + "): satir " + first +
                       " degerleri alindi.",
                   "section " + name + " is given again with other values (first on line " + first +
                       "): the values of line " + first + " are kept.");
        }
        break;
    }
    if (section.Class == 0) AddUserProfile(m, section, shape);
    m.sections.push_back(section);
    m.SectionsChanged();
}

}  // namespace kiv3d

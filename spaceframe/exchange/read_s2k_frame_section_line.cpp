// FRAME SECTION block: one section per line (NAME=, SH=, T=, A=, J=, I=). A
// section the library does not know becomes a user profile.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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
        const std::string written = m.Shown(section.WrittenName), earlierWritten = m.Shown(earlier->WrittenName);
        m.Note("kesit " + written + ": adi " + earlierWritten +
                   " kesitininkinden yalnizca buyuk/kucuk harfle ayriliyor; kendi degerleriyle " + candidate +
                   " olarak okundu.",
               "section " + written + ": its name differs from that of section " + earlierWritten +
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
    if (m.failure || !m.LeadingTextsRead(0)) return;
    m.took = true;
    if (m.sections.size() > kS2kSectionListBound) {
        m.Fail("dosyada " + std::to_string(kS2kSectionListBound) + "'den fazla kesit var.",
               "the file has more than " + std::to_string(kS2kSectionListBound) + " frame sections.");
        return;
    }
    S2kSectionRecord section;
    const double area = std::pow(100.0 * m.units.length, 2);
    const double inertia = std::pow(100.0 * m.units.length, 4);

    // The name after "NAME=", wherever it stands on the line ("MAT=STEEL NAME=BEAM"), also with blanks round
    // its "=" ("NAME = KIRIS").
    const S2kField* nameField = m.Key("NAME");
    if (nameField != nullptr) {
        const std::optional<std::string> name = m.NameGiven(*nameField);
        if (!name) return;
        section.FullName = *name;
        const std::size_t key = S2kFindKeyAsWritten(m.lineAsWritten, "NAME=").second;
        section.WrittenName = m.AsWritten(*name, key == std::string::npos ? 0 : key);
        section.Name = LibrarySectionSpelling(m.s, Name12(*name).trimmed());
        NameApart(m, section);
        section.Class = static_cast<std::uint8_t>(ClassifySectionName(m.s, section.Name.trimmed()));
    }
    // The shape and its sizes, wherever SH= and T= stand.
    const S2kField* shapeField = m.Key("SH");
    const S2kField* sizeField = m.Key("T");
    if (shapeField != nullptr) {
        if (shapeField->Count != 1) {
            const std::string quoted = m.Quote(*shapeField);
            m.Fail(quoted + ": SH= tek sekil alir.", quoted + ": SH= takes one shape.");
            return;
        }
        section.Shape = ShapeOf(f[shapeField->First]);
    }
    // The sizes a shape takes: depth and width of a rectangle, diameter and wall of a pipe, and depth, width
    // and the two thicknesses of the others. An I-section may give its bottom flange as two more values.
    const int sizes = section.Shape == 0 ? 0 : section.Shape <= 2 ? 2 : 4;
    S2kField shape;
    if (sizeField != nullptr) {
        if (!m.NumbersGiven(*sizeField, std::max(sizes, 1), 6)) return;
        shape = *sizeField;
        // A negative size is no section: an I-section's area worked out from it would be wrong without a word.
        for (int k = 0; k < shape.Count; ++k)
            if (m.Number(shape, k) < 0) {
                const std::string quoted = m.Quote(shape);
                m.Fail(quoted + ": kesit boyutu negatif olamaz.", quoted + ": a section size must not be negative.");
                return;
            }
        if (sizes > 0) {
            const auto value = [&](int k) { return m.Number(shape, k); };
            section.Dim1 = m.Single(value(0), shape, shape.First);
            if (section.Shape == 2) section.Dim2 = m.Single(value(1), shape, shape.First + 1);
            if (section.Shape == 1 || section.Shape >= 3) section.Dim3 = m.Single(value(1), shape, shape.First + 1);
            if (section.Shape >= 3) {
                section.Dim2 = m.Single(value(2), shape, shape.First + 2);
                section.Dim4 = m.Single(value(3), shape, shape.First + 3);
            }
            // Sizes beyond the shape's that would change it (an I-section's bottom flange unlike its top) are
            // named: the section is read with the sizes its shape takes.
            bool other = false;
            for (int k = sizes; k < shape.Count; ++k) {
                const bool sameFlange = section.Shape == 4 && (k == 4 || k == 5) && value(k) == value(k - 3);
                other = other || (value(k) != 0 && !sameFlange);
            }
            if (other) {
                const std::string quoted = m.Quote(shape), count = std::to_string(sizes);
                const std::string name = m.Shown(section.Name.trimmed());
                m.Note(quoted + " (kesit " + name + "): sekli yalnizca ilk " + count + " boyutu okur; gerisi okunmadi.",
                       quoted + " (section " + name + "): its shape reads the first " + count + " sizes only; the rest "
                           "are not read.");
            }
        }
    } else if (sizes > 0) {
        // A shape without its sizes would come in as a profile of no size.
        const std::string quoted = m.Quote(*shapeField);
        m.Fail(quoted + ": sekil boyutlari (T=) verilmemis.", quoted + ": the shape's sizes (T=) are not given.");
        return;
    }
    // Each value's field, for a refusal.
    S2kField fieldA, fieldJ, fieldI;
    for (const S2kField& field : m.keys.fields) {
        if (m.failure) return;
        const std::string_view key = S2kKeyName(f[field.Key]);
        // MAT=, A=, J= and I= are read as keys of their own: other programs write keys holding these letters
        // ("FORMAT=", "AREA=", "XJ=", "PHI=", "SHAPE="), which give no value and are named as unknown.
        if (key == "NAME" || key == "SH" || key == "T") {
            continue;
        } else if (key == "MAT") {
            // The material, which the members of the section take once the whole file is read; "MAT=" alone, as
            // the program wrote a section of no material, names none.
            if (field.Count == 0) continue;
            const std::optional<std::string> material = m.NameGiven(field);
            if (!material) return;
            section.Material = Name12(*material).trimmed();
            const std::size_t at = S2kFindKeyAsWritten(m.lineAsWritten, "MAT=").second;
            section.MaterialWritten = m.AsWritten(*material, at == std::string::npos ? 0 : at);
        } else if (key == "A") {
            if (!m.NumbersGiven(field, 1, 1)) return;
            fieldA = field;
            section.A = m.Single(m.Number(field, 0) * area, fieldA, field.First);
            section.GivesA = true;
        } else if (key == "J") {
            if (!m.NumbersGiven(field, 1, 1)) return;
            fieldJ = field;
            section.J = m.Single(m.Number(field, 0) * inertia, fieldJ, field.First);
            section.GivesJ = true;
        } else if (key == "I") {
            if (!m.NumbersGiven(field, 2, 2)) return;
            fieldI = field;
            section.I33 = m.Single(m.Number(field, 0) * inertia, fieldI, field.First);
            section.I22 = m.Single(m.Number(field, 1) * inertia, fieldI, field.First + 1);
            section.GivesI = true;
        } else if (key == "AS") {
            NoteS2kFieldNotRead(m, field.Key, "kesit " + section.Name.trimmed(), "section " + section.Name.trimmed(),
                                "Kiv3D kesme sekil degistirmesini hesaba katmaz",
                                "Kiv3D takes no shear deformation into account");
        } else if (key == "E") {
            NoteS2kFieldNotRead(m, field.Key, "kesit " + section.Name.trimmed(), "section " + section.Name.trimmed(),
                                "elemanlar MAT= malzemesinin modulunu alir",
                                "the members take the modulus of their MAT= material");
        } else {
            NoteUnknownS2kField(m, field.Key);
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
    // A line without NAME= gives a section no member can name; it still becomes a user profile (of no name), as
    // the program has always kept every section line, and the notes say so, since its values reach no member.
    if (nameField == nullptr)
        m.Note("satirda NAME= yok: degerleri adsiz bir kullanici profili oldu; hicbir eleman onu almaz.",
               "the line gives no NAME=: its values make a user profile of no name, which no member takes.");
    section.LineNumber = m.lineNumber;
    section.LengthFactor = m.units.length;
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

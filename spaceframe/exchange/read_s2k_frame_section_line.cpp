// FRAME SECTION block: one section per line (NAME=, SH=, T=, A=, J=, I=). A
// section the library does not know becomes a user profile.
#include <cmath>
#include <limits>

#include "spaceframe/exchange/library_section_spelling.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_import_model.h"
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

// A millimetre size for a 16-bit profile field.
std::int16_t WholeMillimetres(S2kImportModel& m, double mm) {
    const double r = std::nearbyint(mm);
    if (!(std::abs(r) <= std::numeric_limits<std::int16_t>::max())) {
        m.Fail("kesit boyutu cok buyuk.", "section size out of range.");
        return 0;
    }
    return static_cast<std::int16_t>(r);
}

void AddUserProfile(S2kImportModel& m, const S2kSectionRecord& section) {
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
        profile.H = WholeMillimetres(m, section.Dim1 * mm);
        profile.B = WholeMillimetres(m, section.Dim3 * mm);
        break;
    case 2:  // pipe
        profile.Type = 4;
        profile.H = WholeMillimetres(m, section.Dim1 * mm);
        profile.Tw = m.Single(section.Dim2 * mm);
        break;
    case 3: case 4: case 5: case 7:  // box and I as I-sections, channel, angle
        profile.Type = section.Shape == 5 ? 2 : section.Shape == 7 ? 3 : 1;
        profile.H = WholeMillimetres(m, section.Dim1 * mm);
        profile.B = WholeMillimetres(m, section.Dim3 * mm);
        profile.Tf = m.Single(section.Dim2 * mm);
        profile.Tw = m.Single(section.Dim4 * mm);
        break;
    default:  // T and unknown shapes: the name only
        break;
    }
    s.ProfileTable[++s.ProfileCount] = profile;
}

}  // namespace

void ReadS2kFrameSectionLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    if (m.sections.size() > kS2kSectionListBound) {
        m.Fail("dosyada " + std::to_string(kS2kSectionListBound) + "'den fazla kesit var.",
               "the file has more than " + std::to_string(kS2kSectionListBound) + " frame sections.");
        return;
    }
    S2kSectionRecord section;
    const double area = std::pow(100.0 * m.units.length, 2);
    const double inertia = std::pow(100.0 * m.units.length, 4);
    const auto value = [&](int i) { return S2kPlainValue(f[i]); };

    if (line.find("NAME=") != std::string::npos) {
        section.FullName = f[2];
        section.Name = LibrarySectionSpelling(m.s, Name12(f[2]).trimmed());
        section.Class = static_cast<std::uint8_t>(ClassifySectionName(m.s, section.Name.trimmed()));
    }
    for (int i = 3; i <= f.count; ++i) {
        const std::string& t = f[i];
        if (Contains(t, "SH") && Contains(t, "=")) {
            section.Shape = ShapeOf(f[i + 1]);
            const double first = value(i + 3), second = value(i + 4), third = value(i + 5), fourth = value(i + 6);
            if (section.Shape != 0) section.Dim1 = m.Single(first);
            if (section.Shape == 2) section.Dim2 = m.Single(second);
            if (section.Shape == 1 || section.Shape >= 3) section.Dim3 = m.Single(second);
            if (section.Shape >= 3) {
                section.Dim2 = m.Single(third);
                section.Dim4 = m.Single(fourth);
            }
        } else if (Contains(t, "MAT=")) {
            // Materials are not read.
        } else if (Contains(t, "A=")) {
            section.A = m.Single(value(i + 1) * area);
            section.GivesA = true;
        } else if (Contains(t, "J=")) {
            section.J = m.Single(value(i + 1) * inertia);
            section.GivesJ = true;
        } else if (Contains(t, "I=")) {
            section.I33 = m.Single(value(i + 1) * inertia);
            section.I22 = m.Single(value(i + 2) * inertia);
            section.GivesI = true;
        }
    }
    // Section values no analysis can use refuse the file, as the model reader refuses them.
    for (const auto& [which, value] : {std::pair{SectionValue::Area, section.A}, std::pair{SectionValue::Ib, section.J},
                                       std::pair{SectionValue::Ix, section.I33}, std::pair{SectionValue::Iy, section.I22}})
        if (const auto why = CheckSectionValue(which, value)) {
            m.Fail(why->Turkish + ".", why->English + ".");
            return;
        }
    if (section.Class == 0) AddUserProfile(m, section);
    m.sections.push_back(section);
    m.SectionsChanged();
}

}  // namespace kiv3d

// LOAD block: load cases ("NAME="), the kind of the lines that follow
// ("TYPE=...") and the member span loads and joint loads themselves.
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/table_room.h"

namespace kiv3d {

namespace {

// A load case: its name. A name given again makes a case of its own, as every NAME= line does (a file keeps
// its cases by their order), and the notes name both lines. The self weight (SW=) and a coordinate system
// (CSYS=) are not read: the notes name them where they are not 0.
void ReadLoadCase(S2kImportModel& m, const S2kField& nameField) {
    ProgramState& s = m.s;
    const std::optional<std::string> given = m.NameGiven(nameField);
    if (!given) return;
    const std::string& name = *given;
    if (s.LoadCaseCount >= ProgramState::LoadCaseBound) {
        const std::string full = TableFullMessage(s, ModelTable::LoadCases, s.LoadCaseCount + 1LL);
        m.Fail(full, full);
        return;
    }
    s.LoadCaseNames[++s.LoadCaseCount] = name;
    const std::string number = std::to_string(s.LoadCaseCount), shown = m.Shown(name);
    const auto [first, added] = m.loadCaseLines.emplace(name, m.lineNumber);
    if (!added) {
        const std::string line = std::to_string(first->second);
        m.Note("yukleme " + shown + " yeniden veriliyor (ilki satir " + line + "): ayri bir yukleme, " + number +
                   ". yukleme olarak okundu.",
               "load case " + shown + " is given again (first on line " + line + "): it is read as a case of its "
                   "own, load case " + number + ".");
    }
    if (const S2kField* sw = m.Key("SW"))
        NoteS2kFieldNotRead(m, sw->Key, "yukleme " + shown, "load case " + shown,
                            "Kiv3D oz agirlik eklemez; yuk olarak girin",
                            "Kiv3D adds no self weight; give it as loads");
    if (const S2kField* csys = m.Key("CSYS"))
        NoteS2kFieldNotRead(m, csys->Key, "yukleme " + shown, "load case " + shown,
                            "yukler satirlarin yuk sozcuklerinin yonlerinde alindi",
                            "the loads are taken in the directions their load words give");
}

// The keys of a joint load's components, in the order of the record's fields.
constexpr const char* kJointLoadKeys[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

// A joint load: its joint may stand further on (a LOAD table before the JOINT table), and is looked up once the
// whole file is read (ResolveS2kLoads).
void ReadJointLoad(S2kImportModel& m, const S2kField& add) {
    const std::int32_t joint = RoundS2kNumber(m.Number(add, 0));
    if (m.jointLoadsGiven.size() >= static_cast<std::size_t>(ProgramState::JointLoadListLimit)) {
        const std::string full = TableFullMessage(m.s, ModelTable::JointLoads, m.jointLoadsGiven.size() + 1LL);
        m.Fail(full, full);
        return;
    }
    JointLoadRecord load;
    load.Joint = joint;
    load.LoadCase = static_cast<std::uint8_t>(m.s.LoadCaseCount);
    const double force = m.units.force;
    const double moment = m.units.force * m.units.length;
    float* const components[] = {&load.Px, &load.Py, &load.Pz, &load.Mx, &load.My, &load.Mz};
    // A vertical load upward in the file is a load against the model's Z downward.
    const double factors[] = {force, force, -force, moment, moment, moment};
    for (int k = 0; k < 6 && !m.failure; ++k) {
        const S2kField* field = m.Key(kJointLoadKeys[k]);
        if (field == nullptr) continue;
        if (!m.NumbersGiven(*field, 1, 1)) return;
        // Each component held to a model's range and to the largest load, quoting its field as the line holds it.
        float& component = *components[k];
        component = m.Single(m.Number(*field, 0) * factors[k], *field, field->First);
        if (const auto why = CheckLoad(component); why && !m.failure) {
            const ValueRefusal refusal = QuotedAsHeld(*why, component, m.Quote(*field));
            m.Fail(refusal.Turkish + ".", refusal.English + ".");
        }
    }
    if (m.failure) return;
    if (const auto why = CheckJointLoad(load)) {
        m.Fail(why->Turkish + ".", why->English + ".");
        return;
    }
    m.jointLoadsGiven.push_back({load, m.lineNumber});
}

// The keys naming a span load's direction, and those of its distances: relative ("RD=") or lengths ("RL=").
constexpr const char* kSpanLoadWords[] = {"U1", "U2", "U3", "UX", "UY", "UZ"};
constexpr const char* kDistanceKeys[] = {"RD", "RL"};

// The one field of these keys the line gives: nullptr when it gives none; when it gives more than one, the read
// fails naming two of them (a span-load line gives one load, at one place).
template <std::size_t N>
const S2kField* OneOf(S2kImportModel& m, const char* const (&keys)[N]) {
    const S2kField* found = nullptr;
    for (const char* key : keys) {
        const S2kField* field = m.Key(key);
        if (field == nullptr) continue;
        if (found != nullptr) {
            const bool inOrder = found->Key < field->Key;
            const std::string one = m.Quote(inOrder ? *found : *field), other = m.Quote(inOrder ? *field : *found);
            m.Fail(one + " ve " + other + ": eleman yuku satiri tek yuk verir; her yuku kendi satirinda verin.",
                   one + " and " + other + ": a span-load line gives one load; give each load on a line of its own.");
            return nullptr;
        }
        found = field;
    }
    return found;
}

// Direction and measure of a span load by its load word, as the export writes
// them: U2 along the member's local axis 2 (direction 2, downward positive),
// U3 along its local axis 3 (direction 1, same sign), both per metre of member
// with positions along it; UZ vertical per metre of member, which on a
// sloping member becomes a load per metre of plan (load type 0) with
// positions in plan. Loads along the member's axis (U1), global horizontal
// loads (UX, UY) and vertical loads on a vertical member have no member load
// that carries them.
struct SpanLoadPlacing {
    bool placed = false;
    std::uint8_t direction = 2;
    std::uint8_t loadType = 1;
    double sign = -1;        // file intensity -> model intensity
    double perLength = 1;    // model intensity per file intensity of a distributed load
    double measure = 1;      // model position per position along the member
};

SpanLoadPlacing PlaceSpanLoad(const std::string& word, double length, double horizontal) {
    SpanLoadPlacing p;
    if (word.empty() || word == "U2") {
        p.placed = true;  // a line without a load word is read as before: along local axis 2
    } else if (word == "U3") {
        p.placed = true;
        p.direction = 1;
        p.sign = 1;
    } else if (word == "UZ" && horizontal > 0) {
        p.placed = true;
        if (horizontal < length) {
            p.loadType = 0;
            p.perLength = length / horizontal;
            p.measure = horizontal / length;
        }
    }
    return p;
}

// A span load as its line gives it: the load's kind, its distances and intensities, each a number as a whole.
// Its member may stand further on (a LOAD table before the FRAME table): it is placed once the whole file is read
// (PlaceSpanLoadGiven).
void ReadSpanLoad(S2kImportModel& m, const S2kField& add) {
    if (m.loadKind != 1 && m.loadKind != 2) {
        m.Note("eleman yuku atlandi: TYPE= satiri yok.", "member load skipped: no TYPE= line before it.");
        return;
    }
    if (m.spanLoads.size() >= static_cast<std::size_t>(ProgramState::MemberLoadBound)) {
        const std::string full = TableFullMessage(m.s, ModelTable::MemberLoads, m.spanLoads.size() + 1LL);
        m.Fail(full, full);
        return;
    }
    // The distances after their key and the loads after theirs, wherever they stand on the line ("ADD=3 UZ=2,2
    // RD=0,1"): a point load's one of each, a distributed load's start and end. Each is a number as a whole:
    // "-2KN" or "ABC" would be read as -2 or 0.
    const S2kField* distances = OneOf(m, kDistanceKeys);
    const S2kField* loads = m.failure ? nullptr : OneOf(m, kSpanLoadWords);
    if (distances == nullptr || loads == nullptr) return;
    S2kSpanLoadGiven given;
    given.point = m.loadKind == 1;
    const int count = given.point ? 1 : 2;
    if (!m.NumbersGiven(*distances, count, count) || !m.NumbersGiven(*loads, count, count)) return;
    // A number beyond any double ("1E400") is out of range, as a value of the model would be.
    for (const S2kField* field : {distances, loads})
        for (int k = 0; k < count; ++k)
            if (!std::isfinite(m.Number(*field, k))) {
                m.Single(HUGE_VAL, m.Quote(*field));
                return;
            }
    given.member = RoundS2kNumber(m.Number(add, 0));
    given.loadCase = static_cast<std::uint8_t>(m.s.LoadCaseCount);
    given.relative = S2kKeyName(m.fields[distances->Key]) == "RD";
    given.word = std::string(S2kKeyName(m.fields[loads->Key]));
    given.d1 = m.Number(*distances, 0);
    given.d2 = given.point ? 0.0 : m.Number(*distances, 1);
    given.p1 = m.Number(*loads, 0);
    given.p2 = given.point ? 0.0 : m.Number(*loads, 1);
    given.length = m.units.length;
    given.force = m.units.force;
    given.distances = m.Quote(*distances);
    given.loads = m.Quote(*loads);
    given.line = m.lineNumber;
    m.spanLoads.push_back(std::move(given));
}

// A span load on its member, the whole file read: its place and intensity by the member's length and slope.
void PlaceSpanLoadGiven(S2kImportModel& m, const S2kSpanLoadGiven& given) {
    const std::int32_t number = given.member;
    const std::size_t row = number > 0 ? m.MemberRow(number) : 0;
    if (row == 0) {
        m.Note("eleman yuku atlandi: " + std::to_string(number) + " numarali eleman yok.",
               "member load skipped: there is no member " + std::to_string(number) + ".");
        return;
    }
    const bool point = given.point;
    const double d1 = given.d1, d2 = given.d2, p1 = given.p1, p2 = given.p2;
    double length = 0, horizontal = 0;
    m.MemberLengths(m.members[row], length, horizontal);
    const std::string& word = given.word;
    const SpanLoadPlacing placing = PlaceSpanLoad(word, length, horizontal);
    if (!placing.placed) {
        const std::string member = std::to_string(number);
        m.Note(word + "= eleman yuku atlandi (eleman " + member + "): Kiv3D'de bu yonde eleman yuku yok" +
                   (word == "UZ" ? " (dusey eleman)." : "."),
               word + "= member load skipped (member " + member + "): Kiv3D has no member load in that direction" +
                   (word == "UZ" ? " on a vertical member." : "."));
        return;
    }
    // Relative distances are fractions of the member's length in space;
    // otherwise distances are lengths in the file's unit.
    const double scale = (given.relative ? length : given.length) * placing.measure;
    const double end = given.relative ? 1.0 : length / given.length;
    if (d1 < 0 || (!point && d2 <= d1) || (given.relative && (d1 > 1 || d2 > 1))) {
        m.Note("eleman yuku atlandi: yuk araligi gecersiz.", "member load skipped: its distances are not valid.");
        return;
    }

    MemberLoadRecord load;
    load.Member = static_cast<std::int32_t>(row);
    load.LoadCase = given.loadCase;
    load.Direction = placing.direction;
    load.LoadType = placing.loadType;
    load.A1 = m.Single(d1 * scale, given.distances);
    if (!point) load.A2 = (d2 >= end) ? 1000.0f : m.Single((d2 - d1) * scale, given.distances);
    // A distributed load is force per length, a point load a force.
    const double intensity =
        placing.sign * (point ? given.force : given.force / given.length * placing.perLength);
    load.Q1 = m.Single(p1 * intensity, given.loads);
    load.Q2 = point ? 0.0f : m.Single(p2 * intensity, given.loads);
    if (m.failure) return;
    for (const float value : {load.Q1, load.Q2})
        if (const auto why = CheckLoad(value)) {
            const ValueRefusal refusal = QuotedAsHeld(*why, value, given.loads);
            m.Fail(refusal.Turkish + ".", refusal.English + ".");
            return;
        }
    m.memberLoads.push_back(load);
}

// Whether a key is one of these.
template <std::size_t N>
bool OneOfTheKeys(std::string_view key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// The kind a load type's words give ("TYPE=DISTRIBUTED SPAN"): 1 a concentrated span load, 2 a distributed one,
// 3 a joint force, 4 a type the import does not read ("TYPE=GRAVITY").
int LoadKindOf(const S2kImportModel& m, const S2kField& type) {
    const std::string& word = m.fields[type.First];
    const bool span = type.Count == 2 && m.fields[type.First + 1] == "SPAN";
    if (word == "CONCENTRATED" && span) return 1;
    if (word == "DISTRIBUTED" && span) return 2;
    if (word == "FORCE" && type.Count == 1) return 3;
    return 4;
}

// The lines of a load type the import does not read: passed over, in one note with the TYPE= line.
void PassOverUnreadType(S2kImportModel& m) {
    if (!m.skipped.Running(S2kSkipReason::UnreadLoadType)) {
        m.EndSkipped();
        m.skipped.Start(S2kSkipReason::UnreadLoadType, m.unreadLoadTypeLine, m.unreadLoadType);
    }
    if (m.lineNumber != m.unreadLoadTypeLine) m.skipped.Add(m.lineNumber);
}

}  // namespace

void ReadS2kLoadLine(S2kImportModel& m, const std::string& line) {
    m.Split(line);
    if (m.failure || !m.LeadingTextsRead(0)) return;
    m.took = true;
    // A line may name a load case (NAME=), a load type (TYPE=) and a load (ADD= with the load's keys), each where
    // it stands on the line ("SW=0 NAME=DEAD", "TYPE=FORCE ADD=2 UX=1"); they are read in that order.
    const S2kField* name = m.Key("NAME");
    const S2kField* type = m.Key("TYPE");
    // A new case or load type ends the lines of a load type that is not read.
    if ((name || type) && m.skipped.Running(S2kSkipReason::UnreadLoadType)) m.EndSkipped();
    if (name) {
        ReadLoadCase(m, *name);
        if (m.failure) return;
    }
    if (type) {
        if (type->Count == 0) {
            const std::string key = m.Shown(m.fields[type->Key]);
            m.Fail(key + ": deger verilmemis.", key + ": no value is given.");
            return;
        }
        m.loadKind = LoadKindOf(m, *type);
        if (m.loadKind == 4) {
            // A load type the import does not read: its lines are passed over, not read as the type before.
            m.unreadLoadType = m.QuoteWhole(*type);
            m.unreadLoadTypeLine = m.lineNumber;
            PassOverUnreadType(m);
            return;
        }
    }
    if (m.loadKind == 4) {
        if (name == nullptr) PassOverUnreadType(m);
        return;
    }

    // Joint loads may give moments only ("ADD=5 RZ=3"); a span load gives its place and its load.
    const S2kField* add = m.Key("ADD");
    const bool jointLoad = m.loadKind == 3 && add != nullptr && m.GivesAnyKey({"UX", "UY", "UZ", "RX", "RY", "RZ"});
    const bool spanLoad = m.loadKind != 3 && add != nullptr && m.GivesAnyKey({"RD", "RL"}) &&
                          m.GivesAnyKey({"U1", "U2", "U3", "UX", "UY", "UZ"});
    // A joint-force line of a joint alone ("ADD=6") loads it with nothing: there is nothing to read.
    const bool nothing = m.loadKind == 3 && add != nullptr && add->Count == 1 && m.keys.fields.size() == 1;
    // The fields the line gives that are not read: named once the line is read.
    for (const S2kField& field : m.keys.fields) {
        const std::string_view key = S2kKeyName(m.fields[field.Key]);
        const bool read = key == "NAME" || key == "TYPE" || ((key == "SW" || key == "CSYS") && name != nullptr) ||
                          (key == "ADD" && (jointLoad || spanLoad || nothing)) ||
                          (jointLoad && OneOfTheKeys(key, kJointLoadKeys)) ||
                          (spanLoad && (OneOfTheKeys(key, kSpanLoadWords) || OneOfTheKeys(key, kDistanceKeys)));
        if (!read) NoteUnknownS2kField(m, field.Key);
    }
    if (!jointLoad && !spanLoad) {
        // A line of a case or a type gives that; any other line but a joint alone gives nothing read and is named
        // as such.
        if (name == nullptr && type == nullptr) m.took = nothing;
        return;
    }
    if (m.s.LoadCaseCount == 0) {
        m.Note("yuk atlandi: once NAME= satiri yok.", "load skipped: no NAME= line of a load case before it.");
        return;
    }
    // A line of loads on several members or joints ("ADD=3,4"): a joint load is read for the first joint, as a
    // support is; a span load's fields stand elsewhere than they are read, so its line is not read. The notes
    // name both.
    if (!m.NumbersGiven(*add, 1, S2kFields::kCapacity, S2kImportModel::Numbers::Whole)) return;
    if (add->Count > 1) {
        const std::string quoted = m.Quote(*add);
        if (!jointLoad) {
            m.Note(quoted + ": birden cok eleman veren eleman yuku satiri okunmadi; her elemanin yukunu kendi "
                       "satirinda verin.",
                   quoted + ": a span-load line of more than one member is not read; give each member's load on a "
                       "line of its own.");
            return;
        }
        const std::string first = std::to_string(RoundS2kNumber(m.Number(*add, 0)));
        m.Note(quoted + ": yuk yalnizca ilk dugume, " + first + " numarali dugume verildi; oteki numaralar "
                   "okunmadi.",
               quoted + ": only the first joint, joint " + first + ", is given the load; the other numbers are not "
                   "read.");
    }
    if (jointLoad) ReadJointLoad(m, *add);
    else ReadSpanLoad(m, *add);
}

void ResolveS2kLoads(S2kImportModel& m) {
    m.notesPlace = S2kImportModel::NotesPlace::LineResolved;
    for (const S2kSpanLoadGiven& given : m.spanLoads) {
        if (m.failure) break;
        m.lineNumber = given.line;
        PlaceSpanLoadGiven(m, given);
    }
    for (const S2kJointLoadGiven& given : m.jointLoadsGiven) {
        if (m.failure) break;
        m.lineNumber = given.line;
        JointLoadRecord load = given.load;
        const std::int32_t joint = load.Joint;
        load.Joint = static_cast<std::int32_t>(joint > 0 ? m.JointRow(joint) : 0);
        if (load.Joint == 0) {
            m.Note("dugum yuku atlandi: " + std::to_string(joint) + " numarali dugum yok.",
                   "joint load skipped: there is no joint " + std::to_string(joint) + ".");
            continue;
        }
        m.jointLoads.push_back(load);
    }
    m.notesPlace = S2kImportModel::NotesPlace::End;
}

}  // namespace kiv3d

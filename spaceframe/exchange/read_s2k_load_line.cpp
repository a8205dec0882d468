// LOAD block: load cases ("NAME="), the kind of the lines that follow
// ("TYPE=...") and the member span loads and joint loads themselves.
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/table_room.h"

namespace kiv3d {

namespace {

// The texts of a line that are one of these keys.
int CountKeys(const S2kFields& f, std::initializer_list<const char*> keys) {
    int n = 0;
    for (int i = 1; i <= f.count; ++i)
        for (const char* key : keys)
            if (IsS2kKey(f[i], key)) ++n;
    return n;
}

// A load case: its name. A name given again makes a case of its own, as every NAME= line does (a file keeps
// its cases by their order), and the notes name both lines. The self weight (SW=) and a coordinate system
// (CSYS=) are not read: the notes name them where they are not 0.
void ReadLoadCase(S2kImportModel& m, const S2kFields& f, int nameAt) {
    ProgramState& s = m.s;
    const std::string& name = f[nameAt + 1];
    if (s.LoadCaseCount >= ProgramState::LoadCaseBound) {
        const std::string full = TableFullMessage(s, ModelTable::LoadCases, s.LoadCaseCount + 1LL);
        m.Fail(full, full);
        return;
    }
    s.LoadCaseNames[++s.LoadCaseCount] = name;
    const std::string number = std::to_string(s.LoadCaseCount);
    const auto [first, added] = m.loadCaseLines.emplace(name, m.lineNumber);
    if (!added) {
        const std::string line = std::to_string(first->second);
        m.Note("yukleme " + name + " yeniden veriliyor (ilki satir " + line + "): ayri bir yukleme, " + number +
                   ". yukleme olarak okundu.",
               "load case " + name + " is given again (first on line " + line + "): it is read as a case of its "
                   "own, load case " + number + ".");
    }
    for (int i = 1; i <= f.count; ++i) {
        if (i == nameAt || i == nameAt + 1) continue;
        if (IsS2kKey(f[i], "SW"))
            NoteS2kFieldNotRead(m, i, "yukleme " + name, "load case " + name,
                                "Kiv3D oz agirlik eklemez; yuk olarak girin",
                                "Kiv3D adds no self weight; give it as loads");
        else if (IsS2kKey(f[i], "CSYS"))
            NoteS2kFieldNotRead(m, i, "yukleme " + name, "load case " + name,
                                "yukler satirlarin yuk sozcuklerinin yonlerinde alindi",
                                "the loads are taken in the directions their load words give");
        else if (IsS2kKey(f[i]))
            NoteUnknownS2kField(m, i);
    }
}

// The load type a TYPE= line names, as the file writes it ("TYPE=GRAVITY").
std::string LoadTypeAsWritten(const S2kImportModel& m) {
    const auto [at, end] = S2kFindKeyAsWritten(m.lineAsWritten, "TYPE=");
    if (at != std::string::npos) return m.lineAsWritten.substr(at);
    // Blanks before its "=" ("TYPE = GRAVITY"): the line from its first text.
    const std::size_t first = m.lineAsWritten.find_first_not_of(" \t");
    return first == std::string::npos ? std::string("TYPE=") : m.lineAsWritten.substr(first);
}

void ReadJointLoad(S2kImportModel& m, const S2kFields& f, int addAt) {
    const std::int32_t joint = RoundS2kNumber(S2kPlainValue(f[addAt + 1]));
    if (joint <= 0 || m.JointRow(joint) == 0) {
        m.Note("dugum yuku atlandi: " + std::to_string(joint) + " numarali dugum yok.",
               "joint load skipped: there is no joint " + std::to_string(joint) + ".");
        return;
    }
    if (m.jointLoads.size() >= static_cast<std::size_t>(ProgramState::JointLoadListLimit)) {
        const std::string full = TableFullMessage(m.s, ModelTable::JointLoads, m.jointLoads.size() + 1LL);
        m.Fail(full, full);
        return;
    }
    JointLoadRecord load;
    load.Joint = joint;
    load.LoadCase = static_cast<std::uint8_t>(m.s.LoadCaseCount);
    const double force = m.units.force;
    const double moment = m.units.force * m.units.length;
    for (int i = 1; i <= f.count && !m.failure; ++i) {
        if (i == addAt || i == addAt + 1) continue;
        const std::string& t = f[i];
        const double v = S2kPlainValue(f[i + 1]);
        // Each component held to a model's range and to the largest load, quoting its field as the line holds it.
        const auto component = [&](float& field, double value) {
            field = m.Single(value, S2kField{i, i + 1, 1}, i + 1);
            if (const auto why = CheckLoad(field); why && !m.failure) {
                const ValueRefusal refusal = QuotedAsHeld(*why, field, m.Quote(S2kField{i, i + 1, 1}));
                m.Fail(refusal.Turkish + ".", refusal.English + ".");
            }
        };
        const bool known = IsS2kKey(t, "UX") || IsS2kKey(t, "UY") || IsS2kKey(t, "UZ") || IsS2kKey(t, "RX") ||
                           IsS2kKey(t, "RY") || IsS2kKey(t, "RZ");
        if (known && !m.NumberGiven(S2kField{i, i + 1, 1}, i + 1)) return;
        if (IsS2kKey(t, "UX")) component(load.Px, v * force);
        else if (IsS2kKey(t, "UY")) component(load.Py, v * force);
        else if (IsS2kKey(t, "UZ")) component(load.Pz, -v * force);
        else if (IsS2kKey(t, "RX")) component(load.Mx, v * moment);
        else if (IsS2kKey(t, "RY")) component(load.My, v * moment);
        else if (IsS2kKey(t, "RZ")) component(load.Mz, v * moment);
        else if (IsS2kKey(t)) NoteUnknownS2kField(m, i);
    }
    if (m.failure) return;
    if (const auto why = CheckJointLoad(load)) {
        m.Fail(why->Turkish + ".", why->English + ".");
        return;
    }
    m.jointLoads.push_back(load);
}

// The load word a text of a span-load line is the key of ("UZ" of "UZ="), or none: the words naming a load's
// direction.
const char* SpanLoadWordIn(const std::string& text) {
    for (const char* word : {"U1", "U2", "U3", "UX", "UY", "UZ"})
        if (IsS2kKey(text, word)) return word;
    return nullptr;
}

// The load word of a span-load line: the first key naming a direction.
std::string LoadWordOf(const S2kFields& f) {
    for (int i = 1; i <= f.count; ++i) {
        if (const char* word = SpanLoadWordIn(f[i])) return word;
    }
    return {};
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

// The key of a span load's distances: relative ("RD=") or lengths ("RL=").
bool IsDistanceKey(const std::string& text) { return IsS2kKey(text, "RD") || IsS2kKey(text, "RL"); }

void ReadSpanLoad(S2kImportModel& m, const S2kFields& f, int addAt) {
    const std::int32_t number = RoundS2kNumber(S2kPlainValue(f[addAt + 1]));
    const std::size_t row = number > 0 ? m.MemberRow(number) : 0;
    if (row == 0) {
        m.Note("eleman yuku atlandi: " + std::to_string(number) + " numarali eleman yok.",
               "member load skipped: there is no member " + std::to_string(number) + ".");
        return;
    }
    if (m.loadKind != 1 && m.loadKind != 2) {
        m.Note("eleman yuku atlandi: TYPE= satiri yok.", "member load skipped: no TYPE= line before it.");
        return;
    }
    if (m.memberLoads.size() >= static_cast<std::size_t>(ProgramState::MemberLoadBound)) {
        const std::string full = TableFullMessage(m.s, ModelTable::MemberLoads, m.memberLoads.size() + 1LL);
        m.Fail(full, full);
        return;
    }
    for (int i = 1; i <= f.count; ++i) {
        if (i == addAt) continue;
        const bool known = IsDistanceKey(f[i]) || SpanLoadWordIn(f[i]) != nullptr;
        if (!known && IsS2kKey(f[i])) NoteUnknownS2kField(m, i);
    }
    const auto value = [&](int i) { return S2kPlainValue(f[i]); };
    const bool point = m.loadKind == 1;
    // The values after their keys: ADD=m RD=d1,d2 UZ=p1,p2 places the distances at texts 4 and 5 and the loads at
    // 7 and 8 (a point load: 4 and 6), and a line writing its keys in another order ("ADD=3 UZ=2,2 RD=0,1") is
    // read by the same keys rather than by those places.
    int distanceKey = 3, loadKey = point ? 5 : 6;
    {
        int distance = 0, load = 0;
        for (int i = 1; i <= f.count; ++i) {
            if (i == addAt || !IsS2kKey(f[i])) continue;
            const bool isLoad = SpanLoadWordIn(f[i]) != nullptr;
            if (isLoad && load == 0) load = i;
            else if (!isLoad && distance == 0 && IsDistanceKey(f[i])) distance = i;
        }
        if (distance != 0 && load != 0) {
            distanceKey = distance;
            loadKey = load;
        }
    }
    // Each distance and load is a number as a whole: "-2KN" or "ABC" would be read as -2 or 0.
    const int given = point ? 1 : 2;
    for (int k = 1; k <= given; ++k)
        if (!m.NumberGiven(S2kField{distanceKey, distanceKey + 1, given}, distanceKey + k) ||
            !m.NumberGiven(S2kField{loadKey, loadKey + 1, given}, loadKey + k))
            return;
    const double d1 = value(distanceKey + 1);
    const double d2 = point ? 0.0 : value(distanceKey + 2);
    const double p1 = value(loadKey + 1);
    const double p2 = point ? 0.0 : value(loadKey + 2);

    bool relative = false;
    for (int i = 1; i <= f.count; ++i) relative = relative || IsS2kKey(f[i], "RD");
    double length = 0, horizontal = 0;
    m.MemberLengths(m.members[row], length, horizontal);
    const std::string word = LoadWordOf(f);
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
    const double scale = (relative ? length : m.units.length) * placing.measure;
    const double end = relative ? 1.0 : length / m.units.length;
    if (d1 < 0 || (!point && d2 <= d1) || (relative && (d1 > 1 || d2 > 1))) {
        m.Note("eleman yuku atlandi: yuk araligi gecersiz.", "member load skipped: its distances are not valid.");
        return;
    }

    MemberLoadRecord load;
    load.Member = number;
    load.LoadCase = static_cast<std::uint8_t>(m.s.LoadCaseCount);
    load.Direction = placing.direction;
    load.LoadType = placing.loadType;
    // The fields as the line holds them, for a refusal: the distances after their key, the loads after theirs.
    const S2kField distances{distanceKey, distanceKey + 1, point ? 1 : 2};
    const S2kField loads{loadKey, loadKey + 1, point ? 1 : 2};
    load.A1 = m.Single(d1 * scale, distances, distanceKey + 1);
    if (!point) load.A2 = (d2 >= end) ? 1000.0f : m.Single((d2 - d1) * scale, distances, distanceKey + 2);
    // A distributed load is force per length, a point load a force.
    const double intensity =
        placing.sign * (point ? m.units.force : m.units.force / m.units.length * placing.perLength);
    load.Q1 = m.Single(p1 * intensity, loads, loadKey + 1);
    load.Q2 = m.Single(p2 * intensity, loads, point ? 0 : loadKey + 2);
    if (m.failure) return;
    for (const float value : {load.Q1, load.Q2})
        if (const auto why = CheckLoad(value)) {
            const ValueRefusal refusal = QuotedAsHeld(*why, value, m.Quote(loads));
            m.Fail(refusal.Turkish + ".", refusal.English + ".");
            return;
        }
    m.memberLoads.push_back(load);
}

}  // namespace

void ReadS2kLoadLine(S2kImportModel& m, const std::string& line) {
    const S2kFields& f = m.Split(line);
    if (m.failure) return;
    m.took = true;
    // A load case's line names it after "NAME=", which other programs need not write first ("SW=0 NAME=DEAD").
    int nameAt = 0;
    for (int i = 1; i <= f.count && nameAt == 0; ++i)
        if (IsS2kKey(f[i], "NAME")) nameAt = i;
    const bool caseLine = nameAt != 0;
    // A load type's line: its key "TYPE=" as a text of its own, not the end of another key ("SUBTYPE="), and
    // the words after it, however many blanks stand between them ("TYPE = DISTRIBUTED  SPAN").
    int typeAt = 0;
    for (int i = 1; i <= f.count && typeAt == 0; ++i)
        if (IsS2kKey(f[i], "TYPE")) typeAt = i;
    const bool typeLine = !caseLine && typeAt != 0;
    // A new case or load type ends the lines of a load type that is not read.
    if ((caseLine || typeLine) && m.skipped.Running(S2kSkipReason::UnreadLoadType)) m.EndSkipped();
    if (caseLine) {
        ReadLoadCase(m, f, nameAt);
        return;
    }
    if (typeLine) {
        const std::string& word = f[typeAt + 1];
        const bool span = f[typeAt + 2] == "SPAN";
        if (word == "CONCENTRATED" && span) { m.loadKind = 1; return; }
        if (word == "DISTRIBUTED" && span) { m.loadKind = 2; return; }
        if (word == "FORCE") { m.loadKind = 3; return; }
        // A load type the import does not read: its lines are passed over, not read as the type before.
        m.loadKind = 4;
        m.EndSkipped();
        m.skipped.Start(S2kSkipReason::UnreadLoadType, m.lineNumber, LoadTypeAsWritten(m));
        return;
    }
    if (m.loadKind == 4) {
        m.skipped.Add(m.lineNumber);
        return;
    }

    // Joint loads may give moments only ("ADD=5 RZ=3").
    const bool jointLoad = m.loadKind == 3 && CountKeys(f, {"ADD", "UX", "UY", "UZ", "RX", "RY", "RZ"}) > 1;
    const bool spanLoad =
        m.loadKind != 3 && CountKeys(f, {"ADD", "U1", "U2", "U3", "UX", "UY", "UZ", "RD", "RL"}) > 2;
    // A joint-force line of a joint alone ("ADD=6") loads it with nothing: there is nothing to read.
    const bool nothing = m.loadKind == 3 && f.count == 2 && IsS2kKey(f[1], "ADD");
    if (!jointLoad && !spanLoad) {
        m.took = nothing;
        return;
    }
    if (m.s.LoadCaseCount == 0) {
        m.Note("yuk atlandi: once NAME= satiri yok.", "load skipped: no NAME= line of a load case before it.");
        return;
    }
    // A line of loads on several members or joints ("ADD=3,4"): a joint load is read for the first joint, as a
    // support is; a span load's fields stand elsewhere than they are read, so its line is not read. The notes
    // name both.
    // The joint or member after "ADD=", which other programs need not write first ("UX=1 ADD=2").
    int addAt = 1;
    for (int i = 1; i <= f.count; ++i)
        if (IsS2kKey(f[i], "ADD")) {
            addAt = i;
            break;
        }
    if (IsS2kKey(f[addAt], "ADD") && !m.WholeNumberGiven(S2kField{addAt, addAt + 1, 1}, addAt + 1)) return;
    const int extra = IsS2kKey(f[addAt], "ADD") ? S2kValuesAfterTheFirst(f, addAt) : 0;
    if (extra > 0) {
        const std::string quoted = m.Quote(S2kField{addAt, addAt + 1, extra + 1});
        if (!jointLoad) {
            m.Note(quoted + ": birden cok eleman veren eleman yuku satiri okunmadi; her elemanin yukunu kendi "
                       "satirinda verin.",
                   quoted + ": a span-load line of more than one member is not read; give each member's load on a "
                       "line of its own.");
            return;
        }
        const std::string first = f[addAt + 1];
        m.Note(quoted + ": yuk yalnizca ilk dugume, " + first + " numarali dugume verildi; oteki numaralar "
                   "okunmadi.",
               quoted + ": only the first joint, joint " + first + ", is given the load; the other numbers are not "
                   "read.");
    }
    if (jointLoad) ReadJointLoad(m, f, addAt);
    else ReadSpanLoad(m, f, addAt);
}

}  // namespace kiv3d

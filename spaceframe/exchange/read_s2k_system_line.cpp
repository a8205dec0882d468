// SYSTEM block: the directions a model uses (DOF=) and the units of its lengths and forces (LENGTH=, FORCE=),
// read on each of its lines wherever they stand, and on a unit line in any other table.
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"

namespace kiv3d {

namespace {

// A unit a line gives: its factor, the field that gives it as the line writes it ("UNITS=KN,CM,C") and its word
// as written ("CM").
struct LineUnit {
    std::optional<double> factor;
    std::string quoted, word;
};

// The units a line gives, a length, a force and a temperature. A second one of a kind that is another unit
// ("UNITS=KN,CM,MM", "UNITS=KN,CM,C LENGTH=MM", "UNITS=KN,CM,C,F") refuses the file naming both: read one after
// the other, the first would go unused and the file's values would be read in whichever came last. One given
// again alike changes nothing.
enum class UnitKind { Length, Force, Temperature };

struct LineUnits {
    LineUnit length, force, temperature;

    void Add(S2kImportModel& m, UnitKind kind, double factor, const std::string& quoted, const std::string& word) {
        LineUnit& unit = kind == UnitKind::Length ? length : kind == UnitKind::Force ? force : temperature;
        if (!unit.factor) {
            unit = {factor, quoted, word};
            return;
        }
        if (*unit.factor == factor) return;
        const std::string fieldsTurkish = unit.quoted == quoted ? quoted : unit.quoted + " ve " + quoted;
        const std::string fieldsEnglish = unit.quoted == quoted ? quoted : unit.quoted + " and " + quoted;
        const char* const turkish = kind == UnitKind::Length ? "tek uzunluk birimi yazilir"
                                    : kind == UnitKind::Force ? "tek kuvvet birimi yazilir"
                                                              : "tek sicaklik birimi yazilir";
        const char* const english = kind == UnitKind::Length ? "one length unit is written"
                                    : kind == UnitKind::Force ? "one force unit is written"
                                                              : "one temperature unit is written";
        m.Fail(fieldsTurkish + ": " + turkish + ". Satir iki birim veriyor: " + unit.word + " ve " + word + ".",
               fieldsEnglish + ": " + english + ". The line gives two: " + unit.word + " and " + word + ".");
    }
};

// A unit word ("LENGTH=CM"): one word the import knows, or the read fails naming it. Read as metres and tonnes,
// a file in feet or pounds would come in with every length, area and load wrong.
void ReadUnit(S2kImportModel& m, const S2kField& field, bool length, LineUnits& units) {
    const std::string quoted = m.Quote(field);
    if (field.Count != 1) {
        if (field.Count == 0) {
            const std::string key = m.Shown(m.fields[field.Key]);
            m.Fail(key + ": deger verilmemis.", key + ": no value is given.");
        } else {
            m.Fail(quoted + ": tek birim yazilir.", quoted + ": one unit is written.");
        }
        return;
    }
    const std::string& word = m.fields[field.First];
    const std::optional<double> factor = length ? S2kLengthFactor(word) : S2kForceFactor(word);
    if (!factor) {
        const std::string known(length ? S2kLengthWords() : S2kForceWords());
        if (length)
            m.Fail(quoted + ": uzunluk birimi bilinmiyor; okunan birimler " + known + ".",
                   quoted + ": the length unit is not known; the import reads " + known + ".");
        else
            m.Fail(quoted + ": kuvvet birimi bilinmiyor; okunan birimler " + known + ".",
                   quoted + ": the force unit is not known; the import reads " + known + ".");
        return;
    }
    units.Add(m, length ? UnitKind::Length : UnitKind::Force, *factor, quoted, m.Shown(m.AsWritten(word)));
}

// One key of the units ("UNITS=KN,CM,C", as newer files write them): each word a length or a force unit, in any
// order, or a temperature unit (C, F), which changes nothing here. A word the import does not know refuses the
// file: its lengths or forces cannot be taken as metres or tonnes without a word.
void ReadUnits(S2kImportModel& m, const S2kField& field, LineUnits& units) {
    if (field.Count == 0) {
        const std::string key = m.Shown(m.fields[field.Key]);
        m.Fail(key + ": deger verilmemis.", key + ": no value is given.");
        return;
    }
    const std::string quoted = m.Quote(field);
    for (int k = 0; k < field.Count && !m.failure; ++k) {
        const std::string& word = m.fields[field.First + k];
        const std::optional<double> l = S2kLengthFactor(word), f = S2kForceFactor(word);
        if (l || f) {
            units.Add(m, l ? UnitKind::Length : UnitKind::Force, l ? *l : *f, quoted, m.Shown(m.AsWritten(word)));
        } else if (word == "C" || word == "F") {
            units.Add(m, UnitKind::Temperature, word == "C" ? 1 : 2, quoted, m.Shown(m.AsWritten(word)));
        } else {
            const std::string shown = m.Shown(m.AsWritten(word));
            const std::string known = std::string(S2kLengthWords()), forces = std::string(S2kForceWords());
            m.Fail(quoted + ": " + shown + " bilinen bir birim degil; okunan birimler " + known + " ve " + forces + ".",
                   quoted + ": " + shown + " is no unit the import knows; it reads " + known + " and " + forces + ".");
            return;
        }
    }
}

// The units of newer files name the length, force and temperature units at once ("UNITS=KN,CM,C"). One that
// names no force (or no length) unit leaves the unit in use before it, which the notes name: "UNITS=CM,C" of a
// file in kilonewtons read its loads as tonnes, ten times too large, without a word.
void NoteUnitNotGiven(S2kImportModel& m, const std::string& quoted, bool length) {
    const std::size_t givenLine = length ? m.lengthLine : m.forceLine;
    const std::string& given = length ? m.lengthGiven : m.forceGiven;
    const std::string line = std::to_string(givenLine);
    const std::string inUseTurkish = givenLine != 0 ? "satir " + line + "'deki " + given : length ? "metre" : "ton";
    const std::string inUseEnglish = givenLine != 0 ? given + " of line " + line : length ? "metres" : "tonnes";
    if (length)
        m.Note(quoted + " uzunluk birimi vermiyor: uzunluklar ondan onceki birimle, " + inUseTurkish + " ile okundu.",
               quoted + " gives no length unit: lengths are read in the unit in use before it, " + inUseEnglish + ".");
    else
        m.Note(quoted + " kuvvet birimi vermiyor: kuvvetler ondan onceki birimle, " + inUseTurkish + " ile okundu.",
               quoted + " gives no force unit: forces are read in the unit in use before it, " + inUseEnglish + ".");
}

// The unit `quoted` gives, from this line on.
void UseUnit(S2kImportModel& m, const std::string& quoted, double factor, bool length) {
    // A unit that changes holds for the lines after it, as the file reads in order; it is named, since the values
    // before it stay in the unit they were read in, or a unit given before goes unused.
    double& current = length ? m.units.length : m.units.force;
    std::size_t& givenLine = length ? m.lengthLine : m.forceLine;
    std::size_t& usedFrom = length ? m.lengthUsedFrom : m.forceUsedFrom;
    std::string& given = length ? m.lengthGiven : m.forceGiven;
    if (factor != current) {
        const char* const whatTurkish = length ? "uzunluk birimi" : "kuvvet birimi";
        const char* const whatEnglish = length ? "the length unit" : "the force unit";
        const std::string earlierLine = std::to_string(givenLine), used = std::to_string(usedFrom);
        if (usedFrom != 0) {
            const std::string beforeTurkish = givenLine != 0 ? "satir " + earlierLine + "'deki " + given
                                              : length       ? "metre"
                                                             : "ton";
            const std::string beforeEnglish = givenLine != 0 ? given + " of line " + earlierLine
                                              : length       ? "metres"
                                                             : "tonnes";
            m.Note(quoted + ": " + whatTurkish + ", " + beforeTurkish + " ile okunan degerlerden (satir " + used +
                       " ve sonrasi) sonra degisiyor: onlar oyle kaldi; sonraki satirlar " + quoted + " ile okundu.",
                   quoted + ": " + whatEnglish + " changes after values read in " + beforeEnglish + " (from line " +
                       used + " on): they stay so; the lines after it are read in " + quoted + ".");
        } else if (givenLine != 0) {
            m.Note(quoted + ": " + whatTurkish + " satir " + earlierLine + "'deki " + given +
                       " disinda yeniden veriliyor: degerler " + quoted + " ile okundu.",
                   quoted + ": " + whatEnglish + " is given again, other than " + given + " on line " + earlierLine +
                       ": the values are read in " + quoted + ".");
        }
        usedFrom = 0;
        givenLine = 0;
    }
    if (givenLine == 0) {
        givenLine = m.lineNumber;
        given = quoted;
    }
    current = factor;
}

}  // namespace

void ReadS2kSystemLine(S2kImportModel& m, const std::string& line) {
    m.Split(line);
    if (m.failure) return;
    // A line of texts that give no unit and no direction ("7 X=9") is named as passed over; one that does is read
    // only as keys and values.
    if (m.keys.leading > 0 && !m.GivesAnyKey({"DOF", "LENGTH", "FORCE", "UNITS"})) return;
    if (!m.LeadingTextsRead(0)) return;
    LineUnits units;
    const S2kField* unitsKey = nullptr;
    for (const S2kField& field : m.keys.fields) {
        const std::string_view key = S2kKeyName(m.fields[field.Key]);
        if (key == "DOF") {
            // The directions the model uses; a list that names none of the six uses all of them.
            S2kActiveDofs active{};
            bool any = false;
            for (int k = 0; k < field.Count; ++k) {
                const int dof = S2kDofIndex(m.fields[field.First + k]);
                if (dof < 0) {
                    // A word that names no direction ("UQ") would leave a direction the file means out of the model.
                    const std::string quoted = m.Quote(field), word = m.Shown(m.AsWritten(m.fields[field.First + k]));
                    m.Fail(quoted + ": " + word + " bir yon degil (UX, UY, UZ, RX, RY, RZ ya da U1 ... R3).",
                           quoted + ": " + word + " names no direction (UX, UY, UZ, RX, RY, RZ or U1 ... R3).");
                    return;
                }
                active[static_cast<std::size_t>(dof)] = any = true;
            }
            if (!any) active.fill(true);
            m.activeDofs = active;
        } else if (key == "LENGTH" || key == "FORCE") {
            ReadUnit(m, field, key == "LENGTH", units);
        } else if (key == "UNITS") {
            unitsKey = &field;
            ReadUnits(m, field, units);
        } else if (key != "PAGE" && key != "LINES" && key != "WARN") {
            // The page and line settings of the other program's output change nothing here.
            NoteUnknownS2kField(m, field.Key);
            continue;
        }
        m.took = true;
        if (m.failure) return;
    }
    if (unitsKey != nullptr && !units.length.factor) NoteUnitNotGiven(m, m.Quote(*unitsKey), true);
    if (unitsKey != nullptr && !units.force.factor) NoteUnitNotGiven(m, m.Quote(*unitsKey), false);
    if (units.length.factor) UseUnit(m, units.length.quoted, *units.length.factor, true);
    if (units.force.factor) UseUnit(m, units.force.quoted, *units.force.factor, false);
}

}  // namespace kiv3d

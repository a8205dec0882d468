#include "spaceframe/exchange/s2k_fields_not_read.h"

#include "spaceframe/exchange/read_s2k_number.h"

namespace kiv3d {

namespace {

// Names each table's key once; returns whether it was named before.
bool NotedBefore(S2kImportModel& m, const std::string& key) {
    return !m.fieldsNoted.emplace(m.blockName + "\n" + key, true).second;
}

// The values after key text i, up to the next key.
int ValueCount(const S2kImportModel& m, int i) {
    for (const S2kField& field : m.keys.fields)
        if (field.Key == i) return field.Count;
    return 0;
}

}  // namespace

void NoteUnknownS2kField(S2kImportModel& m, int i) {
    m.unknownFields.emplace_back(m.fields[i], m.Quote(S2kField{i, i + 1, ValueCount(m, i)}));
}

void TellUnknownS2kFields(S2kImportModel& m) {
    const std::string table = "\"" + m.Shown(m.blockName) + "\"";
    for (const auto& [key, quoted] : m.unknownFields) {
        if (NotedBefore(m, key)) continue;
        m.Note(table + " tablosunun " + quoted + " alani bilinmiyor: okunmadi (yalnizca ilk satirinda anildi).",
               "field " + quoted + " of table " + table + " is not known: it is not read (named at its first line "
                   "only).");
    }
    m.unknownFields.clear();
}

void NoteS2kFieldNotRead(S2kImportModel& m, int i, const std::string& whoseTurkish, const std::string& whoseEnglish,
                         const std::string& whyTurkish, const std::string& whyEnglish) {
    const int values = ValueCount(m, i);
    bool given = false;
    for (int k = 1; k <= values; ++k) given = given || S2kPlainValue(m.fields[i + k]) != 0;
    if (!given || NotedBefore(m, m.fields[i])) return;
    const std::string quoted = m.Quote(S2kField{i, i + 1, values});
    m.Note(quoted + " (" + whoseTurkish + ") okunmadi: " + whyTurkish + " (yalnizca ilk satirinda anildi).",
           quoted + " (" + whoseEnglish + ") is not read: " + whyEnglish + " (named at its first line only).");
}

}  // namespace kiv3d

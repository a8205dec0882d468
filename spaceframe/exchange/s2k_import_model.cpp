#include "spaceframe/exchange/s2k_import_model.h"

#include <algorithm>
#include <cmath>

#include "platform/text/message_quote.h"
#include "platform/textfile/number_format.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {

namespace {

template <class Row>
void Rebuild(std::unordered_map<std::int32_t, std::size_t>& index, const std::vector<Row>& rows) {
    index.clear();
    for (std::size_t r = 1; r < rows.size(); ++r) index[rows[r].ExternalNumber] = r;
}

}  // namespace

const S2kFields& S2kImportModel::Split(const std::string& line) {
    SplitS2kLine(line, fields);
    // A key that begins the line keeps its "=" across blanks too ("NAME = DEAD", "ADD = 2 UX = 1"): the split
    // leaves the "=" alone as the second text there, and the line's own key would go unread.
    const std::string& first = fields.text[1];
    if (fields.count >= 2 && fields.text[2] == "=" && !first.empty() && first.back() != '=' &&
        ((first[0] >= 'A' && first[0] <= 'Z') || first[0] == '\t')) {
        fields.text[1] += '=';
        for (int i = 2; i < fields.count; ++i) fields.text[i] = std::move(fields.text[i + 1]);
        fields.text[fields.count].clear();
        --fields.count;
    }
    if (fields.overflow) {
        const std::string most = std::to_string(S2kFields::kCapacity);
        Fail("satirda " + most + "'den fazla alan var.", "the line has more than " + most + " fields.");
        return fields;
    }
    // A tab separates no fields: "1<tab>X=0" would be one text read as its leading number, and the
    // coordinate after it an unknown key. A tab between two characters of a text refuses the file.
    for (int i = 1; i <= fields.count; ++i) {
        const std::string& text = fields.text[i];
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos || text.find_first_not_of('\t', tab) == std::string::npos || tab == 0) continue;
        std::string shown;
        for (const char c : text) shown += c == '\t' ? std::string("<tab>") : std::string(1, c);
        Fail("\"" + shown + "\" alaninda sekme var: alanlar bosluk ya da virgulle ayrilir; sekmeleri bosluga cevirin.",
             "the field \"" + shown + "\" holds a tab: fields are separated by blanks or commas; replace the tabs by "
             "blanks.");
        break;
    }
    return fields;
}

std::size_t S2kImportModel::JointRow(std::int32_t number) {
    if (!jointIndexValid_) {
        Rebuild(jointIndex_, joints);
        jointIndexValid_ = true;
    }
    const auto it = jointIndex_.find(number);
    return it == jointIndex_.end() ? 0 : it->second;
}

std::size_t S2kImportModel::MemberRow(std::int32_t number) {
    if (!memberIndexValid_) {
        Rebuild(memberIndex_, members);
        memberIndexValid_ = true;
    }
    const auto it = memberIndex_.find(number);
    return it == memberIndex_.end() ? 0 : it->second;
}

void S2kImportModel::JointAdded() {
    if (jointIndexValid_) jointIndex_[joints.back().ExternalNumber] = joints.size() - 1;
}

void S2kImportModel::MemberAdded() {
    if (memberIndexValid_) memberIndex_[members.back().ExternalNumber] = members.size() - 1;
}

void S2kImportModel::DropLastJoint(std::size_t earlier) {
    const std::int32_t number = joints.back().ExternalNumber;
    joints.pop_back();
    if (jointIndexValid_) jointIndex_[number] = earlier;
}

void S2kImportModel::DropLastMember(std::size_t earlier) {
    const std::int32_t number = members.back().ExternalNumber;
    members.pop_back();
    if (memberIndexValid_) memberIndex_[number] = earlier;
}

void S2kImportModel::MemberLengths(const S2kMemberRow& member, double& length, double& horizontal) {
    s.CurrentMember = member.Record;
    length = 0;
    horizontal = 0;
    const std::size_t i = JointRow(member.JointI);
    const std::size_t j = JointRow(member.JointJ);
    if (i == 0 || j == 0) return;
    const double dx = static_cast<double>(joints[j].X) - joints[i].X;
    const double dy = static_cast<double>(joints[j].Y) - joints[i].Y;
    const double dz = static_cast<double>(joints[j].Z) - joints[i].Z;
    const double plan = dx * dx + dy * dy;
    const double space = plan + dz * dz;
    horizontal = plan > 0 ? std::sqrt(plan) : 0;
    length = space > 0 ? std::sqrt(space) : 0;
}

void S2kImportModel::EndSkipped() { EndSkipped(notes.size()); }

void S2kImportModel::EndSkipped(std::size_t at) {
    S2kSkipNote note;
    if (skipped.End(note))
        notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(std::min(at, notes.size())),
                     PickLanguageText(s, note.turkish, note.english));
}

void S2kImportModel::SkipLine(S2kSkipReason reason, std::size_t head, const std::string& quoted) {
    if (!skipped.Running(reason)) {
        EndSkipped();
        skipped.Start(reason, head, quoted);
    }
    skipped.Add(lineNumber);
}

std::string S2kImportModel::LineLabel(bool english) const {
    return (english ? "line " : "satir ") + std::to_string(lineNumber) + ": ";
}

void S2kImportModel::Note(const std::string& turkish, const std::string& english) {
    notes.push_back(PickLanguageText(s, LineLabel(false) + turkish, LineLabel(true) + english));
}

void S2kImportModel::NoteAt(std::size_t line, const std::string& turkish, const std::string& english) {
    const std::string number = std::to_string(line);
    notes.push_back(PickLanguageText(s, "satir " + number + ": " + turkish, "line " + number + ": " + english));
}

void S2kImportModel::Fail(const std::string& turkish, const std::string& english) {
    if (!failure) failure = PickLanguageText(s, LineLabel(false) + turkish, LineLabel(true) + english);
}

float S2kImportModel::Single(double value, S2kField field, int valueText) {
    const bool textHolds = valueText <= 0 || std::isfinite(platform::textfile::parseNumberPrefix(fields[valueText]));
    if (textHolds && std::isfinite(value) && std::abs(value) <= kS2kLargestValue) return static_cast<float>(value);
    return Single(value > 0 ? HUGE_VAL : -HUGE_VAL, Quote(field));
}

bool S2kImportModel::NumberGiven(S2kField field, int valueText, bool expression) {
    if (failure) return false;
    const std::string& text = fields[valueText];
    const std::string& key = fields[field.Key];
    if (valueText > fields.count || text.empty() || IsS2kKey(text)) {
        if (valueText > field.First) {  // a later value of the field ("UZ=-2" of a load from -2 to -3)
            const std::string given = Quote(S2kField{field.Key, field.First, valueText - field.First});
            Fail(given + ": " + std::to_string(valueText - field.First + 1) + ". deger verilmemis.",
                 given + ": value " + std::to_string(valueText - field.First + 1) + " is not given.");
        } else {
            Fail(key + ": deger verilmemis.", key + ": no value is given.");
        }
        return false;
    }
    if (platform::textfile::parseNumberItem(text)) return true;
    // A coordinate may be worked out: digits, a point, signs, "*" and exponents alone.
    const bool digit = text.find_first_of("0123456789") != std::string::npos;
    if (expression && digit && text.find_first_not_of("0123456789.+-*E") == std::string::npos) return true;
    // The field as the line writes it, up to this text.
    const S2kField upTo{field.Key, field.First, valueText - field.First + 1};
    const std::string quoted = field.First <= valueText ? Quote(upTo) : Quote(field);
    Fail(quoted + ": sayi degil.", quoted + ": not a number.");
    return false;
}

bool S2kImportModel::WholeNumberGiven(S2kField field, int valueText) {
    if (field.Key != 0 && !NumberGiven(field, valueText)) return false;
    if (failure) return false;
    const std::optional<double> value = platform::textfile::parseNumberItem(fields[valueText]);
    if (value && std::floor(*value) == *value) return true;
    const std::string quoted = field.Key == 0 ? AsWritten(fields[valueText])
                                              : Quote(S2kField{field.Key, field.First, valueText - field.First + 1});
    Fail(quoted + ": tam sayi degil.", quoted + ": not a whole number.");
    return false;
}

float S2kImportModel::Single(double value, const std::string& quoted) {
    if (std::isfinite(value) && std::abs(value) <= kS2kLargestValue) return static_cast<float>(value);
    Fail(quoted + ": sayi cok buyuk.", quoted + ": number out of range.");
    return 0.0f;
}

std::string S2kImportModel::Quote(S2kField field) const {
    // Each value from where the key stands on, so that a name or another field holding the same digits earlier
    // in the line gives nothing away.
    const std::string& key = fields[field.Key];
    const std::size_t at = S2kFindKeyAsWritten(lineAsWritten, key).first;
    const std::size_t from = at == std::string::npos ? 0 : at;
    std::string out = key;
    for (int k = 0; k < field.Count; ++k) {
        const std::string& value = fields[field.First + k];
        out += k == 0 ? "" : ",";
        auto [start, end] = S2kFindAsWritten(lineAsWritten, value, from);
        if (start == std::string::npos) {
            out += value;
            continue;
        }
        // The number as the file writes it, up to the blank or comma after it: the splitting of the line ends an
        // exponent after two digits ("1E+400" gives "1E+40" and "0").
        while (end < lineAsWritten.size() && lineAsWritten[end] != ' ' && lineAsWritten[end] != ',') ++end;
        out += lineAsWritten.substr(start, end - start);
    }
    // A value of thousands of digits is quoted as every message quotes a long text.
    return platform::text::ShownForMessage(out, s.LanguageFlag != 0);
}

std::string S2kImportModel::AsWritten(const std::string& upper, std::size_t from) const {
    return S2kTextAsWritten(lineAsWritten, upper, from);
}

}  // namespace kiv3d

#include "spaceframe/exchange/s2k_import_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/text/message_quote.h"
#include "platform/textfile/code_page_fit.h"
#include "platform/textfile/item_writer.h"
#include "platform/textfile/number_format.h"
#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {

namespace {

template <class Row>
void Rebuild(std::unordered_map<std::int32_t, std::size_t>& index, const std::vector<Row>& rows) {
    index.clear();
    for (std::size_t r = 1; r < rows.size(); ++r) index[rows[r].ExternalNumber] = r;
}

// The keys whose value is a name: one text, kept whole even where it holds blanks and commas in quotes.
bool TakesAName(std::string_view key) { return key == "NAME" || key == "SEC" || key == "MAT"; }

// Moves text `from` of `fields` to place `to` (to <= from), with what is known of it.
void MoveText(S2kFields& fields, int from, int to) {
    if (from == to) return;
    fields.text[to] = std::move(fields.text[from]);
    fields.quoted[to] = fields.quoted[from];
    fields.emptyBefore[to] = fields.emptyBefore[from];
}

// Empties the texts of `fields` after place `count` and makes it the count.
void CutAfter(S2kFields& fields, int count) {
    for (int i = count + 1; i <= fields.count; ++i) {
        fields.text[i].clear();
        fields.quoted[i] = false;
        fields.emptyBefore[i] = false;
    }
    fields.count = count;
}

// A quoted value of a key that takes no name is the texts it holds: UNITS="KN, CM, C" gives KN, CM and C, and
// TYPE="DISTRIBUTED SPAN" both words, as written without the marks (read as one text, no unit or load type
// would be known). They stay marked as quoted, so that none of them is a key.
void SplitQuotedValues(S2kFields& fields) {
    bool any = false;
    for (int i = 1; i <= fields.count && !any; ++i) any = fields.quoted[i];
    if (!any) return;  // the line holds no quoted text
    std::string_view key;
    any = false;
    for (int i = 1; i <= fields.count && !any; ++i) {
        if (IsS2kKeyText(fields, i)) key = S2kKeyName(fields.text[i]);
        else any = fields.quoted[i] && !key.empty() && !TakesAName(key);
    }
    if (!any) return;
    const auto out = std::make_unique<S2kFields>();
    const auto part = std::make_unique<S2kFields>();
    const auto add = [&](std::string text, bool quoted, bool emptyBefore) {
        if (out->count >= S2kFields::kCapacity) {
            out->overflow = true;
            return;
        }
        ++out->count;
        out->text[out->count] = std::move(text);
        out->quoted[out->count] = quoted;
        out->emptyBefore[out->count] = emptyBefore;
    };
    key = {};
    for (int i = 1; i <= fields.count; ++i) {
        const bool isKey = IsS2kKeyText(fields, i);
        if (isKey) key = S2kKeyName(fields.text[i]);
        if (isKey || !fields.quoted[i] || key.empty() || TakesAName(key)) {
            add(fields.text[i], fields.quoted[i], fields.emptyBefore[i]);
            continue;
        }
        SplitS2kLine(fields.text[i], *part);
        for (int k = 1; k <= part->count; ++k)
            add(part->text[k], true, part->emptyBefore[k] || (k == 1 && fields.emptyBefore[i]));
        out->overflow = out->overflow || part->overflow;
    }
    out->overflow = out->overflow || fields.overflow;
    for (int i = 1; i <= out->count; ++i) {
        fields.text[i] = std::move(out->text[i]);
        fields.quoted[i] = out->quoted[i];
        fields.emptyBefore[i] = out->emptyBefore[i];
    }
    const bool overflow = out->overflow;
    CutAfter(fields, out->count);
    fields.overflow = overflow;
}

// Whether a key's name stands for a value run together with the key after it ("4;Y" of "X=4;Y=0", "0Y" of a
// line continued by "\" without a blank, "BEAM;MAT" of "NAME=BEAM;MAT=STEEL"): it begins with a digit, a sign
// or a point, as no key does, or holds a ";" or "|".
bool RunTogether(std::string_view name) {
    if (name.empty()) return false;
    const char first = name.front();
    if ((first >= '0' && first <= '9') || first == '.' || first == '+' || first == '-') return true;
    return std::any_of(name.begin(), name.end(), [](char c) { return c == ';' || c == '|'; });
}

}  // namespace

const S2kFields& S2kImportModel::Split(const std::string& line) {
    SplitS2kLine(line, fields);
    // Tabs at the ends of a text stand for no character of it: editors and spreadsheets leave them before a blank
    // or the line's end ("NAME=DEAD<tab> SW=0"), where they would stay in a name, a unit or a load type's word. A
    // text of tabs alone is no text.
    int kept = 0;
    for (int i = 1; i <= fields.count; ++i) {
        std::string& text = fields.text[i];
        if (!fields.quoted[i]) {
            text.erase(0, std::min(text.find_first_not_of('\t'), text.size()));
            text.erase(std::min(text.find_last_not_of('\t') + 1, text.size()));
            if (text.empty()) continue;
        }
        MoveText(fields, i, ++kept);
    }
    CutAfter(fields, kept);
    // A key that begins the line keeps its "=" across blanks too ("NAME = DEAD", "ADD = 2 UX = 1"): the split
    // leaves the "=" alone as the second text there, and the line's own key would go unread.
    const std::string& first = fields.text[1];
    if (fields.count >= 2 && fields.text[2] == "=" && !fields.quoted[1] && !fields.quoted[2] && !first.empty() &&
        first.back() != '=' && first[0] >= 'A' && first[0] <= 'Z') {
        fields.text[1] += '=';
        for (int i = 2; i < fields.count; ++i) MoveText(fields, i + 1, i);
        CutAfter(fields, fields.count - 1);
    }
    SplitQuotedValues(fields);
    if (fields.overflow) {
        const std::string most = std::to_string(S2kFields::kCapacity);
        Fail("satirda " + most + "'den fazla alan var.", "the line has more than " + most + " fields.");
        return fields;
    }
    // A tab separates no fields: "1<tab>X=0" would be one text read as its leading number, and the
    // coordinate after it an unknown key. A tab between two characters of a text, or in a quoted name, refuses
    // the file.
    for (int i = 1; i <= fields.count; ++i) {
        const std::string& text = fields.text[i];
        if (text.find('\t') == std::string::npos) continue;
        std::string shown;
        for (const char c : text) shown += c == '\t' ? std::string("<tab>") : std::string(1, c);
        const std::string quoted = Shown(shown);
        Fail("\"" + quoted + "\" alaninda sekme var: alanlar bosluk ya da virgulle ayrilir; sekmeleri bosluga cevirin.",
             "the field \"" + quoted + "\" holds a tab: fields are separated by blanks or commas; replace the tabs by "
             "blanks.");
        return fields;
    }
    const int twice = ReadS2kKeys(fields, keys);
    // A key run together with the value before it: read as a key of its own, it would leave the key before it
    // without its value ("X=: no value is given") and the cause unsaid.
    for (std::size_t k = 0; k < keys.fields.size(); ++k)
        if (RunTogether(keys.names[k])) {
            FailRunTogether(keys.fields[k].Key);
            return fields;
        }
    // A key given twice on a line ("X=4 ... X=6", "UX=1 UX=5") would leave one of its values unread.
    if (twice) {
        const S2kField* first = Key(S2kKeyName(fields[twice]));
        const S2kField* second = nullptr;
        for (const S2kField& field : keys.fields)
            if (field.Key == twice) second = &field;
        const std::string key = Shown(fields[twice]), one = Quote(*first), other = Quote(*second);
        Fail(key + " satirda iki kez verilmis: " + one + " ve " + other + ".",
             key + " is given twice on the line: " + one + " and " + other + ".");
    }
    return fields;
}

void S2kImportModel::FailRunTogether(int keyText) {
    // The texts as the line writes them: the key before, the text run together and the value after it
    // ("X=4;Y=0").
    const std::string& glued = fields[keyText];
    std::string quoted = AsWritten(glued);
    if (keyText > 1 && IsS2kKeyText(fields, keyText - 1)) quoted = AsWritten(fields[keyText - 1]) + quoted;
    if (keyText < fields.count && !IsS2kKeyText(fields, keyText + 1)) quoted += AsWritten(fields[keyText + 1]);
    quoted = Shown(quoted);
    // A "\" that continues the line where the text runs together: the physical lines joined without a blank.
    const auto [start, end] = S2kFindAsWritten(lineAsWritten, glued);
    if (reader != nullptr && start != std::string::npos) {
        const std::string& read = reader->LineAsWritten();
        const std::size_t shift = std::min(read.find_first_not_of(" \t\f"), read.size());
        for (const S2kLineReader::Join& join : reader->Joins()) {
            if (join.at < shift) continue;
            const std::size_t at = join.at - shift;
            if (at <= start || at >= end) continue;
            const std::string before = Shown(lineAsWritten.substr(start, at - start));
            const std::string after = Shown(lineAsWritten.substr(at, end - at));
            const std::string number = std::to_string(join.line);
            Fail(quoted + ": satir " + number + " sonundaki \"\\\" satiri bosluksuz surduruyor: " + before + " ile " +
                     after + " birlesti. \"\\\" isaretinin onune bir bosluk koyun.",
                 quoted + ": the \"\\\" at the end of line " + number + " continues the line without a blank: " +
                     before + " and " + after + " run together. Put a blank before the \"\\\".");
            return;
        }
    }
    // A character that separates no fields (";", "|") between the value and the key: the first that no number
    // and no key holds.
    const std::string_view name = S2kKeyName(glued);
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u >= 0x80 || c == '_' || c == '.' || c == '+' ||
            c == '-')
            continue;
        const std::string separator = "\"" + std::string(1, c) + "\"";
        Fail(quoted + ": " + separator + " alanlari ayirmaz: alanlar bosluk ya da virgulle ayrilir.",
             quoted + ": " + separator + " separates no fields: fields are separated by blanks or commas.");
        return;
    }
    // A number and a key without a blank between them ("4Y=").
    std::size_t mark = 0;
    while (mark < name.size() && std::string_view("0123456789.+-").find(name[mark]) != std::string_view::npos) ++mark;
    const std::string value = Shown(AsWritten(std::string(name.substr(0, mark))));
    const std::string key = Shown(AsWritten(std::string(name.substr(mark)) + "="));
    Fail(quoted + ": " + value + " ile " + key + " birlesik yazilmis: araya bir bosluk koyun.",
         quoted + ": " + value + " and " + key + " run together: put a blank between them.");
}

bool S2kImportModel::GivesAnyKey(std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names)
        if (Key(name) != nullptr) return true;
    return false;
}

bool S2kImportModel::NumbersGiven(const S2kField& field, int least, int most, Numbers kind) {
    if (failure) return false;
    const int given = std::min(field.Count, most);
    for (int k = 0; k < given; ++k) {
        const bool read = kind == Numbers::Whole ? WholeNumberGiven(field, field.First + k)
                                                 : NumberGiven(field, field.First + k, kind == Numbers::Expression);
        if (!read) return false;
    }
    // A value missing: the line's end or the next key stands where it would.
    if (field.Count < least) return NumberGiven(field, field.First + field.Count);
    if (field.Count <= most) return true;
    // An empty place before the text after them ("J=2.012E-7,,3") is named as such: the line meant a value there.
    if (fields.emptyBefore[field.First + most]) return NumberGiven(field, field.First + most);
    // A text after the values the key takes: a decimal comma ("X=4,5") or a value of more than the key reads.
    const std::string quoted = Quote(field), key = Shown(fields[field.Key]);
    const std::string left = Shown(AsWritten(fields[field.First + most]));
    const std::string count = std::to_string(most);
    const std::string takesTurkish = most == 1 ? "tek sayi alir" : "en cok " + count + " sayi alir";
    const std::string takesEnglish = most == 1 ? "takes one number" : "takes at most " + count + " numbers";
    std::string hintTurkish, hintEnglish;
    if (most >= 1) CommaHint(field, most, hintTurkish, hintEnglish);
    Fail(quoted + ": " + key + " " + takesTurkish + "; " + left + " okunmadi." + hintTurkish,
         quoted + ": " + key + " " + takesEnglish + "; " + left + " is left over." + hintEnglish);
    return false;
}

void S2kImportModel::CommaHint(const S2kField& field, int most, std::string& turkish, std::string& english) const {
    const auto digits = [](const std::string& text, std::size_t from = 0) {
        return from < text.size() && text.find_first_not_of("0123456789", from) == std::string::npos;
    };
    // The last value taken and the texts after it that the line joins to it by commas ("21,000,000", "4,5").
    const std::string& before = fields[field.First + most - 1];
    const std::size_t sign = before.find_first_of("+-") == 0 ? 1 : 0;
    if (!digits(before, sign)) return;
    std::string joined = before;
    std::vector<std::string> after;
    for (int k = most; k < field.Count; ++k) {
        const std::string& text = fields[field.First + k];
        if (lineAsWritten.find(joined + "," + text) == std::string::npos) break;
        joined += "," + text;
        after.push_back(text);
    }
    if (after.empty()) return;
    // Thousands separators: the digits before the first comma up to three, three after each, the last group
    // perhaps with a decimal part ("4,000.5").
    bool thousands = before.size() - sign <= 3;
    for (std::size_t k = 0; k < after.size() && thousands; ++k) {
        const std::string& group = after[k];
        const std::size_t point = k + 1 == after.size() ? group.find('.') : std::string::npos;
        thousands = group.size() >= 3 && digits(group.substr(0, 3)) &&
                    (group.size() == 3 || (point == 3 && digits(group, 4)));
    }
    std::string whole = before;
    for (const std::string& group : after) whole += group;
    if (thousands && (after.size() > 1 || after[0].size() > 3)) {
        turkish = " Sayi binlik ayiraci olmadan yazilir: " + Shown(whole) + ".";
        english = " A number is written without thousands separators: " + Shown(whole) + ".";
    } else if (thousands) {
        // One comma before three digits: a decimal comma or a thousands separator.
        const std::string either = Shown(before + "." + after[0]) + (s.LanguageFlag != 0 ? " or " : " ya da ") +
                                   Shown(whole);
        turkish = " Sayi ondalik noktayla ve binlik ayiraci olmadan yazilir: " + either + ".";
        english = " A number is written with a decimal point and without thousands separators: " + either + ".";
    } else if (after.size() == 1 && digits(after[0])) {
        const std::string point = Shown(before + "." + after[0]);
        turkish = " Ondalik sayi noktayla yazilir: " + point + ".";
        english = " A decimal number is written with a point: " + point + ".";
    }
}

double S2kImportModel::Number(const S2kField& field, int k) const {
    return k < field.Count ? S2kPlainValue(fields[field.First + k]) : 0.0;
}

std::optional<std::string> S2kImportModel::NameGiven(const S2kField& field) {
    if (failure) return std::nullopt;
    const std::string key = Shown(fields[field.Key]);
    const std::string& name = fields[field.First];
    if (field.Count == 0 || name.empty()) {
        Fail(key + ": deger verilmemis.", key + ": no value is given.");
        return std::nullopt;
    }
    // The name as the line writes it, for a refusal.
    const auto quoted = [&] { return Quote(S2kField{field.Key, field.First, 1}); };
    if (field.Count > 1) {
        const std::string left = Shown(AsWritten(fields[field.First + 1]));
        const std::string given = Quote(field);
        Fail(given + ": " + key + " tek ad alir; " + left + " okunmadi. Bosluk ya da virgul iceren ad tirnak "
                 "icinde yazilir.",
             given + ": " + key + " takes one name; " + left + " is left over. A name holding blanks or commas "
                 "stands in quotes.");
        return std::nullopt;
    }
    // A quote that opens the name and does not close before a ":": the comment the ":" begins cut the line there
    // (a quote closing on the line holds the ":", NAME="A:B").
    if (reader != nullptr && reader->CutAtComment() && field.First == fields.count && !fields.quoted[field.First] &&
        S2kOpeningMarkBytes(name, 0) != 0) {
        Fail(quoted() + ": adin tirnagi kapanmiyor: ardindaki \":\" bir aciklama baslatir.",
             quoted() + ": the quote round the name is not closed: the \":\" after it begins a comment.");
        return std::nullopt;
    }
    // A double quote the model file cannot keep: at the name's start, or with a comma.
    if (!platform::textfile::ItemWriter::keepsName(name)) {
        Fail(quoted() + ": adda model dosyasinin tutamayacagi bir cift tirnak (\") var (basta ya da virgulle "
                 "birlikte).",
             quoted() + ": the name holds a double quote (\") the model file cannot keep (at its start, or with a "
                 "comma).");
        return std::nullopt;
    }
    for (const std::string_view mark : {"\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9E", "'", "\xE2\x80\x98",
                                        "\xE2\x80\x99", "\xC2\xAB", "\xC2\xBB"})
        if (name.starts_with(mark) || name.ends_with(mark)) {
            Fail(quoted() + ": adin tirnagi kapanmiyor.", quoted() + ": the quote round the name is not closed.");
            return std::nullopt;
        }
    const std::string notHeld = platform::textfile::firstCharacterNotHeld(name, platform::textfile::Encoding::Cp1254);
    if (!notHeld.empty()) {
        Fail(quoted() + ": adda programin dosyalarinin tutamadigi \"" + notHeld + "\" var (1254 kod sayfasi); adi "
                 "degistirin.",
             quoted() + ": the name holds \"" + notHeld + "\", which the program's files cannot hold (code page 1254); "
                 "rename it.");
        return std::nullopt;
    }
    return name;
}

bool S2kImportModel::LeadingTextsRead(int most) {
    if (failure) return false;
    if (keys.leading <= most) return true;
    const std::string text = Shown(AsWritten(fields[most + 1]));
    Fail(text + ": okunmadi; onunde onu okuyan bir anahtar yok.", text + ": not read; no key stands before it.");
    return false;
}

std::string S2kImportModel::Shown(std::string_view text) const {
    return platform::text::ShownForMessage(text, s.LanguageFlag != 0);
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
    if (skipped.End(note)) Tell(PickLanguageText(s, note.turkish, note.english), at);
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
    Tell(PickLanguageText(s, LineLabel(false) + turkish, LineLabel(true) + english));
}

void S2kImportModel::NoteAt(std::size_t line, const std::string& turkish, const std::string& english) {
    const std::string number = std::to_string(line);
    Tell(PickLanguageText(s, "satir " + number + ": " + turkish, "line " + number + ": " + english));
}

void S2kImportModel::NoteText(const std::string& turkish, const std::string& english) {
    Tell(PickLanguageText(s, turkish, english));
}

void S2kImportModel::Tell(std::string text, std::size_t at) {
    // Notes added to the list by other hands stand after all notes of lines.
    notePlaces_.resize(notes.size(), static_cast<std::size_t>(-1));
    const std::size_t place = notesPlace == NotesPlace::LineRead       ? 2 * lineNumber
                              : notesPlace == NotesPlace::LineResolved ? 2 * lineNumber + 1
                                                                       : static_cast<std::size_t>(-1);
    at = std::min(at, notes.size());
    notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
    notePlaces_.insert(notePlaces_.begin() + static_cast<std::ptrdiff_t>(at), place);
}

void S2kImportModel::SortNotes() {
    notePlaces_.resize(notes.size(), static_cast<std::size_t>(-1));
    std::vector<std::size_t> order(notes.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return notePlaces_[a] < notePlaces_[b]; });
    std::vector<std::string> sorted;
    std::vector<std::size_t> places;
    sorted.reserve(notes.size());
    for (const std::size_t k : order) {
        sorted.push_back(std::move(notes[k]));
        places.push_back(notePlaces_[k]);
    }
    notes = std::move(sorted);
    notePlaces_ = std::move(places);
}

void S2kImportModel::Fail(const std::string& turkish, const std::string& english) {
    if (!failure) failure = PickLanguageText(s, LineLabel(false) + turkish, LineLabel(true) + english);
}

float S2kImportModel::Single(double value, S2kField field, int valueText) {
    const bool textHolds = valueText <= 0 || std::isfinite(platform::textfile::parseNumberPrefix(fields[valueText]));
    if (textHolds && std::isfinite(value) && std::abs(value) <= kS2kLargestValue) {
        if (value != 0 && std::abs(value) < std::numeric_limits<float>::min()) return Single(value, Quote(field));
        return static_cast<float>(value);
    }
    return Single(value > 0 ? HUGE_VAL : -HUGE_VAL, Quote(field));
}

bool S2kImportModel::NumberGiven(S2kField field, int valueText, bool expression) {
    if (failure) return false;
    const std::string& text = fields[valueText];
    const std::string key = Shown(fields[field.Key]);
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
    // An empty place before the value ("T=0.3,,0.15", "T=,0.3"): the values after it would each be read one place
    // too early.
    if (valueText >= field.First && fields.emptyBefore[valueText]) {
        const std::string quoted = Quote(S2kField{field.Key, field.First, valueText - field.First + 1});
        const std::string place = std::to_string(valueText - field.First + 1);
        if (valueText == field.First)
            Fail(quoted + ": " + place + ". deger bos: anahtardan hemen sonra virgul geliyor.",
                 quoted + ": value " + place + " is empty: a comma follows the key.");
        else
            Fail(quoted + ": " + place + ". deger bos: iki virgul arasinda bir sey yok.",
                 quoted + ": value " + place + " is empty: nothing stands between two commas.");
        return false;
    }
    if (platform::textfile::parseNumberItem(text)) return true;
    // A coordinate may be worked out: two numbers with one operator, each whole ("2*1.5"); "4*" or "1+1+2" would
    // stand for a part of what it says.
    if (expression && S2kWholeExpression(text)) return true;
    // The field as the line writes it, up to this text.
    const S2kField upTo{field.Key, field.First, valueText - field.First + 1};
    const std::string quoted = field.First <= valueText ? Quote(upTo) : Quote(field);
    Fail(quoted + ": sayi degil.", quoted + ": not a number.");
    return false;
}

bool S2kImportModel::WholeNumberGiven(S2kField field, int valueText) {
    // A whole number the model's 32-bit numbers hold, as it stands; anything else is looked at for the message
    // that names it.
    const auto held = [](double value) { return std::abs(value) <= std::numeric_limits<std::int32_t>::max(); };
    if (!failure && valueText <= fields.count && !fields[valueText].empty() && !IsS2kKey(fields[valueText]) &&
        !fields.emptyBefore[valueText]) {
        const std::optional<double> value = platform::textfile::parseNumberItem(fields[valueText]);
        if (value && std::floor(*value) == *value && held(*value)) return true;
    }
    if (field.Key != 0 && !NumberGiven(field, valueText)) return false;
    if (failure) return false;
    if (field.Key == 0 && valueText <= fields.count && fields.emptyBefore[valueText]) {
        const std::string quoted = Shown(AsWritten(fields[valueText]));
        Fail(quoted + ": onunde bos bir deger var: iki virgul arasinda bir sey yok.",
             quoted + ": an empty value stands before it: nothing stands between two commas.");
        return false;
    }
    const std::optional<double> value = platform::textfile::parseNumberItem(fields[valueText]);
    const std::string quoted = field.Key == 0 ? Shown(AsWritten(fields[valueText]))
                                              : Quote(S2kField{field.Key, field.First, valueText - field.First + 1});
    // Beyond 2147483647 ("3000000000", "1e400"): held to it, two such joints became one without a word.
    if (value && std::floor(*value) == *value) {
        const std::string largest = std::to_string(std::numeric_limits<std::int32_t>::max());
        Fail(quoted + ": modelin tutabilecegi sayilarin otesinde (dugum ve eleman numaralari en cok " + largest +
                 ").",
             quoted + ": a number beyond what the model holds (joint and member numbers go up to " + largest + ").");
        return false;
    }
    Fail(quoted + ": tam sayi degil.", quoted + ": not a whole number.");
    return false;
}

float S2kImportModel::Single(double value, const std::string& quoted) {
    // A value nearer to 0 than a float holds one (1.2e-38 in the model's units) would come in as 0, or as a
    // number of few digits, without a word: it is taken as 0 and named.
    if (value != 0 && std::abs(value) < std::numeric_limits<float>::min()) {
        Note(quoted + ": modelin tutabilecegi en kucuk degerden de 0'a yakin; 0 alindi.",
             quoted + ": nearer to 0 than any value the model holds; taken as 0.");
        return 0.0f;
    }
    if (std::isfinite(value) && std::abs(value) <= kS2kLargestValue) return static_cast<float>(value);
    Fail(quoted + ": sayi cok buyuk.", quoted + ": number out of range.");
    return 0.0f;
}

std::string S2kImportModel::Quote(S2kField field) const { return Shown(QuoteWhole(field)); }

std::string S2kImportModel::QuoteWhole(S2kField field) const {
    // Each value from where the key stands on, so that a name or another field holding the same digits earlier
    // in the line gives nothing away.
    const std::string& key = fields[field.Key];
    // The key where this field's key stands: the second "X=" of a line that gives it twice.
    int occurrence = 0;
    for (int k = 1; k < field.Key; ++k) occurrence += fields[k] == key ? 1 : 0;
    auto at = S2kFindKeyAsWritten(lineAsWritten, key);
    for (; occurrence > 0 && at.first != std::string::npos; --occurrence)
        at = S2kFindKeyAsWritten(lineAsWritten, key, at.first + 1);
    std::size_t from = at.first == std::string::npos ? 0 : at.second;
    std::string out = key;
    for (int k = 0; k < field.Count; ++k) {
        const std::string& value = fields[field.First + k];
        const auto [start, end] = S2kFindAsWritten(lineAsWritten, value, from);
        if (start == std::string::npos) {
            out += (k == 0 ? "" : ",") + value;
            continue;
        }
        // The values apart as the line writes them ("4,5", "5-2", "0, 1"); a comma where anything else stands
        // between them (a quote mark). A comma right after the key stands as written ("T=,0.3").
        if (k == 0) {
            const std::string between = lineAsWritten.substr(from, start - from);
            if (between.find(',') != std::string::npos && between.find_first_not_of(" ,") == std::string::npos)
                out += between;
        } else {
            const std::string between = lineAsWritten.substr(from, start - from);
            const bool plain = between.find_first_not_of(" ,") == std::string::npos;
            out += plain && (!between.empty() || value[0] == '-' || value[0] == '+') ? between : std::string(",");
        }
        out += lineAsWritten.substr(start, end - start);
        from = end;
    }
    return out;
}

std::string S2kImportModel::AsWritten(const std::string& upper, std::size_t from) const {
    return S2kTextAsWritten(lineAsWritten, upper, from);
}

}  // namespace kiv3d

#include "spaceframe/exchange/import_s2k_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/message_quote.h"
#include "platform/textfile/encoding_guess.h"
#include "platform/textfile/file_io.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/text_file_error.h"
#include "spaceframe/exchange/s2k_fields_not_read.h"
#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_repeated_numbers.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/model/model_paths.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/profile_library.h"

namespace kiv3d {

namespace {

// What a keyword line writes after the table's name, from its first text that is no word of the name: a key
// ("LENGTH=CM", "LENGTH = CM") or a number ("1 X=0"); nothing when the line holds no key.
std::optional<std::string> KeysAfterTableName(const std::string& line) {
    if (line.find('=') == std::string::npos || IsS2kFileLine(line)) return std::nullopt;
    std::size_t from = line.find_first_not_of(' ');
    while (from != std::string::npos) {
        std::size_t to = line.find(' ', from);
        if (to == std::string::npos) to = line.size();
        const std::size_t next = line.find_first_not_of(' ', to);
        const bool word = std::all_of(line.begin() + static_cast<std::ptrdiff_t>(from),
                                      line.begin() + static_cast<std::ptrdiff_t>(to),
                                      [](char c) { return (c >= 'A' && c <= 'Z') || c == '-' || c == '_'; });
        if (!word || (next != std::string::npos && line[next] == '=')) return line.substr(from);
        from = next;
    }
    return std::nullopt;
}

// What the file's first line is (KindOfFirstLine): the title, a table's name, a table's line, or the unit line.
enum class FirstLine { Title, TableName, TableLine, UnitLine };

// The note of a first line read as a line of a table: the file has no title.
void NoteNoTitle(S2kImportModel& m, std::size_t line, const std::string& written, FirstLine kind) {
    const std::string quoted = "\"" + m.Shown(written) + "\"";
    const char* turkish = kind == FirstLine::UnitLine    ? "birim satiri olarak okundu."
                          : kind == FirstLine::TableName ? "tablosunun adi olarak okundu."
                                                         : "tablosunun bir satiri olarak okundu.";
    const char* english = kind == FirstLine::UnitLine    ? "is read as the unit line."
                          : kind == FirstLine::TableName ? "is read as the name of its table."
                                                         : "is read as a line of its table.";
    m.NoteAt(line, "dosyanin baslik satiri yok: " + quoted + " " + turkish,
             "the file has no title line: " + quoted + " " + english);
}

void HandleDataLine(S2kImportModel& m, const std::string& line) {
    void (*read)(S2kImportModel&, const std::string&) = nullptr;
    switch (m.block) {
    case S2kBlock::System: read = ReadS2kSystemLine; break;
    case S2kBlock::None:
        m.SkipLine(S2kSkipReason::NoTable, 0, std::string());
        return;
    case S2kBlock::Ignored:
    case S2kBlock::Unknown:
        m.skipped.Add(m.lineNumber);
        return;
    case S2kBlock::Joint: read = ReadS2kJointLine; break;
    case S2kBlock::Restraint: read = ReadS2kRestraintLine; break;
    case S2kBlock::FrameSection: read = ReadS2kFrameSectionLine; break;
    case S2kBlock::Frame: read = ReadS2kFrameLine; break;
    case S2kBlock::Load: read = ReadS2kLoadLine; break;
    case S2kBlock::Material: read = ReadS2kMaterialLine; break;
    }
    // A line its table's reader takes nothing from, and names in no note, is named as passed over; the fields
    // the table does not know are named once the line is read, unless the line is named as a whole.
    m.took = false;
    m.unknownFields.clear();
    const std::size_t notes = m.notes.size();
    read(m, line);
    if (m.failure) return;
    if (!m.took && m.notes.size() == notes) {
        m.unknownFields.clear();
        m.SkipLine(S2kSkipReason::LineNotRead, 0, m.blockName);
        return;
    }
    if (m.skipped.Running(S2kSkipReason::LineNotRead)) m.EndSkipped(notes);
    TellUnknownS2kFields(m);
    // The first line read in the units in use: a unit changed after it does not scale it.
    const bool forces = m.block == S2kBlock::Material || m.block == S2kBlock::Load;
    const bool lengths = forces || m.block == S2kBlock::Joint || m.block == S2kBlock::FrameSection;
    if (lengths && m.lengthUsedFrom == 0) m.lengthUsedFrom = m.lineNumber;
    if (forces && m.forceUsedFrom == 0) m.forceUsedFrom = m.lineNumber;
}

// The name of the key a line begins with ("LENGTH" for "LENGTH=CM" and "LENGTH = CM"); empty when its first text is
// no key ("2 H=3 M", "PORTAL").
std::string_view FirstKeyName(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    std::string_view name = line.substr(0, equals);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    const bool key = !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                         return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
                     });
    return key ? name : std::string_view();
}

// Whether `text`, the first line or the keys it writes after a table's name, reads whole as a line of `block`
// (the SYSTEM table for units): every key one that table knows, every value sound, nothing in it named in a note.
// It is read on a scratch copy of the import as it stands at the first line, so that a line that does not read
// whole leaves nothing behind. A first line "UNITS=KN,CM" is read as the units it names, with the note, though it names
// no temperature unit: taken as a title it would leave the file read in tonnes and metres without a word.
bool ReadsWhole(const S2kImportModel& m, S2kBlock block, const std::string& text) {
    ProgramState scratch = m.s;
    S2kImportModel trial(scratch);
    trial.reader = m.reader;
    trial.lineNumber = m.lineNumber;
    trial.lineAsWritten = m.lineAsWritten;
    trial.block = block;
    HandleDataLine(trial, text);
    return !trial.failure && trial.took && trial.notes.empty() && !trial.skipped.Running(S2kSkipReason::LineNotRead);
}

// What the file's first line is. The first line is the file's title, unless it is wholly a line of a table: the name
// of a table the import reads, as later lines name it ("JOINT", "JOINT COORDINATES", "LOAD PATTERNS"), alone or with
// only keys that table knows and values that read ("SYSTEM LENGTH=CM FORCE=KN", "LOAD NAME=DEAD"), or the unit line
// read whole as units ("DOF=UX,UZ,RY LENGTH=CM", "UNITS=KN,CM,C"). Passed over as the title, such a line left a file
// in centimetres read in metres, or the load cases of a "LOAD PATTERNS" table out, without a word. Anything else is
// the title, as the title always was: "FRAME 2 H=3 M" (a number, then a key no FRAME line has), "FRAME H=3 M",
// "LENGTH=4M PORTAL", "DOF=2D FRAME".
FirstLine KindOfFirstLine(const S2kImportModel& m, const std::string& line) {
    const S2kKeyword keyword = ClassifyS2kLine(line);
    if (keyword.kind == S2kLineKind::UnitLine || FirstKeyName(line) == "UNITS")
        return ReadsWhole(m, S2kBlock::System, line) ? FirstLine::UnitLine : FirstLine::Title;
    if (keyword.kind != S2kLineKind::Keyword || keyword.block == S2kBlock::Ignored ||
        keyword.block == S2kBlock::Unknown || keyword.block == S2kBlock::None)
        return FirstLine::Title;
    const std::optional<std::string> rest = KeysAfterTableName(line);
    if (!rest) return FirstLine::TableName;
    // Keys only: a joint's or member's number before them ("FRAME 1 J=1,2", "JOINT 5 X=0") makes a title.
    if (FirstKeyName(*rest).empty()) return FirstLine::Title;
    const bool units = keyword.block == S2kBlock::System || ClassifyS2kLine(*rest).kind == S2kLineKind::UnitLine;
    return ReadsWhole(m, units ? S2kBlock::System : keyword.block, *rest) ? FirstLine::TableLine : FirstLine::Title;
}

// Where the lines read stop: the End line that closes the file, and what stands after it.
struct S2kEnd {
    bool modelBlockSeen = false;  // a SYSTEM, JOINT, FRAME or FRAME SECTION block: anything else is no model
    std::size_t endLine = 0;      // the End line, 0 when the file has none
    std::size_t firstAfter = 0;   // the first and the last line after it that hold anything but a comment
    std::size_t lastAfter = 0;
};

bool IsEndLine(const std::string& line) { return line == "END"; }

// The line without the blanks, tabs and form feeds before its first text and after its last.
void TrimS2kLineEnds(std::string& line) {
    constexpr const char* kSpace = " \t\f";
    line.erase(std::min(line.find_last_not_of(kSpace) + 1, line.size()));
    line.erase(0, std::min(line.find_first_not_of(kSpace), line.size()));
}

// Reads the logical lines up to the End line (a file without it is read to its last line).
S2kEnd ReadLines(S2kImportModel& m, const std::vector<std::string>& lines) {
    S2kLineReader reader(lines);
    m.reader = &reader;
    S2kEnd end;
    bool titleSeen = false;
    // A first line that names a table alone ("JOINT"): the file has no title when a line of that table follows
    // it (a keyword next leaves it a title as well as an empty table).
    std::size_t tableNameLine = 0;
    std::string tableName;
    while (!m.failure) {
        std::optional<std::string> line = reader.Next();
        if (!line) break;
        // A line indented by blanks or tabs reads as written from its first text: its keyword, unit line or
        // first key ("\tNAME=ST37", "  DOF=UX,UZ,RY") would not be known with the indent before it. Tabs and
        // form feeds after its last text stand for nothing either ("JOINT<tab>", a page break), and a line of them
        // alone is empty.
        TrimS2kLineEnds(*line);
        m.lineNumber = reader.LineNumber();
        m.lineAsWritten = reader.LineAsWritten();
        TrimS2kLineEnds(m.lineAsWritten);
        if (line->empty()) continue;
        if (!titleSeen) {
            titleSeen = true;
            const FirstLine first = KindOfFirstLine(m, *line);
            if (first == FirstLine::Title) continue;
            if (first == FirstLine::TableName) {
                tableNameLine = m.lineNumber;
                tableName = m.lineAsWritten;
            } else {
                NoteNoTitle(m, m.lineNumber, m.lineAsWritten, first);
            }
            // The units as a key of their own ("UNITS=KN,CM,C") are a line of the SYSTEM table.
            if (first == FirstLine::UnitLine && ClassifyS2kLine(*line).kind == S2kLineKind::Data) {
                m.block = S2kBlock::System;
                HandleDataLine(m, *line);
                m.block = S2kBlock::None;
                continue;
            }
        }
        if (IsEndLine(*line)) {
            end.endLine = reader.LineNumber();
            break;
        }
        S2kKeyword keyword = ClassifyS2kLine(*line);
        if (tableNameLine != 0 && tableNameLine != m.lineNumber) {
            if (keyword.kind == S2kLineKind::Data) NoteNoTitle(m, tableNameLine, tableName, FirstLine::TableName);
            tableNameLine = 0;
        }
        // A support line that writes its directions first ("DOF=U1,U2,U3 ADD=4") is no unit line: read as one it
        // would close the table and set the directions in use to the support's.
        if (keyword.kind == S2kLineKind::UnitLine && m.block == S2kBlock::Restraint &&
            S2kLineHoldsKey(*line, "ADD="))
            keyword = {S2kLineKind::Data, S2kBlock::None};
        if (keyword.kind != S2kLineKind::Data) m.EndSkipped();
        if (keyword.kind == S2kLineKind::Keyword) {
            m.block = keyword.block;
            m.blockLine = m.lineNumber;
            m.blockName = m.lineAsWritten;
            // The lines of a table that is not read are passed over, and named in one note.
            if (keyword.block == S2kBlock::Ignored)
                m.skipped.Start(S2kSkipReason::UnreadTable, m.lineNumber, m.blockName);
            if (keyword.block == S2kBlock::Unknown)
                m.skipped.Start(S2kSkipReason::UnknownTable, m.lineNumber, m.blockName);
            end.modelBlockSeen = end.modelBlockSeen || keyword.block == S2kBlock::System ||
                                 keyword.block == S2kBlock::Joint || keyword.block == S2kBlock::Frame ||
                                 keyword.block == S2kBlock::FrameSection;
            // Keys written after the table's name ("SYSTEM LENGTH=CM FORCE=KN", "LOAD NAME=DEAD") are a line of
            // that table; unit words among them are read as the unit line. Passed over, a file in centimetres came
            // in a hundred times too large without a word.
            const std::optional<std::string> rest = KeysAfterTableName(*line);
            if (rest) {
                const bool units = keyword.block == S2kBlock::System ||
                                   ClassifyS2kLine(*rest).kind == S2kLineKind::UnitLine;
                m.block = units ? S2kBlock::System : keyword.block;
                HandleDataLine(m, *rest);
                m.block = keyword.block;
            }
        } else if (keyword.kind == S2kLineKind::UnitLine) {
            // The unit line, in whatever table it stands, is read as a line of the SYSTEM table and ends the table.
            m.block = S2kBlock::System;
            HandleDataLine(m, *line);
            m.block = S2kBlock::None;
        } else {
            HandleDataLine(m, *line);
        }
    }
    m.EndSkipped();
    m.reader = nullptr;
    if (end.endLine == 0) return end;
    // A line of blanks, tabs or form feeds alone (a page break after the End line) is empty here as everywhere.
    for (std::optional<std::string> line; (line = reader.Next());) {
        TrimS2kLineEnds(*line);
        if (!line->empty()) {
            if (end.firstAfter == 0) end.firstAfter = reader.LineNumber();
            end.lastAfter = reader.LineNumber();
        }
    }
    return end;
}

// The last line (counted from 1) that holds anything but blanks, tabs and form feeds; 0 for a file of none.
std::size_t LastLineHolding(const std::vector<std::string>& lines) {
    for (std::size_t n = lines.size(); n > 0; --n)
        if (lines[n - 1].find_first_not_of(" \t\f") != std::string::npos) return n;
    return 0;
}

// The first line (counted from 1) holding a byte no text file holds: a
// control character other than tab, form feed and the old end-of-file mark,
// or a code-page byte that stands for no character. 0 when there is none.
std::size_t FirstBinaryLine(const std::vector<std::string>& lines) {
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto c = static_cast<unsigned char>(line[k]);
            if ((c < 0x20 && c != '\t' && c != '\f' && c != 0x1A) || c == 0x7F) return n + 1;
            // A C1 control character (U+0080..U+009F, two bytes in UTF-8).
            if (c == 0xC2 && k + 1 < line.size() && static_cast<unsigned char>(line[k + 1]) < 0xA0) return n + 1;
        }
    }
    return 0;
}

// Members' end joints become row numbers.
void ResolveNumbers(S2kImportModel& m) {
    for (std::size_t r = 1; r < m.members.size() && !m.failure; ++r) {
        S2kMemberRow& member = m.members[r];
        const std::size_t i = m.JointRow(member.JointI);
        const std::size_t j = m.JointRow(member.JointJ);
        if (i == 0 || j == 0) {
            const std::string number = std::to_string(member.ExternalNumber);
            const std::string joint = std::to_string(i == 0 ? member.JointI : member.JointJ);
            m.lineNumber = member.LineNumber;
            m.Fail(number + " numarali eleman dosyada olmayan " + joint + " numarali dugume baglaniyor.",
                   "member " + number + " names joint " + joint + ", which the file does not define.");
            return;
        }
        member.Record.JointI = static_cast<std::int32_t>(i);
        member.Record.JointJ = static_cast<std::int32_t>(j);
        member.Record.PreviousNumber = member.ExternalNumber;
    }
}

// Members are named by their slope: B horizontal, C vertical, D inclined,
// each letter counting from 1.
void NameMembers(S2kImportModel& m) {
    int beams = 0, columns = 0, diagonals = 0;
    for (std::size_t r = 1; r < m.members.size(); ++r) {
        double length = 0, horizontal = 0;
        m.MemberLengths(m.members[r], length, horizontal);
        std::string name;
        if (horizontal > 0 && length > horizontal) name = "D" + std::to_string(++diagonals);
        else if (horizontal > 0) name = "B" + std::to_string(++beams);
        else name = "C" + std::to_string(++columns);
        m.members[r].Record.Name = name;
    }
}

// Puts the rows read into the emptied model.
void FillModel(S2kImportModel& m) {
    ProgramState& s = m.s;
    s.JointCount = static_cast<std::int32_t>(m.joints.size() - 1);
    for (std::size_t r = 1; r < m.joints.size(); ++r) s.JointTable[r] = m.joints[r];
    s.MemberCount = static_cast<std::int32_t>(m.members.size() - 1);
    for (std::size_t r = 1; r < m.members.size(); ++r) s.MemberTable[r] = m.members[r].Record;
    s.CurrentMember = m.members.back().Record;
    s.MemberLoadCount = static_cast<std::int32_t>(m.memberLoads.size());
    for (std::size_t r = 0; r < m.memberLoads.size(); ++r) s.MemberLoadTable[r + 1] = m.memberLoads[r];
    for (std::size_t r = 0; r < m.jointLoads.size(); ++r) s.JointLoadTable[r + 1] = m.jointLoads[r];
    s.JointLoadTable[m.jointLoads.size() + 1] = JointLoadRecord{};
    s.UserProfileCount = s.ProfileCount - s.LibraryProfileCount;
    s.PlanLevelSet = 1;
    s.SectionPlaneSet = 1;
}

// The main window's load-case list: the unloaded case and cases 1 to 4.
void FillLoadCaseList(ProgramState& s) {
    ViewHost& host = s.Host();
    host.ClearLoadCaseList();
    host.AddLoadCaseItem(PickLanguageText(s, "0-YUKSUZ", "0-UNLOAD"));
    for (int c = 1; c <= 4; ++c) host.AddLoadCaseItem(std::to_string(c) + "-" + s.LoadCaseNames[c]);
    host.SetLoadCaseListTag("1");
    s.CurrentLoadCase = 1;
    host.SelectLoadCaseItem(1);
}

S2kImportResult Refuse(ProgramState& s, const std::string& reason, std::vector<std::string> notes = {}) {
    S2kImportResult result;
    result.message = PickLanguageText(s, "S2K dosyasi okunamadi; model degismedi. ",
                                      "The S2K file was not imported; the model is unchanged. ") + reason;
    result.notes = std::move(notes);
    s.Host().ShowMessage(result.message);
    return result;
}

// The 1-based line of a byte of the file, its lines ended as the reader ends them (CR LF, LF or CR).
std::size_t LineOfByte(std::string_view bytes, std::size_t at) {
    std::size_t line = 1;
    for (std::size_t k = 0; k < at && k < bytes.size(); ++k)
        if (bytes[k] == '\n' || (bytes[k] == '\r' && (k + 1 >= bytes.size() || bytes[k + 1] != '\n'))) ++line;
    return line;
}

// The refusal of a file that mixes UTF-8 (a letter at `letter`) with text in the code page: the line and the word
// of the letter, and the first line that is no UTF-8.
std::string MixedEncodingsMessage(const ProgramState& s, std::string_view bytes, std::size_t letter) {
    namespace text = platform::textfile;
    const auto ends = [](char c) { return c == ' ' || c == '\t' || c == '=' || c == ',' || c == '\r' || c == '\n'; };
    std::size_t from = letter, to = letter;
    while (from > 0 && !ends(bytes[from - 1])) --from;
    while (to < bytes.size() && !ends(bytes[to])) ++to;
    std::string_view word = bytes.substr(from, to - from);
    if (text::firstInvalidUtf8(word) != std::string_view::npos) word = bytes.substr(letter, 2);
    const bool english = s.LanguageFlag != 0;
    const std::string shown = "\"" + platform::text::ShownForMessage(word, english) + "\"";
    const std::string utf8Line = std::to_string(LineOfByte(bytes, letter));
    const std::string codePageLine = std::to_string(LineOfByte(bytes, text::firstInvalidUtf8(bytes)));
    return PickLanguageText(s,
        "Dosyada UTF-8 metin (satir " + utf8Line + ": " + shown + ") ile 1254 kod sayfasinda metin (satir " +
            codePageLine + ") karisik: adlari yanlis gelirdi. Dosyayi bunlardan biriyle kaydedin.",
        "The file mixes UTF-8 text (line " + utf8Line + ": " + shown + ") with text in code page 1254 (line " +
            codePageLine + "): its names would come in wrong. Save it in one of them.");
}

}  // namespace

std::optional<std::string> ReadS2kLines(ProgramState& fresh, const std::vector<std::string>& lines,
                                        std::vector<std::string>& notes) {
    NewModel(fresh);
    // The previous model's user profiles are not carried into the imported model as library profiles.
    DropUserProfiles(fresh);
    fresh.LoadCaseCount = 0;
    fresh.MemberLoadCount = 0;

    // A file that is no S2K model (a picture, another program's file) would
    // read as an empty model and take the place of the one on screen.
    if (const std::size_t binary = FirstBinaryLine(lines))
        return PickLanguageText(fresh, "Dosya metin degil (satir " + std::to_string(binary) + ").",
                                "The file is not text (line " + std::to_string(binary) + ").");
    S2kImportModel m(fresh);
    const S2kEnd end = ReadLines(m, lines);
    const auto refused = [&](const std::string& reason) {
        m.SortNotes();
        notes = std::move(m.notes);
        return std::optional<std::string>(reason);
    };
    // A file without its End line whose last line fails (a value cut off: "U2=-1.9" of "U2=-1.9,-1.9") is told
    // as cut short there, below.
    const bool cutAtTheFailure = end.endLine == 0 && m.lineNumber >= LastLineHolding(lines);
    if (m.failure && !cutAtTheFailure) return refused(*m.failure);
    // A file in the table style of newer files ("TABLE:  \"JOINT COORDINATES\"") gives no table the import reads.
    if (!end.modelBlockSeen || (m.joints.size() <= 1 && m.members.size() <= 1))
        if (const auto table = std::find_if(lines.begin(), lines.end(), IsS2kNewerStyleTable); table != lines.end()) {
            const std::string line = std::to_string(table - lines.begin() + 1);
            return refused(PickLanguageText(fresh,
                "Dosya yeni dosyalarin tablo biciminde (\"TABLE:\" satirlari, ilki satir " + line + "); bu bicim "
                    "okunmaz. Modeli eski metin biciminde yazdirin.",
                "The file is in the table style of newer files (\"TABLE:\" lines, the first on line " + line + "), "
                    "which the import does not read. Write the model in the older text style."));
        }
    if (!end.modelBlockSeen)
        return refused(PickLanguageText(fresh, "Dosya bir S2K modeli degil: SYSTEM, JOINT ya da FRAME bolumu yok.",
                                        "The file is no S2K model: it has no SYSTEM, JOINT or FRAME block."));
    // Lines that merely begin with a block's word (notes, a letter) give no structure: an empty model would
    // silently take the place of the one on screen.
    if (m.joints.size() <= 1 && m.members.size() <= 1)
        return refused(PickLanguageText(fresh, "Dosyada hic dugum ve eleman yok: bir S2K modeli degil.",
                                        "The file holds no joint and no member: it is no S2K model."));
    // A file cut short (a copy broken off, a disk that filled) lacks its last lines, and its last line may end
    // inside a number: -33 would read as -3. Nothing tells a file that never had its End line from one cut
    // after its last line.
    if (end.endLine == 0) {
        const std::string last = std::to_string(LastLineHolding(lines));
        return refused(PickLanguageText(fresh,
            "Dosya satir " + last + "'te End satiri olmadan bitiyor: orada kesilmis olabilir. Dosya tamsa sonuna "
                "End satirini ekleyin.",
            "It ends at line " + last + " without its End line: it may have been cut short there. If the file is "
                "whole, add the line End at its end."));
    }
    if (end.firstAfter != 0) {
        const std::string first = std::to_string(end.firstAfter), lastAfter = std::to_string(end.lastAfter);
        const std::string endLine = std::to_string(end.endLine);
        const bool one = end.firstAfter == end.lastAfter;
        m.notesPlace = S2kImportModel::NotesPlace::End;
        m.NoteText(
            (one ? "satir " + first : "satir " + first + "-" + lastAfter) + " End satirindan (satir " + endLine +
                ") sonra geliyor; okunmadi.",
            (one ? "line " + first + " stands" : "lines " + first + " to " + lastAfter + " stand") +
                " after the End line (line " + endLine + ") and " + (one ? "was" : "were") + " not read.");
    }
    // Every table read, whatever their order: members' ends, sections, supports and loads are found now.
    ResolveNumbers(m);
    if (!m.failure) ResolveS2kSections(m);
    if (!m.failure) ResolveS2kSupports(m);
    if (!m.failure) ResolveS2kLoads(m);
    if (m.failure) return refused(*m.failure);
    m.notesPlace = S2kImportModel::NotesPlace::End;
    NoteS2kMembersAtTheSameEnds(m);
    ResolveS2kMaterials(m);
    if (m.failure) return refused(*m.failure);
    NameMembers(m);
    FillModel(m);
    m.SortNotes();
    notes = std::move(m.notes);
    return std::nullopt;
}

S2kImportResult ImportS2kLines(ProgramState& s, const std::vector<std::string>& lines) {
    // The file is read into a copy that knows no window, then swapped in.
    ProgramState fresh = s;
    fresh.AttachHost(nullptr);
    std::vector<std::string> notes;
    if (const std::optional<std::string> reason = ReadS2kLines(fresh, lines, notes))
        return Refuse(s, *reason, std::move(notes));

    const std::string modelPath = s.ModelPath;
    ViewHost* const silentHost = &fresh.Host();
    ViewHost* const host = &s.Host();
    NewModel(s);  // the windows return to data input for the new model
    s = std::move(fresh);
    s.AttachHost(host == silentHost ? nullptr : host);
    s.ModelPath = modelPath;
    FillLoadCaseList(s);
    FitViewWindows(s, 0);

    S2kImportResult result;
    result.ok = true;
    result.notes = std::move(notes);
    return result;
}

S2kImportResult ImportS2kFile(ProgramState& s, const std::filesystem::path& file) {
    namespace text = platform::textfile;
    std::vector<std::string> lines;
    try {
        // Other programs and editors write UTF-8, with or without its mark: read in the program's code page, its
        // Turkish letters would come in as two letters each ("Ã‡" for "Ç") or as no text at all.
        const std::string bytes = text::readFileBytes(file);
        const text::GuessedEncoding encoding = text::guessEncoding(bytes, text::Encoding::Cp1254);
        const std::string_view textBytes = std::string_view(bytes).substr(encoding.markBytes);
        if (encoding.encoding == text::Encoding::Utf8) {
            if (const std::size_t bad = text::firstInvalidUtf8(textBytes); bad != std::string_view::npos) {
                const std::string line = std::to_string(LineOfByte(textBytes, bad));
                return Refuse(s, PickLanguageText(s, "Dosya UTF-8 olarak isaretli, ama satir " + line +
                                                         " UTF-8 metin degil.",
                                                  "The file is marked as UTF-8, but line " + line +
                                                      " is no UTF-8 text."));
            }
        }
        auto reader = text::ItemReader::fromBytes(textBytes, encoding.encoding, file.string());
        while (!reader.atEnd()) lines.push_back(reader.readLine());
        // Text that is UTF-8 nowhere as a whole but holds letters written in UTF-8 mixes the two: read in the code
        // page, those letters would come in as two each ("Ã‡" for "Ç"); read in UTF-8, the others would not read.
        // (The text ends at a DOS end-of-file mark, as the reader ends it.)
        const std::string_view readBytes = textBytes.substr(0, textBytes.find('\x1a'));
        if (encoding.encoding != text::Encoding::Utf8)
            if (const std::size_t letter = text::firstUtf8Letter(readBytes); letter != std::string_view::npos)
                return Refuse(s, MixedEncodingsMessage(s, readBytes, letter));
    } catch (const text::TextFileError& error) {
        return Refuse(s, error.message(s.LanguageFlag != 0));
    }
    return ImportS2kLines(s, lines);
}

S2kImportResult ImportS2kFile(ProgramState& s) {
    // The extension in any letter case; without such a file the read reports the name asked for.
    const auto found = FindFileWithExtension(s.ModelPath, ".S2K");
    return ImportS2kFile(s, found ? *found : std::filesystem::path(s.ModelPath + ".S2K"));
}

}  // namespace kiv3d

// The working model of one ".S2K" import: the rows read so far, the working
// values of the reader, and the notes and failure it collects. The import
// fills it, and only a complete read is put into the program state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "spaceframe/exchange/s2k_blocks.h"
#include "spaceframe/exchange/s2k_keyed_line.h"
#include "spaceframe/exchange/s2k_line_reader.h"
#include "spaceframe/exchange/s2k_skipped_lines.h"
#include "spaceframe/exchange/s2k_support_choice.h"
#include "spaceframe/exchange/split_s2k_line.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

// The most FRAME SECTION lines one file may hold.
constexpr std::size_t kS2kSectionListBound = 1000;

// Largest magnitude the import puts into a model field: far beyond any structure in metres and tonnes, far
// inside a 32-bit float. The export writes nothing larger.
constexpr double kS2kLargestValue = 1e15;

// One data line of the FRAME SECTION block.
struct S2kSectionRecord {
    Name12 Name;
    std::string FullName;    // the name as the line gives it, before it is cut to 12 characters
    std::string WrittenName; // the same in the letter case the file writes it
    std::uint8_t Class = 0;  // ClassifySectionName of Name
    std::int16_t Shape = 0;  // 1 R, 2 P, 3 B, 4 I, 5 C, 6 T, 7 L, 0 none
    float Dim1 = 0;          // depth; outer diameter of a pipe (file length unit)
    float Dim2 = 0;          // wall of a pipe; flange thickness
    float Dim3 = 0;          // width
    float Dim4 = 0;          // web thickness
    float A = 0;             // cm2
    float J = 0;             // cm4
    float I33 = 0, I22 = 0;  // cm4
    // Which values the line gives ("A=", "J=", "I="); the others come from the name.
    bool GivesA = false, GivesJ = false, GivesI = false;
    std::string Material;    // the text after "MAT=" (capitals); empty when the line names none
    std::string MaterialWritten;  // the same as the file writes it
    std::size_t LineNumber = 0;
    double LengthFactor = 1; // metres per length unit of the sizes (the unit in use on its line)

    // The same section: shape, sizes, values and material (the name aside).
    bool SameValues(const S2kSectionRecord& other) const;
};

// One material of the MATERIAL block: its NAME= line and the values of the lines up to the next NAME=.
struct S2kMaterialRecord {
    std::string Name;  // capitals, cut to 12 characters
    std::string WrittenName;  // as the file writes it
    std::size_t LineNumber = 0;
    float E = 0, Poisson = 0, Thermal = 0;
    bool GivesE = false, GivesU = false, GivesA = false;
};

// A joint while the file is read, with the line that gave it (and the line that gave its support), for the
// notes and refusals of a number given twice.
struct S2kJointRow : JointRecord {
    std::size_t LineNumber = 0;
    std::size_t RestraintLine = 0;
};

// The section a FRAME line names ("SEC="), looked up once the whole file is read: the FRAME SECTION table may
// follow the FRAME table. A member copies it from the member before it, as it copies its other values.
struct S2kSectionGiven {
    std::string name;           // capitals, as the line gives it; empty when no line named one
    std::string written;        // as the file writes it
    std::size_t line = 0;       // the FRAME line that names it
};

// A member while the file is read: its end joints and its own number are the
// file's numbers; they become row numbers when the read is complete.
struct S2kMemberRow {
    MemberRecord Record;
    std::int32_t ExternalNumber = 0;
    std::int32_t JointI = 0;
    std::int32_t JointJ = 0;
    std::size_t LineNumber = 0;  // the FRAME line (or the generation line) that made it, for refusals
    // The material its section line names ("MAT="), empty when none does, and that section, for the notes.
    std::string Material;
    std::string MaterialWritten;  // the same as the file writes it
    std::string SectionName;
    S2kSectionGiven Section;
};

// A support line, given to its joint once the whole file is read: the RESTRAINT table may come before the
// JOINT table.
struct S2kSupportGiven {
    std::int32_t joint = 0;
    S2kDirections held{};  // the directions the line holds that the model uses
    S2kSupportChoice choice;
    std::size_t line = 0;
};

// A span load as its LOAD line gives it, placed on its member once the whole file is read: the LOAD table may
// come before the FRAME and JOINT tables. Its values stand in the file's units of its line.
struct S2kSpanLoadGiven {
    std::int32_t member = 0;  // the file's number
    std::uint8_t loadCase = 0;
    bool point = false;       // a concentrated load (else distributed)
    bool relative = false;    // RD= (fractions of the member) rather than RL= (lengths)
    std::string word;         // the load word ("U2", "UZ"), empty for none
    double d1 = 0, d2 = 0, p1 = 0, p2 = 0;
    double length = 1, force = 1;  // the units of its line: metres and tonnes per file unit
    std::string distances, loads;  // the two fields as the line writes them, for messages
    std::size_t line = 0;
};

// A joint load whose Joint holds the file's number, with its line.
struct S2kJointLoadGiven {
    JointLoadRecord load;
    std::size_t line = 0;
};

struct S2kImportModel {
    explicit S2kImportModel(ProgramState& fresh) : s(fresh) {}

    ProgramState& s;  // an emptied copy of the program state; profiles and load cases go here
    S2kUnits units;
    // The lines and fields that gave the length and the force unit in use (0: none, metres and tonnes), and the
    // first line read in each since (lengths: a joint's, a section's, a material's, a load's; forces: a
    // material's, a load's; 0: none). A unit that changes after them, or is given again otherwise, is named: the
    // values on either side of it are read in other units.
    std::size_t lengthLine = 0, forceLine = 0, lengthUsedFrom = 0, forceUsedFrom = 0;
    std::string lengthGiven, forceGiven;
    // Degrees of freedom of the SYSTEM line; supports count only these.
    S2kActiveDofs activeDofs{true, true, true, true, true, true};
    S2kBlock block = S2kBlock::None;
    // The keyword line that opened the block, and that line as the file writes it ("Frame Section").
    std::size_t blockLine = 0;
    std::string blockName;
    std::size_t lineNumber = 0;  // physical line of the line being handled, for notes
    std::string lineAsWritten;   // the line being handled as the file writes it (before capitals)
    // The reader of the lines, for what a message says of the line being handled: where "\" joined it to the
    // next physical line, whether a comment was cut from it. None where the lines come otherwise.
    const S2kLineReader* reader = nullptr;
    S2kFields fields;
    // The keys of the line being handled and the texts each one takes, as Split read them.
    S2kKeyedLine keys;

    std::vector<S2kJointRow> joints = std::vector<S2kJointRow>(1);
    std::vector<S2kMemberRow> members = std::vector<S2kMemberRow>(1);
    std::vector<S2kSectionRecord> sections = std::vector<S2kSectionRecord>(1);
    std::vector<S2kMaterialRecord> materials;
    // The supports and the loads as their lines give them; resolved once the whole file is read.
    std::vector<S2kSupportGiven> supports;
    std::vector<S2kSpanLoadGiven> spanLoads;
    std::vector<S2kJointLoadGiven> jointLoadsGiven;
    // Member and joint loads on their rows, once resolved.
    std::vector<MemberLoadRecord> memberLoads;
    std::vector<JointLoadRecord> jointLoads;

    // The joints a member generation ("GEN=") runs along: where given, the joints the whole file gives, since the
    // JOINT table may follow the FRAME table (read before the joints, a generation made none of its members);
    // else the joints read so far.
    const std::vector<S2kJointRow>* jointsOfTheFile = nullptr;
    const std::vector<S2kJointRow>& JointsForGeneration() const { return jointsOfTheFile ? *jointsOfTheFile : joints; }
    // The first member generation line and the last JOINT line read (0: none). A JOINT line after a generation
    // line may give joints the generation runs along: the file is then read again with all its joints.
    std::size_t firstMemberGenerationLine = 0, lastJointLine = 0;
    // Only the SYSTEM and JOINT tables are read (the joints of the whole file); the other tables' lines are passed
    // over.
    bool jointsOnly = false;

    // The last FRAME line that gave a member an angle other than 0 (0: none since), its ANG= field as written and
    // its member: a FRAME line without ANG= takes the angle of the member before it, which the notes name once.
    std::size_t angleLine = 0;
    std::string angleGiven;
    std::int32_t angleMember = 0;
    bool angleCarriedNoted = false;

    double lastX = 0, lastY = 0, lastZ = 0;
    int loadKind = 0;  // 0 none, 1 concentrated span, 2 distributed span, 3 joint force, 4 a type not read
    // The TYPE= field of a load type that is not read, as the file writes it, and its line: the notes name it
    // with the lines passed over.
    std::string unreadLoadType;
    std::size_t unreadLoadTypeLine = 0;

    // What a frame line gets for a section name: Section, Area, Ix, Iy, Ib, and the material the section line
    // names.
    struct SectionOfMember {
        MemberRecord values;
        std::string material, materialWritten;
        std::string line;  // the name of the section line it comes from, for the notes
    };
    std::unordered_map<std::string, SectionOfMember> sectionCache;
    // The line of each load-case name, for the note of a name given again.
    std::unordered_map<std::string, std::size_t> loadCaseLines;
    // Sections already named in the notes for missing values.
    std::unordered_map<std::string, bool> sectionsNoted;

    std::vector<std::string> notes;
    std::optional<std::string> failure;
    // Set by a table's reader when it takes anything from the line being handled (or names it in a note); a
    // line of a known table it takes nothing from is named as not read.
    bool took = false;
    // Lines passed over one after another (a table the import does not read, lines in no table), named in
    // one note when the run ends.
    S2kSkippedLines skipped;
    // The key of each field of a table already named as not read ("FRAME\nJOFF="), to name it once.
    std::unordered_map<std::string, bool> fieldsNoted;
    // Fields of the line being handled that its table does not know: the key and the field as the line
    // writes it. Named once the line is read, unless the line gives nothing read at all (then the line is).
    std::vector<std::pair<std::string, std::string>> unknownFields;

    // Splits a data line into `fields` and reads its keys into `keys`; a line of more texts than the list
    // holds, a text holding a tab, a key run together with the value before it ("X=4;Y=0", "X=0\" continued by
    // "Y=0") and a key given twice on the line fail the read. A quoted value of a key that takes no name
    // (UNITS="KN, CM, C", TYPE="DISTRIBUTED SPAN") is read as the texts it holds.
    const S2kFields& Split(const std::string& line);
    // Fails the read naming the text `keyText` of the line, a key run together with the value before it, and why:
    // the "\" that continued the line without a blank, a character that separates no fields (";"), or none.
    void FailRunTogether(int keyText);
    // The field of the key `name` ("X" for "X=") on the line being handled; nullptr when the line does not give
    // it.
    const S2kField* Key(std::string_view name) const { return keys.Find(name); }
    // Whether the line gives any of these keys.
    bool GivesAnyKey(std::initializer_list<std::string_view> names) const;

    // How the values of a key are read: numbers as a whole ("-1.5E-003"), whole numbers (a joint's or member's
    // number: "7", "7."), or coordinates, which may be worked out ("2*1.5").
    enum class Numbers { Plain, Whole, Expression };
    // Whether `field` gives the numbers its key takes: at least `least` and at most `most` texts, each a number
    // of `kind` as a whole. Otherwise the read fails quoting the field: a value missing ("ANG=", "UZ=-2" of a
    // distributed load), one that is no number ("ANG=3O"), or a text left over after the values the key takes
    // ("X=4,5", where a decimal comma would leave 4 read as the coordinate).
    bool NumbersGiven(const S2kField& field, int least, int most, Numbers kind = Numbers::Plain);
    // The hint of a refusal of texts left over after the `most` values of `field`, where the line joins them to
    // the last value by commas: a decimal comma ("4,5": "4.5"), thousands separators ("21,000,000": "21000000"),
    // or either ("4,000": "4.000 or 4000"); none for other texts.
    void CommaHint(const S2kField& field, int most, std::string& turkish, std::string& english) const;
    // Value k (from 0) of a field whose numbers were found given: the text read as a whole.
    double Number(const S2kField& field, int k) const;
    // The name a field gives (NAME=, SEC=, MAT=): one text, the quote marks round it taken off ("BEAM" and
    // “BEAM” as BEAM). A name missing, one of more texts ("NAME=STEEL BEAM"), one holding a double quote the
    // model file cannot keep (at its start, or with a comma) or a quote mark that is not closed, and one holding a character the program's files cannot hold (code page
    // 1254: "БАЛКА") fail the read quoting it; nothing is returned then.
    std::optional<std::string> NameGiven(const S2kField& field);
    // The texts left before the line's first key beyond the `most` a table's line begins with (a joint's number,
    // a generation's three): the first of them fails the read, since no key reads it.
    bool LeadingTextsRead(int most);

    // The last joint (member) row with this file number, 0 when there is none.
    std::size_t JointRow(std::int32_t number);
    std::size_t MemberRow(std::int32_t number);
    // Keep the number indexes in step: after an appended row, or after rows moved.
    void JointAdded();
    void MemberAdded();
    void JointsMoved() { jointIndexValid_ = false; }
    // The frame lines' section lookups start afresh after a new section line.
    void SectionsChanged() { sectionCache.clear(); }
    void MembersMoved() { memberIndexValid_ = false; }
    // Removes the last joint (member) row, a second one of a number whose row is `earlier`.
    void DropLastJoint(std::size_t earlier);
    void DropLastMember(std::size_t earlier);

    // Length in space and horizontal projection of a member row (0 when a joint is missing).
    void MemberLengths(const S2kMemberRow& member, double& length, double& horizontal);

    // Where the notes told now stand once they are put in order (SortNotes): while a line is read, after the
    // notes of the lines before it; while what a line gave is resolved once the whole file is read (a member's
    // section, a support, a load), after the notes its line gave when it was read; otherwise after all notes of
    // lines. So the notes follow the file whatever the order of its tables.
    enum class NotesPlace { LineRead, LineResolved, End };
    NotesPlace notesPlace = NotesPlace::LineRead;
    // Puts the notes in the order of the places they were told at, keeping the order of those told at one.
    void SortNotes();

    // A line passed over, with the reason; the text is in the chosen language.
    void Note(const std::string& turkish, const std::string& english);
    // The same for another line than the one being handled.
    void NoteAt(std::size_t line, const std::string& turkish, const std::string& english);
    // A note of no line, as it stands.
    void NoteText(const std::string& turkish, const std::string& english);
    // Ends the run of lines passed over, naming them in the notes (at `at`, before notes told after the run).
    void EndSkipped();
    void EndSkipped(std::size_t at);
    // Passes the line being handled over: in the run of this reason, else in a new one.
    void SkipLine(S2kSkipReason reason, std::size_t head, const std::string& quoted);
    // The read cannot go on; the model stays as it was.
    void Fail(const std::string& turkish, const std::string& english);
    // A value for a 32-bit float field of the model, read from the text `valueText` (an index into `fields`) of
    // `field`; a value no model could hold, or a number beyond any double ("1E400"), fails the read quoting
    // the field as the line holds it ("line 3: X=1e20: number out of range."). One nearer to 0 than a float holds
    // a value ("J=2e-300") is taken as 0, and the notes say so.
    float Single(double value, S2kField field, int valueText);
    // Whether text `valueText` of the line is the value of `field` as a whole number ("-2.5", "1E-3"; with
    // `expression` also "2*1.5" as a coordinate may be written). A text that only begins with a number ("1.5M",
    // "3O"), holds none ("ABC") or is missing (the next key, the line's end) fails the read quoting the field, so
    // that no value is taken as its leading digits or as 0; so does an empty place before it ("T=0.3,,0.15"),
    // after which each value would be read one place too early.
    bool NumberGiven(S2kField field, int valueText, bool expression = false);
    // The same for a joint's or member's number, which is whole ("7", or "7." as a program may write it): "7A"
    // or "1.5" fails the read. With `field.Key` 0 the text is a line's own number, quoted alone.
    bool WholeNumberGiven(S2kField field, int valueText);
    // The same for a value worked out from others, with the field to quote already put in words.
    float Single(double value, const std::string& quoted);
    // A field as the line holds it, for a message: its key and its values as the file writes them
    // ("A=" and "-1e-2" as "A=-1e-2", "I=" with two values as "I=1,-2"), shortened as messages quote a text
    // (Shown).
    std::string Quote(S2kField field) const;
    // The same, not shortened (for a text that is shortened where it is shown).
    std::string QuoteWhole(S2kField field) const;
    // A text of the upper-cased line as the file writes it ("kiris" for "KIRIS").
    std::string AsWritten(const std::string& upper, std::size_t from = 0) const;
    // A text of the file as a message quotes it, in the chosen language: whole up to 40 characters, else its
    // first 40, "…" and its length, so that no line of a file makes a message too long for the screen.
    std::string Shown(std::string_view text) const;
    // "line 12: " / "satir 12: "
    std::string LineLabel(bool english) const;

private:
    // Adds a note in the chosen language at `at` (the end by default), where notesPlace puts it.
    void Tell(std::string text, std::size_t at = static_cast<std::size_t>(-1));
    // The place of each note (NotesPlace), in step with `notes`.
    std::vector<std::size_t> notePlaces_;
    std::unordered_map<std::int32_t, std::size_t> jointIndex_;
    std::unordered_map<std::int32_t, std::size_t> memberIndex_;
    bool jointIndexValid_ = true;
    bool memberIndexValid_ = true;
};

// Handlers of the data lines of each block; `line` is the logical line.
void ReadS2kJointLine(S2kImportModel& m, const std::string& line);
void ReadS2kRestraintLine(S2kImportModel& m, const std::string& line);
void ReadS2kFrameSectionLine(S2kImportModel& m, const std::string& line);
void ReadS2kFrameLine(S2kImportModel& m, const std::string& line);
void ReadS2kLoadLine(S2kImportModel& m, const std::string& line);
void ReadS2kMaterialLine(S2kImportModel& m, const std::string& line);
// A line of the SYSTEM table, or a unit line ("DOF=", "LENGTH=", "FORCE=" first) in another table.
void ReadS2kSystemLine(S2kImportModel& m, const std::string& line);

// After the whole file is read: the file's materials fill the model's material table (in file order, at most
// its ten rows; a file without materials keeps the new model's), and each member takes the material its section
// line names. A material named but not in the table is named in the notes with the material its members take
// instead (the table's first); a material given twice with other values keeps its first values, and the notes
// say so. Material values no analysis can use fail the read.
void ResolveS2kMaterials(S2kImportModel& m);

// After the whole file is read, so that the tables may stand in any order: each member takes the section its
// FRAME line names (a FRAME SECTION line of the file, else the section library, else "IPE300" without values, which
// the notes tell); each support goes to its joint (one the file does not define is named); each span load is
// placed on its member and each joint load on its joint (one on a member or joint the file does not define is
// named). Values no model holds fail the read naming the line.
void ResolveS2kSections(S2kImportModel& m);
void ResolveS2kSupports(S2kImportModel& m);
void ResolveS2kLoads(S2kImportModel& m);

}  // namespace kiv3d

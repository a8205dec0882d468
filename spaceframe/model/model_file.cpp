#include "spaceframe/model/model_file.h"

#include "platform/textfile/item_reader.h"
#include "platform/textfile/item_writer.h"
#include "platform/textfile/number_format.h"
#include "platform/textfile/text_file_error.h"
#include "spaceframe/model/load_case_list.h"
#include "spaceframe/model/member_load_reach.h"
#include "spaceframe/model/model_file_error.h"
#include "spaceframe/model/model_file_reading.h"
#include "spaceframe/model/model_paths.h"
#include "spaceframe/model/model_save_refusal.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/profile_library.h"
#include "spaceframe/model/unit_labels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv3d {
namespace {

using platform::textfile::ItemReader;
using platform::textfile::ItemWriter;
using platform::textfile::TextFileError;

// ---------------------------------------------------------------------------------------------- writing

int jointLoadRowsToWrite(const ProgramState& s)
{
    int rows = 0;
    while (rows < ProgramState::JointLoadListLimit && s.JointLoadTable[rows + 1].Joint != 0) ++rows;
    return rows;
}

void writeModel(ProgramState& s, ItemWriter& w)
{
    const int jointCount = std::clamp(s.JointCount, 0, ProgramState::JointBound);
    const int memberLoadCount = std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
    const int memberCount = std::clamp(s.MemberCount, 0, ProgramState::MemberBound);
    const int loadCases = std::clamp(s.LoadCaseCount, 0, ProgramState::LoadCaseBound);
    const int combinations = std::clamp<int>(s.CombinationCount, 0, ProgramState::CombinationBound);
    const int userProfiles = std::max(0, s.UserProfileCount);

    w.line(s.ProjectTitle);
    w.integer(jointCount).integer(memberLoadCount).integer(memberCount).integer(userProfiles).integer(loadCases)
        .integer(combinations);
    w.endLine();
    for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
        const MaterialRecord& m = s.MaterialTable[row];
        w.name(m.Name.padded()).single(m.E).single(m.Poisson).single(m.Thermal);
        w.endLine();
    }
    for (int k = 1; k <= combinations; ++k) {
        for (int c = 1; c <= loadCases; ++c) w.single(s.CombinationFactors[k][c]);
        w.endLine();
    }
    for (int j = 1; j <= jointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        w.single(joint.X).single(joint.Y).single(joint.Z).integer(joint.HostJointI).integer(joint.HostJointJ)
            .integer(joint.Support).integer(joint.SupportChanged);
        w.endLine();
    }
    for (int i = 1; i <= memberLoadCount; ++i) {
        const MemberLoadRecord& load = s.MemberLoadTable[i];
        w.integer(load.Member).integer(load.LoadCase).integer(load.Direction).integer(load.LoadType)
            .single(load.Q1).single(load.Q2).single(load.A1).single(load.A2);
        w.endLine();
    }
    for (int m = 1; m <= memberCount; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        w.name(member.Name.trimmed()).name(member.Section.trimmed());
        w.endLine();
        w.integer(member.JointI).integer(member.JointJ).integer(member.HingeI).integer(member.HingeJ)
            .integer(member.UnitWeight).single(member.Angle).integer(member.NodeSpacing).single(member.Area)
            .single(member.Ix).single(member.Iy).single(member.Ib);
        w.endLine();
    }
    for (int c = 1; c <= loadCases; ++c) w.line(s.LoadCaseNames[c]);
    const int jointLoads = jointLoadRowsToWrite(s);
    // The list ends with a row for joint 0, unless it fills all the rows a reader takes.
    const int rowsWritten = jointLoads < ProgramState::JointLoadListLimit ? jointLoads + 1 : jointLoads;
    for (int i = 1; i <= rowsWritten; ++i) {
        const JointLoadRecord& load = i <= jointLoads ? s.JointLoadTable[i] : s.JointLoadTable[0];
        w.integer(i <= jointLoads ? load.Joint : 0).integer(load.LoadCase).single(load.Px).single(load.Py)
            .single(load.Pz).single(load.Mx).single(load.My).single(load.Mz);
        w.endLine();
    }
    if (userProfiles > 0) {
        for (int row = s.LibraryProfileCount + 1; row <= s.ProfileCount; ++row) {
            WriteProfileLine(w, s.ProfileTable[row]);
        }
    }
    std::vector<int> otherMaterial;
    for (int m = 1; m <= memberCount; ++m)
        if (s.MemberTable[m].Material != 0) otherMaterial.push_back(m);
    if (!otherMaterial.empty()) {
        w.text(MemberMaterialsMarker).integer(static_cast<std::int64_t>(otherMaterial.size()));
        w.endLine();
        for (const int m : otherMaterial) {
            w.integer(m).integer(s.MemberTable[m].Material);
            w.endLine();
        }
    }
}

// ---------------------------------------------------------------------------------------------- reading

// A line that reads as a joint-load row: eight numbers, none of them quoted. A user-profile line holds a
// quoted name and twelve numbers, the member-material heading a quoted text and one number.
bool IsJointLoadLine(const std::string& line)
{
    int items = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const std::string item = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.find('"') != std::string::npos || !platform::textfile::parseNumberItem(item)) return false;
        ++items;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items == 8;
}

// An empty member-load row, which the reader drops without a word: no member, or both values 0.
bool isEmptyMemberLoad(const MemberLoadRecord& load) { return load.Member <= 0 || (load.Q1 == 0 && load.Q2 == 0); }

// A member-load row that the reader keeps: it carries a load on a member of the file in a load case the
// model can hold.
bool isKeptMemberLoad(const MemberLoadRecord& load, int memberCount)
{
    return !isEmptyMemberLoad(load) && load.Member <= memberCount && load.LoadCase <= ProgramState::LoadCaseBound;
}

// Loads of the file that belong to no part of the model: left out, and told in one warning.
struct LeftOutLoads {
    struct Kind {
        int count = 0;
        int first = 0;  // the joint, member or load case of the first row left out
        void add(int number)
        {
            if (count++ == 0) first = number;
        }
    };
    Kind memberLoadsOnMissingMembers, memberLoadsBeyondLastCase, jointLoadsOnMissingJoints, jointLoadsBeyondLastCase;

    bool any() const
    {
        return memberLoadsOnMissingMembers.count + memberLoadsBeyondLastCase.count + jointLoadsOnMissingJoints.count +
                   jointLoadsBeyondLastCase.count > 0;
    }
};

// Everything a model file holds, read and checked before the model in memory is touched.
struct ModelFileContents {
    std::string title;
    int jointCount = 0, memberLoadCount = 0, memberCount = 0, userProfileCount = 0, loadCaseCount = 0;
    int combinationCount = 0;
    int nameCount = 0;  // load cases named in the file: the count raised to the cases the member loads use
    std::vector<MaterialRecord> materials;
    std::vector<std::vector<float>> factors;  // [k - 1][c - 1] as read
    std::vector<JointRecord> joints;
    std::vector<MemberLoadRecord> memberLoads;  // as read, before compaction
    std::vector<MemberRecord> members;
    std::vector<std::string> loadCaseNames;
    std::vector<JointLoadRecord> jointLoads;  // without the closing row
    std::vector<ProfileRecord> profiles;
    std::vector<std::pair<int, int>> memberMaterials;
    std::vector<int> materialLines;  // the line of each material
    LeftOutLoads leftOut;
    bool endedEarly = false;
    bool unknownEnding = false;  // something other than a known section follows the model
    int endLine = 0;
};

class ModelFileParser {
public:
    ModelFileParser(ItemReader& reader, const ProgramState& s) : r_(reader), s_(s) {}

    ModelFileContents parse()
    {
        if (const auto end = ReadUntilFileEnds(r_, [this] { return readSections(); })) {
            c_.endedEarly = true;
            c_.endLine = *end;
        }
        checkMaterialsInUse();
        return std::move(c_);
    }

private:
    // False when the file ended before the model did.
    bool readSections()
    {
        if (r_.atEnd()) return false;
        c_.title = r_.readLine();
        if (r_.atEnd()) return false;
        readCounts();
        c_.joints.reserve(static_cast<std::size_t>(c_.jointCount));
        c_.memberLoads.reserve(static_cast<std::size_t>(c_.memberLoadCount));
        c_.members.reserve(static_cast<std::size_t>(c_.memberCount));
        for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
            if (r_.atEnd()) return false;
            MaterialRecord m;
            const int line = r_.lineNumber();
            m.Name = r_.readItem();
            m.E = r_.readSingle();
            m.Poisson = r_.readSingle();
            m.Thermal = r_.readSingle();
            refuseValue(line, CheckUnusedStoredMaterial(m));
            c_.materials.push_back(m);
            c_.materialLines.push_back(line);
        }
        for (int k = 1; k <= c_.combinationCount; ++k) {
            c_.factors.emplace_back();
            for (int c = 1; c <= c_.loadCaseCount; ++c) {
                if (r_.atEnd()) return false;
                c_.factors.back().push_back(r_.readSingle());
            }
        }
        for (int j = 1; j <= c_.jointCount; ++j) {
            if (r_.atEnd()) return false;
            c_.joints.push_back(readJoint());
        }
        for (int i = 1; i <= c_.memberLoadCount; ++i) {
            if (r_.atEnd()) return false;
            c_.memberLoads.push_back(readMemberLoad());
        }
        c_.nameCount = c_.loadCaseCount;
        for (const MemberLoadRecord& load : c_.memberLoads)
            if (isKeptMemberLoad(load, c_.memberCount)) c_.nameCount = std::max<int>(c_.nameCount, load.LoadCase);
        for (int m = 1; m <= c_.memberCount; ++m) {
            if (!readMember()) return false;
        }
        for (int c = 1; c <= c_.nameCount; ++c) {
            if (r_.atEnd()) return false;
            c_.loadCaseNames.push_back(r_.readLine());
        }
        bool listClosed = false;
        for (int i = 1; i <= ProgramState::JointLoadListLimit; ++i) {
            if (r_.atEnd()) return false;
            const JointLoadRecord load = readJointLoad();
            if (load.Joint == 0) {
                listClosed = true;
                break;
            }
            if (load.Joint < 0 || load.Joint > c_.jointCount)
                c_.leftOut.jointLoadsOnMissingJoints.add(load.Joint);
            else if (load.LoadCase > ProgramState::LoadCaseBound)
                c_.leftOut.jointLoadsBeyondLastCase.add(load.LoadCase);
            else
                c_.jointLoads.push_back(load);
        }
        if (!listClosed) refuseJointLoadsBeyondTheList();
        for (int p = 1; p <= c_.userProfileCount; ++p) {
            if (r_.atEnd()) return false;
            ProfileRecord profile;
            profile.Name = r_.readItem();
            if (r_.atEnd()) return false;
            ReadProfileValues(r_, profile);
            c_.profiles.push_back(profile);
        }
        if (!r_.onlyBlanksLeft()) readMemberMaterials();
        return true;
    }

    void readCounts()
    {
        const int line = r_.lineNumber();
        const int joints = r_.readInt32();
        const int memberLoads = r_.readInt32();
        const int members = r_.readInt32();
        const int userProfiles = r_.readInt32();
        const int loadCases = r_.readInt32();
        const int combinations = r_.readInt16();
        CheckCount(r_, line, joints, ProgramState::JointBound, "Dugum sayisi", "Joint count");
        CheckCount(r_, line, memberLoads, ProgramState::MemberLoadBound, "Eleman yuku sayisi", "Member load count");
        CheckCount(r_, line, members, ProgramState::MemberBound, "Eleman sayisi", "Member count");
        CheckCount(r_, line, userProfiles, ProgramState::ProfileBound - s_.LibraryProfileCount, "Kullanici profili sayisi",
                   "User profile count");
        CheckCount(r_, line, loadCases, ProgramState::LoadCaseBound, "Yukleme sayisi", "Load case count");
        CheckCount(r_, line, combinations, ProgramState::CombinationBound, "Kombinasyon sayisi", "Combination count");
        c_.jointCount = joints;
        c_.memberLoadCount = memberLoads;
        c_.memberCount = members;
        c_.userProfileCount = userProfiles;
        c_.loadCaseCount = loadCases;
        c_.combinationCount = combinations;
    }

    JointRecord readJoint()
    {
        JointRecord joint;
        const int line = r_.lineNumber();
        joint.X = r_.readSingle();
        joint.Y = r_.readSingle();
        joint.Z = r_.readSingle();
        joint.HostJointI = r_.readInt32();
        joint.HostJointJ = r_.readInt32();
        joint.Support = r_.readUInt8();
        joint.SupportChanged = r_.readUInt8();
        refuseValue(line, CheckSupportCode(joint.Support));
        // Host joints are derived data; one that points outside the joints is forgotten.
        if (joint.HostJointI < 0 || joint.HostJointI > c_.jointCount) joint.HostJointI = 0;
        if (joint.HostJointJ < 0 || joint.HostJointJ > c_.jointCount) joint.HostJointJ = 0;
        return joint;
    }

    MemberLoadRecord readMemberLoad()
    {
        MemberLoadRecord load;
        const int line = r_.lineNumber();
        load.Member = r_.readInt32();
        load.LoadCase = r_.readUInt8();
        load.Direction = r_.readUInt8();
        load.LoadType = r_.readUInt8();
        load.Q1 = r_.readSingle();
        load.Q2 = r_.readSingle();
        load.A1 = r_.readSingle();
        load.A2 = r_.readSingle();
        if (!isEmptyMemberLoad(load)) {
            refuseValue(line, CheckMemberLoad(load));
            if (load.Member > c_.memberCount)
                c_.leftOut.memberLoadsOnMissingMembers.add(load.Member);
            else if (load.LoadCase > ProgramState::LoadCaseBound)
                c_.leftOut.memberLoadsBeyondLastCase.add(load.LoadCase);
        }
        return load;
    }

    bool readMember()
    {
        MemberRecord member;
        if (r_.atEnd()) return false;
        member.Name = r_.readItem();
        if (r_.atEnd()) {
            c_.members.push_back(member);
            return false;
        }
        member.Section = r_.readItem();
        if (r_.atEnd()) {
            c_.members.push_back(member);
            return false;
        }
        const int line = r_.lineNumber();
        member.JointI = r_.readInt32();
        member.JointJ = r_.readInt32();
        member.HingeI = r_.readInt16();
        member.HingeJ = r_.readInt16();
        member.UnitWeight = r_.readInt16();
        member.Angle = r_.readSingle();
        member.NodeSpacing = r_.readInt16();
        member.Area = r_.readSingle();
        member.Ix = r_.readSingle();
        member.Iy = r_.readSingle();
        member.Ib = r_.readSingle();
        CheckMemberJoints(r_, line, static_cast<int>(c_.members.size()) + 1, member, c_.jointCount);
        refuseValue(line, CheckMemberSection(member));
        c_.members.push_back(member);
        return true;
    }

    JointLoadRecord readJointLoad()
    {
        JointLoadRecord load;
        const int line = r_.lineNumber();
        load.Joint = r_.readInt32();
        load.LoadCase = r_.readUInt8();
        load.Px = r_.readSingle();
        load.Py = r_.readSingle();
        load.Pz = r_.readSingle();
        load.Mx = r_.readSingle();
        load.My = r_.readSingle();
        load.Mz = r_.readSingle();
        if (load.Joint != 0) refuseValue(line, CheckJointLoad(load));
        return load;
    }

    // A full joint-load list has no closing row; a closing row may still follow it. More rows after it do not
    // fit the table: read as the sections that follow, they would leave loads out of a file that is sound, so
    // the file is refused, naming the rows that do not fit.
    void refuseJointLoadsBeyondTheList()
    {
        const int firstLine = r_.lineNumber();
        int beyond = 0, lastLine = firstLine;
        while (!r_.atEnd() && IsJointLoadLine(r_.peekLine())) {
            const int line = r_.lineNumber();
            if (readJointLoad().Joint == 0) break;
            ++beyond;
            lastLine = line;
        }
        if (beyond == 0) return;
        const std::string bound = std::to_string(ProgramState::JointLoadListLimit);
        const std::string first = std::to_string(ProgramState::JointLoadListLimit + 1);
        const std::string last = std::to_string(ProgramState::JointLoadListLimit + beyond);
        const std::string rows = first + (beyond == 1 ? "" : "-" + last);
        const std::string lines = std::to_string(firstLine) + (beyond == 1 ? "" : "-" + std::to_string(lastLine));
        RefuseFileLine(r_, firstLine,
                       "Dosyada " + last + " dugum yuku satiri var, dugum yuku tablosu ise en fazla " + bound +
                           " satir alir: " + rows + ". satirlar (dosya satiri " + lines +
                           ") sigmaz ve dosya okunmadi. Bir dugumun bir yuklemedeki yuklerini tek satirda toplayin "
                           "ya da modeli bolun",
                       "The file holds " + last + " joint-load rows, but the joint-load table holds at most " + bound +
                           ": rows " + rows + " (file lines " + lines +
                           ") do not fit, and the file was not read. Put the loads of a joint in one load case on one "
                           "row, or split the model");
    }

    // The optional last section; anything else after the user profiles is left unread.
    void readMemberMaterials()
    {
        const int line = r_.lineNumber();
        if (r_.readItem() != MemberMaterialsMarker) {
            c_.unknownEnding = true;
            c_.endLine = line;
            return;
        }
        const int count = r_.readInt32();
        CheckCount(r_, line, count, c_.memberCount, "Malzeme satiri sayisi", "Material line count");
        for (int k = 0; k < count; ++k) {
            if (r_.atEnd()) {
                c_.endedEarly = true;
                return;
            }
            const int itemLine = r_.lineNumber();
            const int member = r_.readInt32();
            const int material = r_.readInt16();
            if (member < 1 || member > static_cast<int>(c_.members.size()) || material < 0 ||
                material >= ProgramState::MaterialBound)
                RefuseFileLine(r_, itemLine, "Gecersiz eleman malzemesi", "Invalid member material");
            c_.memberMaterials.emplace_back(member, material);
        }
    }

    // A value the analysis could make nothing of refuses the whole file, naming the value and the line.
    void refuseValue(int line, const ValueCheck& why) const
    {
        if (why) RefuseFileLine(r_, line, why->Turkish, why->English);
    }

    // A material that a member of the file uses needs a modulus above 0.
    void checkMaterialsInUse() const
    {
        std::vector<bool> used(c_.materials.size() + 1, false);
        std::vector<int> materialOf(c_.members.size() + 1, 0);
        for (const auto& [member, material] : c_.memberMaterials) materialOf[static_cast<std::size_t>(member)] = material;
        for (std::size_t m = 1; m <= c_.members.size(); ++m) {
            const auto row = static_cast<std::size_t>(materialOf[m]) + 1;
            if (row < used.size()) used[row] = true;
        }
        for (std::size_t row = 1; row < used.size(); ++row)
            if (used[row]) refuseValue(c_.materialLines[row - 1], CheckMaterial(c_.materials[row - 1], true));
    }

    ItemReader& r_;
    const ProgramState& s_;
    ModelFileContents c_;
};

void applyModel(ProgramState& s, const ModelFileContents& c)
{
    NewModel(s);
    s.ProjectTitle = c.title;
    s.JointCount = c.jointCount;
    s.MemberLoadCount = c.memberLoadCount;
    s.MemberCount = c.memberCount;
    s.LoadCaseCount = c.loadCaseCount;
    s.CombinationCount = static_cast<std::int16_t>(c.combinationCount);
    for (std::size_t row = 0; row < c.materials.size(); ++row) s.MaterialTable[row + 1] = c.materials[row];
    for (std::size_t k = 0; k < c.factors.size(); ++k)
        for (std::size_t col = 0; col < c.factors[k].size(); ++col) s.CombinationFactors[k + 1][col + 1] = c.factors[k][col];
    std::copy(c.joints.begin(), c.joints.end(), s.JointTable.begin() + 1);

    // Member loads: empty rows (no member, or both values 0), rows of members the file does not hold and rows
    // in a load case beyond the last are dropped; the load-case count rises to the cases the loads use.
    int kept = 0;
    for (const MemberLoadRecord& load : c.memberLoads) {
        if (!isKeptMemberLoad(load, c.memberCount)) continue;
        s.MemberLoadTable[++kept] = load;
        s.LoadCaseCount = std::max<int>(s.LoadCaseCount, load.LoadCase);
    }
    s.MemberLoadCount = kept;

    std::copy(c.members.begin(), c.members.end(), s.MemberTable.begin() + 1);
    for (const auto& [member, material] : c.memberMaterials) s.MemberTable[member].Material = static_cast<std::int16_t>(material);
    for (std::size_t n = 0; n < c.loadCaseNames.size() && n < static_cast<std::size_t>(ProgramState::LoadCaseBound); ++n)
        s.LoadCaseNames[n + 1] = c.loadCaseNames[n];
    std::copy(c.jointLoads.begin(), c.jointLoads.end(), s.JointLoadTable.begin() + 1);

    // The model's user profiles replace those of the model before it.
    DropUserProfiles(s);
    for (const ProfileRecord& profile : c.profiles) s.ProfileTable[++s.ProfileCount] = profile;
    s.UserProfileCount = c.userProfileCount;
}

// The one warning for the loads left out on reading, naming each kind with its count and first number.
std::string leftOutLoadsText(const ProgramState& s, const LeftOutLoads& l, const std::filesystem::path& path)
{
    const bool english = s.LanguageFlag != 0;
    std::string list;
    // A load on a joint or member the model lacks: "1 joint load on joint 7, which does not exist".
    const auto onMissing = [&](const LeftOutLoads::Kind& k, const std::string& trLoad, const std::string& trThing,
                               const std::string& trThings, const std::string& enLoad, const std::string& enThing,
                               const std::string& enThings) {
        if (k.count == 0) return;
        if (!list.empty()) list += "; ";
        const std::string n = std::to_string(k.count), first = std::to_string(k.first);
        if (english)
            list += k.count == 1 ? n + " " + enLoad + " on " + enThing + " " + first + ", which does not exist"
                                 : n + " " + enLoad + "s on " + enThings + " that do not exist, the first on " + enThing +
                                       " " + first;
        else
            list += k.count == 1 ? "olmayan " + trThing + " " + first + " uzerinde 1 " + trLoad
                                 : "olmayan " + trThings + " uzerinde " + n + " " + trLoad + " (ilki " + trThing + " " +
                                       first + ")";
    };
    // A load in a load case beyond the last one the model can hold: "1 member load in load case 31 (at most 30)".
    const auto beyondLastCase = [&](const LeftOutLoads::Kind& k, const std::string& trLoad, const std::string& enLoad) {
        if (k.count == 0) return;
        if (!list.empty()) list += "; ";
        const std::string n = std::to_string(k.count), first = std::to_string(k.first);
        const std::string bound = std::to_string(ProgramState::LoadCaseBound);
        if (english)
            list += k.count == 1 ? n + " " + enLoad + " in load case " + first + " (at most " + bound + ")"
                                 : n + " " + enLoad + "s in load cases above " + bound + ", the first in load case " + first;
        else
            list += k.count == 1 ? "yukleme " + first + " icinde 1 " + trLoad + " (en fazla " + bound + ")"
                                 : bound + "'dan buyuk yuklemelerde " + n + " " + trLoad + " (ilki yukleme " + first + ")";
    };
    onMissing(l.memberLoadsOnMissingMembers, "eleman yuku", "eleman", "elemanlar", "member load", "member", "members");
    beyondLastCase(l.memberLoadsBeyondLastCase, "eleman yuku", "member load");
    onMissing(l.jointLoadsOnMissingJoints, "dugum yuku", "dugum", "dugumler", "joint load", "joint", "joints");
    beyondLastCase(l.jointLoadsBeyondLastCase, "dugum yuku", "joint load");
    return english ? "Loads that belong to no part of the model were left out (" + path.string() + "): " + list +
                         ". The rest of the model was read."
                   : "Modele ait olmayan yukler atlandi (" + path.string() + "): " + list + ". Modelin geri kalani okundu.";
}

// Names the member loads of `rows` for the reader's warning: "member B3 in load case 2, member C1 in load
// case 4", the first five by name and the rest counted.
std::string memberLoadList(const ProgramState& s, const std::vector<std::int32_t>& rows)
{
    const bool english = s.LanguageFlag != 0;
    std::string list;
    constexpr std::size_t Named = 5;  // the rest are counted
    for (std::size_t k = 0; k < rows.size() && k < Named; ++k) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(rows[k])];
        std::string name = s.MemberTable[static_cast<std::size_t>(load.Member)].Name.padded();
        const auto first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::to_string(load.Member) : name.substr(first);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const std::string loadCase = std::to_string(load.LoadCase == 0 ? 1 : load.LoadCase);
        if (!list.empty()) list += ", ";
        list += english ? "member " + name + " in load case " + loadCase : "eleman " + name + " yukleme " + loadCase;
    }
    if (rows.size() > Named) {
        const std::string more = std::to_string(rows.size() - Named);
        list += english ? " and " + more + " more" : " ve " + more + " yuk daha";
    }
    return list;
}

// One sentence of the reader's warning on member loads it keeps but the analysis cannot carry as typed: what
// they are and what the analysis does with them, the file, and the loads named. Empty when there are none.
std::string memberLoadsSentence(const ProgramState& s, const std::vector<std::int32_t>& rows, const std::filesystem::path& path,
                                const std::string& turkish, const std::string& english)
{
    if (rows.empty()) return {};
    return (s.LanguageFlag != 0 ? english : turkish) + " (" + path.string() + "): " + memberLoadList(s, rows) + ".";
}

// The member loads read that lie outside their members: "Member loads outside their members stay in the
// model, but the analysis refuses to run with them (path): member B3 in load case 2."
std::string loadsOutsideTheirMembersText(const ProgramState& s, const std::vector<std::int32_t>& rows,
                                         const std::filesystem::path& path)
{
    return memberLoadsSentence(s, rows, path, "Elemaninin disindaki eleman yukleri modelde kaldi, ancak hesap bunlarla yapilmaz",
                               "Member loads outside their members stay in the model, but the analysis refuses to run with them");
}

// The point loads read that are placed per metre of plan on vertical members: the analysis refuses to run with
// them, since a vertical member has no plan length to place them on.
std::string pointLoadsWithoutPlanPlaceText(const ProgramState& s, const std::vector<std::int32_t>& rows,
                                           const std::filesystem::path& path)
{
    return memberLoadsSentence(s, rows, path,
                               "Dusey elemanlardaki plan metresine tekil yukler modelde kaldi, ancak dusey elemanin plan "
                               "uzunlugu olmadigindan hesap bunlarla yapilmaz",
                               "Point loads per metre of plan on vertical members stay in the model, but the analysis refuses "
                               "to run with them, since a vertical member has no plan length to place them on");
}

// The distributed member loads read that are given per metre of plan on vertical members: the analysis leaves
// them out, since a vertical member has no plan length.
std::string loadsWithoutPlanLengthText(const ProgramState& s, const std::vector<std::int32_t>& rows,
                                       const std::filesystem::path& path)
{
    return memberLoadsSentence(s, rows, path,
                               "Dusey elemanlardaki plan metresine eleman yukleri modelde kaldi, ancak dusey elemanin plan "
                               "uzunlugu olmadigindan hesap bunlari atlar",
                               "Member loads per metre of plan on vertical members stay in the model but the analysis leaves "
                               "them out, since a vertical member has no plan length");
}

// Two stored values are the same when they are equal, or both not a number.
bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The first part of the model that `c`, read back from the text the model was written to, holds otherwise,
// named in the chosen language; empty when every value written reads back as the model holds it. Parts the
// reader rebuilds by rule are compared as it rebuilds them: a host joint outside the joints reads as none, and
// a joint load on a joint or load case the model lacks is left out on reading as in memory.
std::string differenceOnReadingBack(const ProgramState& s, const ModelFileContents& c)
{
    const auto part = [&](const std::string& turkish, const std::string& english) {
        return PickLanguageText(s, turkish, english);
    };
    const auto numbered = [&](const char* turkish, const char* english, int n) {
        return part(std::string(turkish) + " " + std::to_string(n), std::string(english) + " " + std::to_string(n));
    };
    const int jointCount = std::clamp(s.JointCount, 0, ProgramState::JointBound);
    const int memberLoadCount = std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
    const int memberCount = std::clamp(s.MemberCount, 0, ProgramState::MemberBound);
    const int loadCases = std::clamp(s.LoadCaseCount, 0, ProgramState::LoadCaseBound);
    const int combinations = std::clamp<int>(s.CombinationCount, 0, ProgramState::CombinationBound);

    if (c.title != s.ProjectTitle) return part("proje basligi", "the project title");
    if (c.jointCount != jointCount || c.memberLoadCount != memberLoadCount || c.memberCount != memberCount ||
        c.loadCaseCount != loadCases || c.combinationCount != combinations ||
        static_cast<int>(c.joints.size()) != jointCount || static_cast<int>(c.members.size()) != memberCount ||
        static_cast<int>(c.memberLoads.size()) != memberLoadCount)
        return part("tablo sayilari", "the counts of the tables");
    for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
        const MaterialRecord &m = s.MaterialTable[static_cast<std::size_t>(row)], &r = c.materials[static_cast<std::size_t>(row - 1)];
        if (!(r.Name == m.Name) || !same(r.E, m.E) || !same(r.Poisson, m.Poisson) || !same(r.Thermal, m.Thermal))
            return numbered("malzeme", "material", row);
    }
    for (int k = 1; k <= combinations; ++k)
        for (int col = 1; col <= loadCases; ++col)
            if (!same(c.factors[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(col - 1)], s.CombinationFactors[k][col]))
                return numbered("kombinasyon", "combination", k);
    const auto host = [&](std::int32_t joint) { return joint < 0 || joint > jointCount ? 0 : joint; };
    for (int j = 1; j <= jointCount; ++j) {
        const JointRecord &m = s.JointTable[static_cast<std::size_t>(j)], &r = c.joints[static_cast<std::size_t>(j - 1)];
        if (!same(r.X, m.X) || !same(r.Y, m.Y) || !same(r.Z, m.Z) || r.HostJointI != host(m.HostJointI) ||
            r.HostJointJ != host(m.HostJointJ) || r.Support != m.Support || r.SupportChanged != m.SupportChanged)
            return numbered("dugum", "joint", j);
    }
    for (int i = 1; i <= memberLoadCount; ++i) {
        const MemberLoadRecord &m = s.MemberLoadTable[static_cast<std::size_t>(i)], &r = c.memberLoads[static_cast<std::size_t>(i - 1)];
        if (r.Member != m.Member || r.LoadCase != m.LoadCase || r.Direction != m.Direction || r.LoadType != m.LoadType ||
            !same(r.Q1, m.Q1) || !same(r.Q2, m.Q2) || !same(r.A1, m.A1) || !same(r.A2, m.A2))
            return numbered("eleman yuku satiri", "member load row", i);
    }
    std::vector<std::int16_t> materialOf(static_cast<std::size_t>(memberCount) + 1, 0);
    for (const auto& [member, material] : c.memberMaterials) materialOf[static_cast<std::size_t>(member)] = static_cast<std::int16_t>(material);
    for (int n = 1; n <= memberCount; ++n) {
        const MemberRecord &m = s.MemberTable[static_cast<std::size_t>(n)], &r = c.members[static_cast<std::size_t>(n - 1)];
        if (!(r.Name == m.Name) || !(r.Section == m.Section) || r.JointI != m.JointI || r.JointJ != m.JointJ ||
            r.HingeI != m.HingeI || r.HingeJ != m.HingeJ || r.UnitWeight != m.UnitWeight || !same(r.Angle, m.Angle) ||
            r.NodeSpacing != m.NodeSpacing || !same(r.Area, m.Area) || !same(r.Ix, m.Ix) || !same(r.Iy, m.Iy) ||
            !same(r.Ib, m.Ib) || materialOf[static_cast<std::size_t>(n)] != m.Material)
            return numbered("eleman", "member", n);
    }
    for (int col = 1; col <= loadCases; ++col)
        if (col > static_cast<int>(c.loadCaseNames.size()) ||
            c.loadCaseNames[static_cast<std::size_t>(col - 1)] != s.LoadCaseNames[static_cast<std::size_t>(col)])
            return numbered("yukleme adi", "the name of load case", col);
    std::size_t read = 0;
    for (int i = 1, rows = jointLoadRowsToWrite(s); i <= rows; ++i) {
        const JointLoadRecord& m = s.JointLoadTable[static_cast<std::size_t>(i)];
        if (m.Joint < 0 || m.Joint > jointCount || m.LoadCase > ProgramState::LoadCaseBound) continue;
        if (read >= c.jointLoads.size()) return numbered("dugum yuku satiri", "joint load row", i);
        const JointLoadRecord& r = c.jointLoads[read++];
        if (r.Joint != m.Joint || r.LoadCase != m.LoadCase || !same(r.Px, m.Px) || !same(r.Py, m.Py) ||
            !same(r.Pz, m.Pz) || !same(r.Mx, m.Mx) || !same(r.My, m.My) || !same(r.Mz, m.Mz))
            return numbered("dugum yuku satiri", "joint load row", i);
    }
    if (read != c.jointLoads.size()) return part("dugum yukleri", "the joint loads");
    const int userProfiles = std::max(0, s.ProfileCount - s.LibraryProfileCount);
    if (static_cast<int>(c.profiles.size()) != userProfiles) return part("kullanici profilleri", "the user profiles");
    for (int p = 1; p <= userProfiles; ++p) {
        const ProfileRecord &m = s.ProfileTable[static_cast<std::size_t>(s.LibraryProfileCount + p)],
                            &r = c.profiles[static_cast<std::size_t>(p - 1)];
        if (!(r.Name == m.Name) || r.Type != m.Type || r.H != m.H || r.B != m.B || !same(r.Tw, m.Tw) ||
            !same(r.Tf, m.Tf) || r.R1 != m.R1 || r.R2 != m.R2 || !same(r.Slope, m.Slope) || r.Diameter != m.Diameter ||
            r.W1 != m.W1 || !same(r.Weight, m.Weight) || r.Reserved != m.Reserved)
            return numbered("kullanici profili", "user profile", p);
    }
    return {};
}

// The refusal of the text `writer` holds as the reader would give it, naming `path`; empty when the text reads
// back whole, as the model that wrote it.
std::string refusalOnReadingBack(const ProgramState& s, const ItemWriter& writer, const std::filesystem::path& path)
{
    const bool english = s.LanguageFlag != 0;
    try {
        ItemReader reader = ItemReader::fromBytes(writer.bytes(), platform::textfile::Encoding::Cp1254, path.string());
        ModelFileParser parser(reader, s);
        const ModelFileContents contents = parser.parse();
        if (contents.endedEarly || contents.unknownEnding)
            return PickLanguageText(s, "Yazilacak dosya satir " + std::to_string(contents.endLine) + "'de eksik okunurdu",
                                    "The file would be read incomplete at line " + std::to_string(contents.endLine));
        if (const std::string part = differenceOnReadingBack(s, contents); !part.empty())
            return PickLanguageText(s, "Yazilacak dosya modeldekinden farkli okunurdu: " + part,
                                    "The file would not read back as the model holds it: " + part);
    } catch (const TextFileError& e) {
        return e.message(english);
    } catch (const ModelFileError& e) {
        return e.message(english);
    }
    return {};
}

SavedModelHook& savedModelHook()
{
    static SavedModelHook hook;
    return hook;
}

}  // namespace

bool SaveModelFile(ProgramState& s, const std::filesystem::path& path)
{
    const auto refuse = [&](const std::string& why) {
        s.Host().ShowMessage(why + PickLanguageText(s, ": model kaydedilmedi (" + path.string() + "). Dosya degismedi.",
                                                     ": the model was not saved (" + path.string() +
                                                         "). The file was not changed."));
        return false;
    };
    // A part the reader would refuse would make the whole file unreadable: nothing is written, and the file
    // on disk stays as it was.
    if (const std::string fault = WhatTheModelFileCannotHold(s); !fault.empty()) return refuse(fault);
    s.UserProfileCount = s.ProfileCount - s.LibraryProfileCount;
    UpdateLoadCaseCount(s);
    ItemWriter writer;
    writeModel(s, writer);
    // The text is read back as the reader will read the file, before the file is touched: whatever the checks
    // above do not name still keeps an unreadable file from being written.
    if (const std::string fault = refusalOnReadingBack(s, writer, path); !fault.empty()) return refuse(fault);
    try {
        writer.save(path);
    } catch (const TextFileError& e) {
        s.Host().ShowMessage(e.message(s.LanguageFlag != 0));
        return false;
    }
    if (const SavedModelHook& hook = savedModelHook()) hook(path);
    return true;
}

void SetSavedModelHook(SavedModelHook hook) { savedModelHook() = std::move(hook); }

bool ReadModelFile(ProgramState& s, const std::filesystem::path& path)
{
    ModelFileContents contents;
    try {
        ItemReader reader = ItemReader::open(path);
        ModelFileParser parser(reader, s);
        contents = parser.parse();
    } catch (const TextFileError& e) {
        return RefuseModelFile(s, e.message(s.LanguageFlag != 0));
    } catch (const ModelFileError& e) {
        return RefuseModelFile(s, e.message(s.LanguageFlag != 0));
    }
    const std::string modelPath = s.ModelPath;  // set by the caller; the new model must not reset it
    applyModel(s, contents);
    s.ModelPath = modelPath;

    if (FindFileWithExtension(s.ModelPath, ".KIV") && FindFileWithExtension(s.ModelPath, ".DEP"))
        s.Host().SetModeButtonEnabled(2, true);
    UpdateLoadCaseCount(s);
    SetUnitLabels(s);
    ShowModelRead(s);
    // One warning for every load the model or its analysis leaves out, or refuses to run with.
    std::string warning = contents.leftOut.any() ? leftOutLoadsText(s, contents.leftOut, path) : std::string();
    for (const std::string& leftOut : {loadsOutsideTheirMembersText(s, MemberLoadsOutsideTheirMembers(s), path),
                                       pointLoadsWithoutPlanPlaceText(s, MemberPointLoadsWithoutPlanPlace(s), path),
                                       loadsWithoutPlanLengthText(s, MemberLoadsWithoutPlanLength(s), path)})
        if (!leftOut.empty())
            warning += (warning.empty() ? "" : " ") + leftOut;
    if (!warning.empty()) s.Host().ShowMessage(warning);
    if (contents.endedEarly)
        ShowIncompleteModel(s, path, contents.endLine);
    else if (contents.unknownEnding)
        s.Host().ShowMessage(PickLanguageText(
            s, "Dosyanin sonu okunamadi: " + path.string() + ", satir " + std::to_string(contents.endLine) +
                   ". Bu kisim atlandi.",
            "The end of the file cannot be read: " + path.string() + ", line " + std::to_string(contents.endLine) +
                ". That part was left out."));
    return true;
}

}  // namespace kiv3d

#include "spaceframe/model/import_plane_frame_model.h"

#include "platform/textfile/item_reader.h"
#include "platform/textfile/number_format.h"
#include "platform/textfile/text_file_error.h"
#include "spaceframe/model/model_file_error.h"
#include "spaceframe/model/model_file_reading.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/profile_library.h"
#include "spaceframe/model/table_room.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace kiv3d {
namespace {

using platform::textfile::ItemReader;
using platform::textfile::TextFileError;

constexpr int kPlaneLoadCases = 4;
constexpr int kPlaneCombinations = 10;

struct PlaneMember {
    MemberRecord record;
    std::array<int, kPlaneLoadCases + 1> loadTypes{};  // per load case 1..4; 0 none
    double foundationWidth = 0;  // elastic-foundation width, m; 0 an ordinary member
};

// The loads of one joint in load cases 1..4, as the plane frame gives them: M counterclockwise (tm), Px to
// the right and Py downward (t).
struct PlaneJointLoads {
    int joint = 0;
    int line = 0;
    std::array<float, kPlaneLoadCases + 1> m{}, px{}, py{};
};

// Everything the import takes from the file, read and checked before the model in memory is touched.
struct PlaneFrameContents {
    std::string title;
    int jointCount = 0, loadTypeCount = 0, memberCount = 0;
    double elasticModulus = 0;
    bool headerRead = false;
    std::vector<std::array<float, kPlaneLoadCases>> factors;
    std::vector<JointRecord> joints;
    std::vector<PlaneLoadTypeRecord> loadTypes;
    std::vector<bool> alongMember;  // per load type: kind 0, a load along the member (the whole kind number)
    std::vector<PlaneMember> members;
    std::vector<std::string> loadCaseNames;
    std::vector<PlaneJointLoads> jointLoads;
    bool endedEarly = false;
    int endLine = 0;
};

class PlaneFrameParser {
public:
    explicit PlaneFrameParser(ItemReader& reader) : r_(reader) {}

    PlaneFrameContents parse()
    {
        if (const auto end = ReadUntilFileEnds(r_, [this] { return readSections(); })) {
            c_.endedEarly = true;
            c_.endLine = *end;
        }
        return std::move(c_);
    }

private:
    bool readSections()
    {
        if (r_.atEnd()) return false;
        c_.title = r_.readLine();
        if (r_.atEnd()) return false;
        const int line = r_.lineNumber();
        const int joints = r_.readInt32();
        const int loadTypes = r_.readInt32();
        const int members = r_.readInt32();
        r_.readInt32();   // a count the space frame does not use
        r_.readInt16();   // the number of loadings: the four load cases
        r_.readDouble();  // foundation modulus Ko: no counterpart in a space frame
        const double elasticModulus = r_.readDouble();
        CheckCount(r_, line, joints, ProgramState::JointBound, "Dugum sayisi", "Joint count");
        CheckCount(r_, line, loadTypes, ProgramState::PlaneLoadTypeBound, "Yuk tipi sayisi", "Load type count");
        CheckCount(r_, line, members, ProgramState::MemberBound, "Eleman sayisi", "Member count");
        // The modulus becomes material 1's 32-bit E: a value beyond it would turn into an infinity.
        if (!(std::fabs(elasticModulus) <= std::numeric_limits<float>::max()))
            RefuseFileLine(r_, line, "Elastisite modulu " + platform::textfile::formatDouble(elasticModulus) + " cok buyuk",
                           "The elastic modulus " + platform::textfile::formatDouble(elasticModulus) + " is too large");
        if (const auto why = CheckElasticModulus(elasticModulus, members > 0))
            RefuseFileLine(r_, line, why->Turkish, why->English);
        c_.jointCount = joints;
        c_.loadTypeCount = loadTypes;
        c_.memberCount = members;
        c_.elasticModulus = elasticModulus;
        c_.headerRead = true;

        for (int k = 1; k <= kPlaneCombinations; ++k) {
            if (r_.atEnd()) return false;
            std::array<float, kPlaneLoadCases> row{};
            for (float& factor : row) factor = r_.readSingle();
            c_.factors.push_back(row);
        }
        for (int j = 1; j <= c_.jointCount; ++j) {
            if (r_.atEnd()) return false;
            JointRecord joint;
            joint.X = r_.readSingle();
            joint.Z = r_.readSingle();
            joint.HostJointI = r_.readInt32();
            joint.HostJointJ = r_.readInt32();
            const std::int32_t support = r_.readInt32();
            joint.SupportChanged = static_cast<std::uint8_t>(r_.readInt32() & 0xFF);
            // Older plane-frame files can hold the analysis mark -1 here: no support the user set.
            if (support >= 0 && support <= 3) {
                joint.Support = static_cast<std::uint8_t>(support);
            } else {
                joint.Support = 0;
                joint.SupportChanged = 0;
            }
            if (joint.HostJointI < 0 || joint.HostJointI > c_.jointCount) joint.HostJointI = 0;
            if (joint.HostJointJ < 0 || joint.HostJointJ > c_.jointCount) joint.HostJointJ = 0;
            c_.joints.push_back(joint);
        }
        for (int t = 1; t <= c_.loadTypeCount; ++t) {
            if (r_.atEnd()) return false;
            PlaneLoadTypeRecord type;
            const int line = r_.lineNumber();
            const std::int32_t kind = r_.readInt32();
            type.LoadType = static_cast<std::uint8_t>(kind & 0xFF);
            type.Q = r_.readSingle();
            refuseValue(line, CheckLoad(type.Q));
            for (int i = 1; i <= 5; ++i) {
                type.P[static_cast<std::size_t>(i)] = r_.readSingle();
                type.A[static_cast<std::size_t>(i)] = r_.readSingle();
                refuseValue(line, CheckLoad(type.P[static_cast<std::size_t>(i)]));
            }
            c_.loadTypes.push_back(type);
            c_.alongMember.push_back(kind == 0);
        }
        for (int m = 1; m <= c_.memberCount; ++m) {
            if (!readMember()) return false;
        }
        for (int c = 1; c <= kPlaneLoadCases; ++c) {
            if (r_.atEnd()) return false;
            c_.loadCaseNames.push_back(r_.readLine());
        }
        return readJointLoads();
    }

    // The joint loads that end the file: for each loaded joint its number, then M, Px, Py of each load case.
    // As the plane-frame program reads them: at most one block per joint and blank lines skipped. A block cut
    // off by the end of the file is dropped and the file counts as ended early (false); a number that is no
    // joint number refuses the file.
    bool readJointLoads()
    {
        for (int blocks = 0; blocks < c_.jointCount && !r_.atEnd();) {
            const int line = r_.lineNumber();
            const std::string item = r_.readItem();
            if (item.find_first_not_of(' ') == std::string::npos) continue;
            const auto number = platform::textfile::parseNumberItem(item);
            if (!number || *number < 1 || *number > c_.jointCount || *number != std::floor(*number))
                RefuseFileLine(r_, line, "Yuklu dugum numarasi \"" + item + "\" 1.." + std::to_string(c_.jointCount) + " disinda",
                               "The loaded joint number \"" + item + "\" is outside 1.." + std::to_string(c_.jointCount));
            ++blocks;
            PlaneJointLoads loads;
            loads.joint = static_cast<int>(*number);
            loads.line = line;
            for (int k = 1; k <= kPlaneLoadCases; ++k) {
                if (r_.atEnd()) return false;
                const auto slot = static_cast<std::size_t>(k);
                const int valuesLine = r_.lineNumber();
                loads.m[slot] = r_.readSingle();
                loads.px[slot] = r_.readSingle();
                loads.py[slot] = r_.readSingle();
                for (const float value : {loads.m[slot], loads.px[slot], loads.py[slot]}) refuseValue(valuesLine, CheckLoad(value));
            }
            c_.jointLoads.push_back(loads);
        }
        return true;
    }

    bool readMember()
    {
        // A member cut off by the end of the file keeps the name and section lines read, as in the model file.
        PlaneMember member;
        if (r_.atEnd()) return false;
        member.record.Name = r_.readLine();
        if (r_.atEnd()) {
            c_.members.push_back(member);
            return false;
        }
        member.record.Section = r_.readLine();
        if (r_.atEnd()) {
            c_.members.push_back(member);
            return false;
        }
        const int line = r_.lineNumber();
        MemberRecord& m = member.record;
        m.JointI = r_.readInt32();
        m.JointJ = r_.readInt32();
        m.HingeI = r_.readInt16();
        m.HingeJ = r_.readInt16();
        m.UnitWeight = r_.readInt16();
        m.Angle = r_.readSingle();
        m.NodeSpacing = r_.readInt16();
        m.Area = r_.readSingle();
        m.Ix = r_.readSingle();
        member.foundationWidth = r_.readDouble();  // no counterpart in a space frame: named on import
        for (int c = 1; c <= kPlaneLoadCases; ++c) member.loadTypes[static_cast<std::size_t>(c)] = r_.readInt32();
        const int number = static_cast<int>(c_.members.size()) + 1;
        CheckMemberJoints(r_, line, number, m, c_.jointCount);
        refuseValue(line, CheckMemberSection(m));
        for (const int type : member.loadTypes)
            if (type < 0 || type > c_.loadTypeCount)
                RefuseFileLine(r_, line, "Eleman " + std::to_string(number) + " olmayan yuk tipi " + std::to_string(type) + " kullaniyor",
                               "Member " + std::to_string(number) + " uses load type " + std::to_string(type) +
                                   ", which does not exist");
        c_.members.push_back(member);
        return true;
    }

    // A value Kiv3D's own model file would refuse refuses the import, naming the value and the line, so
    // that the imported model saves as a file that reads back.
    void refuseValue(int line, const ValueCheck& why) const
    {
        if (why) RefuseFileLine(r_, line, why->Turkish, why->English);
    }

    ItemReader& r_;
    PlaneFrameContents c_;
};

// The sign that makes a local load in direction Y act as the plane frame's load along the member (kind 0):
// across the member, toward its clockwise side as seen with X to the right and Z up (the normal (dz, -dx)),
// so downward on a member drawn from left to right, upward on one drawn from right to left.
// The analysis lets a positive local Y load act along -y, where y is the member's upward normal in its
// vertical plane; on a vertical element, and one so nearly plumb that its axial cosine rounds to 1 at five
// decimals, it acts along +y instead, and y = +X. The analysis turns the
// load plane by the member's angle together with the profile, so the load stays in the X-Z plane whatever
// the angle.
float alongMemberLoadSign(const std::vector<JointRecord>& joints, const MemberRecord& member)
{
    const auto count = static_cast<int>(joints.size());
    if (member.JointI < 1 || member.JointI > count || member.JointJ < 1 || member.JointJ > count) return 1;
    const JointRecord& I = joints[static_cast<std::size_t>(member.JointI) - 1];
    const JointRecord& J = joints[static_cast<std::size_t>(member.JointJ) - 1];
    const double dx = double(J.X) - I.X, dz = double(J.Z) - I.Z;
    const double length = std::sqrt(dx * dx + dz * dz);
    if (!(length > 0)) return 1;
    const bool plumb = dx == 0 || std::fabs(std::nearbyint(dz / length * 100000.0)) >= 100000.0;
    if (plumb) return dz > 0 ? 1.0f : -1.0f;  // the load acts along +y = +X
    return dx > 0 ? 1.0f : -1.0f;            // the load acts along -y, y = (-sign(dx)·dz, 0, |dx|) / L
}

// The member loads that the members' load types make, in member order; each belongs to the load case in
// which the member takes the load type. A load over the horizontal projection stays a load per metre of
// plan acting downward (Kiv3D's global load); a load along the member becomes a local load in direction Y,
// per metre of member and with its positions measured along the member, signed to act on the side the
// plane frame puts it.
std::vector<MemberLoadRecord> memberLoadsOf(const PlaneFrameContents& c)
{
    std::vector<MemberLoadRecord> loads;
    for (std::size_t index = 0; index < c.members.size(); ++index) {
        const int member = static_cast<int>(index) + 1;
        for (int loadCase = 1; loadCase <= kPlaneLoadCases; ++loadCase) {
            const int t = c.members[index].loadTypes[static_cast<std::size_t>(loadCase)];
            if (t <= 0 || t > static_cast<int>(c.loadTypes.size())) continue;
            const PlaneLoadTypeRecord& type = c.loadTypes[static_cast<std::size_t>(t) - 1];
            MemberLoadRecord load;
            load.Member = member;
            load.LoadCase = static_cast<std::uint8_t>(loadCase);
            float sign = 1;
            if (c.alongMember[static_cast<std::size_t>(t) - 1]) {
                load.LoadType = 1;
                load.Direction = 2;
                sign = alongMemberLoadSign(c.joints, c.members[index].record);
            }
            if (type.Q != 0) {
                load.Q1 = load.Q2 = sign * type.Q;
                load.A1 = 0;
                load.A2 = 1000;  // the whole length
                loads.push_back(load);
            }
            for (std::size_t i = 1; i <= 5; ++i) {
                if (type.P[i] == 0) continue;
                load.Q1 = sign * type.P[i];
                load.Q2 = 0;
                load.A1 = type.A[i];
                load.A2 = 0;
                loads.push_back(load);
            }
        }
    }
    return loads;
}

// The joint loads of the plane frame in Kiv3D's axes, one row per joint and load case that has any: Px stays
// Px; Py, downward, is Kiv3D's Pz, whose positive value also pushes down; M, counterclockwise seen with X to
// the right and Z up, turns about -Y: My = -M. Joints keep their numbers.
std::vector<JointLoadRecord> jointLoadsOf(const PlaneFrameContents& c)
{
    std::vector<JointLoadRecord> loads;
    for (const PlaneJointLoads& joint : c.jointLoads)
        for (int k = 1; k <= kPlaneLoadCases; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            if (joint.m[slot] == 0 && joint.px[slot] == 0 && joint.py[slot] == 0) continue;
            JointLoadRecord load;
            load.Joint = joint.joint;
            load.LoadCase = static_cast<std::uint8_t>(k);
            load.Px = joint.px[slot];
            load.Pz = joint.py[slot];
            load.My = -joint.m[slot];
            loads.push_back(load);
        }
    return loads;
}

// The names of the members that lie on an elastic foundation, which Kiv3D does not model.
std::string foundationMembers(const PlaneFrameContents& c)
{
    std::string names;
    for (const PlaneMember& member : c.members) {
        if (!(member.foundationWidth != 0)) continue;
        names += (names.empty() ? "" : ", ") + member.record.Name.trimmed();
    }
    return names;
}

void applyPlaneFrame(ProgramState& s, const PlaneFrameContents& c, const std::vector<MemberLoadRecord>& loads,
                     const std::vector<JointLoadRecord>& jointLoads)
{
    NewModel(s);
    // A plane frame brings no user profiles; those of the model before are not carried into this one.
    DropUserProfiles(s);
    s.ProjectTitle = c.title;
    if (c.headerRead) {
        s.JointCount = c.jointCount;
        s.MemberCount = c.memberCount;
        s.PlaneElasticModulus = c.elasticModulus;
        s.MaterialTable[1].Name = "ST37";
        s.MaterialTable[1].E = static_cast<float>(c.elasticModulus);
    }
    // All ten combinations of the plane frame are read and kept.
    s.CombinationCount = kPlaneCombinations;
    for (std::size_t k = 0; k < c.factors.size(); ++k)
        for (std::size_t col = 0; col < kPlaneLoadCases; ++col) s.CombinationFactors[k + 1][col + 1] = c.factors[k][col];
    std::copy(c.joints.begin(), c.joints.end(), s.JointTable.begin() + 1);
    std::copy(c.loadTypes.begin(), c.loadTypes.end(), s.PlaneLoadTypeTable.begin() + 1);
    for (std::size_t index = 0; index < c.members.size(); ++index) s.MemberTable[index + 1] = c.members[index].record;
    std::copy(loads.begin(), loads.end(), s.MemberLoadTable.begin() + 1);
    s.MemberLoadCount = static_cast<int>(loads.size());
    std::copy(jointLoads.begin(), jointLoads.end(), s.JointLoadTable.begin() + 1);
    s.JointLoadTable[jointLoads.size() + 1] = JointLoadRecord{};
    for (std::size_t n = 0; n < c.loadCaseNames.size(); ++n) s.LoadCaseNames[n + 1] = c.loadCaseNames[n];
}

}  // namespace

bool ImportPlaneFrameModel(ProgramState& s, const std::filesystem::path& path)
{
    PlaneFrameContents contents;
    try {
        ItemReader reader = ItemReader::open(path);
        contents = PlaneFrameParser(reader).parse();
    } catch (const TextFileError& e) {
        return RefuseModelFile(s, e.message(s.LanguageFlag != 0));
    } catch (const ModelFileError& e) {
        return RefuseModelFile(s, e.message(s.LanguageFlag != 0));
    }
    const std::vector<MemberLoadRecord> loads = memberLoadsOf(contents);
    if (static_cast<long long>(loads.size()) > ProgramState::MemberLoadBound)
        return RefuseModelFile(s, PickLanguageText(
            s, "Yuk tipleri " + std::to_string(loads.size()) + " eleman yuku veriyor, en fazla " +
                   std::to_string(ProgramState::MemberLoadBound) + " (" + path.string() + ")",
            "The load types give " + std::to_string(loads.size()) + " member loads, at most " +
                std::to_string(ProgramState::MemberLoadBound) + " (" + path.string() + ")"));

    const std::vector<JointLoadRecord> jointLoads = jointLoadsOf(contents);
    if (static_cast<long long>(jointLoads.size()) > TableCapacity(ModelTable::JointLoads))
        return RefuseModelFile(s, PickLanguageText(
            s, "Dugum yukleri " + std::to_string(jointLoads.size()) + " satir, en fazla " +
                   std::to_string(TableCapacity(ModelTable::JointLoads)) + " (" + path.string() + ")",
            "The joint loads take " + std::to_string(jointLoads.size()) + " rows, at most " +
                std::to_string(TableCapacity(ModelTable::JointLoads)) + " (" + path.string() + ")"));

    const std::string modelPath = s.ModelPath;  // set by the caller; the new model must not reset it
    applyPlaneFrame(s, contents, loads, jointLoads);
    s.ModelPath = modelPath;
    ShowModelRead(s);
    if (const std::string names = foundationMembers(contents); !names.empty())
        s.Host().ShowMessage(PickLanguageText(
            s, "Kiv3D elastik zemini modellemez: " + names + " elemanlarinin zemin genisligi alinmadi (" +
                   path.string() + ").",
            "Kiv3D has no elastic foundation: the foundation width of the members " + names +
                " was not imported (" + path.string() + ")."));
    if (contents.endedEarly) ShowIncompleteModel(s, path, contents.endLine);
    return true;
}

}  // namespace kiv3d

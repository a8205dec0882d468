#include "spaceframe/model/model_save_refusal.h"

#include <algorithm>

#include "platform/textfile/item_writer.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/pick_language_text.h"

namespace kiv3d {
namespace {

// "<what>: <the rule's words>" in the chosen language.
std::string named(const ProgramState& s, const std::string& turkish, const std::string& english, const ValueRefusal& why)
{
    return PickLanguageText(s, turkish + ": " + why.Turkish, english + ": " + why.English);
}

std::string materialFault(const ProgramState& s)
{
    for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
        const MaterialRecord& m = s.MaterialTable[static_cast<std::size_t>(row)];
        const ValueCheck why = MaterialInUse(s, row) ? CheckMaterial(m, true) : CheckUnusedStoredMaterial(m);
        if (!why) continue;
        const std::string name = m.Name.trimmed();
        const std::string text = std::to_string(row) + (name.find_first_not_of(' ') == std::string::npos
                                                            ? ""
                                                            : " (" + name.substr(name.find_first_not_of(' ')) + ")");
        return named(s, "Malzeme " + text, "Material " + text, *why);
    }
    return {};
}

std::string jointFault(const ProgramState& s, int jointCount)
{
    for (int j = 1; j <= jointCount; ++j)
        if (const auto why = CheckSupportCode(s.JointTable[static_cast<std::size_t>(j)].Support))
            return named(s, "Dugum " + std::to_string(j), "Joint " + std::to_string(j), *why);
    return {};
}

std::string memberFault(const ProgramState& s, int jointCount, int memberCount)
{
    for (int m = 1; m <= memberCount; ++m) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(m)];
        const std::string number = std::to_string(m);
        for (const int joint : {member.JointI, member.JointJ})
            if (joint < 0 || joint > jointCount)
                return PickLanguageText(s, "Eleman " + number + " olmayan dugum " + std::to_string(joint) + " kullaniyor",
                                        "Member " + number + " uses joint " + std::to_string(joint) +
                                            ", which does not exist");
        if (member.Material < 0 || member.Material >= ProgramState::MaterialBound) {
            const std::string material = std::to_string(member.Material + 1);  // the user counts materials from 1
            const std::string range = "1-" + std::to_string(ProgramState::MaterialBound);
            return PickLanguageText(s, "Eleman " + number + " olmayan malzeme " + material + " kullaniyor (" + range + ")",
                                    "Member " + number + " uses material " + material + ", which does not exist (" +
                                        range + ")");
        }
        if (const auto why = CheckMemberSection(member)) return named(s, "Eleman " + number, "Member " + number, *why);
    }
    return {};
}

std::string loadFault(const ProgramState& s, int memberLoadCount)
{
    for (int i = 1; i <= memberLoadCount; ++i) {
        const MemberLoadRecord& load = s.MemberLoadTable[static_cast<std::size_t>(i)];
        // The reader passes over an empty row (no member, or both values 0) without a word.
        if (load.Member <= 0 || (load.Q1 == 0 && load.Q2 == 0)) continue;
        if (const auto why = CheckMemberLoad(load)) {
            const std::string member = std::to_string(load.Member), loadCase = std::to_string(load.LoadCase);
            return named(s, "Eleman " + member + " uzerinde yukleme " + loadCase + " eleman yuku",
                         "Member load on member " + member + " in load case " + loadCase, *why);
        }
    }
    const int rows = JointLoadListLength(s);
    for (int i = 1; i <= rows; ++i) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(i)];
        if (const auto why = CheckJointLoad(load)) {
            const std::string joint = std::to_string(load.Joint), loadCase = std::to_string(load.LoadCase);
            return named(s, "Dugum " + joint + " uzerinde yukleme " + loadCase + " dugum yuku",
                         "Joint load on joint " + joint + " in load case " + loadCase, *why);
        }
    }
    return {};
}

// The file keeps a name in double quotes, or, when it holds a double quote, without them where it can stand so
// (platform::textfile::ItemWriter::name). A name that can stand neither way (a double quote with a comma, or
// at its start) would read back as another name: the save is refused, naming the row, so that the user renames
// it; nothing is changed without a word.
std::string quotedNameFault(const ProgramState& s, int memberCount)
{
    const auto holdsQuote = [](const Name12& name) { return !platform::textfile::ItemWriter::keepsName(name.padded()); };
    const auto fault = [&](const std::string& turkish, const std::string& english, const Name12& name) {
        const std::string shown = "\"" + name.trimmed() + "\"";
        return PickLanguageText(s, turkish + ": " + shown + " adinda dosyanin tutamayacagi bir cift tirnak (\") var "
                                                            "(basta ya da virgulle birlikte); adi degistirin",
                                english + ": the name " + shown + " holds a double quote (\") the file cannot hold "
                                          "(at its start, or with a comma); rename it");
    };
    for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
        const Name12& name = s.MaterialTable[static_cast<std::size_t>(row)].Name;
        if (holdsQuote(name)) return fault("Malzeme " + std::to_string(row), "Material " + std::to_string(row), name);
    }
    for (int m = 1; m <= memberCount; ++m) {
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(m)];
        const std::string number = std::to_string(m);
        if (holdsQuote(member.Name)) return fault("Eleman " + number, "Member " + number, member.Name);
        if (holdsQuote(member.Section)) return fault("Eleman " + number + " kesiti", "The section of member " + number, member.Section);
    }
    const int last = std::min<int>(s.ProfileCount, static_cast<int>(s.ProfileTable.size()) - 1);
    for (int row = std::max(s.LibraryProfileCount, 0) + 1; row <= last; ++row) {
        const Name12& name = s.ProfileTable[static_cast<std::size_t>(row)].Name;
        const std::string number = std::to_string(row - s.LibraryProfileCount);
        if (holdsQuote(name)) return fault("Kullanici profili " + number, "User profile " + number, name);
    }
    return {};
}

}  // namespace

std::string WhatTheModelFileCannotHold(const ProgramState& s)
{
    const int jointCount = std::clamp(s.JointCount, 0, ProgramState::JointBound);
    const int memberCount = std::clamp(s.MemberCount, 0, ProgramState::MemberBound);
    const int memberLoadCount = std::clamp(s.MemberLoadCount, 0, ProgramState::MemberLoadBound);
    if (std::string fault = materialFault(s); !fault.empty()) return fault;
    if (std::string fault = jointFault(s, jointCount); !fault.empty()) return fault;
    if (std::string fault = memberFault(s, jointCount, memberCount); !fault.empty()) return fault;
    if (std::string fault = quotedNameFault(s, memberCount); !fault.empty()) return fault;
    return loadFault(s, memberLoadCount);
}

}  // namespace kiv3d

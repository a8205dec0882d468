#include "spaceframe/model/record_deletion.h"

#include <vector>

#include "platform/textfile/text_file_error.h"
#include "spaceframe/model/end_results.h"
#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/profile_library.h"

namespace kiv3d {
namespace {

template <typename Row>
void removeRow(std::vector<Row>& table, std::int32_t& count, int record)
{
    for (int i = record; i < count; ++i) table[static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(i) + 1];
    table[static_cast<std::size_t>(count)] = table[0];
    --count;
}

// The members whose section is `name`, as a list of numbers ("3, 7, 12"; the first twenty, then "...").
std::string membersUsing(const ProgramState& s, const Name12& name)
{
    std::string list;
    int found = 0;
    for (int m = 1; m <= s.MemberCount; ++m) {
        if (s.MemberTable[m].Section.trimmed() != name.trimmed()) continue;
        if (++found > 20) return list + ", ...";
        list += (list.empty() ? "" : ", ") + NumberText(m);
    }
    return list;
}

RecordDeletion refusedInUse(ProgramState& s, const Name12& name, const std::string& users)
{
    RecordDeletion result;
    result.Message = PickLanguageText(s, "\"" + name.trimmed() + "\" silinmedi: bu elemanlar kullaniyor: " + users,
                                      "\"" + name.trimmed() + "\" was not deleted: these members use it: " + users);
    s.Host().ShowMessage(result.Message);
    return result;
}

template <typename Save>
void saveLibrary(ProgramState& s, RecordDeletion& result, Save save)
{
    try {
        save(s);
    } catch (const platform::textfile::TextFileError& error) {
        result.Message = error.message(s.LanguageFlag != 0);
        s.Host().ShowMessage(result.Message);
    }
}

}  // namespace

RecordDeletion DeleteRecord(ProgramState& s, int kind, int record)
{
    RecordDeletion result;
    if (kind == 10) {
        if (record < 1 || record > s.ProfileCount) return result;
        const Name12 name = s.ProfileTable[record].Name;
        if (const std::string users = membersUsing(s, name); !users.empty()) return refusedInUse(s, name, users);
        removeRow(s.ProfileTable, s.ProfileCount, record);
        if (record <= s.LibraryProfileCount) --s.LibraryProfileCount;
        result.Deleted = true;
        saveLibrary(s, result, SaveProfileLibrary);
    } else if (kind == 11) {
        if (record < 1 || record > s.GroupProfileCount) return result;
        const Name12 name = s.GroupProfileTable[record].Name;
        if (const std::string users = membersUsing(s, name); !users.empty()) return refusedInUse(s, name, users);
        removeRow(s.GroupProfileTable, s.GroupProfileCount, record);
        result.Deleted = true;
        saveLibrary(s, result, SaveProfileGroups);
    } else if (kind == 13) {
        if (record < 1 || record > s.MemberCount) return result;
        RenumberAfterDelete(s, 0);
        removeRow(s.MemberTable, s.MemberCount, record);
        RenumberAfterDelete(s, 1);
        result.Deleted = true;
        EndResults(s);
        s.Host().RedrawAllViews();
    }
    return result;
}

}  // namespace kiv3d

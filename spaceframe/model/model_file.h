#pragma once
// The ".KV3" model file.
//
// A text file of lines: the title; the counts (joints, member loads, members, user profiles, load cases,
// combinations); ten materials; the combination factors; the joints; the member loads; two lines per
// member; the load-case names; the joint loads up to a row for joint 0; the user profiles in the line
// layout of the section library. Members whose material is not the first follow in an optional last
// section, "MEMBER MATERIALS" and a count, then one line per such member (member number, material index
// counted from 0): readers that stop after the user profiles never reach it, and a model whose members all
// use the first material is written exactly as before.

#include "spaceframe/model/program_state.h"

#include <filesystem>
#include <functional>

namespace kiv3d {

inline constexpr const char* MemberMaterialsMarker = "MEMBER MATERIALS";

// Every file written here reads back. Loads that cannot belong to the model (on a joint or member it
// lacks, or in a load case above 30) are written as they are and left out by the reader, which says so.
// Any part that the reader would refuse (a material row, a support code, a member's joints, material or
// section values, a load beyond the model's rule) would make the whole file unreadable: the save is then
// refused. The text is also read back as the reader reads it before the file is written.

// Writes the model to `path`, replacing an existing file whole (the old file stays until the new one is
// complete). False, with a message to the user, when the file cannot be written or when the reader would
// refuse it: the message names the part the reader would refuse, nothing is written and the file on disk
// stays as it was.
bool SaveModelFile(ProgramState& s, const std::filesystem::path& path);

// Called with the path of every file SaveModelFile has written (none by default): the tests read every model
// they save back through it.
using SavedModelHook = std::function<void(const std::filesystem::path&)>;
void SetSavedModelHook(SavedModelHook hook);

// Reads the model from `path` into a new model. A file that ends early gives the part it holds, with a
// message that it is incomplete. Loads on a joint or member the file does not hold, or in a load case above
// 30, are left out with one warning that names them, and the rest of the model is read. A file that cannot
// be opened, holds an unreadable item, counts beyond the table bounds, a member on a joint that does not
// exist or a material outside the table is refused with a message naming the file and the line, and the
// model in memory stays as it was. True when a model was read.
//
// The model path is the caller's: this routine neither sets ModelPath nor changes it. A caller that points
// ModelPath (or a file name of its own) at the chosen file before the call must put back the values it had
// when the call returns false, or a later save would write the model still in memory over the refused file.
bool ReadModelFile(ProgramState& s, const std::filesystem::path& path);

}  // namespace kiv3d

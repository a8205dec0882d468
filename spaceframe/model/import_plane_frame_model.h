#pragma once
// Import of a plane-frame ".KV1" model: the plane frame is placed in the vertical X-Z plane (its x becomes
// X, its y becomes Z, Y is 0), the load types its members take in load cases 1 to 4 become member loads
// of those load cases, and its joint loads joint loads of the same cases. All ten load combinations are kept.
// Kiv3D has no elastic foundation: members with a foundation width come in without it, and the message after
// the import names them.

#include "spaceframe/model/program_state.h"

#include <filesystem>

namespace kiv3d {

// Reads the plane-frame model at `path` into a new model. A file that ends early gives the part it holds,
// with a message that it is incomplete. A file that cannot be opened, holds an unreadable item, counts
// beyond the table bounds, numbers pointing outside their tables, or loads and section values Kiv3D's own
// model file would refuse is refused with a message naming the file and the line, and the model in memory
// stays as it was. True when a model was imported. The
// previous model's user profiles are dropped: the imported model starts from the section library alone.
//
// The model path is the caller's: this routine neither sets ModelPath nor changes it. A caller that points
// ModelPath (or a file name of its own) at the chosen file before the call must put back the values it had
// when the call returns false, or a later save would write the model still in memory over the refused file.
bool ImportPlaneFrameModel(ProgramState& s, const std::filesystem::path& path);

}  // namespace kiv3d

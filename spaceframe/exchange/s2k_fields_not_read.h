// Fields of a ".S2K" line that the import does not read, named in the notes: keys it does not know, and keys
// it knows and leaves out whose values would change the analysis (a self weight, end offsets, shear areas, a
// material's weight and mass).
#pragma once

#include <string>

#include "spaceframe/exchange/s2k_import_model.h"
#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {

// The key text i of the line being handled is not known in its table: held until the line is read.
void NoteUnknownS2kField(S2kImportModel& m, int i);

// Names the unknown fields of the line just read: once per table and key, at the first line that gives it.
void TellUnknownS2kFields(S2kImportModel& m);

// The key text i, with the values after it, is known and not read: named where a value is not 0, once per
// table and key, at the first line that gives it. `whose` says which item the line gives ("member 5"),
// `why` what the model does without it; both in both languages.
void NoteS2kFieldNotRead(S2kImportModel& m, int i, const std::string& whoseTurkish, const std::string& whoseEnglish,
                         const std::string& whyTurkish, const std::string& whyEnglish);

}  // namespace kiv3d

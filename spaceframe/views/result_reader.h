#pragma once
// The result records the diagrams read: the displacements of a joint and the end forces of an analysis
// element in the loading shown, from the open ".DEP" (12) and ".KIV" (13) files. A file that is closed, or
// that holds fewer records than the model now needs (the model changed after the run), gives no results:
// nothing is read past a file's end.

#include "spaceframe/views/view_context.h"

namespace kiv3d {

class ResultReader {
public:
    explicit ResultReader(ViewContext& c);

    // The loading shown: CurrentLoadCase, or 1 for the unloaded case 0.
    int Loading() const { return loading_; }
    // True when the displacements of every joint (forces of every element) of the model can be read.
    bool HasDisplacements() const { return displacements_ != nullptr; }
    bool HasForces() const { return forces_ != nullptr; }
    // False (record left as zeros) when there are no such results.
    bool Displacement(int joint, JointDisplacementRecord& record);
    bool Force(int element, MemberForceRecord& record);

private:
    ProgramState& s_;
    int loading_ = 1;
    RandomAccessFile* displacements_ = nullptr;
    RandomAccessFile* forces_ = nullptr;
};

}  // namespace kiv3d

#pragma once
// The model's bounding box and the shift that centres it in the 3D scene.

namespace kiv3d {

struct ProgramState;
struct View3DState;

// Bounding box of the joints into s.LineEnds (least X, greatest X, least Y, greatest Y, least Z, greatest
// Z), starting from the first joint so that a model lying anywhere gets its own box; a model without
// joints gets 0..20 on every axis. The shift centres the box in plan and puts the middle of the height
// range 0..greatest Z at the scene origin.
void ComputeModelExtents(ProgramState& s, View3DState& view);

}  // namespace kiv3d

#pragma once
// The limits of what a model of either program may hold, in one table: Kiv3D's (spaceframe/model/
// model_validity.h) and Kiv1's (planeframe/model/plane_model_validity.h) rules read them here, so that the
// same value typed, read from a file or imported is taken or refused alike in both, in the same words.

namespace platform::limits {

// The largest load magnitude (t, t/m, tm) either analysis takes. The fixed-end forces multiply a load by
// lengths up to the cube (P·a²·b/L², q·L²/12), the solution divides it by stiffnesses down to E·I of a few
// cm⁴: a load of 1e10 t on members up to 1e4 m long stays near 1e22 in every product, far inside the single
// precision of the result files and models (3.4e38); a load of 1e30 t does not.
inline constexpr double LargestLoad = 1e10;

// The largest modulus of elasticity, in t/m² as both programs keep it (or kN/m² where a Kiv3D model is typed
// so): 480 times structural steel in t/m² (2.1e7) and 48 times in kN/m² (2.06e8), room for members meant to
// be rigid. A modulus typed in N/m² (steel 2.1e11, concrete 3e10) is 10,000 times what the model's units
// mean: refused rather than analysed as a structure that much stiffer.
inline constexpr double LargestElasticModulus = 1e10;

// The largest model file either program reads (".KV3", ".KV1", ".S2K"), in bytes: a larger file is refused before
// a byte of it is read, so that a file that is no model (a disk image, a log grown to gigabytes) costs no
// minutes and no gigabytes of memory. The fullest Kiv3D model its tables hold (20,000 joints, 50,000 members,
// 20,000 member loads, 10,000 joint-load rows, 1,000 profiles) writes some 17 MB of ".KV3" (a member's two lines
// at most 190 bytes, a joint's 100, a load's 115 to 125, every number at its widest), its ".S2K" export less than
// 10 MB, and a full Kiv1 model less than 1 MB. Eight times the largest leaves room for a file written by hand or
// by another program, its columns padded with blanks and tables the import passes over.
inline constexpr unsigned long long LargestModelFileBytes = 128ull << 20;

}  // namespace platform::limits

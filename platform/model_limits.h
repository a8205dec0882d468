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

}  // namespace platform::limits

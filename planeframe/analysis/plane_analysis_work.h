#pragma once
// Working data of one analysis run, shared by its steps and dropped when the run ends. The results
// that outlive the run are in the program state (element table, joint numbering, displacements).

#include <array>
#include <optional>
#include <vector>

#include "planeframe/analysis/elements/element_load_terms.h"
#include "planeframe/analysis/elements/local_element.h"
#include "planeframe/analysis/elements/element_stiffness.h"
#include "planeframe/analysis/solution/skyline_profile.h"
#include "planeframe/model/plane_records.h"
#include "platform/mechanics/separate_structures.h"

namespace kiv1 {

// One analysis element in its own axes, as the assembly builds it and the end forces read it.
struct ElementWork {
    // Distances of the element's ends from its member's JointI, along the member axis (m): where
    // the member's point loads fall.
    double startAlongMember = 0;
    double endAlongMember = 0;
    // An end at a joint left out of the analysis: nothing holds it, not even along the axis.
    bool freeEndI = false;
    bool freeEndJ = false;

    double c = 1, s = 0;          // direction cosines from I to J in the analysis frame (y down)
    ElementSection section;
    ElementReleases releases;
    LocalMatrix stiffness{};      // local matrix with the releases condensed out
    // The same in the analysis frame, as the assembly added it to the system: the residual of the solution
    // works with these blocks for every loading and step rather than turning the matrix again each time.
    AnalysisBlocks analysisStiffness{};
    // On a bed, the same as the plain beam's part and the bed's beside it (LocalElementStiffnessParts): the
    // residual of the solution works with them, where the whole keeps a bed far softer than the beam only in
    // its last digits. Empty (onABed false) for an element on no bed.
    bool onABed = false;
    SplitLocalMatrix stiffnessParts{};
    std::array<LocalSpanLoads, LoadCaseSlots> loads;     // per loading 1..4
    std::array<LocalVector, LoadCaseSlots> fixedEnd{};   // fixed-end reactions per loading 1..4
};

struct PlaneAnalysisWork {
    std::vector<char> jointLeftOut;    // joints 0..JointCount: left out of the analysis
    std::vector<char> jointConnected;  // joints 0..JointCount: reached by an element end with unknowns
    std::vector<ElementWork> elements; // 0..AnalysisElementCount
    SkylineProfile profile;
    // The separate structures the elements join at the run's places, worked out once for the result guards,
    // which judge each structure by them (PlaneSeparateStructures); none before them.
    std::optional<platform::mechanics::SeparateStructures> structures;
};

}  // namespace kiv1

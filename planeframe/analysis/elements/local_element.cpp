/*
 * Derives a section's foundation parameter λL and maps an end-condition case number to the local
 * unknowns it releases.
 */
#include "planeframe/analysis/elements/local_element.h"

#include <cmath>

namespace kiv1 {

double ElementSection::xi() const
{
    if (!(foundation > 0) || !(EI > 0) || !(length > 0)) return 0;
    // λ = (k/4EI)^¼: k = 4, EI = 1, L = 2 gives λ = 1 and λL = 2.
    return std::pow(foundation / (4 * EI), 0.25) * length;
}

ElementReleases ElementReleases::ForCase(int releaseCase)
{
    ElementReleases r;
    switch (releaseCase) {
    case 1: r.rotationI = true; break;
    case 2: r.rotationJ = true; break;
    case 3: r.rotationI = r.transverseI = true; break;
    case 4: r.rotationJ = r.transverseJ = true; break;
    case 5: r.rotationI = r.rotationJ = true; break;
    case 6: r.rotationI = r.transverseI = r.rotationJ = r.transverseJ = true; break;
    case 7: r.rotationI = r.rotationJ = r.transverseJ = true; break;
    case 8: r.rotationI = r.transverseI = r.rotationJ = true; break;
    // Case 0 and any other number release nothing.
    default: break;
    }
    return r;
}

}  // namespace kiv1

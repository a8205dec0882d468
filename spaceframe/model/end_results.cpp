#include "spaceframe/model/end_results.h"

namespace kiv3d {

void EndResults(ProgramState& s)
{
    constexpr int resultsModeButton = 2;
    s.Host().SetModeButtonEnabled(resultsModeButton, false);
    if (s.ResultsMode != 0) s.Host().ReturnToDataInput();
}

}  // namespace kiv3d

#pragma once
// What the tests of structures as users type them share: running the analysis, building the model,
// summing the support reactions, and the steel sections they are built of.

#include "analysis_run.h"
#include "model_builder.h"
#include "support_reactions.h"

#include <string>

namespace kiv3d::testing {

inline const Section Ipe300{53.8f, 8356, 604, 15.6f};
inline const Section Hea200{53.8f, 3692, 1336, 14.9f};

// A model that the analysis reports on in English, built in the folder `modelPath` names.
// Use as: EnglishModel model(path); auto& [s, m] = model;
struct EnglishModel {
    ProgramState s;
    ModelBuilder m;
    explicit EnglishModel(const std::string& modelPath) : m(inEnglish(s), modelPath) {}

private:
    static ProgramState& inEnglish(ProgramState& state)
    {
        state.LanguageFlag = 1;
        return state;
    }
};

}  // namespace kiv3d::testing

namespace kiv3d {

using testing::AnalysisRun;
using testing::EnglishModel;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Point;
using testing::Resultant;
using testing::Section;

}  // namespace kiv3d

#include "analysis_run.h"

#include "spaceframe/analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kiv3d::testing {

std::string FreshFolder(const std::string& name)
{
    // Each test gets a folder of its own below `name`: ctest runs the tests of one file side by side, and a
    // folder shared by two of them would be emptied under the other's run.
    std::filesystem::path folder = std::filesystem::path(KIV_TEST_BINARY_DIR) / "analysis_runs" / name;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        std::string test = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : test)
            if (c == '/') c = '_';
        folder /= test;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    return folder.string();
}

bool AnalysisRun::Run() { return Run(AnalysisSeams{}); }

bool AnalysisRun::Run(const AnalysisSeams& seams)
{
    s.ResultsMode = 1;
    RunAnalysis(s, a, report, seams);
    return s.ResultsMode == 1;
}

JointDisplacementRecord AnalysisRun::Displacement(std::int32_t joint, int loading)
{
    JointDisplacementRecord record;
    if (RandomAccessFile* file = a.Files.Find(DisplacementFileNumber))
        file->Get(DisplacementRecordNumber(joint, loading, s.LoadCaseCount), record);
    return record;
}

MemberForceRecord AnalysisRun::Forces(std::int32_t element, int loading)
{
    MemberForceRecord record;
    if (RandomAccessFile* file = a.Files.Find(MemberForceFileNumber))
        file->Get(MemberForceRecordNumber(element, loading, s.LoadCaseCount), record);
    return record;
}

std::int32_t AnalysisRun::ElementOf(std::int32_t member, std::int32_t jointI) const
{
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        if (s.AnalysisElementTable[e].Member == member && s.AnalysisElementTable[e].JointI == jointI)
            return e;
    return 0;
}

bool AnalysisRun::HasLine(const std::string& text) const
{
    for (const std::string& line : report.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace kiv3d::testing

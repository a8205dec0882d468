// A fixture for the import of hand-written ".S2K" lines: a prepared state (s2k_test_model.h) with a recording
// host, and the lines imported as a file of a title, the lines and the End line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "s2k_test_model.h"
#include "spaceframe/exchange/import_s2k_file.h"

namespace kiv3d::test {

class S2kImportFixture : public ::testing::Test {
protected:
    // `title` is the file's first line.
    explicit S2kImportFixture(std::string title) : title_(std::move(title)) {}

    void SetUp() override { PrepareState(s, &host); }

    // Imports a file made of the title, the given lines and its End line: the first of `lines` is line 2.
    S2kImportResult Import(std::vector<std::string> lines) {
        lines.insert(lines.begin(), title_);
        lines.push_back("END");
        return ImportS2kLines(s, lines);
    }

    ProgramState s;
    RecordingHost host;

private:
    std::string title_;
};

}  // namespace kiv3d::test

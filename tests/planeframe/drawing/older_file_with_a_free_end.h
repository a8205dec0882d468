#pragma once
// The frame of an older ".KV1" file whose arm ends free, for the views' tests of how they draw that end:
// columns 1 (0, 0) – 2 (0, 4) and 4 (3, 0) – 5 (3, 4), fixed at their feet, and an arm 2 – 3 (6, 4) through
// joint 5 with end code 3 at joint 3. Joint 3 holds "2,0" (support 2, not typed: the automatic support an
// older file gave a free end) or, typed by the user, "2,1".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../analysis/plane_frame_builder.h"
#include "planeframe/model/plane_read_model_file.h"
#include "tests/support/scratch_files.h"

namespace kiv1::testing_support {

// The file's text; `loaded`: the arm carries load type 1, 1 t/m along it, in loading 1.
inline std::string OlderFileWithAFreeEnd(bool supportTyped, bool loaded)
{
    return std::string("T\r\n5,") + (loaded ? "1" : "0") + ",3,0,4,1000,2100000\r\n" + (loaded ? "1" : "0") +
           ",0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n" +
           "0,0,0,0,1,1\r\n0,4,0,0,0,0\r\n6,4,0,0,2," + (supportTyped ? "1" : "0") + "\r\n3,0,0,0,1,1\r\n3,4,2,3,0,0\r\n" +
           (loaded ? "0,1,0,0,0,0,0,0,0,0,0,0\r\n" : "") +
           "K1\r\n30x60\r\n1,2,0,0,0,0,0,1800,540000,0\r\n0,0,0,0\r\n" +
           "K2\r\n30x60\r\n2,3,0,3,0,0,0,1800,540000,0\r\n" + (loaded ? "1" : "0") + ",0,0,0\r\n" +
           "K3\r\n30x60\r\n4,5,0,0,0,0,0,1800,540000,0\r\n0,0,0,0\r\n" + "A\r\nB\r\nC\r\nD\r\n";
}

// The file written as "ESKI.KV1" in `folder` and opened into `read`, joint 3 with its support code 2.
inline void OpenOlderFileWithAFreeEnd(PlaneFrameBuilder& read, const std::filesystem::path& folder, bool supportTyped,
                                      bool loaded)
{
    test_support::WriteBytes(folder / "ESKI.KV1", OlderFileWithAFreeEnd(supportTyped, loaded));
    const PlaneOutcome opened = PlaneReadModelFile(read.s, folder / "ESKI.KV1");
    ASSERT_TRUE(opened.ok) << opened.message;
    ASSERT_EQ(read.s.PlaneJointTable[3].Support, 2);
}

}  // namespace kiv1::testing_support

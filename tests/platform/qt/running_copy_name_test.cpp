#include "platform/qt/running_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::RunningCopyNameOnDisplay;

// The copies of one program on one display share a name; another display has another. The display's names
// that the X library takes for the same display give the same name.
TEST(RunningCopyNameTest, OneNameForEachDisplay)
{
    struct Case {
        const char* display;
        const char* wayland;
        const char* sameAs;  // a display naming the same one
    };
    const Case same[] = {
        {":0", "", ":0.0"},
        {":0", "", "unix:0"},
        {":0", "", "unix:0.1"},
        {":12", "", ":12.0"},
        {"host:10", "", "host:10.0"},
        {":0", "wayland-0", ":0.0"},
    };
    for (const Case& c : same) {
        SCOPED_TRACE(std::string(c.display) + " and " + c.sameAs);
        EXPECT_EQ(RunningCopyNameOnDisplay("Kiv1", c.display, c.wayland), RunningCopyNameOnDisplay("Kiv1", c.sameAs, c.wayland));
    }
    const std::pair<const char*, const char*> differ[] = {
        {":0", ":1"}, {":1", ":10"}, {":0", "host:0"}, {"host:0", "other:0"}, {":0", "localhost:10"},
    };
    for (const auto& [one, other] : differ) {
        SCOPED_TRACE(std::string(one) + " and " + other);
        EXPECT_NE(RunningCopyNameOnDisplay("Kiv1", one, ""), RunningCopyNameOnDisplay("Kiv1", other, ""));
    }
    // The Wayland display counts too, and another program has its own name on the same display.
    EXPECT_NE(RunningCopyNameOnDisplay("Kiv1", ":0", "wayland-0"), RunningCopyNameOnDisplay("Kiv1", ":0", "wayland-1"));
    EXPECT_NE(RunningCopyNameOnDisplay("Kiv1", ":0", "wayland-0"), RunningCopyNameOnDisplay("Kiv1", ":0", ""));
    EXPECT_NE(RunningCopyNameOnDisplay("Kiv1", ":0", ""), RunningCopyNameOnDisplay("Glyphin", ":0", ""));
    // Without a display the name is the program's own.
    EXPECT_EQ(RunningCopyNameOnDisplay("Kiv1", "", ""), "Kiv1");
}

// The name makes file and socket names: it holds no folder separator or blank whatever the display's name
// holds, and stays short (a socket's path has at most 107 characters), a long name shortened to its digest.
TEST(RunningCopyNameTest, TheNameIsASafeShortFileName)
{
    const std::string longPath = "/run/user/1000/" + std::string(200, 'w') + "/wayland-0";
    const char* displays[][2] = {{":0", "/run/user/1000/wayland-0"}, {"host name/x:3", ""}, {":0", longPath.c_str()}};
    for (const auto& d : displays) {
        SCOPED_TRACE(std::string(d[0]) + " " + d[1]);
        const std::string name = RunningCopyNameOnDisplay("Kiv1", d[0], d[1]);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        EXPECT_LE(name.size(), 40u) << name;
        EXPECT_EQ(name.rfind("Kiv1", 0), 0u) << name;
    }
    // Two long names that differ only far inside still differ.
    const std::string otherPath = "/run/user/1000/" + std::string(199, 'w') + "v/wayland-0";
    EXPECT_NE(RunningCopyNameOnDisplay("Kiv1", ":0", longPath), RunningCopyNameOnDisplay("Kiv1", ":0", otherPath));
}

}  // namespace

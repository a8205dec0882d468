#include "platform/textfile/single_instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/scratch_files.h"

namespace {

using platform::textfile::SingleInstanceLock;

// The lock file lies in the runtime folder the test gives, so that no running program is disturbed.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old, hadOld_ = true;
        ::setenv("XDG_RUNTIME_DIR", test_support::ScratchFolderOfThisTest("single_instance").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld_)
            ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::string saved_;
    bool hadOld_ = false;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    auto first = std::make_unique<SingleInstanceLock>("Kiv1");
    EXPECT_TRUE(first->Acquired());
    {
        SingleInstanceLock second("Kiv1");
        EXPECT_FALSE(second.Acquired());
    }
    // Another program's lock is its own.
    SingleInstanceLock other("Glyphin");
    EXPECT_TRUE(other.Acquired());

    first.reset();
    SingleInstanceLock third("Kiv1");
    EXPECT_TRUE(third.Acquired());
}

}  // namespace

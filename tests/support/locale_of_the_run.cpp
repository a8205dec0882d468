// A test program run with KIV_TEST_LOCALE naming a locale ("tr_TR.UTF-8") runs under it, as the programs run
// for a user who chose it: LANG and LC_ALL name it in the environment, from which the toolkit takes the
// locale as the application starts, and the C library is under it (numbers kept in "C", as the programs keep
// them) before the first test. ctest runs chosen tests so, under names that begin with "tr_TR." (kiv_add_test's
// TURKISH); any test program can be run so by hand. A locale that cannot be had fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/test_locales.h"

namespace {

class LocaleOfTheRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* asked = std::getenv("KIV_TEST_LOCALE");
        if (asked == nullptr || *asked == '\0') return;
        ASSERT_TRUE(test_support::UnderLocaleAsTheProgramsRun(asked))
            << "KIV_TEST_LOCALE asks for the locale " << asked
            << ", which cannot be had: the system has it not, and it could not be compiled from "
               "/usr/share/i18n/locales (the \"locales\" package).";
        ::setenv("LANG", asked, 1);
        ::setenv("LC_ALL", asked, 1);
    }
};

[[maybe_unused]] ::testing::Environment* const localeOfTheRun =
    ::testing::AddGlobalTestEnvironment(new LocaleOfTheRun);

}  // namespace

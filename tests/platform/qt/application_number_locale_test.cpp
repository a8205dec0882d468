// The programs write and read numbers with "." as the decimal point whatever the regional settings: the
// start of the application takes the user's locale for the C library as well, where a Turkish LC_NUMERIC
// makes printf write 1.5 as "1,5" (the moment diagram's labels, the tool list's coordinates, the analysis'
// messages) and strtod stop at the point. Run in a process of its own (as the test command runs each test),
// since the application is started once per process.
#include "platform/qt/application.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>

namespace {

// Whether the C library knows `name` as a locale whose decimal mark is a comma.
bool WritesADecimalComma(const std::string& name)
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return false;
    const bool comma = std::string(nl_langinfo_l(RADIXCHAR, locale)) == ",";
    freelocale(locale);
    return comma;
}

// A locale with a decimal comma: the users' Turkish one (compiled from the system's locale sources when the
// system has it not), else another the system has; none when neither can be had.
std::optional<std::string> CommaLocale()
{
    if (test_support::HaveLocale(test_support::kTurkishLocale) && WritesADecimalComma(test_support::kTurkishLocale))
        return test_support::kTurkishLocale;
    for (const char* name : {"tr_TR.utf8", "tr_TR", "de_DE.UTF-8", "fr_FR.UTF-8"})
        if (WritesADecimalComma(name)) return name;
    return std::nullopt;
}

TEST(ApplicationNumberLocale, NumbersKeepTheDecimalPointUnderATurkishLocale)
{
    if (QCoreApplication::instance()) GTEST_SKIP() << "the application was started by an earlier test of this process";
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed, and none could be compiled";
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", comma->c_str(), 1);

    platform::ensureApplication();

    char text[32];
    std::snprintf(text, sizeof text, "%.2f %g", 1.5, 0.25);
    EXPECT_STREQ(text, "1.50 0.25");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
}

}  // namespace

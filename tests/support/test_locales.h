#pragma once
// Locales for the tests of what must not depend on the user's locale (letter case above all): the C library's
// own and the users' Turkish ones, had from the system or compiled from its locale sources (the "locales"
// package) into a folder of the build tree that every test shares. The programs run under the user's locale
// with numbers kept in "C" (platform::ensureApplication): a test put under a locale here is too.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace test_support {

// The locale ctest names in KIV_TEST_LOCALE for the tests it runs under the users' locale (their names begin
// with "tr_TR."; tests/support/locale_of_the_run.cpp).
inline constexpr const char* kTurkishLocale = "tr_TR.UTF-8";

// The locales a test of letter case runs under: the C library's own, the users' Turkish UTF-8 one (where "I"
// has no small letter and "i" no capital) and the Turkish single-byte one (where the small letter of "I" and
// the capital of "i" are the dotless and the dotted Turkish letters, and the Turkish letters have a case).
inline std::vector<std::string> LocalesOfLetterCase() { return {"C", kTurkishLocale, "tr_TR.ISO-8859-9"}; }

// Whether the C library can switch to the locale `name` now.
inline bool LocaleKnown(const std::string& name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return false;
    freelocale(locale);
    return true;
}

// The folder of the build tree that locales the system has not got are compiled into, shared by every test.
inline std::filesystem::path CompiledLocalesFolder() { return std::filesystem::path(KIV_TEST_BINARY_DIR) / "test-locales"; }

// Compiles the locale `name` (a language, a dot and a character set: "tr_TR.UTF-8") from the system's locale
// sources into `folder`, unless it is there already. False when it cannot be had. localedef runs under a
// deadline of two minutes; test programs compiling the same locale at once each compile into a folder of their
// own, and the first one moved into place is kept.
inline bool CompiledInto(const std::filesystem::path& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(folder / name / "LC_CTYPE", ec)) return true;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string language = name.substr(0, dot), characters = name.substr(dot + 1);
    if (!fs::exists(fs::path("/usr/share/i18n/locales") / language, ec)) return false;
    const fs::path made = folder / (name + ".being-made." + std::to_string(::getpid()));
    fs::remove_all(made, ec);
    fs::create_directories(folder, ec);
    const std::string command = "timeout 120 localedef -i '" + language + "' -f '" + characters + "' '" +
                                made.string() + "' >/dev/null 2>&1";
    // localedef ends with 1 after warnings about the locale source, the locale written all the same.
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 1 && fs::exists(made / "LC_CTYPE", ec))
        fs::rename(made, folder / name, ec);  // fails when another test program was first: its folder stays
    fs::remove_all(made, ec);
    return fs::exists(folder / name / "LC_CTYPE", ec);
}

// Makes the locale `name` known to the C library: the system's own when it has it, else had from the folder of
// compiled locales (CompiledLocalesFolder), which LOCPATH then names for this process and the programs it
// starts. False when neither can be had.
// Once LOCPATH names the folder, the C library looks for every locale there alone, and a locale it once looked
// for and did not find stays unknown to the process even after it is compiled. So the folder is made to hold
// every locale of the tests and `name` before LOCPATH first names it, and a locale is looked for there only
// when it is in it.
inline bool HaveLocale(const std::string& name)
{
    if (name == "C" || name == "POSIX") return true;  // the C library's own, never looked for in files
    const std::filesystem::path folder = CompiledLocalesFolder();
    const char* path = std::getenv("LOCPATH");
    const bool fromFolder = path != nullptr && folder.string() == path;
    if (!fromFolder) {
        if (LocaleKnown(name)) return true;
        for (const std::string& each : LocalesOfLetterCase())
            if (each != "C" && !CompiledInto(folder, each)) return false;
    }
    if (!CompiledInto(folder, name)) return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    return LocaleKnown(name);
}

// Puts this process under the locale `name` as the programs are put under the user's: every part of it but
// the numbers, which stay "C". False, and nothing changed, when the locale cannot be had.
inline bool UnderLocaleAsTheProgramsRun(const std::string& name)
{
    if (!HaveLocale(name) || std::setlocale(LC_ALL, name.c_str()) == nullptr) return false;
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

// The process under a locale for a scope (UnderLocaleAsTheProgramsRun), under the one before at its end.
class LocaleScope {
public:
    explicit LocaleScope(const std::string& name) : before_(std::setlocale(LC_ALL, nullptr))
    {
        ok_ = UnderLocaleAsTheProgramsRun(name);
    }
    ~LocaleScope() { std::setlocale(LC_ALL, before_.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    bool ok() const { return ok_; }

private:
    std::string before_;
    bool ok_ = false;
};

// Runs `check` once under each locale of LocalesOfLetterCase, with the locale named in what it finds; a locale
// that cannot be had fails the test.
template <typename Check>
void ForEachLocaleOfLetterCase(Check check)
{
    for (const std::string& locale : LocalesOfLetterCase()) {
        SCOPED_TRACE("under the locale " + locale);
        LocaleScope scope(locale);
        if (!scope.ok()) {
            ADD_FAILURE() << "The locale " << locale << " cannot be had: the system has it not, and it could not be "
                          << "compiled from /usr/share/i18n/locales (the \"locales\" package).";
            continue;
        }
        check();
    }
}

}  // namespace test_support

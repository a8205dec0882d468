// The home folder a test's program sees (HOME) pointed at a scratch folder while the test runs, so that the
// file dialogs' home place lists the test's own files; the variable is put back as it was when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

class ScopedHome {
public:
    explicit ScopedHome(const std::filesystem::path& home)
    {
        if (const char* was = std::getenv("HOME")) was_ = was;
        ::setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome()
    {
        if (was_) ::setenv("HOME", was_->c_str(), 1);
        else ::unsetenv("HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    std::optional<std::string> was_;
};

}  // namespace test_support

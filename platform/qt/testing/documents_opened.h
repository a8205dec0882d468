// Documents the programs hand to the desktop to open (the sample project, the help file) kept for the test
// instead of opened by an outside program: while a DocumentsOpened lives, every file the desktop is asked to
// open is listed in it, and nothing is started.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

class DocumentsOpened {
public:
    DocumentsOpened();
    ~DocumentsOpened();
    DocumentsOpened(const DocumentsOpened&) = delete;
    DocumentsOpened& operator=(const DocumentsOpened&) = delete;

    // The files asked for, in order, as absolute paths.
    const std::vector<std::string>& files() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::testing

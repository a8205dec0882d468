/*
 * Builds process entries from /proc: ProcessEntryOf parses one /proc/<pid>/stat file, ProcessTable
 * runs it over each numeric /proc entry, and NameOf and Live format and sort what they return.
 * Every read failure gives no entry instead of an error.
 */
#include "installers/registrar/process_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace installers::registrar {

std::optional<ProcessEntry> ProcessEntryOf(long pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char text[1024];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    text[n] = '\0';
    // "<pid> (<name>) <state> <parent> <group> <session> <tty> <tty group> <flags> <4 fault counts> <4 times>
    // <priority> <nice> <threads> <0> <start time> ...": the name may hold anything, so it is passed by its last ")".
    const char* openName = std::strchr(text, '(');
    const char* afterName = std::strrchr(text, ')');
    ProcessEntry entry;
    entry.pid = pid;
    // Exactly five fields must be filled (state, parent, group, session, start time); the fifteen
    // %* conversions skip the fields between session and start time.
    if (!openName || !afterName || afterName < openName ||
        std::sscanf(afterName + 1, " %c %ld %ld %ld %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &entry.state, &entry.parent, &entry.group, &entry.session, &entry.started) != 5)
        return std::nullopt;
    // The name is the text between the first "(" and the last ")", so a ")" inside the name is
    // kept.
    entry.name = std::string(openName + 1, afterName);
    return entry;
}

std::vector<ProcessEntry> ProcessTable()
{
    std::vector<ProcessEntry> table;
    DIR* processes = ::opendir("/proc");
    if (!processes) return table;
    while (const dirent* entry = ::readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // The end pointer must reach the terminator, so names such as "self" are skipped.
        if (pid <= 0 || *end != '\0') continue;
        // A process that ended between the directory read and its stat read is left out.
        if (std::optional<ProcessEntry> process = ProcessEntryOf(pid)) table.push_back(std::move(*process));
    }
    ::closedir(processes);
    return table;
}

std::string NameOf(const ProcessEntry& process) { return process.name + " (" + std::to_string(process.pid) + ")"; }

// A stopped process ('T') counts as live.
bool Live(const ProcessEntry& process) { return process.state != 'Z' && process.state != 'X'; }

}  // namespace installers::registrar

#pragma once
// The system's process table, as /proc gives it: for finding what a registration command started, wherever it
// went (another process group, another session, this program's care once its parent ended).

#include <optional>
#include <string>
#include <vector>

namespace installers::registrar {

struct ProcessEntry {
    long pid = 0;
    long parent = 0;
    long group = 0;
    long session = 0;
    char state = 0;                  // as the process table gives it: 'T' stopped, 'Z' ended but not yet collected
    unsigned long long started = 0;  // its start time: with its number, it tells the process from a later one
    std::string name;                // the program's name, as the process table gives it
};

// The process of that number, or none when there is none (or it cannot be read).
std::optional<ProcessEntry> ProcessEntryOf(long pid);
// Every process the table holds.
std::vector<ProcessEntry> ProcessTable();

// "<name> (<number>)".
std::string NameOf(const ProcessEntry& process);
// Neither ended nor being removed: a process that runs (or waits stopped).
bool Live(const ProcessEntry& process);

}  // namespace installers::registrar

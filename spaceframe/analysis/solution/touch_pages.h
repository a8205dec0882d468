#pragma once
// Fresh memory from the system costs its first touch: the system zeroes each page (and, on a virtual
// machine, often has to find memory for it first) when the program first writes to it. For the stiffness
// profile that is hundreds of megabytes. Taken a fault at a time, in the order the elements happen to reach
// the pages, it costs far more than asking the system for a whole span at once; and asked for just before
// the span is written, the zeroing leaves the span in the processor's cache for the writes that follow.

#include <cstddef>

namespace kiv3d {

// Backs the pages that hold values[begin, end) with memory in one request, where the system takes such
// requests (elsewhere it does nothing, and the first writes fault the pages in). No value changes, so other
// threads may be writing into the same pages meanwhile.
void PopulatePages(double* values, std::size_t begin, std::size_t end);

}  // namespace kiv3d

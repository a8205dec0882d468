#pragma once
// Fresh memory from the system costs its first touch: the system zeroes each page (and, on a virtual
// machine, often has to find memory for it first) when the program first writes to it. For the stiffness
// profile that is hundreds of megabytes, and left to the assembly the cost falls on one thread, page by
// page in the order the elements happen to reach them. Touching the pages up front lets all the run's
// threads take their share of it at once; each thread asks the system for a whole piece at a time, which
// on a virtual machine costs far less than a fault per small page.

#include "spaceframe/analysis/worker_pool.h"

#include <cstddef>

namespace kiv3d {

// Backs every page of `values` with memory, as writing a zero into each would (`values` must hold zeros;
// they do not change).
void TouchPages(double* values, std::size_t count, WorkerPool& workers);

// Backs the pages that hold values[begin, end) with memory in one request, where the system takes such
// requests (elsewhere it does nothing, and the first writes fault the pages in). No value changes, so other
// threads may be writing into the same pages meanwhile. Done just before the span is written, the system's
// zeroing leaves the span in the processor's cache for the writes that follow.
void PopulatePages(double* values, std::size_t begin, std::size_t end);

}  // namespace kiv3d

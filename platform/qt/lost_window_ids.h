// The ids of native windows another program destroyed under this program, kept while the X server may still
// answer the toolkit's requests on them with errors (it goes on drawing into them, unmaps and destroys them).
// An id is the server's to give again: once a window with it is made or shown again, errors about it are news
// again and the id is forgotten. The set holds the latest ids only, so that a long session does not grow it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

class LostWindowIds {
public:
    explicit LostWindowIds(std::size_t most = 64) : most_(std::max<std::size_t>(most, 1)) {}

    // The window `id` was destroyed under the program.
    void Destroyed(std::uint32_t id)
    {
        InUseAgain(id);
        if (ids_.size() == most_) ids_.pop_front();
        ids_.push_back(id);
    }
    // A window with the id `id` was made, shown or changed after it was destroyed: it is a window again.
    void InUseAgain(std::uint32_t id) { ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end()); }
    // Whether the X server's errors about `id` are expected (the window was destroyed under the program).
    bool Holds(std::uint32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    std::size_t Size() const { return ids_.size(); }

private:
    std::size_t most_;
    std::deque<std::uint32_t> ids_;  // the oldest first
};

}  // namespace platform

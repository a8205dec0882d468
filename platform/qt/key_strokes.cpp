#include "platform/qt/key_strokes.h"

namespace platform {

namespace {

// Strokes kept: enough for a held key or a burst of several hundred keys waiting to be handled; strokes more
// than ten pauses older than the newest tell nothing a later one needs.
constexpr std::size_t MostStrokes = 2048;
constexpr std::uint32_t KeptMs = 10 * QuietBeforeADeliberateKeyMs;

bool same(const KeyStroke& a, const KeyStroke& b)
{
    return a.time == b.time && a.code == b.code && a.key == b.key && a.press == b.press;
}

// Whether `a` came later than `b` on the X server's clock (which wraps).
bool later(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }

}  // namespace

std::optional<std::size_t> KeyStrokeLog::find(const KeyStroke& stroke) const
{
    for (std::size_t k = strokes_.size(); k > 0; --k)
        if (same(strokes_[k - 1], stroke)) return k - 1;
    return std::nullopt;
}

void KeyStrokeLog::note(const KeyStroke& stroke)
{
    if (find(stroke)) return;
    // Strokes come in the X server's order; one the toolkit hands on later than the strokes after it stands where
    // its time puts it.
    std::size_t at = strokes_.size();
    while (at > 0 && later(strokes_[at - 1].time, stroke.time)) --at;
    strokes_.insert(strokes_.begin() + static_cast<std::ptrdiff_t>(at), stroke);
    const std::uint32_t newest = strokes_.back().time;
    while (strokes_.size() > MostStrokes || newest - strokes_.front().time > KeptMs) {
        const KeyStroke& dropped = strokes_.front();
        if (!dropped.modifier && (!lastDropped_ || later(dropped.time, *lastDropped_))) lastDropped_ = dropped.time;
        strokes_.pop_front();
    }
}

std::optional<std::uint32_t> KeyStrokeLog::quietBefore(const KeyStroke& press)
{
    note(press);
    const std::optional<std::size_t> at = find(press);
    // Older than every stroke kept: the keys just before it are not known, and it counts as one of a run.
    if (!at) return 0;
    for (std::size_t k = *at; k > 0; --k) {
        const KeyStroke& before = strokes_[k - 1];
        if (!before.modifier) return press.time - before.time;
    }
    if (lastDropped_) return later(press.time, *lastDropped_) ? press.time - *lastDropped_ : 0;
    return std::nullopt;
}

bool KeyStrokeLog::afterAPause(const KeyStroke& press)
{
    const std::optional<std::uint32_t> quiet = quietBefore(press);
    return !quiet || *quiet >= QuietBeforeADeliberateKeyMs;
}

}  // namespace platform

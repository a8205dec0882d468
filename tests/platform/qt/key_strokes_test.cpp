// Runs of typing told from deliberate keys by the X server's times: a key pressed within a second of the key
// before it is of the run, one after a second's quiet is deliberate; modifiers neither make nor break a pause.
#include "platform/qt/key_strokes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using platform::KeyStroke;
using platform::KeyStrokeLog;

namespace {

KeyStroke Press(std::uint32_t time, std::uint32_t code) { return {time, code, 0, true, false}; }
KeyStroke Release(std::uint32_t time, std::uint32_t code) { return {time, code, 0, false, false}; }
KeyStroke Modifier(std::uint32_t time, std::uint32_t code, bool press) { return {time, code, 0, press, true}; }

}  // namespace

// Each case notes some strokes and asks how long the keyboard was quiet before a press (times in ms, worked out
// by hand from the strokes).
TEST(KeyStrokeLogTest, TheQuietBeforeAPressIsTheTimeSinceTheLastKeyThatIsNoModifier)
{
    const struct {
        const char* how;
        std::vector<KeyStroke> before;
        KeyStroke press;
        std::optional<std::uint32_t> quiet;
        bool deliberate;
    } cases[] = {
        {"the first key ever", {}, Press(5000, 38), std::nullopt, true},
        {"150 ms after a key let go", {Press(1000, 38), Release(1060, 38)}, Press(1210, 65), 150, false},
        {"a second after the release", {Press(1000, 38), Release(1060, 38)}, Press(2060, 36), 1000, true},
        {"999 ms after the release", {Press(1000, 38), Release(1060, 38)}, Press(2059, 36), 999, false},
        {"a key held down for two seconds and let go just before", {Press(1000, 38), Release(3000, 38)}, Press(3100, 36), 100, false},
        {"Shift pressed after a pause does not count",
         {Press(1000, 38), Release(1050, 38), Modifier(2500, 50, true)}, Press(2600, 23), 1550, true},
        {"Ctrl held through a run: the letters count",
         {Modifier(1000, 37, true), Press(1100, 54), Release(1150, 54)}, Press(1300, 55), 150, false},
        {"the X server's clock wrapped between the keys", {Press(0xFFFFFF00u, 38)}, Press(0x00000500u, 65), 0x500 + 0x100, true},
        {"two keys in the same millisecond", {Press(4000, 38)}, Press(4000, 39), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        KeyStrokeLog log;
        for (const KeyStroke& s : c.before) log.note(s);
        EXPECT_EQ(log.quietBefore(c.press), c.quiet);
        EXPECT_EQ(log.afterAPause(c.press), c.deliberate);
    }
}

// The toolkit hands keys on after the X server sent them, a burst all at once: a press is judged by the stroke
// that came before it on the X server's clock, not by the newest one noted, and noting it again changes nothing.
TEST(KeyStrokeLogTest, APressIsJudgedByTheStrokeBeforeItWhateverWasNotedSince)
{
    KeyStrokeLog log;
    // The user typed "9", paused two seconds, pressed Return, and typed "2" right after.
    log.note(Press(10000, 18));
    log.note(Release(10050, 18));
    log.note(Press(12050, 36));
    log.note(Release(12100, 36));
    log.note(Press(12200, 11));
    EXPECT_EQ(log.quietBefore(Press(12050, 36)), 2000u);
    EXPECT_EQ(log.quietBefore(Press(12200, 11)), 100u);
    EXPECT_EQ(log.quietBefore(Press(12050, 36)), 2000u);
    EXPECT_EQ(log.size(), 5u);
    // A press the X server's watch did not see (a key made with a time of its own) stands where its time puts it.
    EXPECT_EQ(log.quietBefore(Press(12150, 0)), 50u);
    EXPECT_EQ(log.size(), 6u);
}

// A program far behind a long burst: strokes more than ten seconds older than the newest are no longer kept, and
// a press older than every stroke kept counts as one of a run, never as deliberate; one after the dropped strokes
// is judged by the newest of them.
TEST(KeyStrokeLogTest, StrokesTooOldToMatterAreDroppedAndNeverMakeAKeyDeliberate)
{
    KeyStrokeLog log;
    for (std::uint32_t k = 0; k < 300; ++k) log.note(Press(20000 + 100 * k, 18));  // 300 nines, 10 a second
    // The newest came at 49900: those before 39900 are gone.
    EXPECT_EQ(log.size(), 101u);
    EXPECT_EQ(log.quietBefore(Press(20000, 18)), 0u);
    EXPECT_FALSE(log.afterAPause(Press(20000, 18)));
    EXPECT_EQ(log.quietBefore(Press(39900, 18)), 100u) << "judged by the newest stroke dropped, at 39800";
    EXPECT_TRUE(log.afterAPause(Press(51000, 36)));
}

// Typing into a text box as a user does, for the tests that drive windows with synthesised input.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/qt/input_events.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/text_box.h"

namespace test_support {

// Clicks into `box`, waits for the focus, selects its whole text and replaces it by typing `text`; the focus
// stays in the box. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ReplaceTextByTyping(platform::TextBox& box, const std::string& text)
{
    namespace sim = platform::testing;
    sim::click(box, {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
    box.select(0, static_cast<int>(box.text().size()));
    sim::pressKey(box, platform::KeyCode::Delete);
    sim::typeText(box, text);
    ASSERT_EQ(box.text(), text);
}

// Clicks into `box` at `at`, waits for the focus, puts the caret after its text and types `text` key by key, as a
// user types on or holds a key down: each key, and all it sets off, is handled before the next one comes. The box
// may take the keys or refuse them. Call it under ASSERT_NO_FATAL_FAILURE.
inline void TypeAtEnd(platform::TextBox& box, const std::string& text, platform::Point at = {4, 4})
{
    namespace sim = platform::testing;
    sim::click(box, at);
    ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
    sim::pressKey(box, platform::KeyCode::End);
    for (std::size_t k = 0; k < text.size();) {
        std::size_t next = k + 1;  // one character: a UTF-8 lead byte and the bytes that continue it
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        sim::typeText(box, text.substr(k, next - k));
        k = next;
    }
}

// Empties `box` by typing over its text and pastes `text` into it, as a user pastes a name copied from a list
// or a text (a line end or a tab and all); the box may take the paste or refuse it. Call it under
// ASSERT_NO_FATAL_FAILURE.
inline void EmptyAndPaste(platform::TextBox& box, const std::string& text)
{
    ASSERT_NO_FATAL_FAILURE(ReplaceTextByTyping(box, ""));
    platform::testing::pasteText(box, text);
}

// Clicks into `box` at `at`, waits for the focus, selects its whole text and pastes `text` over it, as a user
// pastes; the box may take the paste or refuse it. Call it under ASSERT_NO_FATAL_FAILURE.
inline void PasteOverText(platform::TextBox& box, const std::string& text, platform::Point at = {4, 4})
{
    namespace sim = platform::testing;
    sim::click(box, at);
    ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
    box.select(0, static_cast<int>(box.text().size()));
    sim::pasteText(box, text);
}

// Clicks the middle of `box`, erases its text from the end with the backspace key and types `text`, as in
// the boxes of a grid where a click does not select the text.
inline void EraseAndType(platform::TextBox& box, const std::string& text)
{
    namespace sim = platform::testing;
    sim::click(box, {box.width() / 2, box.height() / 2});
    sim::pressKey(box, platform::KeyCode::End);
    for (std::size_t k = box.text().size(); k > 0; --k) sim::pressKey(box, platform::KeyCode::Back);
    sim::typeText(box, text);
}

// Types `text` into a blank-padded box as a user does who clicks into its blanks: the caret goes to the
// start, moves `blanks` places to the right, and the text goes in there, the blanks before and after it
// kept. Call it under ASSERT_NO_FATAL_FAILURE.
inline void TypeAfterBlanks(platform::TextBox& box, std::size_t blanks, const std::string& text)
{
    namespace sim = platform::testing;
    sim::click(box, {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return box.hasFocus(); }));
    const std::string before = box.text();
    ASSERT_GE(before.size(), blanks);
    ASSERT_EQ(before.find_first_not_of(' '), std::string::npos) << "the box is not blank: \"" << before << "\"";
    sim::pressKey(box, platform::KeyCode::Home);
    for (std::size_t k = 0; k < blanks; ++k) sim::pressKey(box, platform::KeyCode::Right);
    sim::typeText(box, text);
    ASSERT_EQ(box.text(), before.substr(0, blanks) + text + before.substr(blanks));
}

}  // namespace test_support

// The keys a user types on after a box of 20 characters refused the 21st, read by the X server's times they carry:
// they reach neither the box nor a button, the message box's included, whatever the pace; a key after a pause,
// a click, or Backspace after a pause once the message is answered starts a new edit. Keys are sent as the X server
// hands them on, with made-up times, so that a second's pause costs the test no second.
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "platform/qt/text_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace sim = platform::testing;

namespace {

// A key as the user types it: its key code, the time since the key before it, and the character it types.
struct Typed {
    std::int16_t code;
    std::uint32_t after;
    std::string text;
};
Typed Char(char c, std::uint32_t after)
{
    const std::int16_t code = c == ' ' ? KeyCode::Space : static_cast<std::int16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return {code, after, std::string(1, c)};
}
Typed Key(std::int16_t code, std::uint32_t after) { return {code, after, {}}; }

class TypingPaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        setDialogResponder({});
        form = std::make_unique<Form>();
        form->setGeometry(80, 80, 400, 300);
        box = std::make_unique<TextBox>(form.get());
        box->setGeometry(10, 10, 200, 22);
        box->setMaxLength(20);
        box->setText("1.35");
        next = std::make_unique<TextBox>(form.get());
        next->setGeometry(10, 40, 200, 22);
        box->onKeyDown = [this](KeyEvent& e) {
            if (e.keyCode == KeyCode::Return || e.keyCode == KeyCode::Escape) read.push_back(box->text());
        };
        form->show();
        form->activate();
        sim::click(*box, {150, 5});
        sim::flush();
        // Each test's keys come ten seconds after the last test's: nothing typed before counts.
        static std::uint32_t start = 100000;
        start += 100000;
        now = start;
    }
    void TearDown() override
    {
        setDialogResponder({});
        sim::moveMouseAway();
    }

    // Types the keys into the text box, each handled (and what it set off done) before the next.
    void TypeIntoTheBox(const std::vector<Typed>& keys)
    {
        for (const Typed& k : keys) {
            now += k.after;
            sim::typeKeyAt(*box, k.code, now, k.text);
        }
    }
    // The box filled to its 20 characters and the 21st typed, 150 ms apart, at the end of "1.35".
    void TypeTheKeyTooMany() { TypeIntoTheBox(std::vector<Typed>(17, Char('9', 150))); }

    std::unique_ptr<Form> form;
    std::unique_ptr<TextBox> box, next;
    std::vector<std::string> read;  // the box's text each time the window took Return or Escape in it
    std::uint32_t now = 0;
};

}  // namespace

// The refusal's message box shows up under the user's hands: the keys typed on in the run (a blank, Return, Tab,
// Escape, a letter) do not answer it; neither does a typed character after a pause (a slow typist's blank); Return
// or Escape after a second's quiet, or a click, does. Then the box holds the model's value, nothing typed after
// the refusal in it.
TEST_F(TypingPaceTest, AMessageBoxTakesNoKeyTypedOnAndNoCharacter)
{
    const struct {
        const char* how;
        std::vector<Typed> keys;  // typed while the message box shows, after the refused key
        bool answeredByAKey;
    } cases[] = {
        {"a blank and a digit in the flow", {Char(' ', 150), Char('2', 150)}, false},
        {"Return in the flow", {Key(KeyCode::Return, 150)}, false},
        {"Escape in the flow", {Key(KeyCode::Escape, 300)}, false},
        {"Tab, a digit and Return in the flow", {Key(KeyCode::Tab, 150), Char('2', 150), Key(KeyCode::Return, 150)}, false},
        {"a blank after a pause (a slow typist)", {Char(' ', 1500), Char('2', 1500)}, false},
        // (the refused key comes up 40 ms after it went down: the quiet counts from then)
        {"Return 999 ms after the refused key came up", {Key(KeyCode::Return, 1039)}, false},
        {"Return a second after the refused key came up", {Key(KeyCode::Return, 1040)}, true},
        {"Escape after a pause", {Key(KeyCode::Escape, 1500)}, true},
        {"a blank in the flow, then Return after a pause", {Char(' ', 150), Key(KeyCode::Return, 2000)}, true},
        {"Shift alone, then Return: Shift breaks no pause", {Key(KeyCode::Shift, 900), Key(KeyCode::Return, 200)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        box->setText("1.35");
        box->select(4, 0);
        read.clear();
        std::vector<std::string> messages;
        bool answeredByAKey = false, shown = false;
        box->onTooLong = [&](const std::string& refused) {
            // The keys come once the box shows, as the X server hands on those typed while it shows up.
            QTimer::singleShot(0, [&] {
                shown = QApplication::activeModalWidget() != nullptr;
                for (const Typed& k : c.keys) {
                    now += k.after;
                    sim::typeKeyAt(k.code, now, k.text);
                    if (!QApplication::activeModalWidget()) {
                        answeredByAKey = true;
                        return;
                    }
                }
                sim::pressStandardBoxButton(0);  // the user's click
            });
            messages.push_back(refused);
            messageBox("at most 20 characters", MessageStyle::OkOnly, "Kiv");
        };
        TypeTheKeyTooMany();
        ASSERT_TRUE(sim::waitUntil([&] { return messages.size() == 1 && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(shown);
        EXPECT_EQ(answeredByAKey, c.answeredByAKey);
        EXPECT_EQ(messages[0], "1.35" + std::string(17, '9'));
        EXPECT_EQ(box->text(), "1.35");
        EXPECT_TRUE(read.empty()) << "a key of the run reached the window";
    }
}

// After the message is answered the run goes on: characters typed are refused at any pace, and a key that types
// none (Return, Escape, Tab, Backspace) is passed over when typed in the flow; after a pause it ends the run and
// does its work, and what is typed after it is a new edit. A click ends it at once.
TEST_F(TypingPaceTest, AfterTheMessageOnlyAPauseOrAClickStartsANewEdit)
{
    const struct {
        const char* how;
        std::vector<Typed> keys;  // typed into the box after the message was answered
        std::string text;         // the box afterwards
        std::vector<std::string> read;  // what the window read on Return or Escape
        bool focusMoved;
    } cases[] = {
        {"a blank, a digit and Return in the flow", {Char(' ', 150), Char('2', 150), Key(KeyCode::Return, 150)}, "1.35", {}, false},
        {"digits after pauses", {Char('2', 1500), Char('5', 1500)}, "1.35", {}, false},
        {"a digit, then Return after a pause", {Char('2', 150), Key(KeyCode::Return, 1500)}, "1.35", {"1.35"}, false},
        {"Escape in the flow", {Key(KeyCode::Escape, 200)}, "1.35", {}, false},
        {"Escape after a pause", {Key(KeyCode::Escape, 1200)}, "1.35", {"1.35"}, false},
        {"Tab in the flow", {Key(KeyCode::Tab, 200)}, "1.35", {}, false},
        {"Tab after a pause", {Key(KeyCode::Tab, 1200)}, "1.35", {}, true},
        {"Backspace in the flow, then digits", {Key(KeyCode::Back, 200), Char('2', 150)}, "1.35", {}, false},
        {"Backspace after a pause, then digits in the flow", {Key(KeyCode::Back, 1500), Char('2', 150), Char('5', 150)}, "1.325", {}, false},
        {"End after a pause, then digits", {Key(KeyCode::End, 1500), Char('2', 150)}, "1.352", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        box->setText("1.35");
        box->select(4, 0);
        read.clear();
        bool told = false;
        box->onTooLong = [&](const std::string&) { told = true; };  // answered at once
        TypeTheKeyTooMany();
        ASSERT_TRUE(sim::waitUntil([&] { return told; }));
        TypeIntoTheBox(c.keys);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(next->hasFocus(), c.focusMoved);
        if (c.focusMoved) sim::click(*box, {150, 5});
    }
    // A click ends the run at once: digits typed in the flow right after it go in.
    box->setText("1.35");
    box->select(4, 0);
    box->onTooLong = [](const std::string&) {};
    TypeTheKeyTooMany();
    sim::flush();
    sim::click(*box, {150, 5});
    TypeIntoTheBox({Char('2', 100), Char('5', 100)});
    EXPECT_EQ(box->text(), "1.3525");
}

// Keys that come in one burst with the refused one, before the window has been told (a fast typist, a held key,
// a loaded machine): none of them reaches the window, a Return after a pause of the keyboard neither; 20
// characters and Return in one burst are taken, and Return reads them.
TEST_F(TypingPaceTest, KeysBeforeTheWindowIsToldDoNothing)
{
    int told = 0;
    box->onTooLong = [&](const std::string&) { ++told; };
    box->setText("1.35");
    box->select(4, 0);
    // 17 nines, the last one too many, then Return a second and a half later: all handled before the window is
    // told, as keys queued behind the refused one are.
    std::vector<Typed> burst(17, Char('9', 150));
    burst.push_back(Key(KeyCode::Return, 1500));
    burst.push_back(Key(KeyCode::Tab, 100));
    for (const Typed& k : burst) {
        now += k.after;
        sim::typeKeyInABurstAt(*box, k.code, now, k.text);
    }
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), "1.35");
    ASSERT_TRUE(sim::waitUntil([&] { return told == 1; }));

    // The sound case: 16 nines and Return in one burst go in, and Return reads them.
    box->setText("1.35");
    box->select(4, 0);
    read.clear();
    for (int k = 0; k < 16; ++k) sim::typeKeyInABurstAt(*box, '9', now += 100, "9");
    sim::typeKeyInABurstAt(*box, KeyCode::Return, now += 100, {});
    EXPECT_EQ(read, std::vector<std::string>{"1.35" + std::string(16, '9')});
    sim::flush();
    EXPECT_EQ(told, 1);
}

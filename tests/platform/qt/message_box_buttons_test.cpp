// The standard buttons of the message and input boxes, read from what the X server the tests run on shows
// (xvfb-run): in the program's language, whichever buttons a box has, and each giving its own answer. A
// program running in Turkish showed "Yes" and "No" on its Turkish questions.
#include "platform/qt/application.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "platform/qt/testing/x_window_place.h"
#include "platform/qt/window.h"
#include "platform/qt/window_qt.h"
#include "tests/support/gallery.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMoveEvent>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
namespace sim = platform::testing;

namespace {

class MessageBoxButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "no X server to read the screen from";
        setDialogResponder({});
        owner_ = std::make_unique<Form>();
        owner_->setGeometry(80, 80, 400, 300);
        owner_->show();
        owner_->activate();
        sim::flush();
    }
    void TearDown() override { setDialogLanguage(false); }

    // Runs `show` (which shows a box and waits for its answer); once the X server shows the box whole, its
    // buttons are read and button `press` pressed. The box as shown; nullopt when none was shown.
    std::optional<sim::StandardBoxOnScreen> ReadAndPress(const std::function<void()>& show, int press)
    {
        std::optional<sim::StandardBoxOnScreen> read;
        QTimer poll;
        poll.setInterval(30);
        // A box never shown whole is closed after a while all the same, so that the test fails rather than hangs.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (read) return;
            read = sim::standardBoxOnScreen();
            if (read || std::chrono::steady_clock::now() > until) sim::pressStandardBoxButton(press);
        });
        poll.start();
        show();
        poll.stop();
        return read;
    }

    std::unique_ptr<Form> owner_;  // the window the boxes stand over
};

// Every style of message box, in each language: its buttons read as the user's language has them (in the
// order the desktop's rule lays them out), each button gives the answer its caption names, and Return presses
// the button the style names (the second of "Yes, No, Cancel" was taken from the desktop's order instead).
TEST_F(MessageBoxButtonsTest, EveryStandardButtonReadsInTheProgramsLanguage)
{
    struct Button {
        std::string turkish, english;
        int answer;
    };
    using namespace MessageAnswer;
    const Button ok{"Tamam", "OK", Ok}, cancel{"İptal", "Cancel", Cancel}, yes{"Evet", "Yes", Yes}, no{"Hayır", "No", No},
        retry{"Yeniden Dene", "Retry", Retry}, abort{"Durdur", "Abort", Abort}, ignore{"Yok Say", "Ignore", Ignore};
    const std::vector<std::pair<int, std::vector<Button>>> cases = {
        {MessageStyle::OkOnly, {ok}},
        {MessageStyle::OkCancel | MessageStyle::Exclamation, {ok, cancel}},
        {MessageStyle::YesNo | MessageStyle::Question, {yes, no}},
        {MessageStyle::YesNoCancel | MessageStyle::DefaultButton2, {yes, no, cancel}},
        {MessageStyle::RetryCancel | MessageStyle::Critical, {retry, cancel}},
        {MessageStyle::AbortRetryIgnore, {abort, retry, ignore}},
        {MessageStyle::AbortRetryIgnore | MessageStyle::DefaultButton3, {abort, retry, ignore}},
    };
    gallery::Sheet sheet(2);
    for (const bool english : {false, true}) {
        setDialogLanguage(english);
        for (const auto& [style, buttons] : cases) {
            std::vector<std::string> expected;
            for (const Button& b : buttons) expected.push_back(english ? b.english : b.turkish);
            std::sort(expected.begin(), expected.end());
            for (std::size_t press = 0; press < buttons.size(); ++press) {
                SCOPED_TRACE((english ? "English, style " : "Turkish, style ") + std::to_string(style) + ", button " +
                             std::to_string(press));
                int answer = 0;
                const auto shown = ReadAndPress([&] { answer = messageBox("Soru / question", style, "KIV"); },
                                                static_cast<int>(press));
                ASSERT_TRUE(shown) << "the box was not shown whole";
                std::vector<std::string> captions = shown->buttons;
                std::sort(captions.begin(), captions.end());
                EXPECT_EQ(captions, expected);
                ASSERT_EQ(shown->buttons.size(), buttons.size());
                // Return presses the button the style names, counted in the style's own order.
                const std::size_t named = (style & MessageStyle::DefaultButton3) ? 2 : (style & MessageStyle::DefaultButton2) ? 1 : 0;
                EXPECT_EQ(shown->defaultButton, english ? buttons[named].english : buttons[named].turkish);
                const std::string pressed = shown->buttons[press];
                for (const Button& b : buttons)
                    if (pressed == (english ? b.english : b.turkish)) EXPECT_EQ(answer, b.answer) << pressed;
                if (press == 0)
                    sheet.add(shown->picture, (english ? "English " : "Turkish ") + std::to_string(style));
            }
        }
    }
    sheet.save("platform_message_box_buttons");
}

// Several boxes open at once, each shown from within the one before (as messages come while one waits for its
// answer): each is as wide as its text and title need, whatever the order they are shown in. Boxes shown side by
// side were at times 640 pixels wide, the width of a window never sized. The width asked for is the box's own
// layout's, read once it has been laid out alone.
TEST_F(MessageBoxButtonsTest, SeveralBoxesAtOnceAreEachAsWideAsTheirText)
{
    const std::vector<std::string> texts = {"Kiv1 zaten çalışıyor.", "Kiv1 is already running.", "Kiv1 zaten çalışıyor.",
                                            "Kiv1 is already running."};
    std::vector<int> widths;
    bool done = false;
    QTimer poll;
    poll.setInterval(30);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::size_t opened = 0;
    std::function<void()> openNext;
    openNext = [&] {
        if (opened >= texts.size()) return;
        const std::string text = texts[opened++];
        QTimer::singleShot(0, [&, text] { messageBox(text, MessageStyle::Information, "Kiv1"); });
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done) return;
        std::vector<QMessageBox*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) shown.push_back(box);
        const bool timedOut = std::chrono::steady_clock::now() > until;
        if (shown.size() == opened && opened < texts.size() && !timedOut) {
            openNext();
            return;
        }
        if (shown.size() < texts.size() && !timedOut) return;
        // All shown: each once framed and fitted, its width as it stays.
        if (!timedOut && std::any_of(shown.begin(), shown.end(), [](QMessageBox* b) {
                return !b->windowHandle() || !b->windowHandle()->isExposed();
            }))
            return;
        for (QMessageBox* box : shown) widths.push_back(box->width());
        done = true;
        for (QMessageBox* box : shown) box->done(0);
    });
    poll.start();
    openNext();
    ASSERT_TRUE(sim::waitUntil([&] { return done && !QApplication::activeModalWidget(); }, 90000)) << "the boxes stay open";
    poll.stop();
    ASSERT_EQ(widths.size(), texts.size()) << "not every box was shown";
    // Some 200 pixels: the text (about 150) beside the icon, or the title with its buttons; never the 640 of a
    // window never sized.
    for (const int width : widths) {
        EXPECT_GT(width, 100);
        EXPECT_LT(width, 400);
    }
}

// A box with no window of its program to stand over (a second start's "already running") is kept on top: it comes
// up over the running copy's windows, and one of those kept on top (Kiv1's print dialog) hid it while it held the
// keyboard. A box over a plain window of its own program stays an ordinary window, one over a window kept on top
// is kept on top as well.
TEST_F(MessageBoxButtonsTest, ABoxWithNoWindowOfItsProgramBesideItIsKeptOnTop)
{
    const auto keptOnTop = [](bool ownWindow, bool ownWindowKeptOnTop) {
        Form own;
        own.setGeometry(80, 80, 400, 300);
        own.setTopmost(ownWindowKeptOnTop);
        if (ownWindow) own.show();
        sim::flush();
        std::optional<bool> flag;
        QTimer poll;
        poll.setInterval(30);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && box->isVisible()) {
                flag = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                static_cast<QDialog*>(box)->done(0);
            } else if (std::chrono::steady_clock::now() > until) {
                QApplication::exit(0);
            }
        });
        poll.start();
        messageBox("Kiv1 is already running.", MessageStyle::Information, "Kiv1");
        poll.stop();
        return flag;
    };
    owner_->hide();
    sim::flush();
    EXPECT_EQ(keptOnTop(false, false), std::optional<bool>(true)) << "alone";
    EXPECT_EQ(keptOnTop(true, false), std::optional<bool>(false)) << "over a plain window of its own";
    EXPECT_EQ(keptOnTop(true, true), std::optional<bool>(true)) << "over a window kept on top";
}

// A box over its window stays there while the toolkit holds another place for it for a moment, as it does while
// the window manager frames a box (its place within the frame): on a loaded machine a box standing over its
// window was thought to be past the screen's corner, moved into the corner, and the user's click on its button
// met nothing.
TEST_F(MessageBoxButtonsTest, ABoxStaysOverItsWindowWhileTheToolkitHoldsAnotherPlaceForIt)
{
    // Whether the toolkit took the place sent (the box got a move event to it).
    class MovesSeen : public QObject {
    public:
        bool toTheCorner = false;

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Move && static_cast<QMoveEvent*>(e)->pos() == QPoint(0, 0)) toTheCorner = true;
            return false;
        }
    } moves;
    std::optional<Point> before, after;
    bool held = false, done = false;
    QTimer poll;
    poll.setInterval(30);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (done || !box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            if (std::chrono::steady_clock::now() > until && box) static_cast<QDialog*>(box)->done(0);
            return;
        }
        if (!before) {
            before = sim::placeOnTheXServer(box);
            box->installEventFilter(&moves);
            held = sim::holdAnotherPlaceInTheToolkit(box, {0, 0}, 1, 1, 20, 1);
            return;
        }
        if (!moves.toTheCorner && std::chrono::steady_clock::now() < until) return;
        // The box fitted to the screen as the toolkit holds that place (it is, whenever it lays itself out, and
        // once the window manager says it is framed).
        fitToScreen(box, false);
        sim::flush();
        after = sim::placeOnTheXServer(box);
        done = true;
        box->removeEventFilter(&moves);
        static_cast<QDialog*>(box)->done(0);
    });
    poll.start();
    messageBox("Kiv1: 1. kombinasyon: en fazla 20 karakter yazilabilir.", MessageStyle::Information, "Kiv1");
    poll.stop();
    ASSERT_TRUE(held) << "no X server to hold a place on";
    ASSERT_TRUE(before && after) << "the box was not shown";
    ASSERT_TRUE(moves.toTheCorner) << "the toolkit did not take the place sent";
    EXPECT_EQ(after->x, before->x);
    EXPECT_EQ(after->y, before->y);
    // Over its window, as it was shown.
    const Rect owner = owner_->screenRect();
    EXPECT_TRUE(before->x < owner.right && before->y < owner.bottom && before->x + 100 > owner.left && before->y + 50 > owner.top)
        << before->x << ", " << before->y;
}

// A message holding a long run of characters without a blank (the path of a file named with 300 letters, as a
// failed save reports it) stands whole on the screen: the box is no wider than the screen and its button is in
// reach.
TEST_F(MessageBoxButtonsTest, AMessageWithALongUnbrokenPathFitsTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const std::string& text : {"Dosya yazilamadi: /home/user/KIV3D/" + std::string(300, 'A') + ".KV3",
                                    std::string(600, '9') + " " + std::string(600, '8')}) {
        SCOPED_TRACE(text.substr(0, 40));
        const auto shown = ReadAndPress([&] { messageBox(text, MessageStyle::OkOnly, "KIV"); }, 0);
        ASSERT_TRUE(shown) << "the box was not shown whole";
        EXPECT_LE(shown->picture.width(), screen.width());
        ASSERT_EQ(shown->buttonCentres.size(), 1u);
        EXPECT_TRUE(screen.contains(shown->buttonCentres[0].x, shown->buttonCentres[0].y))
            << shown->buttonCentres[0].x << ", " << shown->buttonCentres[0].y;
    }
}

// Messages longer than the screen is high (an import note quoting a file line of 9,690 characters, 300 notes of
// a line each, a path with a folder name of 250 letters in a long sentence): the box stays inside the screen,
// every line of its text shows whole (a text too high for the screen scrolls inside the box) and its button is
// in reach. The line of 9,690 characters made a box 2,900 pixels high, its button far below the screen.
TEST_F(MessageBoxButtonsTest, AMessageLongerThanTheScreenScrollsWithItsButtonInReach)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::string line;
    for (int k = 0; line.size() < 9690; ++k) line += "FRAME=" + std::to_string(k) + " J=1,2 SEC=IPE300 ";
    line.resize(9690);
    std::string notes;
    for (int k = 1; k <= 300; ++k) notes += "Satir " + std::to_string(k) + ": bu satir okunmadi.\n";
    const std::string path = "Dosya okunamadi: /home/user/" + std::string(250, 'A') + "/KIV1/PORTAL.KV1 (satir 3)";
    struct Case {
        std::string name, text;
        bool scrolls;
    };
    const Case cases[] = {{"one line of 9690 characters", "Satir 12: " + line, true},
                          {"300 lines", notes, true},
                          {"a path with a folder of 250 letters", path, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = ReadAndPress([&] { messageBox(c.text, MessageStyle::OkOnly | MessageStyle::Exclamation, "KIV"); }, 0);
        ASSERT_TRUE(shown) << "the box was not shown whole";
        EXPECT_EQ(shown->text, c.text);
        EXPECT_TRUE(screen.contains(QRect(shown->box.left, shown->box.top, shown->box.width(), shown->box.height())))
            << "the box stands at " << shown->box.left << ", " << shown->box.top << " and is " << shown->box.width()
            << " x " << shown->box.height();
        EXPECT_TRUE(shown->textWhole) << "a line of the text is cut";
        EXPECT_EQ(shown->textScrolls, c.scrolls);
        // A text that scrolls shows a good part of itself at a time.
        if (c.scrolls) {
            EXPECT_GE(shown->linesShown, 20);
        }
        ASSERT_EQ(shown->buttonCentres.size(), 1u);
        EXPECT_TRUE(screen.contains(shown->buttonCentres[0].x, shown->buttonCentres[0].y))
            << shown->buttonCentres[0].x << ", " << shown->buttonCentres[0].y;
        std::string file = "platform_message_box_";
        for (const char ch : c.name) file += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        gallery::save(shown->picture, file);
    }
}

// The input box's two buttons, in each language; OK gives the text typed, Cancel nothing.
TEST_F(MessageBoxButtonsTest, TheInputBoxButtonsReadInTheProgramsLanguage)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Turkish");
        setDialogLanguage(english);
        std::optional<std::string> typed;
        auto shown = ReadAndPress([&] { typed = inputBox("Ad / name", "KIV", "PORTAL"); }, 0);
        ASSERT_TRUE(shown) << "the box was not shown whole";
        EXPECT_EQ(shown->buttons, (english ? std::vector<std::string>{"OK", "Cancel"}
                                           : std::vector<std::string>{"Tamam", "İptal"}));
        EXPECT_EQ(typed, std::optional<std::string>("PORTAL"));
        gallery::save(shown->picture, english ? "platform_input_box_english" : "platform_input_box_turkish");

        shown = ReadAndPress([&] { typed = inputBox("Ad / name", "KIV", "PORTAL"); }, 1);
        ASSERT_TRUE(shown);
        EXPECT_EQ(typed, std::nullopt);
    }
}

}  // namespace

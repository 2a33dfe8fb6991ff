#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "session/Session.h"
#include "platform/HeadlessDisplay.h"
#include "platform/WindowDisplay.h"
#include "resources/CommandIds.h"
#include "shell/MainWindow.h"
#include "analyses/EvidenceView.h"
#include "shell/ViewState.h"
#include "tests/support/ScriptedProgram.h"

namespace {

using platform::InputEvent;

// A window that plays back a list of events and notes what the loop asked of it.
class PlaybackDisplay : public platform::WindowDisplay {
public:
    explicit PlaybackDisplay(std::deque<InputEvent> events) : events_(std::move(events)) {}

    void Present(const platform::Bitmap& screen, const platform::Region&) override {
        ++presented;
        last = screen;
    }
    std::optional<InputEvent> WaitEvent() override {
        dragsWhileWaiting.push_back(dragArea_ && dragArea_({320, 8}));  // the caption bar
        if (events_.empty() && waitForWake) {
            // As a window waits with nothing to do: until the program asks to be woken.
            waitForWake = false;
            std::unique_lock<std::mutex> lock(wakeMutex_);
            woken_.wait(lock, [this] { return wakes_ > 0; });
            --wakes_;
            return InputEvent{};
        }
        if (events_.empty()) return std::nullopt;
        InputEvent next = events_.front();
        events_.pop_front();
        return next;
    }
    void SetIcon(IconSource icon) override { iconWidth = icon().Width(); }
    void Minimize() override { ++minimized; }
    void SetDragArea(std::function<bool(platform::Point)> draggable) override { dragArea_ = std::move(draggable); }
    void RequestRaise() override {}
    void RequestWake() override {
        const std::lock_guard<std::mutex> lock(wakeMutex_);
        ++wakes_;
        woken_.notify_all();
    }
    void SetStatus(const std::string& status) override { statuses.push_back(status); }
    bool HasDragArea() const { return static_cast<bool>(dragArea_); }

    int presented = 0;
    int minimized = 0;
    int iconWidth = 0;
    platform::Bitmap last;
    std::vector<bool> dragsWhileWaiting;  // whether the caption dragged, at each wait
    std::vector<std::string> statuses;    // every status shown, in turn
    bool waitForWake = false;             // once the events run out, wait for one wake first

private:
    std::deque<InputEvent> events_;
    std::function<bool(platform::Point)> dragArea_;
    std::mutex wakeMutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
};

// A press and release at the centre of a button of the main window, in screen coordinates.
std::deque<InputEvent> ClickOn(app::Session& session, int buttonId) {
    const platform::Rect client = session.mainWindow()->ClientScreenRect();
    const platform::Rect button = session.mainWindow()->FindButton(buttonId)->ClientRect();
    const platform::Point at{client.left + (button.left + button.right) / 2, client.top + (button.top + button.bottom) / 2};
    return {{InputEvent::Kind::MouseDown, at, {}}, {InputEvent::Kind::MouseUp, at, {}}};
}

TEST(SessionLoopTest, ShowsTheStartAndEveryEventUntilTheInputRunsOut) {
    app::Session session;
    std::deque<InputEvent> events = ClickOn(session, resources::cmFrequencyAnalyses);
    for (const InputEvent& e : ClickOn(session, resources::cmExitProgram)) events.push_back(e);
    PlaybackDisplay display(events);
    // Exit Program is covered by the view the first click opens: the second click closes nothing.
    EXPECT_EQ(app::Run(session, display), 0);
    EXPECT_FALSE(session.Ended());
    EXPECT_EQ(session.program().state().activeView, shell::kFrequencyAnalyzer);
    EXPECT_EQ(display.presented, 1 + 4);  // the start, then each event
    EXPECT_EQ(display.last, session.desktop().Screen());
    EXPECT_EQ(display.iconWidth, 32);
}

// The Evidence view computes on a thread of its own: the window's loop waits for input as
// always, and the work's end wakes it to show the figures, with no input.
TEST(SessionLoopTest, WorkThatEndsOnItsOwnThreadWakesTheLoopToShowIt) {
    app::Session session;
    const std::vector<InputEvent> keys = session.desktop().InputToChoose(*session.mainWindow(), resources::cmEvidence);
    ASSERT_FALSE(keys.empty());
    PlaybackDisplay display(std::deque<InputEvent>(keys.begin(), keys.end()));
    display.waitForWake = true;
    EXPECT_EQ(app::Run(session, display), 0);
    auto* view = dynamic_cast<analyses::EvidenceView*>(&session.Top());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Working());
    EXPECT_EQ(display.presented, 1 + static_cast<int>(keys.size()) + 1);  // the start, each key, the wake
    EXPECT_EQ(display.last, session.desktop().Screen());
}

TEST(SessionLoopTest, ExitProgramEndsTheLoopBeforeTheRestOfTheInput) {
    app::Session session;
    std::deque<InputEvent> events = ClickOn(session, resources::cmExitProgram);
    events.push_back({InputEvent::Kind::Key, {}, {}});
    PlaybackDisplay display(events);
    EXPECT_EQ(app::Run(session, display), 0);
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(display.presented, 2);  // the start and the press; not the release that ended it
}

TEST(SessionLoopTest, TheCloseBoxOfTheDisplayClosesTheMainWindow) {
    app::Session session;
    platform::HeadlessDisplay display;
    session.Deliver({InputEvent::Kind::Quit, {}, {}});
    EXPECT_FALSE(app::Present(session, display));
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(session.mainWindow(), nullptr);
    EXPECT_EQ(display.Shown().Width(), 0);  // nothing shown once it has ended
}

TEST(SessionLoopTest, PresentSettlesAndShowsWhatTheEventsDrew) {
    app::Session session;
    platform::HeadlessDisplay display;
    for (const InputEvent& e : ClickOn(session, resources::cmFrequencyAnalyses)) session.Deliver(e);
    EXPECT_TRUE(app::Present(session, display));
    EXPECT_EQ(session.program().state().activeView, shell::kFrequencyAnalyzer);
    EXPECT_EQ(&display.Shown(), &session.desktop().Screen());
    EXPECT_TRUE(session.Top().InvalidRegion().Empty());  // painted before it was shown
}

TEST(SessionLoopTest, TheMinimiseBoxMinimisesTheDisplay) {
    app::Session session;
    const platform::Rect frame = session.mainWindow()->ScreenRect();
    const platform::Point box{frame.right - 5, frame.top + 5};  // the caption's right end
    PlaybackDisplay display({{InputEvent::Kind::MouseDown, box, {}}, {InputEvent::Kind::MouseUp, box, {}}});
    app::Run(session, display);
    EXPECT_EQ(display.minimized, 1);
    EXPECT_FALSE(session.Ended());
}

// Where a press drags the program's window across the user's desktop: the caption bar alone.
TEST(SessionLoopTest, TheCaptionBarOutsideItsBoxesDragsTheWindow) {
    app::Session session;
    const platform::Desktop& desktop = session.desktop();
    const platform::Rect frame = session.mainWindow()->ScreenRect();
    struct Place {
        const char* name;
        platform::Point at;
        bool drags;
    };
    const Place places[] = {
        {"caption middle", {frame.left + 320, frame.top + 8}, true},
        {"caption left of the title", {frame.left + 40, frame.top + 3}, true},
        {"system-menu box", {frame.left + 5, frame.top + 8}, false},
        {"minimise box", {frame.right - 5, frame.top + 8}, false},
        {"menu bar", {frame.left + 320, frame.top + 28}, false},
        {"client area", {frame.left + 320, frame.top + 200}, false},
        {"border", {frame.left, frame.top + 200}, false},
    };
    for (const Place& place : places) EXPECT_EQ(desktop.IsDragArea(place.at), place.drags) << place.name;

    // Not while a menu is open (a press there closes it), nor under the dialog.
    session.Step({InputEvent::Kind::MouseDown, {frame.left + 5, frame.top + 8}, {}});
    session.Step({InputEvent::Kind::MouseUp, {frame.left + 5, frame.top + 8}, {}});
    EXPECT_FALSE(desktop.IsDragArea(places[0].at));
    session.Step({InputEvent::Kind::Key, {}, {platform::Key::Escape, 0, false, false, false}});
    EXPECT_TRUE(desktop.IsDragArea(places[0].at));
    session.program().ShowMessage(*session.mainWindow(), "Sortilex", "A long message that makes a wide box");
    session.Settle();
    const platform::Rect dialog = desktop.DialogScreenRect();
    EXPECT_FALSE(desktop.IsDragArea({dialog.left + dialog.Width() / 2, dialog.top + 8}));
    EXPECT_TRUE(desktop.IsDragArea(places[0].at) || dialog.Contains(places[0].at));
}

TEST(SessionLoopTest, TheLoopGivesTheDisplayItsDragAreaWhileItRuns) {
    app::Session session;
    PlaybackDisplay display(ClickOn(session, resources::cmFrequencyAnalyses));
    app::Run(session, display);
    // Not while the button pressed is held down.
    EXPECT_EQ(display.dragsWhileWaiting, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(display.HasDragArea());
}

TEST(SessionLoopTest, TheLoopShowsTheProgramsStatusInTheDisplaysTitle) {
    app::Session::Start start;
    start.notice = "Something to read first.";
    app::Session session(archive::DrawArchive::Shipped(), nullptr, start);
    InputEvent drop;
    drop.kind = InputEvent::Kind::DropFile;
    drop.file = "/somewhere/draws.csv";
    PlaybackDisplay display({drop});
    app::Run(session, display);
    EXPECT_EQ(display.statuses, std::vector<std::string>{"draws.csv is imported once the message is closed"});
}

// The Data Entry view opened on the next draw, with number 7 chosen: an entry not saved.
void EnterSeven(sortilex_test::ScriptedProgram& p) {
    using namespace resources;
    p.Do("press " + std::to_string(cmEnterOrChangeData) + "\npress " + std::to_string(cmOneDrawAhead) + "\npress " +
         std::to_string(cmOpenSecondLevel) + "\nkey 7\nkey Return\n");
    ASSERT_EQ(p.state().activeView, shell::kDataEntry);
}

// The desktop's close (Alt+F4 through the window manager) over an entry not saved says so and
// ends nothing; a second close while that message is open ends the program. Quit (a signal)
// ends it at once.
TEST(SessionCloseTest, OverAnEntryNotSavedTheFirstCloseAsks) {
    sortilex_test::ScriptedProgram p;
    EnterSeven(p);
    p.session().Step({InputEvent::Kind::Close, {}, {}});
    EXPECT_FALSE(p.session().Ended());
    EXPECT_EQ(p.state().activeView, shell::kDataEntry);
    const std::string asked = p.Do("dialog\n");
    EXPECT_NE(asked.find("are not saved: 'Save New Data and Exit' saves them. Close the window again"), std::string::npos)
        << asked;

    // Closed with OK, the next close asks again.
    p.Do("ok\n");
    p.session().Step({InputEvent::Kind::Close, {}, {}});
    EXPECT_FALSE(p.session().Ended());
    EXPECT_EQ(p.Do("dialog\n"), asked);
    p.session().Step({InputEvent::Kind::Close, {}, {}});
    EXPECT_TRUE(p.session().Ended());
}

TEST(SessionCloseTest, WithNothingToLoseACloseEndsAtOnceAndAQuitAlways) {
    sortilex_test::ScriptedProgram nothing;
    nothing.Do("press " + std::to_string(resources::cmFrequencyAnalyses) + "\n");
    nothing.session().Step({InputEvent::Kind::Close, {}, {}});
    EXPECT_TRUE(nothing.session().Ended());

    sortilex_test::ScriptedProgram entry;
    EnterSeven(entry);
    entry.session().Step({InputEvent::Kind::Quit, {}, {}});
    EXPECT_TRUE(entry.session().Ended());
}

TEST(SessionCloseTest, ASavedDrawIsNamedInTheStatus) {
    sortilex_test::ScriptedProgram p;
    std::vector<std::string> statuses;
    p.program().SetStatusHandler([&statuses](const std::string& status) { statuses.push_back(status); });
    EnterSeven(p);
    for (const char* number : {"1", "2", "3", "4", "5"}) p.Do(std::string("key ") + number + "\nkey Return\n");
    EXPECT_TRUE(statuses.empty());
    p.Do("press " + std::to_string(resources::cmSaveNewData) + "\n");
    EXPECT_EQ(statuses, std::vector<std::string>{"the draw of Saturday January 11, 1997 is saved"});
}

}  // namespace

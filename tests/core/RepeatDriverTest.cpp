/*
 * Drives RepeatDriver::RunRepeat against fake platform, window and flag objects, and checks what a
 * run injects, when it injects it, and what it asks the windows to do. Each test writes a record
 * file into a temporary directory with UseRecord and sets the repeat controls, flags or fake
 * window list. It can also schedule user actions on the fake clock with platform.At, then calls
 * Run, which builds a fresh driver from the fixture's shared platform, windows, flags and busy
 * state. Results are read back from the fake's injected inputs, its microsecond clock and sleeps,
 * and the windows' status history, call log and messages. Fixture state carries across several Run
 * calls within one test, so looping tests reset what they rely on.
 */
#include "engine/RepeatDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFakes.h"
#include "TempDirectory.h"
#include "app/CommandLine.h"
#include "app/ProductProfile.h"
#include "engine/TextFormat.h"

namespace {

// The fake clock counts microseconds, so N * kMs is N milliseconds, while the wait fields in the
// records are read as milliseconds.
constexpr std::int64_t kMs = 1000;  // microseconds

// Each test gets a new fixture, so the temporary directory, fake platform, windows, flags and busy
// state start fresh; only tests that call Run several times share them across runs.
class RepeatDriverTest : public ::testing::Test {
protected:
    // Every test starts in the 'once' mode; tests that want another mode first reset all controls
    // with controls() = {} and then choose it.
    RepeatDriverTest() { controls().onceChecked = true; }

    // The repeat options the driver reads live in the fake windows, so a change made here, even
    // from a scheduled callback during a run, is seen by the running driver.
    RepeatControls& controls() { return windows.controls; }

    // Saves the events as the only record in the list.
    void UseRecord(const EventList& events, const RecordFormat& format = kTevaloProfile.recordFormat,
                   const PressWindows& presses = {}) {
        // The file is named r.<extension> from the chosen format, so a second call with the same
        // format overwrites the earlier record.
        std::wstring path = directory.File(std::wstring(L"r.") + format.extension);
        // A failed ASSERT here returns only from this helper, not from the test, so the test would
        // still go on to Run with the previous record list.
        ASSERT_EQ(WriteRecordFile(path, L"", events, presses, format, windows), 1);
        // Replacing the list with this single path makes it the one record the driver plays, with
        // no selection needed.
        windows.records = {path};
    }

    // Every driver is given the fixture's objects, so flags and busy state left by one run are
    // seen by the next; the format defaults to the full program's.
    RepeatDriver MakeDriver(const EngineProfile& profile = kFullEngine,
                            const RecordFormat& format = kTevaloProfile.recordFormat) {
        return RepeatDriver(platform, windows, flags, busy, profile, format);
    }

    // Builds a fresh driver per call and runs one complete repeat before returning; callbacks
    // scheduled with platform.At fire as the fake clock reaches them inside this call.
    void Run(const EngineProfile& profile = kFullEngine) {
        RepeatDriver driver = MakeDriver(profile);
        driver.RunRepeat();
    }

    // Keeps only status lines that begin with 'Repeat' or 'Started', the per-pass texts of the
    // count and time modes; rfind at position 0 is a prefix test.
    std::vector<std::wstring> PassTexts() const {
        std::vector<std::wstring> texts;
        std::copy_if(windows.statusHistory.begin(), windows.statusHistory.end(), std::back_inserter(texts),
                     [](const std::wstring& t) { return t.rfind(L"Repeat", 0) == 0 || t.rfind(L"Started", 0) == 0; });
        return texts;
    }

    // Collects the microsecond timestamps of every injected left-button down, which is one per
    // pass for the single-click records used here.
    std::vector<std::int64_t> ClickTimes() const {
        std::vector<std::int64_t> times;
        for (const InjectedInput& input : platform.InputsOf(InjectedInput::Mouse)) {
            if (input.flags == MOUSE_LEFTDOWN) {
                times.push_back(input.at);
            }
        }
        return times;
    }

    // The user's own hand moves the mouse by dx pixels.
    void MoveByHand(int dx) { platform.UserMouse(0x0200, platform.cursor.x + dx, platform.cursor.y); }

    // Counts the exact matches of one entry in the windows' call log.
    int Count(const std::wstring& entry) const {
        return static_cast<int>(std::count(windows.log.begin(), windows.log.end(), entry));
    }

    TempDirectory directory;
    // Fake clock, injected-input log, cursor, window list and random source the driver runs
    // against.
    FakePlatform platform;
    // Fake dialogs and their controls, plus logs of status texts, window calls and message boxes.
    FakeWindows windows;
    // Stop, pause, closing and command-line flags that the driver reads and sets during a run.
    ProgramFlags flags;
    // Tracks whether a recording or repeat is active; tests expect RepeatingBusy to be false again
    // after a run ends.
    EngineBusy busy;
};

// One left click followed by 100 ms of waiting after the release, so each pass lasts 100 ms and
// injects one left-button down.
const EventList kClickThenWait = {
    {EV_LBUTTON_DOWN, 10, 10, 0, 0},
    {EV_LBUTTON_UP, 10, 10, 0, 100},
    {EV_MOUSE_MOVE, 10, 10, 0, 0},
};

// In 'once' mode a single pass plays and the progress bar ends full at 100 of 100. The dialog is
// hidden for the run, then brought back topmost with focus on the record list.
TEST_F(RepeatDriverTest, OnceRunsOnePassAndBringsTheMainDialogBack) {
    UseRecord(kClickThenWait);
    Run();
    EXPECT_EQ(ClickTimes().size(), 1u);
    EXPECT_EQ(PassTexts(), std::vector<std::wstring>{L"Repeat 1 times, current 1"});
    EXPECT_EQ(windows.progressRange, 100u);
    EXPECT_EQ(windows.progressPosition, 100u);
    EXPECT_EQ(windows.progressShow, ProgressWindowShow::NoActivate);
    EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"HideMainDialog", L"CreateProgressWindow",
                                                       L"DestroyProgressWindow", L"BringMainDialogBack+Topmost",
                                                       L"FocusRecordList"}));
    EXPECT_FALSE(busy.RepeatingBusy());
    EXPECT_FALSE(platform.preciseWaits) << "the timer resolution is given back";
}

// Three passes with a 2 s delay: the delay falls only between passes, giving two delay phases, and
// each click follows the previous one by the 100 ms pass plus 2000 ms, that is 2100 ms.
TEST_F(RepeatDriverTest, TimesThreeWithDelayHasTwoDelayPhases) {
    UseRecord(kClickThenWait);
    controls() = {};
    controls().timesChecked = true;
    controls().timesText = L"3";
    controls().delayChecked = true;
    controls().delaySecondsText = L"2";
    Run();
    EXPECT_EQ(PassTexts(), (std::vector<std::wstring>{L"Repeat 3 times, current 1", L"Repeat 3 times, current 2",
                                                       L"Repeat 3 times, current 3"}));
    EXPECT_EQ(std::count(windows.statusHistory.begin(), windows.statusHistory.end(), L"Delaying until next repeat"), 2);
    std::vector<std::int64_t> clicks = ClickTimes();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[1] - clicks[0], 2100 * kMs) << "a pass of 100 ms, then 2 s of delay";
    EXPECT_EQ(clicks[2] - clicks[1], 2100 * kMs);
}

// As the options are saved: a count of 0 is one pass.
TEST_F(RepeatDriverTest, TimesZeroPlaysOnePassAndEndsNormally) {
    // The run ends as a finished one, so the shutdown countdown runs and the dialog comes back.
    UseRecord(kClickThenWait);
    controls() = {};
    controls().timesChecked = true;
    controls().timesText = L"0";
    controls().shutdownChecked = true;
    Run();
    EXPECT_EQ(ClickTimes().size(), 1u);
    EXPECT_TRUE(windows.Logged(L"ShutdownCountdown"));
    EXPECT_TRUE(windows.Logged(L"BringMainDialogBack+Topmost"));
}

// Passes start 50 s apart after the 300 ms warm-up. The third begins at 100 s, inside the 120 s
// span, and is played, giving a third click near 100.3 s; a fourth would start at 150 s, past the
// span.
TEST_F(RepeatDriverTest, TimeModeFinishesThePassDuringWhichTheTimeRunsOut) {
    // A 50 s recording repeated for 2 minutes: passes start at about 0, 50 and 100 s.
    UseRecord({{EV_LBUTTON_DOWN, 1, 1, 0, 50000}, {EV_LBUTTON_UP, 1, 1, 0, 0}});
    platform.wallClockStart = 1700000000 + 9 * 3600 + 5 * 60;  // 09:05:00 in the fake's local time
    controls() = {};
    controls().timeChecked = true;
    controls().timeText = L"2";
    // Unit index 2 with the text 2 gives the two minutes named above.
    controls().timeUnitIndex = 2;
    Run();
    std::vector<std::int64_t> clicks = ClickTimes();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_NEAR(static_cast<double>(clicks[2]), 100.3e6, 1e5);
    std::vector<std::wstring> texts = PassTexts();
    ASSERT_EQ(texts.size(), 3u);
    // The time-mode text shows the wall-clock start converted to local time, with the pass number
    // last.
    ClockTime started = platform.LocalClockTime(platform.wallClockStart);
    EXPECT_EQ(texts[2], FormatText(L"Started at %02d:%02d:%02d, current %d",
                                   {started.hour, started.minute, started.second, 3}));
}

// With unit index 0 and the text 500, the span is under one second, yet the first pass still plays
// and no other follows it.
TEST_F(RepeatDriverTest, TimeSpanBelowOneSecondGivesOnePass) {
    UseRecord(kClickThenWait);
    controls() = {};
    controls().timeChecked = true;
    controls().timeText = L"500";
    controls().timeUnitIndex = 0;
    Run();
    EXPECT_EQ(ClickTimes().size(), 1u);
}

// Each iteration clears the injected inputs but not the clock, so every run has its own start time
// and the seed check compares against that run's start.
TEST_F(RepeatDriverTest, RandomDelayLiesBetweenZeroAndOneSecondLess) {
    controls() = {};
    controls().timesChecked = true;
    controls().timesText = L"2";
    controls().delayChecked = true;
    controls().delaySecondsText = L"10";
    controls().randomDelayChecked = true;
    UseRecord(kClickThenWait);
    // Pairs of fake random value and expected extra delay in seconds, each below the 10 s set;
    // with the 100 ms pass the clicks are 100 + 1000 * seconds ms apart, so 9999 gives 9100 ms.
    for (auto [random, seconds] : {std::pair{0u, 0}, std::pair{9999u, 9}, std::pair{15000u, 5}}) {
        platform.inputs.clear();
        platform.randomValue = random;
        auto runStart = static_cast<unsigned>(platform.CurrentTime());
        Run();
        EXPECT_EQ(platform.seededWith, runStart) << "seeded from the time of the run's start";
        std::vector<std::int64_t> clicks = ClickTimes();
        ASSERT_EQ(clicks.size(), 2u);
        EXPECT_EQ(clicks[1] - clicks[0], (100 + seconds * 1000) * kMs) << random;
    }
}

// 1000 moves of 8 ms make 8000 ms and the four gaps add 70 + 120 + 333 + 1000 = 1523 ms, so first
// to last input must be exactly 9523 ms, with no drift after 1004 waits.
TEST_F(RepeatDriverTest, WaitsFollowTheRecordedScheduleWithoutDrift) {
    // A burst of 1000 moves 8 ms apart, then gaps that the old slicing stretched.
    EventList events;
    for (int i = 0; i < 1000; ++i) {
        events.push_back({EV_MOUSE_MOVE, static_cast<std::int16_t>(i % 500), 5, 0, 8});
    }
    for (std::uint32_t gap : {70u, 120u, 333u, 1000u}) {
        events.push_back({EV_LBUTTON_DOWN, 1, 1, 0, gap});
    }
    events.push_back({EV_LBUTTON_UP, 1, 1, 0, 0});
    UseRecord(events);
    platform.At(0, [this] {});  // nothing happens; only the schedule counts
    Run();
    const std::vector<InjectedInput>& inputs = platform.inputs;
    std::int64_t first = inputs.front().at;
    std::int64_t last = inputs.back().at;
    EXPECT_EQ(last - first, (8000 + 70 + 120 + 333 + 1000) * kMs);
    std::vector<std::int64_t> clicks = ClickTimes();
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[1] - clicks[0], 70 * kMs) << "a 70 ms gap waits 70 ms";
    // No single sleep may exceed 50 ms, even during the 1000 ms gap, matching the slice within
    // which the stop and hand checks are expected to react.
    EXPECT_LE(*std::max_element(platform.sleeps.begin(), platform.sleeps.end()), 50 * kMs);
}

// Speed position 0 stretches the 100 ms pass sixfold to 600 ms, and position 10 shrinks it to a
// sixth, 16666 microseconds, so the time from one click to the next scales both ways.
TEST_F(RepeatDriverTest, SlowestAndFastestSpeedScaleTheGaps) {
    UseRecord(kClickThenWait);
    for (auto [position, expected] : {std::pair{0, 600 * kMs}, std::pair{10, std::int64_t{16666}}}) {
        platform.inputs.clear();
        controls().speedPosition = position;
        controls().timesChecked = true;
        controls().timesText = L"2";
        Run();
        std::vector<std::int64_t> clicks = ClickTimes();
        ASSERT_EQ(clicks.size(), 2u);
        EXPECT_EQ(clicks[1] - clicks[0], expected) << position;
    }
}

// Five presses 40 ms apart; the callback at 301 ms, just after the first press at the end of the
// 300 ms warm-up, jumps the clock by 500 ms. Later presses must still keep at least 40 ms between
// them rather than fire back to back to catch up; the check starts at the second gap because the
// first one holds the jump.
TEST_F(RepeatDriverTest, FallingBehindRestartsTheScheduleInsteadOfRushing) {
    EventList events;
    for (int i = 0; i < 5; ++i) {
        events.push_back({EV_LBUTTON_DOWN, 1, 1, 0, 40});
    }
    UseRecord(events);
    // Something holds the thread for 500 ms during the first wait (a message box, a busy machine).
    platform.At(301 * kMs, [this] { platform.now += 500 * kMs; });
    Run();
    std::vector<std::int64_t> clicks = ClickTimes();
    ASSERT_EQ(clicks.size(), 5u);
    for (std::size_t i = 2; i < clicks.size(); ++i) {
        EXPECT_GE(clicks[i] - clicks[i - 1], 40 * kMs) << i;
    }
}

// A stop at 2000 ms inside a 10 s wait must end the run by 2050 ms, within one 50 ms slice, and
// the pressed button must be released. Setting StoppedByUser this way, without a hand on the
// mouse, shows no stop tip.
TEST_F(RepeatDriverTest, StopRequestEndsALongWaitWithinOneSlice) {
    UseRecord({{EV_LBUTTON_DOWN, 1, 1, 0, 10000}, {EV_LBUTTON_UP, 1, 1, 0, 0}});
    platform.At(2000 * kMs, [this] { flags.StopRequest = true; flags.StoppedByUser = true; });
    Run();
    EXPECT_LE(platform.now, 2050 * kMs);
    EXPECT_TRUE(platform.InputsOf(InjectedInput::Mouse).back().flags == MOUSE_LEFTUP)
        << "the button pressed by the stopped pass is released";
    EXPECT_FALSE(windows.Logged(L"ShowStopTip")) << "only the hand on the mouse explains itself";
}

// How far the user's hand moves the cursor horizontally, and whether that move should stop the
// run.
struct HandCase {
    int dx;
    bool stops;
};

// Reuses the fixture, with one HandCase parameter per instance.
class UserMoveTest : public RepeatDriverTest, public ::testing::WithParamInterface<HandCase> {};

// The hand moves at 1000 ms during a 3 s wait. A stop sets StoppedByUser and the tip, skips the
// shutdown countdown and comes within one 50 ms slice; a small move lets the run finish and reach
// the countdown.
TEST_P(UserMoveTest, MovingTheMouseMoreThanFivePixelsStops) {
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 3000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    controls().shutdownChecked = true;
    platform.At(1000 * kMs, [this] { MoveByHand(GetParam().dx); });
    Run();
    EXPECT_EQ(flags.StoppedByUser, GetParam().stops);
    EXPECT_EQ(flags.ShowStopTip, GetParam().stops);
    EXPECT_EQ(windows.Logged(L"ShowStopTip"), GetParam().stops);
    EXPECT_EQ(windows.Logged(L"ShutdownCountdown"), !GetParam().stops) << "a user's stop skips the shutdown";
    if (GetParam().stops) {
        EXPECT_LE(platform.now, 1050 * kMs);
    }
}

// Moves of 3 and 5 pixels must not stop the run and 6 must, so the threshold is strictly more than
// five pixels; the name generator builds test names such as Moved6Pixels.
INSTANTIATE_TEST_SUITE_P(Distances, UserMoveTest,
                         ::testing::Values(HandCase{3, false}, HandCase{5, false}, HandCase{6, true}),
                         [](const auto& info) { return "Moved" + std::to_string(info.param.dx) + "Pixels"; });

// The passes start at 300 ms and the hand moves at 400 ms, inside the first 300 ms of the passes,
// where no hand test is made. The move is still noticed at the first slice from 600 ms, so the run
// ends between 600 and 650 ms.
TEST_F(RepeatDriverTest, NoInterventionTestDuringTheFirst300Milliseconds) {
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 1000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    // The passes start after the 300 ms warm-up; the hand moves 100 ms into them.
    platform.At(400 * kMs, [this] { MoveByHand(50); });
    Run();
    EXPECT_TRUE(flags.StoppedByUser);
    EXPECT_GE(platform.now, 600 * kMs) << "noticed at the first slice after the grace period";
    EXPECT_LE(platform.now, 650 * kMs);
}

// With moveNoStop even a 300 pixel move lets the run go on, and noProgressWindow creates the
// progress window hidden instead of shown.
TEST_F(RepeatDriverTest, MoveNoStopKeepsTheRunGoingAndNoProgWndHidesTheWindow) {
    windows.moveNoStop = true;
    windows.noProgressWindow = true;
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 1000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    platform.At(500 * kMs, [this] { MoveByHand(300); });
    Run();
    EXPECT_FALSE(flags.StoppedByUser);
    EXPECT_EQ(windows.progressShow, ProgressWindowShow::Hidden);
}

// With userControlTip off, a hand stop still sets StoppedByUser, but the stop tip is not shown.
TEST_F(RepeatDriverTest, StopTipCanBeSwitchedOff) {
    windows.userControlTip = false;
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 1000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    platform.At(500 * kMs, [this] { MoveByHand(30); });
    Run();
    EXPECT_TRUE(flags.StoppedByUser);
    EXPECT_FALSE(windows.Logged(L"ShowStopTip"));
}

// Paused from 1000 to 3000 ms during the 1000 ms wait: the status shows the pause text, the user's
// move to (700, 700) is not taken as a stop, and on resume the cursor is put back at x 100. The
// 2000 paused ms are added to the schedule, so down to up is about 3000 ms.
TEST_F(RepeatDriverTest, PauseHoldsTheRunAndPutsTheCursorBack) {
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 1000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    platform.At(1000 * kMs, [this] { flags.PauseRequest = true; });
    platform.At(1500 * kMs, [this] {
        EXPECT_EQ(windows.status, L"Paused, Press Ctrl + F11 to Continue");
        platform.UserMouse(0x0200, 700, 700);  // the user moves the mouse elsewhere while paused
    });
    platform.At(3000 * kMs, [this] { flags.PauseRequest = false; });
    Run();
    EXPECT_FALSE(flags.StoppedByUser);
    EXPECT_EQ(windows.statusHistory.back(), L"Repeat 1 times, current 1");
    std::vector<InjectedInput> cursorMoves = platform.InputsOf(InjectedInput::Cursor);
    ASSERT_GE(cursorMoves.size(), 2u);
    EXPECT_EQ(cursorMoves[1].dx, 100);
    std::vector<InjectedInput> mouse = platform.InputsOf(InjectedInput::Mouse);
    EXPECT_NEAR(static_cast<double>(mouse.back().at - mouse.front().at), 1000e3 + 2000e3, 1e3)
        << "the paused time moves the schedule on";
}

// A stop at 900 ms, while paused since 500 ms, ends the run within one slice, and the last status
// keeps the pause text instead of a pass text.
TEST_F(RepeatDriverTest, StopDuringPauseEndsTheRun) {
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 1000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    platform.At(500 * kMs, [this] { flags.PauseRequest = true; });
    platform.At(900 * kMs, [this] { flags.StopRequest = true; flags.StoppedByUser = true; });
    Run();
    EXPECT_LE(platform.now, 950 * kMs);
    EXPECT_TRUE(windows.status.rfind(L"Paused", 0) == 0) << "the pause text stays when stopped";
}

// Two key downs with no ups: after each pass the two held keys are released in record order, then
// a fixed set of three keys, so 0x10 goes up twice and both passes give the same five ups.
TEST_F(RepeatDriverTest, ModifiersAndHeldKeysAreReleasedAfterEveryPass) {
    UseRecord({{EV_KEY_DOWN, 0x10, 0, 0, 10}, {EV_KEY_DOWN, 0x41, 0, 0, 10}});
    controls() = {};
    controls().timesChecked = true;
    controls().timesText = L"2";
    Run();
    std::vector<std::uint8_t> ups;
    for (const InjectedInput& key : platform.InputsOf(InjectedInput::Key)) {
        if (key.flags == KEY_KEYUP) {
            ups.push_back(key.virtualKey);
        }
    }
    const std::vector<std::uint8_t> perPass = {0x10, 0x41, 0x10, 0x11, 0x12};
    std::vector<std::uint8_t> expected = perPass;
    expected.insert(expected.end(), perPass.begin(), perPass.end());
    EXPECT_EQ(ups, expected);
}

// A stop 1000 ms into the key's 5000 ms hold leaves it down, so the driver must send its key up as
// the next key input.
TEST_F(RepeatDriverTest, StoppedBetweenKeyDownAndKeyUpReleasesTheKey) {
    UseRecord({{EV_KEY_DOWN, 0x5A, 0, 0, 5000}, {EV_KEY_UP, 0x5A, 0, 0, 0}});
    platform.At(1000 * kMs, [this] { flags.StopRequest = true; });
    Run();
    std::vector<InjectedInput> keys = platform.InputsOf(InjectedInput::Key);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[1].virtualKey, 0x5A);
    EXPECT_EQ(keys[1].flags, KEY_KEYUP);
}

// Four problems in turn on one fixture: no records, two records with none selected, a missing file
// and a record with no events. Each is reported in a message box, and a run started by hand leaves
// that message as the last logged call and frees the busy state.
TEST_F(RepeatDriverTest, ListAndFileProblemsAreReported) {
    Run();
    EXPECT_EQ(windows.messages.back(), L"There is no Record, please click 'Record' to create a Record first.");
    EXPECT_EQ(windows.messageIcons.back(), MessageIcon::Information);

    windows.records = {L"a", L"b"};
    Run();
    EXPECT_EQ(windows.messages.back(), L"Please select the Record you want to repeat!");

    std::wstring missing = directory.File(L"gone.teva");
    windows.records = {missing};
    Run();
    EXPECT_EQ(windows.messages.back(), L"Can not open file: '" + missing + L"'");
    EXPECT_EQ(windows.log.back(), L"Message") << "a run started by hand leaves the program open";

    UseRecord({});
    Run();
    EXPECT_EQ(windows.messages.back(), L"Record: '" + windows.records[0] + L"' is empty!");
    EXPECT_EQ(windows.log.back(), L"Message");
    EXPECT_FALSE(busy.RepeatingBusy());
}

// A command-line run that cannot play says why, then ends the program with an exit code of its own.
TEST_F(RepeatDriverTest, CommandLineRunThatCannotPlayEndsWithItsExitCode) {
    // Writes a plain text file that is not a record, for the unreadable case; the narrow path
    // copies each wide character into a char.
    std::wstring unreadable = directory.File(L"bad.teva");
    std::FILE* file = std::fopen(std::string(unreadable.begin(), unreadable.end()).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a record", file);
    std::fclose(file);
    struct Case {
        std::wstring path;
        int exitCode;
    };
    // An empty record written here supplies the path for the empty case.
    UseRecord({});
    const Case cases[] = {{directory.File(L"gone.teva"), kProcessExitRecordMissing},
                          {unreadable, kProcessExitRecordUnreadable},
                          {windows.records[0], kProcessExitRecordEmpty}};
    // Each failing path is run under both engine profiles with fresh flags: the command-line run
    // must end by posting the dialog's close, set the case's exit code and free the busy state.
    for (const Case& c : cases) {
        for (const EngineProfile* profile : {&kFullEngine, &kMouseOnlyEngine}) {
            flags = {};
            flags.KeepRunning = false;
            flags.CommandLineRepeat = true;
            windows.log.clear();
            windows.records = {c.path};
            Run(*profile);
            EXPECT_EQ(windows.log.back(), L"PostCloseMainDialog");
            EXPECT_EQ(flags.ExitCode, c.exitCode);
            EXPECT_FALSE(busy.RepeatingBusy());
            // SaveRepeatOptions may appear only for the empty record, the one case whose file is
            // read as a record.
            EXPECT_FALSE(windows.Logged(L"SaveRepeatOptions") && c.exitCode != kProcessExitRecordEmpty)
                << "only a record is stored as the last record";
        }
    }
}

// With KeepRunning false, a finished run closes the main dialog, and a second run stopped by the
// user exits the process with code -2.
TEST_F(RepeatDriverTest, CommandLineRunClosesTheProgramOrExitsWhenStopped) {
    UseRecord(kClickThenWait);
    flags.KeepRunning = false;
    Run();
    EXPECT_EQ(windows.log.back(), L"CloseMainDialog");

    // platform.now is already past the first run, so this callback is set relative to it, 350 ms
    // in, after the warm-up and during the pass.
    platform.At(platform.now + 350 * kMs, [this] { flags.StopRequest = true; flags.StoppedByUser = true; });
    Run();
    EXPECT_EQ(windows.log.back(), L"ExitProcess");
    EXPECT_EQ(windows.exitCode, -2);
    EXPECT_FALSE(busy.RepeatingBusy());
}

// When the countdown proceeds it is the last call and the dialog stays away; when it is cancelled,
// the usual return follows, ending in FocusRecordList.
TEST_F(RepeatDriverTest, ShutdownCountdownDecidesWhetherTheDialogComesBack) {
    UseRecord(kClickThenWait);
    controls().shutdownChecked = true;
    windows.shutdownProceeds = true;
    Run();
    EXPECT_EQ(windows.log.back(), L"ShutdownCountdown");

    windows.shutdownProceeds = false;
    Run();
    EXPECT_EQ(windows.log.back(), L"FocusRecordList");
}

// With the no-activate box checked, the dialog is minimised without activation before the run and
// again after it, instead of being brought back.
TEST_F(RepeatDriverTest, NoActivateLeavesTheDialogMinimised) {
    UseRecord(kClickThenWait);
    controls().noActivateChecked = true;
    Run();
    EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"ShowMainDialogMinimizedNoActivate", L"HideMainDialog",
                                                       L"CreateProgressWindow", L"DestroyProgressWindow",
                                                       L"ShowMainDialogMinimizedNoActivate"}));
}

// While the recording scope from busy.Begin is held, Run makes no window call at all.
TEST_F(RepeatDriverTest, RunDuringARecordingOrAnotherRunIsRefused) {
    UseRecord(kClickThenWait);
    EngineBusy::Scope recording = busy.Begin(EngineBusy::Activity::Recording);
    Run();
    EXPECT_TRUE(windows.log.empty());
}

// The mouse-only engine reads its own format. It injects no key events and drops their waits, has
// no warm-up, ignores pause requests, activates the progress window, saves the options first and
// brings the dialog back without topmost. The clock ends at 0 + 1000 = 1000 ms, from the down's
// and the up's waits.
TEST_F(RepeatDriverTest, MouseOnlyProgramDiffersAsItShould) {
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 0},
               {EV_KEY_DOWN, 0x41, 0, 0, 5000},  // skipped, and so is its wait
               {EV_LBUTTON_UP, 100, 100, 0, 1000}},
              kPellaraProfile.recordFormat);
    controls().noActivateChecked = true;  // no such box in this program
    windows.moveNoStop = true;  // nor such setting: a hand on the mouse always stops
    flags.PauseRequest = true;  // nor a pause
    platform.At(200 * kMs, [this] { flags.PauseRequest = true; });
    Run(kMouseOnlyEngine);
    EXPECT_TRUE(platform.InputsOf(InjectedInput::Key).empty());
    EXPECT_EQ(platform.now, 1000 * kMs) << "no warm-up, no pause, key event skipped without its wait";
    EXPECT_EQ(windows.progressShow, ProgressWindowShow::Activate);
    EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"SaveRepeatOptions", L"HideMainDialog", L"CreateProgressWindow",
                                                       L"DestroyProgressWindow", L"BringMainDialogBack",
                                                       L"FocusRecordList"}));

    // moveNoStop is still set from above, yet a 40 pixel move stops this second mouse-only run.
    windows.log.clear();
    platform.At(platform.now + 500 * kMs, [this] { MoveByHand(40); });
    Run(kMouseOnlyEngine);
    EXPECT_TRUE(flags.StoppedByUser);

    // Under this engine an empty record ends the run with no message box.
    UseRecord({}, kPellaraProfile.recordFormat);
    windows.messages.clear();
    Run(kMouseOnlyEngine);
    EXPECT_TRUE(windows.messages.empty()) << "an empty record ends the run without a word";
}

// --- The user's own input, told from the run's ------------------------------------------------

constexpr std::uint32_t kAltKey = 0xA4, kControlKey = 0xA2, kF2Key = 0x71, kF11Key = 0x7A;

// A record holding the stop and the pause hotkeys plays them into the focused window like any keys.
TEST_F(RepeatDriverTest, RecordedHotkeysPlayThroughWithoutStoppingOrPausing) {
    // Ctrl+F11 and Alt+F2 are recorded keys here: played through, they neither pause nor stop the
    // run, no hotkeys are registered on the progress window, all four key downs are sent (flags
    // 0), and the final move is played.
    UseRecord({{EV_KEY_DOWN, kControlKey, 0, 0, 10}, {EV_KEY_DOWN, kF11Key, 0, 0, 10}, {EV_KEY_UP, kF11Key, 0, 0, 10},
               {EV_KEY_UP, kControlKey, 0, 0, 400}, {EV_KEY_DOWN, kAltKey, 0, 0, 10}, {EV_KEY_DOWN, kF2Key, 0, 0, 10},
               {EV_KEY_UP, kF2Key, 0, 0, 10}, {EV_KEY_UP, kAltKey, 0, 0, 400}, {EV_MOUSE_MOVE, 5, 5, 0, 0}});
    Run();
    EXPECT_FALSE(flags.StoppedByUser);
    EXPECT_FALSE(flags.PauseRequest);
    EXPECT_FALSE(windows.progressHotkeysRegistered) << "no registered hotkey takes the run's keys";
    std::vector<std::uint8_t> downs;
    for (const InjectedInput& key : platform.InputsOf(InjectedInput::Key)) {
        if (key.flags == 0) {
            downs.push_back(key.virtualKey);
        }
    }
    EXPECT_EQ(downs, (std::vector<std::uint8_t>{kControlKey, kF11Key, kAltKey, kF2Key}));
    EXPECT_EQ(platform.InputsOf(InjectedInput::Mouse).size(), 1u) << "played to the end";
}

// The user's Alt then F2 at 400 ms is swallowed, so UserKey reports that it reached no window. It
// stops the run within one slice, without the stop tip that a hand stop shows.
TEST_F(RepeatDriverTest, TheUsersStopHotkeyStopsTheRunAndGoesToNoWindow) {
    UseRecord(kClickThenWait);
    bool reachedAWindow = true;
    platform.At(400 * kMs, [&] {
        platform.UserKey(WM_SYSKEYDOWN_MESSAGE, kAltKey);
        reachedAWindow = platform.UserKey(WM_SYSKEYDOWN_MESSAGE, kF2Key);
    });
    Run();
    EXPECT_FALSE(reachedAWindow);
    EXPECT_TRUE(flags.StoppedByUser);
    EXPECT_LE(platform.now, 450 * kMs);
    EXPECT_FALSE(windows.Logged(L"ShowStopTip"));
}

// Also in the warm-up and the first 300 ms of the passes, and in the delay between passes.
TEST_F(RepeatDriverTest, AStopAtAnyMomentIsTheUsersStop) {
    // Stops at 100 ms in the warm-up, at 450 ms in the first 300 ms of the passes, and at 2000 ms
    // in the 5 s delay. With KeepRunning false, each must end in ExitProcess with the user-stop
    // code, and the platform is replaced every time so that each clock starts at zero.
    controls() = {};
    controls().timesChecked = true;
    controls().timesText = L"2";
    controls().delayChecked = true;
    controls().delaySecondsText = L"5";
    for (std::int64_t at : {100 * kMs, 450 * kMs, 2000 * kMs}) {
        SCOPED_TRACE(at);
        platform = FakePlatform();
        windows.log.clear();
        flags = {};
        flags.KeepRunning = false;
        UseRecord(kClickThenWait);
        platform.At(at, [this] {
            platform.UserKey(WM_SYSKEYDOWN_MESSAGE, kAltKey);
            platform.UserKey(WM_SYSKEYDOWN_MESSAGE, kF2Key);
        });
        Run();
        EXPECT_EQ(windows.log.back(), L"ExitProcess");
        EXPECT_EQ(windows.exitCode, kProcessExitStoppedByUser);
    }
}

// Closing sets the same flags as a user's stop: the run skips the shutdown countdown and ends with
// the progress window destroyed, without bringing the closing dialog back. With KeepRunning false,
// the same close gives the user-stop exit code.
TEST_F(RepeatDriverTest, ClosingTheProgramDuringARunIsTheUsersStop) {
    UseRecord(kClickThenWait);
    controls().shutdownChecked = true;
    platform.At(200 * kMs, [this] {  // what the main dialog's close does during a run
        flags.Closing = true;
        flags.StoppedByUser = true;
        flags.StopRequest = true;
    });
    Run();
    EXPECT_FALSE(windows.Logged(L"ShutdownCountdown"));
    EXPECT_EQ(windows.log.back(), L"DestroyProgressWindow") << "the closing dialog does not come back";

    flags = {};
    flags.KeepRunning = false;
    platform.At(platform.now + 200 * kMs, [this] {
        flags.Closing = true;
        flags.StoppedByUser = true;
        flags.StopRequest = true;
    });
    Run();
    EXPECT_EQ(windows.exitCode, kProcessExitStoppedByUser);
}

// The box is flipped at 350 ms, during the pass, and the countdown must follow its state at that
// later moment, not its state at the start.
TEST_F(RepeatDriverTest, TheShutdownBoxIsReadWhenTheRunEnds) {
    for (bool checkedAtEnd : {true, false}) {
        UseRecord(kClickThenWait);
        windows.log.clear();
        controls().shutdownChecked = !checkedAtEnd;
        platform.At(platform.now + 350 * kMs, [this, checkedAtEnd] { controls().shutdownChecked = checkedAtEnd; });
        Run();
        EXPECT_EQ(windows.Logged(L"ShutdownCountdown"), checkedAtEnd);
    }
}

// The user's Ctrl+F11 at 1000 ms pauses the run while the button is held, and the button goes up
// during the pause. A second F11 at 2000 ms resumes; the user's move to (600, 600) is not taken as
// a stop, and the button is pressed again at (100, 100) before the recorded release.
TEST_F(RepeatDriverTest, APauseLetsGoOfTheHeldButtonAndPressesItAgainOnResume) {
    UseRecord({{EV_LBUTTON_DOWN, 100, 100, 0, 3000}, {EV_LBUTTON_UP, 100, 100, 0, 0}});
    platform.At(1000 * kMs, [this] {
        platform.UserKey(WM_KEYDOWN_MESSAGE, kControlKey);
        platform.UserKey(WM_KEYDOWN_MESSAGE, kF11Key);
    });
    platform.At(2000 * kMs, [this] {
        EXPECT_EQ(platform.InputsOf(InjectedInput::Mouse).back().flags, MOUSE_LEFTUP) << "let go while paused";
        platform.UserMouse(0x0200, 600, 600);  // the user's hand, forgiven on resume
        platform.UserKey(WM_KEYDOWN_MESSAGE, kF11Key);
    });
    Run();
    EXPECT_FALSE(flags.StoppedByUser);
    std::vector<std::uint32_t> buttons;
    for (const InjectedInput& input : platform.InputsOf(InjectedInput::Mouse)) {
        buttons.push_back(input.flags);
    }
    EXPECT_EQ(buttons, (std::vector<std::uint32_t>{MOUSE_LEFTDOWN, MOUSE_LEFTUP, MOUSE_LEFTDOWN, MOUSE_LEFTUP}));
    EXPECT_EQ(platform.cursor, (ScreenPoint{100, 100})) << "pressed again where it was held";
}

// Without the hooks, the progress window's registered hotkeys stop and pause the run, and the
// run does not guess at a hand from the cursor.
TEST_F(RepeatDriverTest, WithoutItsHooksTheRunRegistersTheHotkeysInstead) {
    // runWatchFails makes the hook setup fail, so the progress window registers the hotkeys, and
    // the cursor jump to (900, 900) at 400 ms does not stop the run.
    platform.runWatchFails = true;
    UseRecord(kClickThenWait);
    platform.At(400 * kMs, [this] { platform.UserMouse(0x0200, 900, 900); });
    Run();
    EXPECT_TRUE(windows.progressHotkeysRegistered);
    EXPECT_FALSE(flags.StoppedByUser);
}

// A move, a click and a move away, recorded in Notepad's window at (100, 50).
const EventList kClickInNotepad = {
    {EV_MOUSE_MOVE, 140, 60, 0, 100},
    {EV_LBUTTON_DOWN, 150, 60, 0, 50},
    {EV_LBUTTON_UP, 150, 60, 0, 100},
    {EV_RBUTTON_DOWN, 900, 900, 0, 50},
    {EV_RBUTTON_UP, 900, 900, 0, 0},
};
// The second field is the title shown in the wait status and in the missing-window message.
const WindowIdentity kNotepad = {L"Notepad", L"Untitled - Notepad", L"notepad.exe"};
// Ties a recorded press to Notepad's window, whose rectangle at recording time starts at (100, 50)
// and measures 400 by 300.
const PressWindows kNotepadPress = {{1, kNotepad, {100, 50, 400, 300}}};

// Every test here starts with the Notepad record and following turned on; what changes is where
// the fake lists the window, or whether it lists it at all.
class FollowWindowsTest : public RepeatDriverTest {
protected:
    FollowWindowsTest() {
        UseRecord(kClickInNotepad, kTevaloProfile.recordFormat, kNotepadPress);
        windows.followWindows.on = true;
    }

    // Notepad, moved to (600, 400) since the recording.
    static WindowOnScreen MovedNotepad() { return {42, kNotepad, {600, 400, 400, 300}}; }

    // Where each button went down, in order: the cursor is put there first.
    std::vector<ScreenPoint> PressPoints() const {
        // Each press is taken to happen at the last injected cursor position before its left or
        // right button down.
        std::vector<ScreenPoint> points;
        ScreenPoint cursor;
        for (const InjectedInput& input : platform.inputs) {
            if (input.kind == InjectedInput::Cursor) {
                cursor = {input.dx, input.dy};
            } else if (input.kind == InjectedInput::Mouse && (input.flags & (MOUSE_LEFTDOWN | MOUSE_RIGHTDOWN))) {
                points.push_back(cursor);
            }
        }
        return points;
    }

    // True if the run ever showed the wait text for the Notepad title.
    bool Waited() const {
        return std::count(windows.statusHistory.begin(), windows.statusHistory.end(),
                          L"Waiting for 'Untitled - Notepad'...") > 0;
    }
};

// Notepad has moved by (500, 350). When following is on, from the dialog or the command line, the
// left press at (150, 60) lands at (650, 410), and the move before it goes from 140 to 640, while
// the right press at (900, 900) stays where recorded. Following also brings handle 42 to the
// foreground; without it, nothing moves and no window is raised.
TEST_F(FollowWindowsTest, PressLandsWhereItsWindowIsNowAndOnlyWhenFollowing) {
    const struct {
        bool follow;
        bool commandLine;
        std::vector<ScreenPoint> presses;
    } cases[] = {
        {true, false, {{650, 410}, {900, 900}}},
        {false, true, {{650, 410}, {900, 900}}},
        {false, false, {{150, 60}, {900, 900}}},
    };
    for (const auto& c : cases) {
        // A fresh platform per case resets the clock, the inputs and the foreground window.
        platform = FakePlatform();
        platform.version = {6, 1};  // moves put the cursor where they go
        platform.windows = {MovedNotepad()};
        windows.followWindows.on = c.follow;
        flags.CommandLineFollowWindows = c.commandLine;
        Run();
        EXPECT_EQ(PressPoints(), c.presses) << c.follow << c.commandLine;
        bool followed = c.follow || c.commandLine;
        EXPECT_EQ(platform.InputsOf(InjectedInput::Cursor).front().dx, followed ? 640 : 140)
            << "the move before the press follows it";
        EXPECT_EQ(platform.foreground, followed ? 42u : 0u) << "the window comes to the foreground";
        EXPECT_FALSE(Waited());
        EXPECT_TRUE(windows.messages.empty());
    }
}

// The same events written without press windows: the window list is never searched, the presses
// stay put, and the run takes the 300 ms warm-up plus 100 + 50 + 100 + 50 ms of record.
TEST_F(FollowWindowsTest, RecordWithoutPressWindowsPlaysAsRecorded) {
    UseRecord(kClickInNotepad);
    platform.windows = {MovedNotepad()};
    Run();
    EXPECT_EQ(PressPoints(), (std::vector<ScreenPoint>{{150, 60}, {900, 900}}));
    EXPECT_EQ(platform.windowLookups, 0);
    EXPECT_EQ(platform.now, 600 * kMs) << "the warm-up and the record's 300 ms, without waits";
}

// Notepad appears only at 2000 ms: the run shows the wait text, presses at the moved position
// between 2000 and 2300 ms, and then restores the pass status.
TEST_F(FollowWindowsTest, RunWaitsForAWindowThatComesLateAndKeepsItsPace) {
    platform.At(2000 * kMs, [this] { platform.windows = {MovedNotepad()}; });
    Run();
    EXPECT_TRUE(Waited());
    EXPECT_EQ(PressPoints().front(), (ScreenPoint{650, 410}));
    ASSERT_EQ(ClickTimes().size(), 1u);
    EXPECT_GE(ClickTimes()[0], 2000 * kMs);
    EXPECT_LT(ClickTimes()[0], 2300 * kMs);
    EXPECT_EQ(windows.statusHistory.back(), L"Repeat 1 times, current 1") << "the status is given back";
    EXPECT_TRUE(windows.messages.empty());
}

// Notepad never appears and the wait is 3 s. A run by hand stops with a message; a command-line
// run also exits with kProcessExitWindowMissing; with goOn set, both presses play and no message
// is shown. Each case waits between 3 and 4 s.
TEST_F(FollowWindowsTest, WindowThatNeverComesStopsTheRunOrIsPlayedWithout) {
    const struct {
        bool goOn;
        bool commandLine;
        std::size_t presses;
        int exitCode;
    } cases[] = {
        {false, false, 0, 0},
        {false, true, 0, kProcessExitWindowMissing},
        {true, true, 2, 0},
    };
    for (const auto& c : cases) {
        platform = FakePlatform();
        windows.messages.clear();
        windows.statusHistory.clear();
        // In order: following on, a wait of 3 s, and whether to play on without the window.
        windows.followWindows = {true, 3, c.goOn};
        flags = {};
        flags.CommandLineRepeat = c.commandLine;
        flags.KeepRunning = !c.commandLine;
        Run();
        EXPECT_TRUE(Waited());
        EXPECT_EQ(PressPoints().size(), c.presses) << c.goOn;
        EXPECT_GE(platform.now, 3000 * kMs) << "waited the time set";
        EXPECT_LT(platform.now, 4000 * kMs);
        EXPECT_EQ(windows.messages.empty(), c.goOn);
        if (!c.goOn) {
            EXPECT_EQ(windows.messages.back(), L"The window 'Untitled - Notepad' did not appear. The repeat stops.");
        }
        EXPECT_EQ(ProgramExitCode(flags), c.exitCode);
        EXPECT_FALSE(busy.RepeatingBusy());
    }
}

// Paused from 1000 to 4000 ms, the wait has counted at most 2000 of its 3000 ms when the stop
// comes at 5000 ms. So the stop, not the timeout, ends the run, within 500 ms, with no press, no
// message and the pause text shown once.
TEST_F(FollowWindowsTest, StopAndPauseWorkWhileWaiting) {
    platform.At(1000 * kMs, [this] { flags.PauseRequest = true; });
    platform.At(4000 * kMs, [this] { flags.PauseRequest = false; });
    platform.At(5000 * kMs, [this] { flags.StopRequest = true; });
    windows.followWindows.waitSeconds = 3;  // the paused time does not count
    Run();
    EXPECT_GE(platform.now, 5000 * kMs);
    EXPECT_LT(platform.now, 5500 * kMs) << "the stop hotkey ended the wait";
    EXPECT_TRUE(PressPoints().empty());
    EXPECT_TRUE(windows.messages.empty());
    EXPECT_EQ(std::count(windows.statusHistory.begin(), windows.statusHistory.end(),
                         L"Paused, Press Ctrl + F11 to Continue"),
              1);
}

}  // namespace

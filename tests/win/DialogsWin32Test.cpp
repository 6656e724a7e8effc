// The shutdown countdown as a real Wine dialog, ShutdownComputer with ExitWindowsEx replaced, and
// the crash guard with real faults (death tests: each fault ends a child process).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/CrashGuard.h"
#include "app/Shutdown.h"
#include "resource.h"
#include "ui/ShutdownDlg.h"
#include "WinTestSupport.h"

namespace {

// The timer ID sent with each WM_TIMER tick below.
constexpr UINT_PTR kCountdownTimer = 100;

std::wstring CountdownText(HWND dialog) {
    // Holds up to 63 characters and a terminating zero; longer text is cut short.
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, IDC_SHUTDOWN_COUNTDOWN, text, 64);
    return text;
}

// Runs the countdown modally while `drive` works it from a second thread, as the timer and the
// user would; the ticks are sent, so the test does not wait for real seconds.
struct CountdownRun {
    INT_PTR result = 0;
    // How many times the dialog called its shutdown callback. The driver reads it live through the
    // reference it gets.
    int requests = 0;
};
CountdownRun RunCountdown(const std::function<void(HWND dialog, const int& requests)>& drive) {
    CountdownRun run;
    // The callback stands in for the real shutdown: it counts the call and reports success.
    CShutdownDlg dialog([&run] {
        ++run.requests;
        return true;
    });
    DWORD dialogThread = ::GetCurrentThreadId();
    // The driver finds the dialog by this thread's ID and its title, runs drive, and then posts
    // Cancel to end DoModal.
    std::thread driver([&] {
        HWND window = WaitForDialogOfThread(dialogThread, L"Shutdown Computer");
        if (window != nullptr) {
            drive(window, run.requests);
            ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        }
    });
    // DoModal runs the dialog's message loop on this thread. Each SendMessageW from the driver is
    // handled inside that loop before it returns, so each Tick completes in order.
    run.result = dialog.DoModal(nullptr);
    driver.join();
    return run;
}

void Tick(HWND dialog, int times) {
    for (int i = 0; i < times; ++i) {
        ::SendMessageW(dialog, WM_TIMER, kCountdownTimer, 0);
    }
}

TEST(ShutdownCountdown, CountsDownSixtySecondsThenRequestsTheShutdownOnce) {
    std::vector<std::wstring> seen;
    int requestsBeforeZero = -1;
    // 60 - 1 - 58 leaves 1 second; the 60th tick reaches zero and makes the single request.
    CountdownRun run = RunCountdown([&](HWND dialog, const int& requests) {
        seen.push_back(CountdownText(dialog));
        Tick(dialog, 1);
        seen.push_back(CountdownText(dialog));
        Tick(dialog, 58);
        seen.push_back(CountdownText(dialog));
        requestsBeforeZero = requests;
        Tick(dialog, 1);
        seen.push_back(CountdownText(dialog));
    });

    EXPECT_EQ(seen, (std::vector<std::wstring>{L"60 seconds", L"59 seconds", L"1 seconds", L"Shutting down..."}));
    EXPECT_EQ(requestsBeforeZero, 0);
    EXPECT_EQ(run.requests, 1);
    EXPECT_EQ(run.result, IDCANCEL);  // the dialog stays until Cancel
}

TEST(ShutdownCountdown, ShutdownImmediateRequestsAtOnceAndCancelAsksForNothingMore) {
    std::wstring afterClick;
    int requestsAfterClick = -1;
    CountdownRun run = RunCountdown([&](HWND dialog, const int& requests) {
        // After 10 ticks, Shutdown Immediate makes the request at once. The Cancel posted later
        // must not add a second one.
        Tick(dialog, 10);
        ::SendMessageW(dialog, WM_COMMAND, IDC_SHUTDOWN_NOW, 0);
        afterClick = CountdownText(dialog);
        requestsAfterClick = requests;
    });

    EXPECT_EQ(afterClick, L"Shutting down...");
    EXPECT_EQ(requestsAfterClick, 1);
    EXPECT_EQ(run.requests, 1);
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST(ShutdownCountdown, CancelDuringTheCountRequestsNothing) {
    // Cancel arrives with 30 seconds still left, so the count never reaches zero.
    CountdownRun run = RunCountdown([](HWND dialog, const int&) { Tick(dialog, 30); });

    EXPECT_EQ(run.requests, 0);
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST(ShutdownComputer, EnablesThePrivilegeThenAsksForAPlannedShutdown) {
    std::vector<std::pair<UINT, DWORD>> calls;
    // The replacement records every call and reports failure. ShutdownComputer calls it once and
    // passes the false back.
    bool result = ShutdownComputer([&calls](UINT flags, DWORD reason) {
        calls.emplace_back(flags, reason);
        return false;
    });

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 0x11u);  // EWX_SHUTDOWN | EWX_FORCEIFHUNG
    EXPECT_EQ(calls[0].second, 0x80020003u);
    EXPECT_FALSE(result);
}

// --- Crash guard --------------------------------------------------------------------------------

void PrintReport(const std::wstring& report) {
    // Each wide character is narrowed to one char.
    std::string text(report.begin(), report.end());  // the report is ASCII
    std::fputs(text.c_str(), stderr);
}

void AccessViolation() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

void DivisionByZero() {
    volatile int dividend = 7;  // not 1, which the compiler would divide without dividing
    volatile int zero = 0;
    volatile int quotient = dividend / zero;
    (void)quotient;
}

// Any nonzero exit. The guard's report path exits with 0, so this predicate tells a default crash
// apart from a report.
bool NotTheReport(int exitCode) { return exitCode != 0; }

// The report is printed only once the held input has been let go of.
bool heldInputReleased = false;

// In each death test the child process starts with the flag false.
void ReleaseHeldInput() { heldInputReleased = true; }

// The report reaches stderr only if the guard called the release callback before the report
// callback. The expected exception code therefore also proves that order.
void PrintReportOnceReleased(const std::wstring& report) {
    if (heldInputReleased) {
        PrintReport(report);
    }
}

TEST(CrashGuardDeathTest, FaultInsideTheRegionIsReportedAndEndsWithZero) {
    struct Case {
        void (*fault)();
        const char* code;
    } cases[] = {{AccessViolation, "Exception Code: 0xC0000005"}, {DivisionByZero, "Exception Code: 0xC0000094"}};
    for (const Case& c : cases) {
        // Each fault runs in a child process. Its stderr must contain the exception code, and the
        // child must exit with 0.
        EXPECT_EXIT(RunCrashGuarded(c.fault, PrintReportOnceReleased, ReleaseHeldInput),
                    ::testing::ExitedWithCode(0), c.code);
    }
}

// IsBadReadPtr handles the access violation it causes: no crash for the guard.
TEST(CrashGuard, FaultHandledFurtherDownPassesUntouched) {
    BOOL bad = FALSE;
    // Both callbacks abort. If the guard took the fault that IsBadReadPtr handles itself, the test
    // process would die.
    RunCrashGuarded([&bad] { bad = ::IsBadReadPtr(reinterpret_cast<const void*>(16), 4); },
                    [](const std::wstring&) { std::abort(); }, [] { std::abort(); });

    EXPECT_TRUE(bad);
}

TEST(CrashGuardDeathTest, FaultOutsideTheRegionGetsTheDefaultTreatment) {
    EXPECT_EXIT(
        {
            RunCrashGuarded([] {}, PrintReport, [] {});
            AccessViolation();
        },
        NotTheReport, "");
}

TEST(CrashGuardDeathTest, FaultOfAnotherThreadWhileTheRegionRunsIsNotReported) {
    // The fault happens on a thread the region starts, not on the region's own thread, and must
    // still end the child with a nonzero code.
    EXPECT_EXIT(RunCrashGuarded([] { std::thread(AccessViolation).join(); }, PrintReport, [] {}), NotTheReport, "");
}

TEST(CrashGuard, CppExceptionCaughtInsideTheRegionPassesUntouched) {
    bool caught = false;
    // The exception is thrown and caught inside the region. The aborting callbacks fail the test
    // if the guard reports it anyway.
    RunCrashGuarded(
        [&caught] {
            try {
                throw std::runtime_error("handled where it was thrown");
            } catch (const std::runtime_error&) {
                caught = true;
            }
        },
        [](const std::wstring&) { std::abort(); }, [] { std::abort(); });

    EXPECT_TRUE(caught);
}

}  // namespace

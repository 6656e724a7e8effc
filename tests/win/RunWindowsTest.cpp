// The windows of a run as real Wine windows: where they open and what they show, the hotkeys they
// own (pressed as real keys), the jump out of the cursor's way, and the stop tip's setting. Built
// once per program, each against its own templates and profile.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "../core/ShellFakes.h"
#include "../core/TempDirectory.h"
#include "WinTestSupport.h"
#include "app/IniSettingsStore.h"
#include "app/ProductProfile.h"
#include "resource.h"
#include "ui/CornerPanel.h"
#include "ui/ProgDlg.h"
#include "ui/StopTipDlg.h"
#include "ui/StopWnd.h"
#include "win/Handles.h"

namespace {

// What each program shows. The tests store Shift + Alt + F6 as the stop-recording hotkey: Tevalo
// takes it, Pellara's hotkeys are fixed. Key names are the X11 driver's, which agree with an
// English layout for these keys.
struct ProgramExpectations {
    // Compared with the active profile's productName to pick these expectations, and with the stop
    // tip's caption.
    std::wstring_view product;
    // The hotkey the stop window registers and PressHotkey presses to stop a recording; for Tevalo
    // it is the value SetUp stores in settings_, for Pellara it stays Shift + F2 whatever is
    // stored.
    HotkeySetting stopRecordKey;
    std::wstring stopRecordText;
    // Pressed while the progress window is open to end a repeat; Tevalo's differs from its
    // stop-recording key, Pellara's is the same Shift + F2.
    HotkeySetting stopRepeatKey;
    // Searched for among all of the progress window's children, whether or not the control carries
    // IDC_STOP_HINT.
    const wchar_t* stopHint;
    bool stopHintWritten;  // else fixed in the template, without an id
    // When set, Ctrl + P must toggle flags_.PauseRequest; when clear, Ctrl + P must stay
    // unregistered.
    bool hasPause;
    bool systemCommandsIgnored;  // by the progress window
    // Matched whole against a child of the stop tip by ClickTipOfThread, which stores it in
    // ObservedTip::text only on a match.
    const wchar_t* stopTipText;
    int progressWidth;  // dialog units: Tevalo's is wider, for its pause text
};

// The stored text form of the stop-recording hotkey, written by SetUp under Option / HK_StopRecord
// before any window reads settings_.
constexpr wchar_t kStoredStopRecordHotkey[] = L"75,5";
constexpr HotkeySetting kShiftAltF6 = {VK_F6, kHotkeyShift | kHotkeyAlt};
constexpr HotkeySetting kShiftF2 = {VK_F2, kHotkeyShift};
constexpr HotkeySetting kAltF2 = {VK_F2, kHotkeyAlt};
// Checked only against the progress window, as the pause hotkey.
constexpr HotkeySetting kCtrlP = {'P', kHotkeyControl};

const ProgramExpectations kTevalo = {
    L"Tevalo", kShiftAltF6, L"Shift + Alt + F6", kAltF2, L"Press Alt + F2 to Stop", true, true, true,
    L"Tevalo detected you are trying to control the mouse, so it stopped the Repeating. If this is not what you "
    L"want, please do not move the mouse by your hand when repeating.", 152};
const ProgramExpectations kPellara = {
    L"Pellara", kShiftF2, L"Shift + F2", kShiftF2, L"Press Shift + F2 to Stop", false, false, false,
    L"Pellara detected you are trying to control the mouse, so it stopped the Repeating. If this is not what you "
    L"want, please do not move the mouse by your hand when repeating.", 128};

// Any product name other than Tevalo's gets Pellara's expectations.
const ProgramExpectations& Expected() {
    return std::wstring_view(ActiveProfile().productName) == kTevalo.product ? kTevalo : kPellara;
}

// True only if every bit of style is set: WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so
// HasStyle(window, WS_CAPTION) is false when either one is missing, which is why the tests also
// check each of the two on its own.
bool HasStyle(HWND window, LONG style) { return (::GetWindowLongW(window, GWL_STYLE) & style) == style; }
bool HasExStyle(HWND window, LONG style) { return (::GetWindowLongW(window, GWL_EXSTYLE) & style) == style; }

// Screen coordinates of the whole window, frame included; a failed call leaves the zero rectangle.
RECT WindowRect(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

// The primary work area, which leaves out task bars; the corner checks and ScopedWorkArea are
// measured against it.
RECT WorkArea() {
    RECT area = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Exact equality: a panel one pixel off the corner fails.
bool AtBottomRight(HWND window) {
    RECT rect = WindowRect(window), area = WorkArea();
    return rect.right == area.right && rect.bottom == area.bottom;
}

bool AtBottomLeft(HWND window) {
    RECT rect = WindowRect(window), area = WorkArea();
    return rect.left == area.left && rect.bottom == area.bottom;
}

// Sends one key event with the scan code that matches the virtual key, so both codes are filled as
// a keyboard would fill them.
void Key(unsigned virtualKey, DWORD flags) {
    ::keybd_event(static_cast<BYTE>(virtualKey), static_cast<BYTE>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)),
                  flags, 0);
}

// A real key press of the combination, as the keyboard would send it.
void PressHotkey(HotkeySetting hotkey) {
    // Modifiers go down in this order before the key and come up in the same order after it, e.g.
    // Shift + Alt + F6 sends Shift, Alt, F6 down, F6 up, then Shift up, Alt up.
    const std::pair<unsigned, unsigned> modifiers[] = {
        {kHotkeyShift, VK_SHIFT}, {kHotkeyControl, VK_CONTROL}, {kHotkeyAlt, VK_MENU}};
    for (const auto& [flag, key] : modifiers) {
        if (hotkey.flags & flag) Key(key, 0);
    }
    Key(hotkey.key, 0);
    Key(hotkey.key, KEYEVENTF_KEYUP);
    for (const auto& [flag, key] : modifiers) {
        if (hotkey.flags & flag) Key(key, KEYEVENTF_KEYUP);
    }
}

// Whether nobody holds the combination: it can be registered (and is released again at once).
bool HotkeyIsFree(HotkeySetting hotkey) {
    // Any id serves while no other registration on this thread uses it; the test's own conflicting
    // registration uses 1.
    constexpr int kProbeId = 0x7000;
    // A null window ties the probe to the calling thread; the registration fails while another
    // window or thread holds the same key and modifiers.
    if (!::RegisterHotKey(nullptr, kProbeId, ToHotkeyModifiers(hotkey.flags), hotkey.key)) {
        return false;
    }
    ::UnregisterHotKey(nullptr, kProbeId);
    return true;
}

// Puts the cursor on the point and waits until it stays there. Wine's virtual desktop catches up
// with earlier moves late and may report one of their positions for a while.
void PlaceCursor(int x, int y) {
    // Counts consecutive polls that found the cursor on the point; each mismatch moves it again
    // and restarts the count, so the wait ends only after 21 polls in a row see the target.
    int steadyPolls = 0;
    PumpUntil([&] {
        POINT now = {};
        ::GetCursorPos(&now);
        if (now.x != x || now.y != y) {
            ::SetCursorPos(x, y);
            steadyPolls = 0;
        }
        return ++steadyPolls > 20;
    });
}

// The top-left corner lies away from both bottom corners a panel can occupy.
void MoveCursorAway() { PlaceCursor(0, 0); }

// Colour of one screen pixel as the user sees it.
COLORREF ScreenPixel(int x, int y) {
    // A screen device context reads the composed screen, so the pixel shows whatever window is on
    // top there, not only the panel.
    ScopedWindowDc screen(nullptr);
    return ::GetPixel(screen.Get(), x, y);
}

class RunWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the progress bar class before any progress dialog is built, since its template
        // holds a msctls_progress32 control.
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);
        // Every test starts with this stored stop-recording hotkey, which the windows read from
        // settings_ when they open.
        settings_.values[{L"Option", L"HK_StopRecord"}] = kStoredStopRecordHotkey;
        // A cursor left over a bottom corner would count toward a panel's jump from the very first
        // tick.
        MoveCursorAway();  // from both bottom corners
    }

    // The main dialog owns the progress window; it is hidden while a run plays.
    class HiddenOwner {
    public:
        // Created without WS_VISIBLE, so the owner exists for the GW_OWNER check but never shows.
        HiddenOwner() {
            hwnd_ = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr);
        }
        ~HiddenOwner() { ::DestroyWindow(hwnd_); }
        HiddenOwner(const HiddenOwner&) = delete;
        HiddenOwner& operator=(const HiddenOwner&) = delete;
        HWND Handle() const { return hwnd_; }

    private:
        HWND hwnd_;
    };

    // Shared with every window a test opens; the windows set StopRequest, PauseRequest and
    // StoppedByUser in it and the tests read them back.
    ProgramFlags flags_;
    FakeSettingsStore settings_;
    HiddenOwner owner_;
};

// --- Stop window ---------------------------------------------------------------------------

// The white frame around the button is 4 by 3 pixels at 96 DPI, and the caption, in the button's
// own font, fits inside the button's edges.
void ExpectButtonFillsPanelAndShowsItsCaption(HWND panel, int dpi) {
    RECT rect = WindowRect(panel);
    HWND button = ::GetDlgItem(panel, IDC_STOP_BUTTON);
    RECT buttonRect = WindowRect(button);
    EXPECT_EQ(buttonRect.left - rect.left, ::MulDiv(4, dpi, 96));
    EXPECT_EQ(buttonRect.top - rect.top, ::MulDiv(3, dpi, 96));
    EXPECT_EQ(rect.right - buttonRect.right, ::MulDiv(4, dpi, 96));
    EXPECT_EQ(rect.bottom - buttonRect.bottom, ::MulDiv(3, dpi, 96));
    HDC dc = ::GetDC(button);
    // A button's DC does not start with the button's font, so that font is selected before
    // measuring and the previous one put back before the DC is released.
    HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0)));
    std::wstring caption = TextOf(button);
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(button, dc);
    // The usable face is the button width less one 3D edge on each side.
    int face = (buttonRect.right - buttonRect.left) - 2 * ::GetSystemMetrics(SM_CXEDGE);
    EXPECT_LE(size.cx, face) << "the caption is cut";
}

TEST_F(RunWindowsTest, StopWindowIsATopMostToolPanelAtBottomRightThatNamesItsHotkey) {
    // Open registers the stop-recording hotkey and shows the panel without activating it.
    CStopWnd stopWindow(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(stopWindow.Open());
    HWND window = stopWindow.Handle();

    EXPECT_EQ(ClassOf(window), L"QuorvaneStopWindow");
    EXPECT_EQ(TextOf(window), L"");
    EXPECT_TRUE(HasStyle(window, WS_POPUP | WS_VISIBLE));
    EXPECT_FALSE(HasStyle(window, WS_CAPTION));
    EXPECT_FALSE(HasStyle(window, WS_BORDER));
    EXPECT_TRUE(HasExStyle(window, WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    EXPECT_NE(::GetForegroundWindow(), window);
    RECT rect = WindowRect(window);
    // 120 by 50 pixels at 96 DPI is the minimum; the width grows for a longer caption, the height
    // does not.
    EXPECT_GE(rect.right - rect.left, 120) << "wider when the caption needs it";
    EXPECT_EQ(rect.bottom - rect.top, 50);
    EXPECT_TRUE(AtBottomRight(window));

    HWND button = ::GetDlgItem(window, IDC_STOP_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextOf(button), L"Stop (" + Expected().stopRecordText + L")");
    ExpectButtonFillsPanelAndShowsItsCaption(window, 96);
    // The open window holds the hotkey, so the probe registration fails.
    EXPECT_FALSE(HotkeyIsFree(Expected().stopRecordKey));
}

TEST_F(RunWindowsTest, StopWindowTakesTheSizeTheFontAndTheRectangleOfANewDpi) {
    CStopWnd stopWindow(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(stopWindow.Open());
    HWND window = stopWindow.Handle();
    RECT before = WindowRect(window);
    const int dpi = 192;
    // Twice the width and a height of 100, keeping the old right edge and reaching 50 pixels above
    // and below the old top; at 192 DPI the panel must take this right edge and top and double its
    // 120 by 50 minimum to 240 by 100.
    RECT suggested = {before.right - 2 * (before.right - before.left), before.top - 50, before.right,
                      before.top + 50};

    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right, suggested.right);
    EXPECT_EQ(rect.top, suggested.top);
    EXPECT_GE(rect.right - rect.left, 240);
    EXPECT_EQ(rect.bottom - rect.top, 100);
    ExpectButtonFillsPanelAndShowsItsCaption(window, dpi);
    auto font = reinterpret_cast<HFONT>(::SendMessageW(::GetDlgItem(window, IDC_STOP_BUTTON), WM_GETFONT, 0, 0));
    LOGFONTW attributes = {};
    ASSERT_TRUE(::GetObjectW(font, sizeof attributes, &attributes));
    // 8 points at 192 DPI is MulDiv(8, 192, 72) = 21 pixels; a negative height asks for the
    // character height without internal leading.
    EXPECT_EQ(attributes.lfHeight, -::MulDiv(8, dpi, 72)) << "8 points at the new DPI";
}

TEST_F(RunWindowsTest, StopWindowShowsAWhiteFrameWithABlueOutlineAroundItsButton) {
    CStopWnd stopWindow(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(stopWindow.Open());
    ::UpdateWindow(stopWindow.Handle());
    // Paints before sampling, since ScreenPixel reads what is on screen and an unpainted window
    // would show stale content.
    PumpMessages();
    RECT rect = WindowRect(stopWindow.Handle());

    // The outermost pixels at two opposite corners are the outline; a pixel or two inside, and at
    // the middle of the top edge, the white face shows between outline and button.
    EXPECT_EQ(ScreenPixel(rect.left, rect.top), kPanelOutline);
    EXPECT_EQ(ScreenPixel(rect.right - 1, rect.bottom - 1), kPanelOutline);
    EXPECT_EQ(ScreenPixel(rect.left + 2, rect.top + 1), kPanelFace);
    EXPECT_EQ(ScreenPixel(rect.right - 2, rect.bottom - 2), kPanelFace);
    EXPECT_EQ(ScreenPixel((rect.left + rect.right) / 2, rect.top + 1), kPanelFace);
}

TEST_F(RunWindowsTest, StopButtonAndStopHotkeyEachStopTheRecordingAndCloseTheWindow) {
    const struct {
        const char* how;
        std::function<void(HWND)> stop;
    } cases[] = {
        {"Stop button", [](HWND window) { ::SendMessageW(::GetDlgItem(window, IDC_STOP_BUTTON), BM_CLICK, 0, 0); }},
        {"hotkey", [](HWND) { PressHotkey(Expected().stopRecordKey); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // flags_ is shared between the cases, so the second case must not see the first case's
        // stop.
        flags_.StopRequest = false;
        CStopWnd stopWindow(flags_, settings_, ActiveProfile());
        ASSERT_TRUE(stopWindow.Open());

        c.stop(stopWindow.Handle());

        // The handle becomes null once the window is gone; waiting covers the hotkey case, where
        // the press arrives as a posted WM_HOTKEY.
        EXPECT_TRUE(PumpUntil([&] { return stopWindow.Handle() == nullptr; }));
        EXPECT_TRUE(flags_.StopRequest);
        // Closing releases the registration, so a later panel can take the same key.
        EXPECT_TRUE(HotkeyIsFree(Expected().stopRecordKey));
    }
}

// Answers the first message box of the thread with OK; true if it showed the text.
bool ConfirmMessageBoxOfThread(DWORD threadId, const std::wstring& text) {
    // A null result means no dialog of the thread appeared.
    HWND box = WaitForDialogOfThread(threadId);
    if (box == nullptr) {
        return false;
    }
    // The text is read before OK is posted, as the box is gone after.
    bool showedText = HasChildWithText(box, text);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    return showedText;
}

TEST_F(RunWindowsTest, StopHotkeyHeldElsewhereIsReportedAndTheStopButtonStillWorks) {
    HotkeySetting taken = Expected().stopRecordKey;
    // Registered for this thread with id 1, so CStopWnd's own registration of the same key fails
    // during Open.
    ASSERT_TRUE(::RegisterHotKey(nullptr, 1, ToHotkeyModifiers(taken.flags), taken.key));
    CStopWnd stopWindow(flags_, settings_, ActiveProfile());
    const std::wstring conflict = L"Hotkey '" + Expected().stopRecordText + L"' conflict!";
    bool reported = false;
    DWORD thread = ::GetCurrentThreadId();
    // Open shows the conflict box modally on this thread and returns only once it is dismissed, so
    // the answer must come from a second thread.
    std::thread confirmer([&] { reported = ConfirmMessageBoxOfThread(thread, conflict); });

    bool opened = stopWindow.Open();
    // Joined before the hotkey is released, so reported is final and the helper never outlives the
    // locals it captures.
    confirmer.join();
    ::UnregisterHotKey(nullptr, 1);

    ASSERT_TRUE(opened);
    EXPECT_TRUE(reported);
    HWND button = ::GetDlgItem(stopWindow.Handle(), IDC_STOP_BUTTON);
    // The caption still names the hotkey, though registering it failed.
    EXPECT_EQ(TextOf(button), L"Stop (" + Expected().stopRecordText + L")");
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_TRUE(flags_.StopRequest);
}

// --- Progress window -----------------------------------------------------------------------

TEST_F(RunWindowsTest, ProgressWindowIsACaptionlessTopMostPanelWithItsTemplateTexts) {
    // Set before construction, to show the constructor clears both flags left by an earlier run.
    flags_.StoppedByUser = true;
    flags_.PauseRequest = true;
    CProgDlg progress(flags_, settings_, ActiveProfile());
    EXPECT_FALSE(flags_.StoppedByUser);
    EXPECT_FALSE(flags_.PauseRequest);
    // With true as the last argument the window registers its stop and pause hotkeys; the test
    // that passes false finds none taken.
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::NoActivate, true));
    HWND window = progress.Handle();

    EXPECT_EQ(::GetWindow(window, GW_OWNER), owner_.Handle());
    EXPECT_TRUE(HasStyle(window, WS_POPUP | WS_VISIBLE));
    EXPECT_FALSE(HasStyle(window, WS_CAPTION));
    EXPECT_FALSE(HasStyle(window, WS_BORDER));
    EXPECT_FALSE(HasStyle(window, WS_DLGFRAME));
    EXPECT_TRUE(HasExStyle(window, WS_EX_TOPMOST));
    EXPECT_NE(::GetForegroundWindow(), window);
    // 49 dialog units high and progressWidth wide, 152 for Tevalo and 128 for Pellara;
    // MapDialogRect turns them into pixels with the dialog's own font, so the window size compares
    // exactly.
    RECT templateSize = {0, 0, Expected().progressWidth, 49};
    ::MapDialogRect(window, &templateSize);
    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, templateSize.right);
    EXPECT_EQ(rect.bottom - rect.top, templateSize.bottom);
    EXPECT_TRUE(AtBottomRight(window));

    HWND bar = progress.Item(IDC_PROGRESS_BAR);
    EXPECT_EQ(ClassOf(bar), L"msctls_progress32");
    EXPECT_EQ(progress.StatusText(), L"");
    EXPECT_TRUE(HasStyle(progress.Item(IDC_PROGRESS_STATUS), SS_CENTER));
    // Tevalo writes the hint into a control with IDC_STOP_HINT; Pellara's hint is fixed template
    // text, so only the text search below applies to both.
    EXPECT_EQ(progress.Item(IDC_STOP_HINT) != nullptr, Expected().stopHintWritten);
    EXPECT_TRUE(HasChildWithText(window, Expected().stopHint));
}

TEST_F(RunWindowsTest, ProgressWindowTakesTheRectangleSuggestedForANewDpi) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::NoActivate, true));
    RECT before = WindowRect(progress.Handle());
    // Doubles width and height while keeping the bottom-right corner; the progress window must
    // take this rectangle exactly, unlike the stop window, which keeps only the right edge and
    // top.
    RECT suggested = {before.left - (before.right - before.left), before.top - (before.bottom - before.top),
                      before.right, before.bottom};

    ::SendMessageW(progress.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    RECT after = WindowRect(progress.Handle());
    EXPECT_TRUE(::EqualRect(&after, &suggested));
}

TEST_F(RunWindowsTest, ProgressWindowShowsBarAndStatusAsTheRunWritesThem) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::NoActivate, true));

    // A range of 6000 with position 1500 fills a quarter of the bar; the range reads back as low
    // 0, high 6000.
    progress.SetRange(6000);
    progress.SetPosition(1500);
    progress.SetStatusText(L"Repeat 3 times, current 2");

    PBRANGE range = {};
    ::SendMessageW(progress.Item(IDC_PROGRESS_BAR), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 6000);
    EXPECT_EQ(::SendMessageW(progress.Item(IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0), 1500);
    EXPECT_EQ(TextOf(progress.Item(IDC_PROGRESS_STATUS)), L"Repeat 3 times, current 2");
    // StatusText returns the same text the static control shows.
    EXPECT_EQ(progress.StatusText(), L"Repeat 3 times, current 2");
}

TEST_F(RunWindowsTest, ProgressWindowIsWhiteWithABlueOutline) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::NoActivate, true));
    progress.SetStatusText(L"Repeat 3 times, current 2");
    ::UpdateWindow(progress.Handle());
    PumpMessages();
    RECT rect = WindowRect(progress.Handle());
    RECT status = WindowRect(progress.Item(IDC_PROGRESS_STATUS));

    EXPECT_EQ(ScreenPixel(rect.left, rect.top), kPanelOutline);
    EXPECT_EQ(ScreenPixel(rect.right - 1, rect.bottom - 1), kPanelOutline);
    // Pixels two or three in from the edges, past the outline, show the white face.
    EXPECT_EQ(ScreenPixel(rect.left + 2, rect.top + 2), kPanelFace);
    EXPECT_EQ(ScreenPixel(rect.right - 3, rect.bottom - 3), kPanelFace);
    // Sampled just inside the status static's corner after its text is set, so the static must
    // paint on the same white.
    EXPECT_EQ(ScreenPixel(status.left + 1, status.top + 1), kPanelFace);  // statics are drawn on white
}

TEST_F(RunWindowsTest, ProgressWindowShowsAsTheRunAsks) {
    const struct {
        ProgressWindowShow show;
        bool visible;
        bool foreground;
    } cases[] = {
        {ProgressWindowShow::Hidden, false, false},
        {ProgressWindowShow::NoActivate, true, false},
        {ProgressWindowShow::Activate, true, true},
    };
    for (const auto& c : cases) {
        // The enum's numeric value labels each failing case.
        SCOPED_TRACE(static_cast<int>(c.show));
        CProgDlg progress(flags_, settings_, ActiveProfile());
        ASSERT_TRUE(progress.Open(owner_.Handle(), c.show, true));
        // Lets showing and activation settle before visibility and foreground are read.
        PumpMessages();
        EXPECT_EQ(::IsWindowVisible(progress.Handle()) != FALSE, c.visible);
        EXPECT_EQ(::GetForegroundWindow() == progress.Handle(), c.foreground);
        // Even a hidden window is placed at the bottom-right corner.
        EXPECT_TRUE(AtBottomRight(progress.Handle()));
    }
}

// A hidden progress window (the "NoProgWnd" setting) still owns its hotkeys, when the run cannot
// watch the keyboard itself.
TEST_F(RunWindowsTest, StopAndPauseHotkeysWorkWhileTheProgressWindowIsHidden) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::Hidden, true));

    if (Expected().hasPause) {
        // The first Ctrl + P sets PauseRequest and the second clears it.
        PressHotkey(kCtrlP);
        EXPECT_TRUE(PumpUntil([&] { return flags_.PauseRequest; }));
        PressHotkey(kCtrlP);
        EXPECT_TRUE(PumpUntil([&] { return !flags_.PauseRequest; }));
    } else {
        // Without pause, the window must leave Ctrl + P to other programs.
        EXPECT_TRUE(HotkeyIsFree(kCtrlP));
    }
    EXPECT_FALSE(flags_.StopRequest);
    PressHotkey(Expected().stopRepeatKey);
    EXPECT_TRUE(PumpUntil([&] { return flags_.StopRequest; }));
    // The stop-repeat hotkey marks the stop as the user's and drops a pending pause, in both
    // programs.
    EXPECT_TRUE(flags_.StoppedByUser);
    EXPECT_FALSE(flags_.PauseRequest);

    // Close releases every hotkey the window took, as the probes below check.
    progress.Close();
    EXPECT_TRUE(HotkeyIsFree(Expected().stopRepeatKey));
    EXPECT_TRUE(HotkeyIsFree(kCtrlP));
}

// A run that watches the keyboard itself leaves every key to the windows it plays into.
TEST_F(RunWindowsTest, ProgressWindowOfARunWatchingTheKeyboardRegistersNoHotkey) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::NoActivate, false));

    EXPECT_TRUE(HotkeyIsFree(Expected().stopRepeatKey));
    EXPECT_TRUE(HotkeyIsFree(kCtrlP));
    // The stop hint still shows, though the window owns no hotkey.
    EXPECT_TRUE(HasChildWithText(progress.Handle(), Expected().stopHint));
}

// Only the run ends the progress window.
TEST_F(RunWindowsTest, AltF4AndOtherCloseRequestsLeaveTheProgressWindowOpenAndShown) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::Activate, true));
    // Alt + F4 goes to the foreground window, so the progress window must be there.
    ASSERT_EQ(::GetForegroundWindow(), progress.Handle());

    PressHotkey({VK_F4, kHotkeyAlt});
    // The high word of GetQueueStatus lists input types still queued; zero means the key events
    // have been handled.
    EXPECT_TRUE(PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT)) == 0; }));
    ASSERT_NE(progress.Handle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(progress.Handle()));

    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
    } requests[] = {
        {"close command", WM_SYSCOMMAND, SC_CLOSE},
        {"WM_CLOSE", WM_CLOSE, 0},
        {"Esc", WM_COMMAND, IDCANCEL},
        {"Enter", WM_COMMAND, IDOK},
    };
    for (const auto& request : requests) {
        ::SendMessageW(progress.Handle(), request.message, request.wParam, 0);
        PumpMessages();
        ASSERT_NE(progress.Handle(), nullptr) << request.name;
        EXPECT_TRUE(::IsWindowVisible(progress.Handle())) << request.name;
    }
}

// Tevalo's progress window swallows every system command; Pellara's takes their default handling.
TEST_F(RunWindowsTest, MinimiseCommandReachesTheProgressWindowOnlyWherePassedOn) {
    CProgDlg progress(flags_, settings_, ActiveProfile());
    ASSERT_TRUE(progress.Open(owner_.Handle(), ProgressWindowShow::NoActivate, true));

    ::SendMessageW(progress.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);

    // Tevalo ignores the command, so the window stays restored; Pellara's default handling
    // minimises it.
    EXPECT_EQ(::IsIconic(progress.Handle()) != FALSE, !Expected().systemCommandsIgnored);
}

// --- Both panels: the jump out of the cursor's way ----------------------------------------------

void RestCursorOn(HWND window) {
    // Centre of the window, well inside its edges.
    RECT rect = WindowRect(window);
    PlaceCursor((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Sends the dodge timer's message directly, so the test decides when each tick happens.
void Tick(HWND panel) { ::SendMessageW(panel, WM_TIMER, kDodgeTimerId, 0); }

class PanelDodgeTest : public RunWindowsTest {
protected:
    // The test's own ticks stand in for the panel's timer.
    HWND OpenPanelWithoutTimer(bool progressWindow) {
        // With the timer killed, only the test's ticks count toward a jump.
        HWND panel = OpenPanel(progressWindow);
        ::KillTimer(panel, kDodgeTimerId);
        return panel;
    }

    // One panel at a time: in Pellara both own the same stop hotkey.
    HWND OpenPanel(bool progressWindow) {
        // Both are reset before opening, so the previous panel has released its hotkeys before the
        // new one registers.
        progress_.reset();
        stopWindow_.reset();
        if (progressWindow) {
            progress_ = std::make_unique<CProgDlg>(flags_, settings_, ActiveProfile());
            // Null when Open fails, which the tests assert against.
            return progress_->Open(owner_.Handle(), ProgressWindowShow::NoActivate, true) ? progress_->Handle() : nullptr;
        }
        stopWindow_ = std::make_unique<CStopWnd>(flags_, settings_, ActiveProfile());
        return stopWindow_->Open() ? stopWindow_->Handle() : nullptr;
    }

    // Derived members are destroyed before the base fixture's, so these panels close while owner_
    // and flags_ still exist.
    std::unique_ptr<CProgDlg> progress_;
    std::unique_ptr<CStopWnd> stopWindow_;
};

TEST_F(PanelDodgeTest, PanelJumpsToTheOtherBottomCornerAtTheThirdTickUnderTheCursorAndBack) {
    // The stop window first, then the progress window.
    for (bool progressWindow : {false, true}) {
        SCOPED_TRACE(progressWindow ? "progress window" : "stop window");
        HWND panel = OpenPanelWithoutTimer(progressWindow);
        ASSERT_NE(panel, nullptr);
        RECT before = WindowRect(panel);

        RestCursorOn(panel);
        // Ticks one and two with the cursor on the panel leave it at bottom right; the third moves
        // it to bottom left.
        Tick(panel);
        Tick(panel);
        EXPECT_TRUE(AtBottomRight(panel));
        Tick(panel);
        EXPECT_TRUE(AtBottomLeft(panel));

        // A tick with the cursor elsewhere starts the count again.
        RestCursorOn(panel);
        Tick(panel);
        Tick(panel);
        // This tick sees the cursor away and resets the count, so the two ticks after it are not
        // enough to jump.
        MoveCursorAway();
        Tick(panel);
        RestCursorOn(panel);
        Tick(panel);
        Tick(panel);
        EXPECT_TRUE(AtBottomLeft(panel));
        Tick(panel);
        // The third consecutive tick takes it back.
        EXPECT_TRUE(AtBottomRight(panel));

        RECT after = WindowRect(panel);
        // The jump keeps the panel's size.
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    }
}

// A task bar on the left and at the bottom, for the length of a scope.
class ScopedWorkArea {
public:
    // The current work area is saved before being replaced and the destructor restores it, even
    // when an assertion ends the test early.
    explicit ScopedWorkArea(RECT area) : saved_(WorkArea()) { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0); }
    ~ScopedWorkArea() { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0); }
    ScopedWorkArea(const ScopedWorkArea&) = delete;
    ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;

private:
    RECT saved_;
};

TEST_F(PanelDodgeTest, LeftCornerIsTheWorkAreasLeftEdgeSoATaskBarThereNeverCoversThePanel) {
    RECT screen = WorkArea();
    // The work area loses 62 pixels on the left and 40 at the bottom, as task bars there would
    // take.
    ScopedWorkArea taskBars({screen.left + 62, screen.top, screen.right, screen.bottom - 40});
    // Stops early if the system did not accept the new work area.
    ASSERT_EQ(WorkArea().left, screen.left + 62);
    HWND panel = OpenPanelWithoutTimer(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(AtBottomRight(panel));

    RestCursorOn(panel);
    Tick(panel);
    Tick(panel);
    Tick(panel);
    // The left corner is the work area's: left edge at screen.left + 62 and bottom at
    // screen.bottom - 40, not the screen's edges.
    EXPECT_EQ(WindowRect(panel).left, screen.left + 62);
    EXPECT_EQ(WindowRect(panel).bottom, screen.bottom - 40);

    // Three more ticks with the cursor on the new place take the panel back to bottom right.
    RestCursorOn(panel);
    Tick(panel);
    Tick(panel);
    Tick(panel);
    EXPECT_TRUE(AtBottomRight(panel));
}

// The panels' own one-second timer drives the jump.
TEST_F(PanelDodgeTest, CursorRestingOnAPanelMakesItJumpByItself) {
    for (bool progressWindow : {false, true}) {
        SCOPED_TRACE(progressWindow ? "progress window" : "stop window");
        HWND panel = OpenPanel(progressWindow);
        ASSERT_NE(panel, nullptr);

        RestCursorOn(panel);

        // The timer is left running here, so the panel's own ticks must make the jump while the
        // test waits.
        EXPECT_TRUE(PumpUntil([&] { return AtBottomLeft(panel); }));
    }
}

// --- Stop tip ----------------------------------------------------------------------------

// What a second thread saw of the open tip and of conf.ini while it clicked the tip's box.
struct ObservedTip {
    // Stays false when no dialog of the thread appeared; the other fields then keep their
    // defaults.
    bool found = false;
    std::wstring caption;
    // Caption, system menu and modal frame styles, all together with topmost.
    bool topMostModalFrame = false;
    std::wstring text;
    std::wstring boxText;
    // One entry per click, read from the file right after that click.
    std::vector<std::wstring> settingAfterClicks;
    // Filled in by ShowStopTip from DoModal, not by the clicking thread.
    INT_PTR result = 0;
    // Read after the dialog closed, so it includes any write made on closing.
    std::wstring settingAfterClose;
};

// Clicks the tip's box `clicks` times, reading conf.ini after each click, then closes the tip
// with its OK button or its close box.
ObservedTip ClickTipOfThread(DWORD threadId, const std::wstring& settingsFile, int clicks, bool closeBox) {
    ObservedTip observed;
    HWND tip = WaitForDialogOfThread(threadId);
    if (tip == nullptr) {
        return observed;
    }
    observed.found = true;
    observed.caption = TextOf(tip);
    observed.topMostModalFrame = HasStyle(tip, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME) &&
                                 HasExStyle(tip, WS_EX_TOPMOST);
    // Holds the expected text only when a child shows it, so a mismatch appears as an empty
    // string.
    observed.text = HasChildWithText(tip, Expected().stopTipText) ? Expected().stopTipText : L"";
    HWND box = ::GetDlgItem(tip, IDC_NO_STOP_TIP);
    observed.boxText = TextOf(box);
    // A second store on the same file reads what the tip has written; "unset" comes back while no
    // value exists.
    IniSettingsStore conf(settingsFile);
    for (int i = 0; i < clicks; ++i) {
        ::SendMessageW(box, BM_CLICK, 0, 0);
        observed.settingAfterClicks.push_back(conf.ReadSetting(L"Option", L"UserCtrlTip", L"unset"));
    }
    // The close box goes through WM_SYSCOMMAND; otherwise the OK button is clicked.
    if (closeBox) {
        ::PostMessageW(tip, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        ::SendMessageW(::GetDlgItem(tip, IDOK), BM_CLICK, 0, 0);
    }
    return observed;
}

// Shows the stop tip with a settings file of its own while another thread clicks it.
ObservedTip ShowStopTip(int clicks, bool closeBox) {
    // A fresh directory, so conf.ini starts without UserCtrlTip.
    TempDirectory directory;
    std::wstring file = directory.File(L"conf.ini");
    IniSettingsStore conf(file);
    CStopTipDlg tip(conf);
    DWORD thread = ::GetCurrentThreadId();
    ObservedTip observed;
    // DoModal runs the tip on this thread and blocks until it closes, so the clicks come from a
    // second thread; observed is read only after the join.
    std::thread clicker([&] { observed = ClickTipOfThread(thread, file, clicks, closeBox); });

    INT_PTR result = tip.DoModal(nullptr);
    clicker.join();
    observed.result = result;
    observed.settingAfterClose = conf.ReadSetting(L"Option", L"UserCtrlTip", L"unset");
    return observed;
}

TEST_F(RunWindowsTest, StopTipExplainsTheStopInATopMostBoxThatOkCloses) {
    // No clicks, then OK.
    ObservedTip observed = ShowStopTip(0, false);

    ASSERT_TRUE(observed.found);
    EXPECT_EQ(observed.caption, Expected().product);
    EXPECT_TRUE(observed.topMostModalFrame);
    EXPECT_EQ(observed.text, Expected().stopTipText);
    EXPECT_EQ(observed.boxText, L"Don't show this message again");
    EXPECT_EQ(observed.result, IDOK);
    // Closing with OK writes nothing when the box was never clicked.
    EXPECT_EQ(observed.settingAfterClose, L"unset");
}

TEST_F(RunWindowsTest, EveryClickOfTheStopTipsBoxWritesUserCtrlTip) {
    ObservedTip observed = ShowStopTip(3, true);

    ASSERT_TRUE(observed.found);
    // Each click writes the box's new state at once: the first writes 0, the second 1, the third 0
    // again.
    EXPECT_EQ(observed.settingAfterClicks, (std::vector<std::wstring>{L"0", L"1", L"0"}));
    // Closing through the close box keeps the last value written.
    EXPECT_EQ(observed.settingAfterClose, L"0");
}

}  // namespace

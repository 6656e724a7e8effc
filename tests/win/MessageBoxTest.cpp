/*
 * Tests the program's message boxes: which icon is added to each box type, that a program box
 * carries the program's name as its caption and disables the window that was active, and that long
 * text is made to fit the screen. The live tests open a real box on the test thread, which blocks
 * inside it. Meanwhile a second thread waits for the box, reads what it shows and posts a No
 * answer to close it.
 */
#include "win/MessageBox.h"

#include "app/AppMessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "WinTestSupport.h"

namespace {

TEST(MessageBoxTest, IconIsAddedOnlyWhenTheCallerNamesNone) {
    struct Case {
        UINT type;
        UINT expected;
    };
    // From the table: OK and OK/Cancel gain a warning icon, and the yes/no types gain a question
    // icon. Retry and abort types gain none. A default-button flag does not count as an icon, but
    // an explicit icon is kept as given.
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONWARNING},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONWARNING},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_YESNO | MB_DEFBUTTON2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_OK | MB_ICONERROR, MB_OK | MB_ICONERROR},
        {MB_YESNO | MB_ICONINFORMATION, MB_YESNO | MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        // On failure the type is printed in hex, so the case that failed can be told apart.
        EXPECT_EQ(WithDefaultIcon(c.type), c.expected) << "type 0x" << std::hex << c.type;
    }
}

// A plain top-level window of the test thread that becomes its active window.
class OwnerWindow {
public:
    OwnerWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MessageBoxTestOwner";
        ::RegisterClassW(&windowClass);
        // RegisterClassW fails when an earlier test has already registered the class. The result
        // is not checked, and creating the window still finds the registered class.
        hwnd_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                  100, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetActiveWindow(hwnd_);
    }
    ~OwnerWindow() { ::DestroyWindow(hwnd_); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_;
};

// What a second thread saw of the open box before it answered "No".
struct ObservedBox {
    bool found = false;
    std::wstring caption;
    bool showsText = false;
    // This defaults to true, so the disabled-owner check cannot pass just because nothing was
    // observed.
    bool ownerWasEnabled = true;
};

ObservedBox AnswerNoToBoxOfThread(DWORD threadId, HWND owner, const std::wstring& text) {
    ObservedBox observed;
    HWND box = WaitForDialogOfThread(threadId);
    if (box == nullptr) {
        return observed;
    }
    observed.found = true;
    observed.caption = TextOf(box);
    observed.showsText = HasChildWithText(box, text);
    // The owner is read before answering, because it is enabled again once the box closes. The
    // answer is then posted, which queues it for the box's modal loop on the test thread without
    // waiting for it.
    observed.ownerWasEnabled = ::IsWindowEnabled(owner) != FALSE;
    ::PostMessageW(box, WM_COMMAND, IDNO, 0);
    return observed;
}

TEST(MessageBoxTest, BoxIsCaptionedWithProgramNameAndDisablesActiveWindowWhileOpen) {
    OwnerWindow owner;
    ASSERT_EQ(::GetActiveWindow(), owner.Handle());
    const std::wstring text = L"Overwrite 'NewRecord1'?";
    // The id is taken on this thread because the box opens here, while the answerer runs on
    // another thread.
    DWORD boxThread = ::GetCurrentThreadId();
    ObservedBox observed;
    std::thread answerer([&] { observed = AnswerNoToBoxOfThread(boxThread, owner.Handle(), text); });

    // This blocks in the box until the answerer posts IDNO, and that answer is what is returned.
    int answer = AppMessageBox(text, MB_YESNO);
    answerer.join();

    ASSERT_TRUE(observed.found);
    EXPECT_EQ(observed.caption, L"Tevalo");
    EXPECT_TRUE(observed.showsText);
    EXPECT_FALSE(observed.ownerWasEnabled);
    EXPECT_EQ(answer, IDNO);
    // Once the box has closed, the owner it disabled must be enabled again.
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
}

// A record name of 250 characters has no blank at which the box could break its line.
TEST(MessageBoxTest, BoxWithLongPathFitsTheScreen) {
    OwnerWindow owner;
    // 250 'x' characters give the line no blank, so the box cannot wrap it on its own.
    const std::wstring path = L"C:\\Records\\" + std::wstring(250, L'x') + L".teva";
    const std::wstring text = L"Are you sure to delete '" + path + L"'?";
    DWORD boxThread = ::GetCurrentThreadId();
    RECT boxRect = {};
    bool found = false;
    std::thread answerer([&] {
        HWND box = WaitForDialogOfThread(boxThread);
        found = box != nullptr;
        if (found) {
            ::GetWindowRect(box, &boxRect);
            ::PostMessageW(box, WM_COMMAND, IDNO, 0);
        }
    });

    ShowMessageBox(owner.Handle(), L"Tevalo", text, MB_YESNO);
    answerer.join();

    ASSERT_TRUE(found);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(boxRect.left, work.left);
    EXPECT_LE(boxRect.right, work.right);
    // The box must fit inside the work area and be at most three quarters of its width; a work
    // area 1920 pixels wide allows 1440.
    EXPECT_LE(boxRect.right - boxRect.left, (work.right - work.left) * 3 / 4);
}

TEST(MessageBoxTest, ShortTextIsShownAsGiven) {
    const std::wstring text = L"Delete 'C:\\Records\\NewRecord1.teva'?";
    // With no window and text this short, the text comes back unchanged.
    EXPECT_EQ(FitMessageToScreen(nullptr, text), text);
}

}  // namespace

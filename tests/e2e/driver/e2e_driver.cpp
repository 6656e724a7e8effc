// The end-to-end tests' eyes inside the Wine desktop: finds the programs' windows and reports
// what a person would see of them. One command per run; the answer goes to stdout as UTF-8
// lines of "key value", and the exit code is 0 on success, 1 on a timeout, 2 on a usage error.

#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

constexpr DWORD kPollIntervalMs = 50;
constexpr UINT kResponseTimeoutMs = 2000;

void Write(HANDLE stream, const std::wstring& text) {
    int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                          nullptr);
    DWORD written = 0;
    ::WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

void Print(const std::wstring& text) { Write(::GetStdHandle(STD_OUTPUT_HANDLE), text); }
void PrintError(const std::wstring& text) { Write(::GetStdHandle(STD_ERROR_HANDLE), text); }

// WM_GETTEXT, not GetWindowTextW: in another process's edit control only the message reaches
// the text as typed. The text can change between asking its length and reading it (a run writes
// its status line while we look), so a text that fills the buffer is read again, larger.
std::wstring TextOf(HWND window) {
    auto capacity = static_cast<std::size_t>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 2;
    for (;;) {
        std::wstring text(capacity, L'\0');
        auto copied = static_cast<std::size_t>(
            ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
        if (copied + 1 < capacity) {
            text.resize(copied);
            return text;
        }
        capacity *= 2;
    }
}

// Visible and answering messages: the program has finished creating it.
HWND FindReadyWindow(const wchar_t* className) {
    HWND window = ::FindWindowW(className, nullptr);
    DWORD_PTR result = 0;
    if (window == nullptr || !::IsWindowVisible(window) ||
        !::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kResponseTimeoutMs, &result)) {
        return nullptr;
    }
    return window;
}

// Polls until the condition holds or the time is up.
template <typename Condition>
bool WaitFor(DWORD timeoutMs, Condition condition) {
    DWORD start = ::GetTickCount();
    for (;;) {
        if (condition()) {
            return true;
        }
        if (::GetTickCount() - start >= timeoutMs) {
            return false;
        }
        ::Sleep(kPollIntervalMs);
    }
}

bool GetTitleBar(HWND window, RECT& bar) {
    TITLEBARINFO titleBar = {};
    titleBar.cbSize = sizeof titleBar;
    if (!::GetTitleBarInfo(window, &titleBar) || ::IsRectEmpty(&titleBar.rcTitleBar)) {
        return false;
    }
    bar = titleBar.rcTitleBar;
    return true;
}

// The middle of the caption's close box, found by asking the window itself what lies under each
// point of its title bar's middle row, so it holds for any frame and theme.
bool FindCloseButton(HWND window, const RECT& bar, POINT& centre) {
    int y = (bar.top + bar.bottom) / 2;
    int right = -1;
    int left = -1;
    for (int x = bar.right; x >= bar.left; --x) {
        DWORD_PTR hit = HTNOWHERE;
        if (!::SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, kResponseTimeoutMs,
                                   &hit)) {
            return false;
        }
        bool onClose = hit == HTCLOSE;
        if (onClose && right < 0) {
            right = x;
        }
        if (onClose) {
            left = x;
        } else if (right >= 0) {
            break;
        }
    }
    if (right < 0) {
        return false;
    }
    centre = {(left + right) / 2, y};
    return true;
}

void PrintWindow(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    wchar_t line[128];
    std::swprintf(line, 128, L"handle 0x%llX\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    Print(line);
    std::swprintf(line, 128, L"visible %d\nforeground %d\n", ::IsWindowVisible(window) ? 1 : 0,
                  ::GetForegroundWindow() == window ? 1 : 0);
    Print(line);
    Print(L"caption " + TextOf(window) + L"\n");
    Print(::IsIconic(window) ? L"minimized 1\n" : L"minimized 0\n");
    std::swprintf(line, 128, L"rect %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    Print(line);
    RECT bar;
    if (!GetTitleBar(window, bar)) {
        return;
    }
    std::swprintf(line, 128, L"title-bar %ld %ld\n", (bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    Print(line);
    POINT closeButton;
    if (FindCloseButton(window, bar, closeButton)) {
        std::swprintf(line, 128, L"close-button %ld %ld\n", closeButton.x, closeButton.y);
        Print(line);
    }
}

// wait-window CLASS TIMEOUT_MS: waits for a ready top-level window of the class and describes it.
int WaitWindow(wchar_t** args) {
    HWND window = nullptr;
    if (!WaitFor(std::wcstoul(args[1], nullptr, 10), [&] { return (window = FindReadyWindow(args[0])) != nullptr; })) {
        PrintError(L"no window of class " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    PrintWindow(window);
    return 0;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = L"";
    ::GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK PrintStaticText(HWND control, LPARAM) {
    if (ClassOf(control) == L"Static" && ::IsWindowVisible(control)) {
        Print(L"  text " + TextOf(control) + L"\n");
    }
    return TRUE;
}

BOOL CALLBACK PrintVisibleWindow(HWND window, LPARAM) {
    if (!::IsWindowVisible(window)) {
        return TRUE;
    }
    std::wstring className = ClassOf(window);
    Print(std::wstring(::GetForegroundWindow() == window ? L"window* " : L"window ") + className + L" | " +
          TextOf(window) + L"\n");
    if (className == L"#32770") {
        ::EnumChildWindows(window, PrintStaticText, 0);
    }
    return TRUE;
}

// windows: one line per visible top-level window, "window CLASS | CAPTION", the foreground one
// marked with a star, and under a dialog the texts of its static controls ("  text ..."), which
// tell one message box from another; what a test that waited in vain shows of the desktop.
int ListWindows(wchar_t**) {
    ::EnumWindows(PrintVisibleWindow, 0);
    return 0;
}

// wait-gone CLASS TIMEOUT_MS: waits until no window of the class exists.
int WaitGone(wchar_t** args) {
    if (!WaitFor(std::wcstoul(args[1], nullptr, 10), [&] { return ::FindWindowW(args[0], nullptr) == nullptr; })) {
        PrintError(L"a window of class " + std::wstring(args[0]) + L" is still there\n");
        return 1;
    }
    return 0;
}

// control-text CLASS ID: the text of the control with that id in the ready window of the class.
int ControlText(wchar_t** args) {
    HWND window = FindReadyWindow(args[0]);
    HWND control = window ? ::GetDlgItem(window, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    if (control == nullptr) {
        PrintError(L"no control " + std::wstring(args[1]) + L" in a window of class " + args[0] + L"\n");
        return 1;
    }
    Print(L"text " + TextOf(control) + L"\n");
    return 0;
}

// minimize CLASS: minimises the ready window of the class, as its minimise box would. It waits
// until the program is idle first: under Wine a modal dialog shows itself normal the first time
// its message queue runs empty, which would restore a window minimised before then.
int Minimize(wchar_t** args) {
    HWND window = FindReadyWindow(args[0]);
    if (window == nullptr) {
        PrintError(L"no window of class " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    DWORD idle = process != nullptr ? ::WaitForInputIdle(process, kResponseTimeoutMs) : WAIT_FAILED;
    if (process != nullptr) {
        ::CloseHandle(process);
    }
    if (idle != 0) {
        PrintError(L"the program of the window of class " + std::wstring(args[0]) + L" does not become idle\n");
        return 1;
    }
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return 0;
}

// wait-message-box CAPTION TIMEOUT_MS: waits for a message box with that caption and prints its text.
int WaitMessageBox(wchar_t** args) {
    HWND box = nullptr;
    auto found = [&] {
        box = ::FindWindowW(L"#32770", args[0]);
        return box != nullptr && ::IsWindowVisible(box);
    };
    if (!WaitFor(std::wcstoul(args[1], nullptr, 10), found)) {
        PrintError(L"no message box " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    Print(L"text " + TextOf(::GetDlgItem(box, 0xFFFF)) + L"\n");
    Print(::GetForegroundWindow() == box ? L"foreground 1\n" : L"foreground 0\n");
    return 0;
}

// try-hotkey MODIFIERS VK: whether the system hotkey (RegisterHotKey's modifiers, hexadecimal key)
// is free or held by some window.
int TryHotkey(wchar_t** args) {
    UINT modifiers = std::wcstoul(args[0], nullptr, 10);
    UINT key = std::wcstoul(args[1], nullptr, 16);
    bool free = ::RegisterHotKey(nullptr, 1, modifiers, key) != FALSE;
    if (free) {
        ::UnregisterHotKey(nullptr, 1);
    }
    Print(free ? L"hotkey free\n" : L"hotkey taken\n");
    return 0;
}

// hold-hotkey MODIFIERS VK: holds the system hotkey until the process is ended; once it holds it,
// a visible window of class E2EHotkeyHolder shows that.
int HoldHotkey(wchar_t** args) {
    UINT modifiers = std::wcstoul(args[0], nullptr, 10);
    UINT key = std::wcstoul(args[1], nullptr, 16);
    if (!::RegisterHotKey(nullptr, 1, modifiers, key)) {
        PrintError(L"the hotkey is already taken\n");
        return 1;
    }
    WNDCLASSW holderClass = {};
    holderClass.lpfnWndProc = ::DefWindowProcW;
    holderClass.hInstance = ::GetModuleHandleW(nullptr);
    holderClass.lpszClassName = L"E2EHotkeyHolder";
    ::RegisterClassW(&holderClass);
    ::CreateWindowExW(WS_EX_TOOLWINDOW, holderClass.lpszClassName, L"hotkey holder", WS_POPUP | WS_VISIBLE, 0, 0,
                      1, 1, nullptr, nullptr, holderClass.hInstance, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}

// The text of one cell of another process's list view: the item structure and the text buffer
// must live inside that process.
std::wstring ListCellText(HWND list, int item, int column) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(list, &processId);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        return L"";
    }
    constexpr int kCapacity = 1024;
    SIZE_T size = sizeof(LVITEMW) + kCapacity * sizeof(wchar_t);
    auto* remote = static_cast<char*>(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    std::wstring text;
    if (remote != nullptr) {
        LVITEMW cell = {};
        cell.iSubItem = column;
        cell.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        cell.cchTextMax = kCapacity;
        ::WriteProcessMemory(process, remote, &cell, sizeof cell, nullptr);
        auto length = ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote));
        text.resize(static_cast<std::size_t>(length));
        ::ReadProcessMemory(process, remote + sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t), nullptr);
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return text;
}

// list-items CLASS ID: every row of the list view with that id, as "item N SELECTED NAME<tab>LOCATION".
int ListItems(wchar_t** args) {
    HWND window = FindReadyWindow(args[0]);
    HWND list = window ? ::GetDlgItem(window, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    if (list == nullptr) {
        PrintError(L"no list " + std::wstring(args[1]) + L" in a window of class " + args[0] + L"\n");
        return 1;
    }
    int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    Print(L"items " + std::to_wstring(count) + L"\n");
    for (int i = 0; i < count; ++i) {
        bool selected = ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) != 0;
        Print(L"item " + std::to_wstring(i) + (selected ? L" 1 " : L" 0 ") + ListCellText(list, i, 0) + L"\t" +
              ListCellText(list, i, 1) + L"\n");
    }
    return 0;
}

// A visible dialog of this process's desktop with the caption; hidden ones with the same caption
// (a captionless panel has many namesakes) are passed over.
HWND FindDialog(const wchar_t* caption) {
    HWND dialog = nullptr;
    while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", caption)) != nullptr) {
        if (::IsWindowVisible(dialog)) {
            return dialog;
        }
    }
    return nullptr;
}

// wait-dialog CAPTION TIMEOUT_MS: waits for a dialog with that caption and describes it.
int WaitDialog(wchar_t** args) {
    HWND dialog = nullptr;
    if (!WaitFor(std::wcstoul(args[1], nullptr, 10), [&] { return (dialog = FindDialog(args[0])) != nullptr; })) {
        PrintError(L"no dialog " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    PrintWindow(dialog);
    return 0;
}

// dialog-text CAPTION ID [TEXT]: prints the text of a control of the dialog, or sets it first.
int DialogText(wchar_t** args, bool set) {
    HWND dialog = FindDialog(args[0]);
    HWND control = dialog ? ::GetDlgItem(dialog, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    if (control == nullptr) {
        PrintError(L"no control " + std::wstring(args[1]) + L" in dialog " + args[0] + L"\n");
        return 1;
    }
    if (set) {
        ::SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[2]));
    }
    Print(L"text " + TextOf(control) + L"\n");
    return 0;
}
int GetDialogText(wchar_t** args) { return DialogText(args, false); }
int SetDialogText(wchar_t** args) { return DialogText(args, true); }

// wait-hidden CLASS TIMEOUT_MS: waits until no window of the class is visible; it may still exist.
int WaitHidden(wchar_t** args) {
    auto hidden = [&] {
        HWND window = ::FindWindowW(args[0], nullptr);
        return window == nullptr || !::IsWindowVisible(window);
    };
    if (!WaitFor(std::wcstoul(args[1], nullptr, 10), hidden)) {
        PrintError(L"a window of class " + std::wstring(args[0]) + L" is still visible\n");
        return 1;
    }
    return 0;
}

// Where a person clicks a control: the middle of its screen rectangle.
int PrintCentre(HWND control, const std::wstring& what) {
    RECT rect;
    if (control == nullptr || !::GetWindowRect(control, &rect)) {
        PrintError(L"no control " + what + L"\n");
        return 1;
    }
    wchar_t line[64];
    std::swprintf(line, 64, L"centre %ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Print(line);
    return 0;
}

// control-centre CLASS ID: the middle of the control with that id in the ready window of the class.
int ControlCentre(wchar_t** args) {
    HWND window = FindReadyWindow(args[0]);
    HWND control = window ? ::GetDlgItem(window, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    return PrintCentre(control, std::wstring(args[1]) + L" in a window of class " + args[0]);
}

// dialog-control-centre CAPTION ID: the middle of the control with that id in the dialog.
int DialogControlCentre(wchar_t** args) {
    HWND dialog = FindDialog(args[0]);
    HWND control = dialog ? ::GetDlgItem(dialog, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    return PrintCentre(control, std::wstring(args[1]) + L" in dialog " + args[0]);
}

// watch-dialog-text CAPTION ID TIMEOUT_MS: waits for the dialog, then prints each text that the
// control shows, one "text" line per change, until the dialog is gone or the time is up. A text
// shown for less than one poll can be missed.
int WatchDialogText(wchar_t** args) {
    constexpr DWORD kWatchIntervalMs = 20;
    DWORD timeoutMs = std::wcstoul(args[2], nullptr, 10);
    DWORD start = ::GetTickCount();
    HWND dialog = nullptr;
    if (!WaitFor(timeoutMs, [&] { return (dialog = FindDialog(args[0])) != nullptr; })) {
        PrintError(L"no dialog " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    int id = static_cast<int>(std::wcstol(args[1], nullptr, 10));
    std::wstring shown;
    bool first = true;
    while (::IsWindow(dialog) && ::GetTickCount() - start < timeoutMs) {
        HWND control = ::GetDlgItem(dialog, id);
        std::wstring text = control ? TextOf(control) : std::wstring();
        if (first || text != shown) {
            Print(L"text " + text + L"\n");
            shown = text;
            first = false;
        }
        ::Sleep(kWatchIntervalMs);
    }
    return 0;
}

// hook-witness LOGGER OUTPUT: runs the hook logger of the playback bench as a second program that
// watches injected mouse input. Prints "ready" once its hook is in; when this process's standard
// input ends, the logger is told to finish and writes what it saw to OUTPUT.
int HookWitness(wchar_t** args) {
    std::wstring id = std::to_wstring(::GetCurrentProcessId());
    std::wstring readyName = L"E2EWitnessReady" + id;
    std::wstring doneName = L"E2EWitnessDone" + id;
    HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, doneName.c_str());
    std::wstring command = L"\"" + std::wstring(args[0]) + L"\" \"" + args[1] + L"\" " + readyName + L" " + doneName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION logger = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &logger)) {
        PrintError(L"the hook logger did not start\n");
        return 1;
    }
    constexpr DWORD kLoggerTimeoutMs = 10000;
    HANDLE readyOrEnded[] = {ready, logger.hProcess};
    if (::WaitForMultipleObjects(2, readyOrEnded, FALSE, kLoggerTimeoutMs) != WAIT_OBJECT_0) {
        PrintError(L"the hook logger did not install its hook\n");
        ::TerminateProcess(logger.hProcess, 1);
        return 1;
    }
    Print(L"ready\n");
    char input[64];
    DWORD read = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), input, sizeof input, &read, nullptr) && read > 0) {
    }
    ::SetEvent(done);
    DWORD exitCode = 1;
    if (::WaitForSingleObject(logger.hProcess, kLoggerTimeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(logger.hProcess, 1);
    }
    ::GetExitCodeProcess(logger.hProcess, &exitCode);
    if (exitCode != 0) {
        PrintError(L"the hook logger failed\n");
        return 1;
    }
    return 0;
}

// hold-desktop: opens the virtual desktop, says "ready" and keeps the desktop open until the
// process is ended. Wine closes a desktop a moment after its last program ends, and a program
// that starts just then finds none.
int HoldDesktop(wchar_t**) {
    ::GetDesktopWindow();
    Print(L"ready\n");
    ::Sleep(INFINITE);
    return 0;
}

// key-window X Y MS: a window of class "E2EKeyWindow" at X, Y (300 x 200) that prints "ready",
// then "key VK MODIFIERS" (hexadecimal; 1 Shift, 2 Ctrl, 4 Alt) for every key press it gets, for MS
// milliseconds.
LRESULT CALLBACK KeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        unsigned modifiers = (::GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (::GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                             (::GetKeyState(VK_MENU) < 0 ? 4 : 0);
        wchar_t line[64];
        std::swprintf(line, std::size(line), L"key %X %X\n", static_cast<unsigned>(wParam), modifiers);
        Print(line);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

int KeyWindow(wchar_t** args) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = KeyWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"E2EKeyWindow";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowW(L"E2EKeyWindow", L"Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  std::wcstol(args[0], nullptr, 10), std::wcstol(args[1], nullptr, 10), 300, 200,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    Print(L"ready\n");
    DWORD end = ::GetTickCount() + std::wcstoul(args[2], nullptr, 10);
    MSG message;
    while (static_cast<int>(end - ::GetTickCount()) > 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    ::DestroyWindow(window);
    return 0;
}

// post-command CLASS ID: posts WM_COMMAND with the id to the window of the class (shown or not),
// as its menu would.
int PostCommand(wchar_t** args) {
    HWND window = ::FindWindowW(args[0], nullptr);
    if (window == nullptr) {
        PrintError(L"no window of class " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    ::PostMessageW(window, WM_COMMAND, std::wcstoul(args[1], nullptr, 10), 0);
    return 0;
}

HWND DialogControl(wchar_t** args) {
    HWND dialog = FindDialog(args[0]);
    HWND control = dialog ? ::GetDlgItem(dialog, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    if (control == nullptr) {
        PrintError(L"no control " + std::wstring(args[1]) + L" in dialog " + args[0] + L"\n");
    }
    return control;
}

// dialog-control CAPTION ID: what the control of the dialog shows: its text, whether it is
// visible, its check state, its hotkey (HKM_GETHOTKEY) and its screen rectangle.
int DescribeDialogControl(wchar_t** args) {
    HWND control = DialogControl(args);
    if (control == nullptr) {
        return 1;
    }
    bool isHotkey = ::lstrcmpiW(ClassOf(control).c_str(), HOTKEY_CLASSW) == 0;
    RECT rect;
    ::GetWindowRect(control, &rect);
    wchar_t line[160];
    std::swprintf(line, 160, L"visible %d\nchecked %d\nhotkey %u\nrect %ld %ld %ld %ld\n",
                  ::IsWindowVisible(control) ? 1 : 0,
                  static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0)),
                  isHotkey ? static_cast<unsigned>(::SendMessageW(control, HKM_GETHOTKEY, 0, 0)) : 0u,
                  rect.left, rect.top, rect.right, rect.bottom);
    Print(line);
    Print(L"text " + TextOf(control) + L"\n");
    return 0;
}

// set-hotkey CAPTION ID VALUE: puts the value (key in the low byte, modifiers above) into a
// hotkey control of the dialog; 0 empties it.
int SetHotkey(wchar_t** args) {
    HWND control = DialogControl(args);
    if (control == nullptr) {
        return 1;
    }
    ::SendMessageW(control, HKM_SETHOTKEY, std::wcstoul(args[2], nullptr, 10), 0);
    return 0;
}

// wait-dialog-gone CAPTION TIMEOUT_MS: waits until no visible dialog has that caption.
int WaitDialogGone(wchar_t** args) {
    if (!WaitFor(std::wcstoul(args[1], nullptr, 10), [&] { return FindDialog(args[0]) == nullptr; })) {
        PrintError(L"dialog " + std::wstring(args[0]) + L" is still there\n");
        return 1;
    }
    return 0;
}

// wait-focus CLASS ID TIMEOUT_MS: waits until the ready window of the class is the foreground
// window with the keyboard focus on its control of that id, where the keys typed next will go.
int WaitFocus(wchar_t** args) {
    int id = static_cast<int>(std::wcstol(args[1], nullptr, 10));
    auto focused = [&] {
        HWND window = FindReadyWindow(args[0]);
        if (window == nullptr || ::GetForegroundWindow() != window) {
            return false;
        }
        GUITHREADINFO thread = {};
        thread.cbSize = sizeof thread;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread) &&
               thread.hwndFocus != nullptr && ::GetParent(thread.hwndFocus) == window &&
               ::GetDlgCtrlID(thread.hwndFocus) == id;
    };
    if (!WaitFor(std::wcstoul(args[2], nullptr, 10), focused)) {
        PrintError(L"no keyboard focus on control " + std::wstring(args[1]) + L" of a window of class " + args[0] +
                   L"\n");
        return 1;
    }
    return 0;
}

// control-state CLASS ID: whether the control of the window of the class (shown or not) is
// enabled and checked.
int ControlState(wchar_t** args) {
    HWND window = ::FindWindowW(args[0], nullptr);
    HWND control = window ? ::GetDlgItem(window, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    if (control == nullptr) {
        PrintError(L"no control " + std::wstring(args[1]) + L" in a window of class " + args[0] + L"\n");
        return 1;
    }
    wchar_t line[64];
    std::swprintf(line, 64, L"enabled %d\nchecked %d\n", ::IsWindowEnabled(control) ? 1 : 0,
                  static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0)));
    Print(line);
    return 0;
}

// fault-thread CLASS: makes the thread of the window of the class (shown or not) call address 0,
// as a call through a null function pointer would, at whatever it is doing now. The program
// itself holds no fault of its own for tests to set off.
int FaultThread(wchar_t** args) {
    HWND window = ::FindWindowW(args[0], nullptr);
    DWORD processId = 0;
    DWORD threadId = window ? ::GetWindowThreadProcessId(window, &processId) : 0;
    HANDLE thread = ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, threadId);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (thread == nullptr || process == nullptr) {
        PrintError(L"cannot reach the thread of a window of class " + std::wstring(args[0]) + L"\n");
        return 1;
    }
    ::SuspendThread(thread);
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL;
    bool set = ::GetThreadContext(thread, &context) != FALSE;
    if (set) {
        DWORD64 returnAddress = context.Rip;  // the call returns to where the thread was
        context.Rsp -= sizeof returnAddress;
        context.Rip = 0;
        set = ::WriteProcessMemory(process, reinterpret_cast<void*>(context.Rsp), &returnAddress,
                                   sizeof returnAddress, nullptr) &&
              ::SetThreadContext(thread, &context);
    }
    ::ResumeThread(thread);
    ::CloseHandle(process);
    ::CloseHandle(thread);
    if (!set) {
        PrintError(L"cannot set the thread's context\n");
        return 1;
    }
    return 0;
}

void PrintRect(const RECT& rect) {
    wchar_t line[96];
    std::swprintf(line, 96, L"rect %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    Print(line);
}

// control-rect CLASS ID: the screen rectangle of the control with that id in the ready window.
int ControlRect(wchar_t** args) {
    HWND window = FindReadyWindow(args[0]);
    HWND control = window ? ::GetDlgItem(window, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    if (control == nullptr) {
        PrintError(L"no control " + std::wstring(args[1]) + L" in a window of class " + args[0] + L"\n");
        return 1;
    }
    RECT rect;
    ::GetWindowRect(control, &rect);
    PrintRect(rect);
    return 0;
}

// list-header-rect CLASS ID: the screen rectangle of the column header of that list view.
int ListHeaderRect(wchar_t** args) {
    HWND window = FindReadyWindow(args[0]);
    HWND list = window ? ::GetDlgItem(window, static_cast<int>(std::wcstol(args[1], nullptr, 10))) : nullptr;
    HWND header = list ? reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)) : nullptr;
    if (header == nullptr) {
        PrintError(L"no list header " + std::wstring(args[1]) + L" in a window of class " + args[0] + L"\n");
        return 1;
    }
    RECT rect;
    ::GetWindowRect(header, &rect);
    PrintRect(rect);
    return 0;
}

// menu-rect TIMEOUT_MS: waits for an open drop-down menu and prints its screen rectangle.
int MenuRect(wchar_t** args) {
    HWND menu = nullptr;
    auto open = [&] {
        menu = ::FindWindowW(L"#32768", nullptr);
        return menu != nullptr && ::IsWindowVisible(menu);
    };
    if (!WaitFor(std::wcstoul(args[0], nullptr, 10), open)) {
        PrintError(L"no open menu\n");
        return 1;
    }
    RECT rect;
    ::GetWindowRect(menu, &rect);
    PrintRect(rect);
    return 0;
}

// screen-dpi: the DPI the programs draw for.
int ScreenDpi(wchar_t**) {
    ::SetProcessDPIAware();  // the programs are DPI aware: ask as one of them
    HDC screen = ::GetDC(nullptr);
    Print(L"dpi " + std::to_wstring(::GetDeviceCaps(screen, LOGPIXELSY)) + L"\n");
    ::ReleaseDC(nullptr, screen);
    return 0;
}

// What a control needs to show its whole text, against what it has: single-line captions need
// their width (push buttons also their frame; check boxes and radio buttons also their box and
// the gap after it), texts that wrap need their height at the control's width.
struct TextRoom {
    SIZE needed;
    SIZE available;
};

// How wide a line of text is as the screen shows it: up to its last inked pixel. Under Wine the
// extent a font reports runs some pixels beyond what it draws, so the extent would call texts
// cut that a person reads whole.
int InkedWidth(HDC dc, const std::wstring& text, UINT format) {
    RECT bounds = {};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, format | DT_CALCRECT);
    int width = bounds.right + 8;
    int height = bounds.bottom + 1;
    HDC canvas = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previousBitmap = ::SelectObject(canvas, bitmap);
    HGDIOBJ previousFont = ::SelectObject(canvas, ::GetCurrentObject(dc, OBJ_FONT));
    RECT area = {0, 0, width, height};
    ::FillRect(canvas, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawTextW(canvas, text.c_str(), static_cast<int>(text.size()), &area, format);
    int inked = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (::GetPixel(canvas, x, y) != RGB(255, 255, 255)) {
                inked = x + 1;
                break;
            }
        }
    }
    ::SelectObject(canvas, previousFont);
    ::SelectObject(canvas, previousBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(canvas);
    return inked;
}

// The control's text measured in the font selected into the DC, or false for a control whose text
// the window does not draw as a caption (edits, lists, icons, empty texts).
bool MeasureTextRoom(HWND control, HDC dc, TextRoom& room) {
    wchar_t className[64] = L"";
    ::GetClassNameW(control, className, 64);
    std::wstring text = TextOf(control);
    LONG style = ::GetWindowLongW(control, GWL_STYLE);
    bool isStatic = ::lstrcmpiW(className, L"Static") == 0;
    bool isButton = ::lstrcmpiW(className, L"Button") == 0;
    if (text.empty() || !(isStatic || isButton) || !::IsWindowVisible(control)) {
        return false;
    }
    LONG staticType = style & SS_TYPEMASK;
    LONG buttonType = style & BS_TYPEMASK;
    if (isStatic && staticType > SS_RIGHT && staticType != SS_LEFTNOWORDWRAP) {
        return false;
    }
    RECT client = {};
    ::GetClientRect(control, &client);
    room.available = {client.right, client.bottom};
    bool wraps = isStatic ? staticType != SS_LEFTNOWORDWRAP : (style & BS_MULTILINE) != 0;
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
    if (isStatic && (style & SS_NOPREFIX)) {
        format |= DT_NOPREFIX;
    }
    bool checkOrRadio = isButton && buttonType >= BS_CHECKBOX && buttonType <= BS_AUTORADIOBUTTON &&
                        buttonType != BS_GROUPBOX && buttonType != BS_USERBUTTON;
    int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
    int extra = 0;
    if (checkOrRadio) {
        int digitWidth = 0;
        ::GetCharWidthW(dc, L'0', L'0', &digitWidth);
        extra = ::MulDiv(12, dpi, 96) + 1 + digitWidth / 2;
    } else if (isButton && buttonType != BS_GROUPBOX) {
        extra = 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);
    }
    RECT measured = {0, 0, wraps ? room.available.cx - extra : 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format);
    // A text on one line is as wide as its ink; lines that wrap are broken by the font's extents,
    // as the control itself breaks them.
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    bool oneLine = measured.bottom <= metrics.tmHeight;
    UINT lineFormat = (format & ~(DT_CALCRECT | DT_WORDBREAK)) | DT_SINGLELINE;
    int width = oneLine ? InkedWidth(dc, text, lineFormat) : measured.right;
    room.needed = {width + extra, measured.bottom};
    return true;
}

struct TextFitReport {
    HDC dc;
    int clipped;
};

BOOL CALLBACK ReportTextRoom(HWND control, LPARAM report) {
    auto& fit = *reinterpret_cast<TextFitReport*>(report);
    TextRoom room = {};
    if (MeasureTextRoom(control, fit.dc, room)) {
        bool clipped = room.needed.cx > room.available.cx || room.needed.cy > room.available.cy;
        fit.clipped += clipped ? 1 : 0;
        wchar_t line[96];
        std::swprintf(line, 96, L"%ls %d %ld %ld %ld %ld ", clipped ? L"clipped" : L"fits", ::GetDlgCtrlID(control),
                      room.needed.cx, room.needed.cy, room.available.cx, room.available.cy);
        Print(line + TextOf(control) + L"\n");
    }
    return TRUE;
}

// text-fit CLASS|CAPTION POINTS: for every caption the ready window of the class (else the
// visible dialog with the caption; "" for a captionless one) shows, a line "fits|clipped ID
// NEEDED_W NEEDED_H WIDTH HEIGHT TEXT", measured as the program draws it in "MS Shell Dlg" of
// the points its template names (another process's font handle means nothing here); exit code 1
// when any is clipped.
int TextFit(wchar_t** args) {
    ::SetProcessDPIAware();  // measure in the programs' own pixels
    HWND window = FindReadyWindow(args[0]);
    if (window == nullptr) {
        window = FindDialog(args[0]);
    }
    if (window == nullptr) {
        PrintError(L"no window " + std::wstring(args[0]) + L"\n");
        return 2;
    }
    HDC dc = ::GetDC(nullptr);
    LOGFONTW attributes = {};
    attributes.lfHeight = -::MulDiv(static_cast<int>(std::wcstol(args[1], nullptr, 10)), ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    attributes.lfWeight = FW_NORMAL;
    attributes.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(attributes.lfFaceName, L"MS Shell Dlg", LF_FACESIZE);
    HFONT font = ::CreateFontIndirectW(&attributes);
    HGDIOBJ previous = ::SelectObject(dc, font);
    TextFitReport report = {dc, 0};
    ::EnumChildWindows(window, ReportTextRoom, reinterpret_cast<LPARAM>(&report));
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    return report.clipped == 0 ? 0 : 1;
}

struct Command {
    const wchar_t* name;
    int argumentCount;
    int (*run)(wchar_t** args);
};

constexpr Command kCommands[] = {
    {L"wait-window", 2, WaitWindow},
    {L"wait-gone", 2, WaitGone},
    {L"windows", 0, ListWindows},
    {L"control-text", 2, ControlText},
    {L"minimize", 1, Minimize},
    {L"wait-message-box", 2, WaitMessageBox},
    {L"try-hotkey", 2, TryHotkey},
    {L"hold-hotkey", 2, HoldHotkey},
    {L"hold-desktop", 0, HoldDesktop},
    {L"list-items", 2, ListItems},
    {L"wait-dialog", 2, WaitDialog},
    {L"dialog-text", 2, GetDialogText},
    {L"set-dialog-text", 3, SetDialogText},
    {L"wait-hidden", 2, WaitHidden},
    {L"control-centre", 2, ControlCentre},
    {L"dialog-control-centre", 2, DialogControlCentre},
    {L"watch-dialog-text", 3, WatchDialogText},
    {L"hook-witness", 2, HookWitness},
    {L"post-command", 2, PostCommand},
    {L"key-window", 3, KeyWindow},
    {L"dialog-control", 2, DescribeDialogControl},
    {L"set-hotkey", 3, SetHotkey},
    {L"wait-dialog-gone", 2, WaitDialogGone},
    {L"wait-focus", 3, WaitFocus},
    {L"control-state", 2, ControlState},
    {L"fault-thread", 1, FaultThread},
    {L"control-rect", 2, ControlRect},
    {L"list-header-rect", 2, ListHeaderRect},
    {L"menu-rect", 1, MenuRect},
    {L"screen-dpi", 0, ScreenDpi},
    {L"text-fit", 2, TextFit},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (const Command& command : kCommands) {
        if (argc == command.argumentCount + 2 && std::wcscmp(argv[1], command.name) == 0) {
            return command.run(argv + 2);
        }
    }
    PrintError(L"usage: e2e_driver wait-window|wait-gone CLASS TIMEOUT_MS | control-text CLASS ID | minimize CLASS"
               L" | wait-message-box CAPTION TIMEOUT_MS | try-hotkey|hold-hotkey MODIFIERS VK | hold-desktop\n");
    return 2;
}

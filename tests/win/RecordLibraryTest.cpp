// The record library on a real list view, with its real dialogs and message boxes. A second
// thread plays the user: it finds each dialog of the test thread, types into it, presses its
// buttons and reads the messages, while the test thread runs the command under test.

#include "ui/RecordLibrary.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/RecordFile.h"
#include "resource.h"
#include "tests/core/TempDirectory.h"
#include "tests/win/WinTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Control id of the text in a program message box, read by AnswerMessage.
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kOpenFileNameBox = 0x47C;    // cmb13: the file name of the open-file dialog
constexpr int kOpenFileTypeList = 0x470;   // cmb1: its filter
// Control ids of the name and description edits of the Save Record dialog.
constexpr int kSaveNameEdit = 1004;
constexpr int kSaveDescriptionEdit = 1021;

// Expected when editing or deleting runs on an empty list.
const wchar_t kNoRecordText[] = L"There is no Record, please click 'Record' to create a Record first.";

// A visible top-level window with a report-view list, as the main dialog holds it.
class ListHost {
public:
    ListHost() {
        // Common controls are initialised before the list-view class is used to create the list.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"RecordLibraryTestHost";
        ::RegisterClassW(&windowClass);
        host_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                  640, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
        // Report view with one selection at a time, and the selection stays shown when the list
        // loses focus.
        list_ = ::CreateWindowExW(0, WC_LISTVIEWW, L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                      LVS_SHOWSELALWAYS,
                                  10, 10, 600, 140, host_, nullptr, windowClass.hInstance, nullptr);
        ::SetActiveWindow(host_);
    }
    ~ListHost() { ::DestroyWindow(host_); }
    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;

    HWND List() const { return list_; }

private:
    HWND host_;
    HWND list_;
};

// Plays the user's part on a second thread. Whatever the script leaves open is dismissed until
// the test thread is done, so a failed expectation ends the test instead of hanging it.
class ScriptedUser {
public:
    // uiThread_ is the thread that constructs the user, so construct it on the thread that will
    // show the dialogs. Fields initialise in declaration order, so uiThread_ and done_ are set
    // before worker_ starts the thread that reads them.
    explicit ScriptedUser(std::function<void(ScriptedUser&)> script)
        : uiThread_(::GetCurrentThreadId()), worker_([this, script] {
              script(*this);
              // After the script ends, anything the command opens is closed every 20 ms until
              // Finish. That way a failed script cannot leave the test thread stuck in a modal
              // loop.
              while (!done_) {
                  DismissAll();
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~ScriptedUser() { Finish(); }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The test calls this once the command returns, and it waits for the script to end within the
    // script's own timeouts. When the destructor calls it a second time, the worker is no longer
    // joinable and nothing happens.
    void Finish() {
        done_ = true;
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    // The visible dialog of the test thread with this caption; null after ten seconds.
    HWND WaitForDialog(const std::wstring& caption) {
        HWND found = WaitForDialogOfThread(uiThread_, caption.c_str());
        // ADD_FAILURE records a non-fatal failure and lets the script go on. Callers stop when
        // they get null.
        if (found == nullptr) {
            ADD_FAILURE() << "no dialog captioned " << caption;
        }
        return found;
    }

    // Waits for the program's message box, notes its text and icon, and presses the button.
    void AnswerMessage(int button) {
        HWND box = WaitForDialog(L"Tevalo");
        if (box == nullptr) {
            return;
        }
        // A box without the text control still adds an empty entry, so messages keeps one entry
        // per box answered.
        messages.push_back(::GetDlgItem(box, kMessageBoxTextId) ? TextOf(::GetDlgItem(box, kMessageBoxTextId)) : L"");
        Press(box, button);
        // Waiting for the box to close keeps the next WaitForDialog from finding this same box
        // again.
        WaitUntilClosed(box);
    }

    static void SetText(HWND dialog, int id, const std::wstring& text) {
        ::SendMessageW(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    static std::wstring Text(HWND dialog, int id) { return TextOf(::GetDlgItem(dialog, id)); }
    // The control's handle goes along as a click would send it. Posting lets the worker go on
    // without waiting for the UI thread.
    static void Press(HWND dialog, int id) {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    static void WaitUntilClosed(HWND window) {
        // At most 500 polls of 20 ms, which is ten seconds; a window destroyed or hidden counts as
        // closed.
        for (int i = 0; i < 500 && ::IsWindow(window) && ::IsWindowVisible(window); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::vector<std::wstring> messages;  // texts of the message boxes answered, in order

private:
    void DismissAll() const {
        ::EnumThreadWindows(
            uiThread_,
            [](HWND window, LPARAM) -> BOOL {
                // Both answers are posted: a yes/no question ends on IDNO, and any other dialog
                // ends on IDCANCEL.
                if (IsVisibleDialog(window)) {
                    ::PostMessageW(window, WM_COMMAND, IDNO, 0);  // a question
                    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
                }
                // Returning TRUE keeps the enumeration going over every window of the thread.
                return TRUE;
            },
            0);
    }

    DWORD uiThread_;
    std::atomic<bool> done_ = false;
    std::thread worker_;
};

// The last field is each event's delay in milliseconds. The editor tests count on it: 30 + 80 + 0
// gives their 0.110 s, and the first delay is shown as 0.030.
const EventList kEvents = {{EV_MOUSE_MOVE, 10, 20, 0, 30}, {EV_LBUTTON_DOWN, 10, 20, 0, 80}, {EV_LBUTTON_UP, 10, 20, 0, 0}};

const PressWindows kPresses = {{1, {L"Notepad", L"Untitled - Notepad", L"notepad.exe"}, {0, 0, 640, 480}}};

void WriteRecord(const fs::path& path, const std::wstring& description,
                 const RecordFormat& format = kTevaloProfile.recordFormat) {
    // Uses Tevalo's format unless a caller passes another, as the .pela files below do.
    std::vector<std::uint8_t> bytes = EncodeRecordFile(format, description, kEvents, kPresses);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The events and the press windows stay as they were written.
std::wstring DescriptionOf(const fs::path& path) {
    std::wstring description;
    EventList events;
    PressWindows presses;
    std::wstring error;
    // EXPECT is used rather than ASSERT, so the description is still returned when a check fails.
    EXPECT_TRUE(ReadRecordFile(path.wstring(), kTevaloProfile.recordFormat, description, events, presses, error))
        << error;
    EXPECT_EQ(events.size(), kEvents.size());
    EXPECT_EQ(presses, kPresses);
    return description;
}

class RecordLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        recordDirectory_ = records_.Path() / L"Records";
        fs::create_directories(recordDirectory_);
        // The library under test finds its records through this context field. Some tests point it
        // elsewhere before calling NewLibrary.
        context_.recordDirectory = recordDirectory_.wstring();
    }

    // A library of the program on a new, empty list.
    RecordLibrary& NewLibrary(const ProductProfile& profile) {
        // The old library goes before its host window, so it never outlives the list it is
        // attached to. library_ is also declared after host_, so the fixture destroys them in that
        // same order.
        library_.reset();
        host_ = std::make_unique<ListHost>();
        library_ = std::make_unique<RecordLibrary>(context_, profile);
        library_->Attach(host_->List());
        return *library_;
    }
    HWND List() const { return host_->List(); }

    // Each listed item as "name|path".
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> items;
        for (int i = 0; i < library_->RecordCount(); ++i) {
            items.push_back(library_->RecordName(i) + L"|" + library_->RecordPath(i));
        }
        return items;
    }
    std::wstring InRecords(const std::wstring& fileName) const { return (recordDirectory_ / fileName).wstring(); }

    TempDirectory records_;
    fs::path recordDirectory_;
    ProgramContext context_;
    std::unique_ptr<ListHost> host_;
    std::unique_ptr<RecordLibrary> library_;
};

TEST_F(RecordLibraryTest, ColumnsAreNamedAndSizedForTheProgram) {
    for (const ProductProfile* profile : {&kTevaloProfile, &kPellaraProfile}) {
        SCOPED_TRACE(profile->productName);
        NewLibrary(*profile);
        RECT client;
        ::GetClientRect(List(), &client);
        const wchar_t* titles[] = {L"Record Name", L"Record Location"};
        // Widths are truncated to int: a client width of 596 gives 149 for the name column.
        const int widths[] = {static_cast<int>(client.right * 0.25),
                              static_cast<int>(client.right * profile->recordLocationColumnShare)};

        // The header control holds the column count; exactly two columns are expected.
        HWND header = reinterpret_cast<HWND>(::SendMessageW(List(), LVM_GETHEADER, 0, 0));
        ASSERT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
        for (int column = 0; column < 2; ++column) {
            wchar_t title[64] = {};
            LVCOLUMNW info = {};
            info.mask = LVCF_TEXT | LVCF_WIDTH;
            info.pszText = title;
            info.cchTextMax = 64;
            ::SendMessageW(List(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
            EXPECT_STREQ(title, titles[column]);
            EXPECT_EQ(info.cx, widths[column]);
        }
        EXPECT_TRUE(::SendMessageW(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    }
}

TEST_F(RecordLibraryTest, ScanListsOnlyTheProgramsOwnRecordFilesAndSelectsTheFirst) {
    // Records whose extension is in other letters or whose name has a dot, a record of the other
    // program, a folder named like a record and a text file.
    WriteRecord(recordDirectory_ / L"a.teva", L"");
    WriteRecord(recordDirectory_ / L"b.TEVA", L"");
    WriteRecord(recordDirectory_ / L"my.test.teva", L"");
    WriteRecord(recordDirectory_ / L"mouse.pela", L"", kPellaraProfile.recordFormat);
    fs::create_directories(recordDirectory_ / L"c.teva");
    std::ofstream(recordDirectory_ / L"notes.txt") << "not a record";
    struct Case {
        const ProductProfile& profile;
        std::wstring directory;
        std::set<std::wstring> items;
    };
    const Case cases[] = {
        {kTevaloProfile, recordDirectory_.wstring(),
         {L"a|" + InRecords(L"a.teva"), L"b|" + InRecords(L"b.TEVA"), L"my.test|" + InRecords(L"my.test.teva")}},
        {kPellaraProfile, recordDirectory_.wstring(), {L"mouse|" + InRecords(L"mouse.pela")}},
        {kTevaloProfile, (recordDirectory_ / L"missing").wstring(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory + L" " + c.profile.productName);
        context_.recordDirectory = c.directory;
        RecordLibrary& library = NewLibrary(c.profile);
        // An item from outside the directory is listed first, to show that the scan rebuilds the
        // list instead of adding to it.
        library.AddOrSelectRecord(L"C:\\elsewhere\\dropped.teva");  // a rebuild forgets it

        library.ScanRecordDirectory();

        std::vector<std::wstring> items = Items();
        // Compared as a set, so the scan order does not matter, and by size, so a file listed
        // twice still fails.
        EXPECT_EQ(std::set<std::wstring>(items.begin(), items.end()), c.items);
        EXPECT_EQ(items.size(), c.items.size());
        EXPECT_EQ(library.FirstSelectedRecord(), c.items.empty() ? -1 : 0);
    }
}

TEST_F(RecordLibraryTest, AddOrSelectSelectsAListedPathWhateverItsCaseAndAppendsANewOne) {
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    struct Step {
        std::wstring path;
        int selected;
        std::vector<std::wstring> items;
    };
    // The first two steps share a file name in different folders and make two rows. The third
    // differs from the first only in letter case, so it selects row 0 again. The fourth has a dot
    // only in its folder, so the whole file name becomes the record name.
    const Step steps[] = {
        {L"D:\\x\\demo.teva", 0, {L"demo|D:\\x\\demo.teva"}},
        {L"C:\\Records\\demo.teva", 1, {L"demo|D:\\x\\demo.teva", L"demo|C:\\Records\\demo.teva"}},
        {L"d:\\X\\DEMO.TEVA", 0, {L"demo|D:\\x\\demo.teva", L"demo|C:\\Records\\demo.teva"}},
        {L"C:\\my.dir\\noextension", 2,
         {L"demo|D:\\x\\demo.teva", L"demo|C:\\Records\\demo.teva", L"noextension|C:\\my.dir\\noextension"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        library.AddOrSelectRecord(step.path);
        EXPECT_EQ(Items(), step.items);
        EXPECT_EQ(library.FirstSelectedRecord(), step.selected);
        // After each add or select, keyboard focus is back on the list.
        EXPECT_EQ(::GetFocus(), List());
    }
}

TEST_F(RecordLibraryTest, SaveDialogProposesNameAndKeepsADescriptionOfSeveralLines) {
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    std::wstring shownName;
    ScriptedUser user([&](ScriptedUser& u) {
        HWND dialog = u.WaitForDialog(L"Save Record");
        shownName = ScriptedUser::Text(dialog, kSaveNameEdit);
        ScriptedUser::SetText(dialog, kSaveDescriptionEdit, L"first line\r\nsecond line");
        ScriptedUser::Press(dialog, IDOK);
    });
    std::wstring name = L"NewRecord1";
    std::wstring description;

    // This blocks in the dialog until the script presses OK. Finish then ends the worker before
    // the results are read.
    bool saved = library.RunSaveDialog(name, description);
    user.Finish();

    EXPECT_TRUE(saved);
    EXPECT_EQ(shownName, L"NewRecord1");
    EXPECT_EQ(name, L"NewRecord1");
    EXPECT_EQ(description, L"first line\r\nsecond line");
    EXPECT_TRUE(user.messages.empty());
}

// Each refused name keeps the dialog open; the user then cancels.
TEST_F(RecordLibraryTest, SaveDialogRefusesEmptyNamesAndNamesAFileNameCannotHold) {
    // Each name is empty, leaves the folder, holds a reserved character or a tab, is a device
    // name, or ends with a dot.
    const std::wstring refusedNames[] = {L"", L"..\\outside", L"a:b", L"CON", L"dot.", L"tab\there"};
    for (const std::wstring& refused : refusedNames) {
        SCOPED_TRACE(refused);
        // A new library and list for each name, so no dialog or selection carries over from the
        // name before.
        RecordLibrary& library = NewLibrary(kTevaloProfile);
        bool stayedOpen = false;
        ScriptedUser user([&](ScriptedUser& u) {
            HWND dialog = u.WaitForDialog(L"Save Record");
            ScriptedUser::SetText(dialog, kSaveNameEdit, refused);
            ScriptedUser::Press(dialog, IDOK);
            u.AnswerMessage(IDOK);
            // Checked after the message is answered: a refused name must leave the save dialog on
            // screen.
            stayedOpen = ::IsWindowVisible(dialog) != FALSE;
            ScriptedUser::Press(dialog, IDCANCEL);
        });
        std::wstring name = L"NewRecord1";
        std::wstring description;

        bool saved = library.RunSaveDialog(name, description);
        user.Finish();

        EXPECT_FALSE(saved);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(name, L"NewRecord1");
        // An empty name gets its own prompt; every other refused name is quoted in the longer
        // explanation.
        std::wstring expected = refused.empty()
                                    ? L"Please input a Record Name."
                                    : L"'" + refused + L"' can not be a record name: a file name can not hold it.\n"
                                          L"A record name must not contain any of \\ / : * ? \" < > |, must not end "
                                          L"with a dot or a space, and must not be a device name such as CON or NUL.";
        EXPECT_EQ(user.messages, std::vector<std::wstring>{expected});
    }
}

TEST_F(RecordLibraryTest, SaveDialogAsksBeforeOverwritingAndStaysOpenOnNo) {
    WriteRecord(recordDirectory_ / L"taken.teva", L"");
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    bool stayedOpen = false;
    ScriptedUser user([&](ScriptedUser& u) {
        HWND dialog = u.WaitForDialog(L"Save Record");
        ScriptedUser::SetText(dialog, kSaveNameEdit, L"taken");
        ScriptedUser::Press(dialog, IDOK);
        // Answering No must leave the dialog open, so pressing OK again asks the same question a
        // second time, and Yes accepts it.
        u.AnswerMessage(IDNO);
        stayedOpen = ::IsWindowVisible(dialog) != FALSE;
        ScriptedUser::Press(dialog, IDOK);
        u.AnswerMessage(IDYES);
    });
    std::wstring name = L"NewRecord1";
    std::wstring description;

    bool saved = library.RunSaveDialog(name, description);
    user.Finish();

    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(saved);
    EXPECT_EQ(name, L"taken");
    std::wstring question = L"Record file '" + InRecords(L"taken.teva") + L"' already exists, do you want to overwrite it?";
    EXPECT_EQ(user.messages, (std::vector<std::wstring>{question, question}));
}

class EditRecordTest : public RecordLibraryTest {
protected:
    // Lists the record at path, selected, and edits it: the user types name and description and
    // presses OK; a message that follows is answered with OK, and a dialog still open cancelled.
    void Edit(const ProductProfile& profile, const std::wstring& path, const std::wstring& name,
              const std::wstring& description, bool messageFollows) {
        // The record is listed and selected first, because EditRecord works on the selected row.
        NewLibrary(profile).AddOrSelectRecord(path);
        // The script captures the arguments by reference. Finish joins the worker before Edit
        // returns, so they outlive it.
        ScriptedUser user([&](ScriptedUser& u) {
            HWND dialog = u.WaitForDialog(L"Save Record");
            shownName_ = ScriptedUser::Text(dialog, kSaveNameEdit);
            shownDescription_ = ScriptedUser::Text(dialog, kSaveDescriptionEdit);
            ScriptedUser::SetText(dialog, kSaveNameEdit, name);
            ScriptedUser::SetText(dialog, kSaveDescriptionEdit, description);
            ScriptedUser::Press(dialog, IDOK);
            if (messageFollows) {
                u.AnswerMessage(IDOK);
                // A refused rename keeps the dialog open and it is cancelled here. If the dialog
                // has already closed, there is nothing left to press.
                if (::IsWindowVisible(dialog)) {
                    ScriptedUser::Press(dialog, IDCANCEL);
                }
            }
        });
        library_->EditRecord();
        user.Finish();
        // The messages are copied out before user is destroyed at the end of the block.
        messages_ = user.messages;
    }

    std::wstring shownName_;
    std::wstring shownDescription_;
    std::vector<std::wstring> messages_;
};

TEST_F(EditRecordTest, RenameWritesTheNewFileAndRemovesTheOldOne) {
    WriteRecord(recordDirectory_ / L"old.teva", L"was");

    Edit(kTevaloProfile, InRecords(L"old.teva"), L"new", L"is now", false);

    EXPECT_EQ(shownName_, L"old");
    EXPECT_EQ(shownDescription_, L"was");
    // Renaming writes new.teva with the new description and removes old.teva; the single row now
    // shows the new name and path.
    EXPECT_FALSE(fs::exists(recordDirectory_ / L"old.teva"));
    EXPECT_EQ(DescriptionOf(recordDirectory_ / L"new.teva"), L"is now");
    EXPECT_EQ(Items(), std::vector<std::wstring>{L"new|" + InRecords(L"new.teva")});
    EXPECT_EQ(::GetFocus(), List());
}

TEST_F(EditRecordTest, RecordFromAnotherFolderMovesIntoTheRecordDirectory) {
    fs::path elsewhere = records_.Path() / L"elsewhere";
    fs::create_directories(elsewhere);
    WriteRecord(elsewhere / L"demo.teva", L"");
    // The record directory is removed, so the move also has to create it.
    fs::remove(recordDirectory_);  // not there yet: the edit makes it

    Edit(kTevaloProfile, (elsewhere / L"demo.teva").wstring(), L"demo", L"moved", false);

    EXPECT_FALSE(fs::exists(elsewhere / L"demo.teva"));
    EXPECT_EQ(DescriptionOf(recordDirectory_ / L"demo.teva"), L"moved");
    EXPECT_EQ(Items(), std::vector<std::wstring>{L"demo|" + InRecords(L"demo.teva")});
}

TEST_F(EditRecordTest, KeepingTheNameRewritesTheSameFileWithoutAsking) {
    WriteRecord(recordDirectory_ / L"same.teva", L"before");

    // Keeping the name answers no question (messageFollows is false) and rewrites the same file.
    Edit(kTevaloProfile, InRecords(L"same.teva"), L"same", L"after", false);

    EXPECT_EQ(DescriptionOf(recordDirectory_ / L"same.teva"), L"after");
    EXPECT_EQ(Items(), std::vector<std::wstring>{L"same|" + InRecords(L"same.teva")});
}

// Refused renames and a failed write leave the record, its file and its item as they were.
TEST_F(EditRecordTest, RefusedOrFailedEditLeavesTheRecordAsItWas) {
    auto renameRefused = [](const std::wstring& name) {
        return L"Can not rename the record to '" + name +
               L"': A record with the name you specified already exist.\nPlease specify a different name.";
    };
    // A plain file stands where the last case's record directory should be, so creating that
    // directory, and the record in it, is refused.
    const fs::path blocked = records_.Path() / L"blocked";
    std::ofstream(blocked) << "a file where the record directory should be";
    struct Case {
        const char* what;
        const ProductProfile& profile;
        std::wstring name;
        fs::path recordDirectory;
        std::wstring message;
    };
    const Case cases[] = {
        {"onto another record", kTevaloProfile, L"other", recordDirectory_, renameRefused(L"other")},
        {"onto its own name in other letters", kTevaloProfile, L"ABC", recordDirectory_, renameRefused(L"ABC")},
        {"mouse-only program, its own name", kPellaraProfile, L"abc", recordDirectory_, renameRefused(L"abc")},
        {"record directory cannot be written", kTevaloProfile, L"moved", blocked,
         L"Create file: '" + (blocked / L"moved.teva").wstring() +
             L"' failed!\nYou may need to run Tevalo as administrator."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extension comes from the profile, so the same steps run against .teva and .pela
        // records.
        const std::wstring extension = std::wstring(L".") + c.profile.recordFormat.extension;
        const fs::path own = recordDirectory_ / (L"abc" + extension);
        // Both files are written again for each case, so no earlier case's changes can carry over.
        WriteRecord(own, L"kept");
        WriteRecord(recordDirectory_ / (L"other" + extension), L"");
        // Only the last case moves the record directory onto the blocked file.
        context_.recordDirectory = c.recordDirectory.wstring();

        Edit(c.profile, own.wstring(), c.name, L"changed", true);

        EXPECT_EQ(messages_, std::vector<std::wstring>{c.message});
        // The original file still holds "kept", and its row still shows the old name and path.
        EXPECT_EQ(DescriptionOf(own), L"kept");
        EXPECT_EQ(Items(), std::vector<std::wstring>{L"abc|" + own.wstring()});
    }
}

TEST_F(RecordLibraryTest, DeleteAsksWithThePathAndRemovesFileAndItemOnlyOnYes) {
    WriteRecord(recordDirectory_ / L"gone.teva", L"");
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    library.ScanRecordDirectory();
    const std::wstring question = L"Do you really want to delete the file: '" + InRecords(L"gone.teva") + L"'?";
    struct Case {
        int answer;
        bool remains;
    };
    // No comes first so the file is still there for the Yes case; the same library and row serve
    // both.
    for (Case c : {Case{IDNO, true}, Case{IDYES, false}}) {
        ScriptedUser user([&](ScriptedUser& u) { u.AnswerMessage(c.answer); });
        library.DeleteRecord();
        user.Finish();

        EXPECT_EQ(user.messages, std::vector<std::wstring>{question});
        EXPECT_EQ(fs::exists(recordDirectory_ / L"gone.teva"), c.remains);
        EXPECT_EQ(library.RecordCount(), c.remains ? 1 : 0);
        EXPECT_EQ(::GetFocus(), List());
    }
}

// A read-only record file cannot be deleted: its row stays, and the message says which and why.
TEST_F(RecordLibraryTest, DeleteThatFailsKeepsTheRowAndSaysWhy) {
    const fs::path file = recordDirectory_ / L"kept.teva";
    WriteRecord(file, L"");
    // A read-only file cannot be deleted, and that refusal is what the test needs.
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    library.ScanRecordDirectory();

    ScriptedUser user([&](ScriptedUser& u) {
        u.AnswerMessage(IDYES);
        u.AnswerMessage(IDOK);
    });
    library.DeleteRecord();
    // The read-only attribute is cleared right after, before any ASSERT can end the test, so the
    // temporary directory can be removed.
    user.Finish();
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

    ASSERT_EQ(user.messages.size(), 2u);
    const std::wstring failure = L"Can not delete the file: '" + InRecords(L"kept.teva") + L"'\n";
    // Only the start of the message is fixed; the reason after the newline must be present but is
    // not matched.
    EXPECT_EQ(user.messages[1].substr(0, failure.size()), failure);
    EXPECT_GT(user.messages[1].size(), failure.size()) << "no reason given";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Items(), std::vector<std::wstring>{L"kept|" + InRecords(L"kept.teva")});
    EXPECT_EQ(::GetFocus(), List());
}

TEST_F(RecordLibraryTest, EditAndDeleteExplainAnEmptyListAndAMissingSelection) {
    struct Case {
        const char* what;
        void (RecordLibrary::*command)();
        bool listed;
        std::wstring message;
    };
    const Case cases[] = {
        {"edit, empty list", &RecordLibrary::EditRecord, false, kNoRecordText},
        {"delete, empty list", &RecordLibrary::DeleteRecord, false, kNoRecordText},
        {"edit, one record but none selected", &RecordLibrary::EditRecord, true,
         L"Please select the Record you want to edit."},
        {"delete, one record but none selected", &RecordLibrary::DeleteRecord, true,
         L"Please select the Record you want to delete."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordLibrary& library = NewLibrary(kTevaloProfile);
        if (c.listed) {
            library.AddOrSelectRecord(InRecords(L"one.teva"));
            // Index -1 applies the change to every row, and a zero state under the selected mask
            // clears the selection while the row stays listed.
            LVITEMW none = {};
            none.stateMask = LVIS_SELECTED;
            ::SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        }
        ScriptedUser user([&](ScriptedUser& u) { u.AnswerMessage(IDOK); });
        (library.*c.command)();
        user.Finish();

        EXPECT_EQ(user.messages, std::vector<std::wstring>{c.message});
        // The command only explains: the row count is what it was before.
        EXPECT_EQ(library.RecordCount(), c.listed ? 1 : 0);
        EXPECT_EQ(::GetFocus(), List());
    }
}

TEST_F(RecordLibraryTest, OpenListsAFileFromAnotherFolderWhereItIs) {
    fs::path elsewhere = records_.Path() / L"elsewhere";
    fs::create_directories(elsewhere);
    WriteRecord(elsewhere / L"demo.teva", L"");
    WriteRecord(recordDirectory_ / L"demo.teva", L"");
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    library.ScanRecordDirectory();
    std::vector<std::wstring> filters;
    ScriptedUser user([&](ScriptedUser& u) {
        HWND dialog = u.WaitForDialog(L"Open File");
        // The dialog's file type list is read to check the filters the program offers.
        HWND types = ::GetDlgItem(dialog, kOpenFileTypeList);
        for (int i = 0, n = static_cast<int>(::SendMessageW(types, CB_GETCOUNT, 0, 0)); i < n; ++i) {
            wchar_t text[128] = {};
            ::SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            filters.push_back(text);
        }
        // A full path typed into the file name box opens the file without browsing to its folder.
        ScriptedUser::SetText(dialog, kOpenFileNameBox, (elsewhere / L"demo.teva").wstring());
        ScriptedUser::Press(dialog, IDOK);
    });

    library.OpenRecord();
    user.Finish();

    EXPECT_EQ(filters, (std::vector<std::wstring>{L"Tevalo Record File(*.teva)", L"All Files(*.*)"}));
    // The same-named file already listed from the record directory stays, and the one opened from
    // elsewhere is appended after it.
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"demo|" + InRecords(L"demo.teva"),
                                                  L"demo|" + (elsewhere / L"demo.teva").wstring()}));
    EXPECT_EQ(library.FirstSelectedRecord(), 1);
    // Opening lists the file where it is; it is neither moved nor copied into the record
    // directory.
    EXPECT_TRUE(fs::exists(elsewhere / L"demo.teva"));
}

// The event editor over a record of the list: its status bar and caption follow every edit.
class EditEventsTest : public RecordLibraryTest {
protected:
    // Stop-hotkey keys handed to EditEvents in both editor tests.
    static constexpr StopHotkeyKeys kShiftF2 = {0x71, true, false, false};

    // Waits up to five seconds for the window's text; returns the text it has then.
    static std::wstring WaitForText(HWND window, const std::wstring& expected) {
        // At most 250 polls of 20 ms, which is five seconds; a mismatch shows up in the returned
        // text.
        for (int i = 0; i < 250 && TextOf(window) != expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return TextOf(window);
    }
    // Each given row is set as selected; rows already selected stay selected.
    static void Select(HWND list, std::initializer_list<int> rows) {
        for (int row : rows) {
            LVITEMW item = {};
            item.stateMask = LVIS_SELECTED;
            item.state = LVIS_SELECTED;
            ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
    }
};

TEST_F(EditEventsTest, EditsAreUndoneAndRedoneAndClosingAsksToSaveThem) {
    ExtraChunks extras;
    // Opaque bytes the editor must carry through a save unchanged; they are compared byte for byte
    // at the end.
    extras.bytes = {12, 0, 0, 0, 10, 0, 0, 0, 1, 2, 3, 4};  // a chunk of a later version
    extras.count = 1;
    std::vector<std::uint8_t> bytes = EncodeRecordFile(kTevaloProfile.recordFormat, L"kept", kEvents, extras);
    std::ofstream(recordDirectory_ / L"events.teva", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    RecordLibrary& library = NewLibrary(kTevaloProfile);
    library.ScanRecordDirectory();

    std::vector<std::wstring> shown;
    ScriptedUser user([&](ScriptedUser& u) {
        // The editor's caption is built from the record name, here "events".
        HWND editor = u.WaitForDialog(L"Edit Events - events");
        if (editor == nullptr) {
            return;
        }
        HWND list = ::GetDlgItem(editor, IDC_EVENT_LIST);
        HWND status = ::GetDlgItem(editor, IDC_EVENT_STATUS);
        // Delays of 30 + 80 + 0 ms sum to 110, shown as 0.110 s.
        shown.push_back(WaitForText(status, L"3 events, 0.110 s"));
        Select(list, {0, 1});
        ScriptedUser::Press(editor, IDM_EVENTS_DELETE);
        // Deleting rows 0 and 1 leaves only the third event, whose delay is 0; the count uses the
        // singular.
        shown.push_back(WaitForText(status, L"1 event, 0.000 s"));
        // An unsaved edit adds " *" to the caption.
        shown.push_back(WaitForText(editor, L"Edit Events - events *"));
        ScriptedUser::Press(editor, IDM_EVENTS_UNDO);
        shown.push_back(WaitForText(status, L"3 events, 0.110 s"));
        ScriptedUser::Press(editor, IDM_EVENTS_REDO);
        shown.push_back(WaitForText(status, L"1 event, 0.000 s"));
        ScriptedUser::Press(editor, IDM_EVENTS_CLOSE);
        // Closing with unsaved edits asks whether to save them, and Yes writes the file.
        u.AnswerMessage(IDYES);
    });
    library.EditEvents(kShiftF2);
    user.Finish();

    EXPECT_EQ(shown, (std::vector<std::wstring>{L"3 events, 0.110 s", L"1 event, 0.000 s", L"Edit Events - events *",
                                                L"3 events, 0.110 s", L"1 event, 0.000 s"}));
    EXPECT_EQ(user.messages, std::vector<std::wstring>{L"Do you want to save the changes to the record 'events'?"});
    std::wstring description, error;
    EventList events;
    ExtraChunks readExtras;
    ASSERT_TRUE(ReadRecordFile(InRecords(L"events.teva"), kTevaloProfile.recordFormat, description, events,
                               readExtras, error));
    EXPECT_EQ(description, L"kept");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EV_LBUTTON_UP);
    // The description and the extra chunk survive the save, and only the left-button-up event
    // remains.
    EXPECT_EQ(readExtras.bytes, extras.bytes);
}

// The mouse-only program's editor has no stop-hotkey trimming; Save As follows the save dialog.
TEST_F(EditEventsTest, SaveAsWritesANewRecordThatTheListSelects) {
    WriteRecord(recordDirectory_ / L"mouse.pela", L"", kPellaraProfile.recordFormat);
    RecordLibrary& library = NewLibrary(kPellaraProfile);
    library.ScanRecordDirectory();

    std::vector<std::wstring> shown;
    UINT trimState = 0;
    ScriptedUser user([&](ScriptedUser& u) {
        HWND editor = u.WaitForDialog(L"Edit Events - mouse");
        if (editor == nullptr) {
            return;
        }
        // GetMenuState returns -1 when the menu has no item with that id.
        trimState = ::GetMenuState(::GetMenu(editor), IDM_EVENTS_TRIM_STOP_KEYS, MF_BYCOMMAND);
        Select(::GetDlgItem(editor, IDC_EVENT_LIST), {0});
        ScriptedUser::Press(editor, IDM_EVENTS_SET_DELAY);
        if (HWND number = u.WaitForDialog(L"Edit Events")) {
            // The first event's 30 ms delay is shown in seconds as "0.030"; typing 1.5 sets it to
            // 1500 ms.
            shown.push_back(ScriptedUser::Text(number, IDC_NUMBER_VALUE));
            ScriptedUser::SetText(number, IDC_NUMBER_VALUE, L"1.5");
            ScriptedUser::Press(number, IDOK);
            ScriptedUser::WaitUntilClosed(number);
        }
        // 1500 + 80 + 0 ms give 1.580 s.
        shown.push_back(WaitForText(::GetDlgItem(editor, IDC_EVENT_STATUS), L"3 events, 1.580 s"));
        ScriptedUser::Press(editor, IDM_EVENTS_SAVE_AS);
        if (HWND save = u.WaitForDialog(L"Save Record")) {
            ScriptedUser::SetText(save, kSaveNameEdit, L"slower");
            ScriptedUser::Press(save, IDOK);
            ScriptedUser::WaitUntilClosed(save);
        }
        // After Save As, the editor's caption follows the new record name.
        shown.push_back(WaitForText(editor, L"Edit Events - slower"));
        ScriptedUser::Press(editor, IDM_EVENTS_CLOSE);
        ScriptedUser::WaitUntilClosed(editor);
    });
    library.EditEvents(kShiftF2);
    user.Finish();

    EXPECT_EQ(trimState, static_cast<UINT>(-1)) << "no such item";
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"0.030", L"3 events, 1.580 s", L"Edit Events - slower"}));
    EXPECT_TRUE(user.messages.empty());
    std::wstring description, error;
    EventList events;
    ASSERT_TRUE(ReadRecordFile(InRecords(L"slower.pela"), kPellaraProfile.recordFormat, description, events, error));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].delay, 1500u);
    // Save As writes a new file; the record the editor was opened on is left as it was.
    EXPECT_EQ(DescriptionOf(recordDirectory_ / L"mouse.pela"), L"") << "the record edited stays as it was";
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"mouse|" + InRecords(L"mouse.pela"),
                                                  L"slower|" + InRecords(L"slower.pela")}));
    // The new record is appended as row 1 and selected.
    EXPECT_EQ(library.FirstSelectedRecord(), 1);
}

}  // namespace

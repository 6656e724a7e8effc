// The custom controls on real windows of this process: what they draw, how they lay out, how
// the numeric spin steps its edit, and that hundreds of repaints leave no GDI object behind.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winternl.h>

#include <cstdint>
#include <string>

#include "controls/DpiScale.h"
#include "controls/HeaderCtrlCl.h"
#include "controls/HyperLink.h"
#include "controls/MenuEx.h"
#include "controls/MenuLayout.h"
#include "controls/NumEdit.h"
#include "controls/WindowDpi.h"
#include "controls/XPButton.h"
#include "tests/win/WinTestSupport.h"
#include "win/Handles.h"
#include "win/SubclassedControl.h"

namespace {

// Resource IDs of the menu and its image strip, each passed to the loaders below.
constexpr int kTestMenu = 130;
constexpr int kTestMenuImages = 131;
// The one command handed to SetImageIndices; the tests look for its image on the first item of the
// File menu's fourth entry's submenu.
constexpr int kHelpCommand = 32787;
// A leak of one object in each round would raise the final count by kRepaints, not by one.
constexpr int kRepaints = 300;

// The process's live GDI objects. Wine does not implement GetGuiResources, but keeps every
// process's GDI handle table where Windows does, at PEB::GdiSharedHandleTable: an entry with a
// type is an object in use.
int GdiObjectCount() {
    // A zero count is read as not available, so the walk of the handle table below runs instead; a
    // process that has windows holds at least one GDI object.
    if (DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) {
        return static_cast<int>(count);
    }
    // One entry of the shared handle table. Its fields pack without padding into 24 bytes, which
    // sets the stride of the walk; only type is read.
    struct HandleEntry {
        std::uint64_t object;
        std::uint32_t owner;
        std::uint16_t unique;
        std::uint8_t type;
        std::uint8_t flags;
        std::uint64_t userPointer;
    };
    constexpr std::size_t kGdiSharedHandleTableOffset = 0xF8;
    // The walk reads all 65536 slots and counts those whose type is nonzero; a free slot does not
    // end it early.
    constexpr int kMaxGdiHandles = 0x10000;
    PROCESS_BASIC_INFORMATION process = {};
    ::NtQueryInformationProcess(::GetCurrentProcess(), ProcessBasicInformation, &process, sizeof process, nullptr);
    auto* peb = reinterpret_cast<const char*>(process.PebBaseAddress);
    auto* table = *reinterpret_cast<const HandleEntry* const*>(peb + kGdiSharedHandleTableOffset);
    int count = 0;
    // With no table the count stays 0, which the ASSERT_GT in the GDI test rejects.
    for (int i = 0; table != nullptr && i < kMaxGdiHandles; ++i) {
        count += table[i].type != 0 ? 1 : 0;
    }
    return count;
}

// When ReflectToControl takes a message, it fills result, and that value goes back to the sender
// instead of the default handling.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    LRESULT result = 0;
    if (ReflectToControl(message, wParam, lParam, result)) {
        return result;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A visible top-level window that reflects its children's notifications, as the programs' do.
class ParentWindow {
public:
    ParentWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        // A system color index plus one stands in for a brush of that color.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"ControlsTestParent";
        ::RegisterClassW(&windowClass);
        // RegisterClassW fails for the second and later ParentWindow because the class already
        // exists. Its result is ignored, so creation uses the class from the first registration.
        hwnd_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                  100, 500, 400, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    // DestroyWindow also destroys every child window made through AddChild.
    ~ParentWindow() { ::DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }

    // rect is in the parent's client coordinates; its right and bottom become width and height. id
    // goes in the HMENU slot as the child's control ID, which its notifications carry.
    HWND AddChild(const wchar_t* className, const wchar_t* text, DWORD style, RECT rect, int id) const {
        return ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                 nullptr);
    }

private:
    HWND hwnd_;
};

// RDW_UPDATENOW paints before RedrawWindow returns, so a GDI count taken right after already
// includes the paint.
void Repaint(HWND window) { ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// --- numeric edit and spin -------------------------------------------------------------------

class NumericFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit_.Attach(parent_.AddChild(L"EDIT", L"", WS_BORDER, {10, 10, 90, 32}, 1004));
        spin_.Attach(parent_.AddChild(UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_ARROWKEYS, {90, 10, 110, 32}, 1009));
        // The spin gets the edit as its buddy and the range 1 to 10000000; the cases below test
        // both ends.
        spin_.SetBuddy(edit_);
        spin_.SetRange(1, 10000000);
    }

    void SetText(const wchar_t* text) { ::SetWindowTextW(edit_.Handle(), text); }
    std::wstring Text() const { return TextOf(edit_.Handle()); }

    // A real click on the spin's upper or lower arrow.
    void ClickSpin(bool up) {
        RECT client = {};
        ::GetClientRect(spin_.Handle(), &client);
        // The upper arrow fills the top half of the client area and the lower arrow the bottom
        // half. With a client height of 22, y is 5 for up and 16 for down, and x is at the middle.
        int y = up ? client.bottom / 4 : client.bottom * 3 / 4;
        // The messages go straight to the spin, so the click is handled before SendMessageW
        // returns and the text can be read at once.
        LPARAM point = MAKELPARAM(client.right / 2, y);
        ::SendMessageW(spin_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(spin_.Handle(), WM_LBUTTONUP, 0, point);
    }

    int SpinOwnPosition() const {
        // UDM_GETPOS32 reads the spin's own position, which the tests compare with the edit's
        // text.
        return static_cast<int>(::SendMessageW(spin_.Handle(), UDM_GETPOS32, 0, 0));
    }

    ParentWindow parent_;
    CNumEdit edit_;
    CNumSpinCtrl spin_;
};

TEST_F(NumericFieldTest, SpinClicksStepTheTextWithinTheRange) {
    struct Case {
        const wchar_t* text;
        bool up;
        const wchar_t* expected;
    } cases[] = {
        {L"5", true, L"6"},
        {L"5", false, L"4"},
        {L"abc", true, L"1"},  // unreadable text counts as 0, then the range holds
        {L"1", false, L"1"},
        {L"10000000", true, L"10000000"},
    };
    // Each case sets its own text before clicking, so a case does not read the text left by the
    // one before.
    for (const Case& c : cases) {
        SetText(c.text);
        ClickSpin(c.up);
        EXPECT_EQ(Text(), c.expected) << testing::PrintToString(std::wstring(c.text)) << (c.up ? " up" : " down");
    }
}

TEST_F(NumericFieldTest, SpinKeepsItsOwnPositionAwayFromTheEnds) {
    SetText(L"1");
    // Twelve hundred clicks up from 1 must give 1201. The spin's own position, read between the
    // two runs, must lie strictly between 0 and kSpinDummyMaximum instead of following the text.
    for (int i = 0; i < 1200; ++i) {
        ClickSpin(true);
    }
    EXPECT_EQ(Text(), L"1201");
    int position = SpinOwnPosition();
    EXPECT_GT(position, 0);
    EXPECT_LT(position, kSpinDummyMaximum);
    for (int i = 0; i < 1200; ++i) {
        ClickSpin(false);
    }
    EXPECT_EQ(Text(), L"1");
}

TEST_F(NumericFieldTest, InvalidTextReadsAsTheLowerEndAndOutOfRangeValuesAreRefused) {
    SetText(L"abc");
    // Text that is not a number reads as the range's lower end, 1.
    EXPECT_FLOAT_EQ(spin_.GetPos(), 1);
    EXPECT_EQ(edit_.Validate(), NumberValidation::NotANumber);
    SetText(L"42");
    // 0 is below the range, so SetValue refuses it and the earlier text stays.
    EXPECT_FALSE(edit_.SetValue(0));
    EXPECT_EQ(Text(), L"42");
    // In both accepted values the text shows one digit after the point: 1.5 as "1.5" and 2 as
    // "2.0".
    EXPECT_TRUE(edit_.SetValue(0.5f + 1));
    EXPECT_EQ(Text(), L"1.5");
    EXPECT_TRUE(edit_.SetValue(2));
    EXPECT_EQ(Text(), L"2.0");
}

// --- owner-drawn menu ------------------------------------------------------------------------

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load ends SetUp here, and the test body does not run.
        ASSERT_TRUE(menu_.LoadMainMenu(kTestMenu, parent_.Handle()));
        dpi_ = WindowDpi(parent_.Handle());
        // The images are loaded for the DPI of the parent window, the same DPI that Scaled uses.
        menu_.SetImageList(LoadMenuImages(kTestMenuImages, kMenuImageSize, dpi_));
        const int helpImage[] = {kHelpCommand};
        menu_.SetImageIndices(helpImage);
        // file_ is the bar's first drop-down. The tests use its items 0 to 3, and the first item
        // of the submenu under item 3.
        file_ = ::GetSubMenu(menu_.Handle(), 0);
    }

    ULONG_PTR ItemData(HMENU menu, int position) const {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        // Positions are counted by position (TRUE below). Every item checked must be owner-drawn,
        // or it has no data for the menu to measure or draw.
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        EXPECT_TRUE(info.fType & MFT_OWNERDRAW) << position;
        return info.dwItemData;
    }

    MEASUREITEMSTRUCT Measure(HMENU menu, int position) const {
        // This is filled as Windows fills it for WM_MEASUREITEM, but itemID stays 0, so the
        // results can differ only through itemData.
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_MENU;
        measure.itemData = ItemData(menu, position);
        menu_.MeasureMenuItem(measure);
        return measure;
    }

    // Draws one item into a bitmap and reads pixels from it.
    class DrawnItem {
    public:
        // Members are built in declaration order and destroyed in reverse. The bitmap is therefore
        // selected out of the memory DC before the bitmap and the DC are freed.
        DrawnItem(CMenuEx& menu, HMENU owner, ULONG_PTR data, UINT state, SIZE size)
            : screen_(nullptr), memory_(screen_.Get()),
              bitmap_(::CreateCompatibleBitmap(screen_.Get(), size.cx, size.cy)), selected_(memory_.Get(), bitmap_.Get()) {
            DRAWITEMSTRUCT draw = {};
            draw.CtlType = ODT_MENU;
            draw.itemState = state;
            // For ODT_MENU the hwndItem field carries the HMENU that owns the item.
            draw.hwndItem = reinterpret_cast<HWND>(owner);
            draw.hDC = memory_.Get();
            draw.rcItem = {0, 0, size.cx, size.cy};
            draw.itemData = data;
            menu.DrawMenuItem(draw);
        }
        COLORREF At(int x, int y) const { return ::GetPixel(memory_.Get(), x, y); }

    private:
        ScopedWindowDc screen_;
        ScopedMemoryDc memory_;
        UniqueBitmap bitmap_;
        ScopedSelect selected_;
    };

    int Scaled(int pixels) const { return ScaleForDpi(pixels, dpi_); }

    ParentWindow parent_;
    CMenuEx menu_;
    HMENU file_ = nullptr;
    // Replaced in SetUp by the parent window's real DPI.
    int dpi_ = 96;
};

TEST_F(MenuTest, DropDownItemsAreMeasuredWithTheImageArea) {
    // Items of file_ in order: 0 is a normal item, 1 a separator, 2 an item with longer text, 3 an
    // entry that opens a submenu.
    MEASUREITEMSTRUCT open = Measure(file_, 0);
    MEASUREITEMSTRUCT separator = Measure(file_, 1);
    MEASUREITEMSTRUCT longer = Measure(file_, 2);
    MEASUREITEMSTRUCT submenu = Measure(file_, 3);
    EXPECT_EQ(open.itemHeight, static_cast<UINT>(Scaled(22)));
    EXPECT_EQ(separator.itemHeight, static_cast<UINT>(Scaled(10)));
    EXPECT_EQ(separator.itemWidth, 0u);
    EXPECT_GT(longer.itemWidth, open.itemWidth);
    // An entry that opens a submenu is at least 45 scaled pixels wide.
    EXPECT_GE(submenu.itemWidth, static_cast<UINT>(Scaled(45)));
    EXPECT_EQ(::GetMenuState(menu_.Handle(), 0, MF_BYPOSITION) & MF_OWNERDRAW, 0u) << "the bar stays plain";
}

TEST_F(MenuTest, ItemsShowTheColumnTheSelectionAndTheHelpImage) {
    SIZE size = {160, Scaled(22)};
    // The x where the icon column ends: a 20-pixel column plus a 2-pixel gap, both scaled. Probes
    // at column + 2 fall just inside the text area.
    int column = Scaled(20) + Scaled(2);
    DrawnItem plain(menu_, file_, ItemData(file_, 0), 0, size);
    EXPECT_EQ(plain.At(2, size.cy / 2), RGB(236, 233, 216)) << "icon column";
    EXPECT_EQ(plain.At(column + 2, 1), RGB(140, 190, 235)) << "item background";

    DrawnItem selected(menu_, file_, ItemData(file_, 0), ODS_SELECTED, size);
    // The pixel at the corner (0, 0) belongs to the frame, and (column + 2, 2) lies inside the
    // fill.
    EXPECT_EQ(selected.At(0, 0), RGB(49, 106, 197)) << "selection frame";
    EXPECT_EQ(selected.At(column + 2, 2), RGB(200, 220, 253)) << "selection fill";

    DrawnItem grayed(menu_, file_, ItemData(file_, 0), ODS_SELECTED | ODS_GRAYED, size);
    // A grayed item keeps the plain item background even when it is selected.
    EXPECT_EQ(grayed.At(column + 2, 2), RGB(140, 190, 235)) << "a grayed item shows no selection";

    SIZE separatorSize = {160, Scaled(10)};
    DrawnItem separator(menu_, file_, ItemData(file_, 1), 0, separatorSize);
    // x = 120 lies well to the right of the column in an item 160 wide. The line sits one row
    // above the middle, which is row 4 for a height of 10.
    EXPECT_EQ(separator.At(120, separatorSize.cy / 2 - 1), RGB(197, 194, 184)) << "separator line";

    HMENU more = ::GetSubMenu(file_, 3);
    DrawnItem help(menu_, more, ItemData(more, 0), 0, size);
    // The image starts one pixel in from the item's edge; this probe falls on the image and not on
    // the column background.
    EXPECT_EQ(help.At(1 + Scaled(4), 1 + Scaled(10)), RGB(47, 107, 196)) << "the Help image's blue disc";
}

TEST_F(MenuTest, ANewDpiMeasuresEveryItemAgainAndHandsItToWindowsAgain) {
    MEASUREITEMSTRUCT before = Measure(file_, 0);
    // SetDpi comes first, then the image list for the doubled DPI. Each measurement below is
    // checked against ScaleForDpi at 2 * dpi_.
    menu_.SetDpi(2 * dpi_);
    menu_.SetImageList(LoadMenuImages(kTestMenuImages, kMenuImageSize, 2 * dpi_));

    EXPECT_EQ(Measure(file_, 0).itemHeight, static_cast<UINT>(ScaleForDpi(22, 2 * dpi_)));
    EXPECT_EQ(Measure(file_, 1).itemHeight, static_cast<UINT>(ScaleForDpi(10, 2 * dpi_)));
    // The width grows as well as the height, so text and column are measured again at the new DPI.
    EXPECT_GT(Measure(file_, 0).itemWidth, before.itemWidth);
    HMENU more = ::GetSubMenu(file_, 3);
    EXPECT_EQ(Measure(more, 0).itemHeight, static_cast<UINT>(ScaleForDpi(22, 2 * dpi_))) << "drop-downs below too";

    // Twice the 160-pixel width used at the original DPI.
    SIZE size = {320, ScaleForDpi(22, 2 * dpi_)};
    DrawnItem help(menu_, more, ItemData(more, 0), 0, size);
    int column = ScaleForDpi(20, 2 * dpi_) + ScaleForDpi(2, 2 * dpi_);
    // column - 1 is the last pixel inside the icon column at the new scale.
    EXPECT_EQ(help.At(column - 1, size.cy / 2), RGB(236, 233, 216)) << "the icon column at the new width";
    EXPECT_EQ(help.At(1 + ScaleForDpi(4, 2 * dpi_), 1 + ScaleForDpi(10, 2 * dpi_)), RGB(47, 107, 196))
        << "the Help image drawn for the new DPI";
}

// --- skinned header --------------------------------------------------------------------------

TEST(HeaderTest, RowsStartBelowAHeaderOfFixedHeight) {
    ParentWindow parent;
    HWND list = parent.AddChild(WC_LISTVIEWW, L"", LVS_REPORT | WS_BORDER, {10, 10, 400, 200}, 1020);
    CHeaderCtrlCl header;
    ASSERT_TRUE(header.Attach(ListView_GetHeader(list)));
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 100;
    column.pszText = const_cast<wchar_t*>(L"Record Name");
    ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"first");
    ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));

    // A header height of 20 pixels, scaled by the list's DPI. The header keeps this height
    // whatever its font asks for.
    int height = ScaleForDpi(20, WindowDpi(list));
    RECT headerRect = {};
    ::GetWindowRect(ListView_GetHeader(list), &headerRect);
    EXPECT_EQ(headerRect.bottom - headerRect.top, height);
    // For LVM_GETITEMRECT the LVIR_ code goes in left, and the row comes back in the list's client
    // coordinates. A top equal to the header height means the first row starts right below the
    // header.
    RECT row = {LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.top, height);

    // The window moves to a screen of twice the DPI: the header and the rows follow.
    int doubled = ScaleForDpi(20, 2 * WindowDpi(list));
    // SetDpi is called directly; the window does not move to another screen.
    header.SetDpi(2 * WindowDpi(list));
    ::GetWindowRect(ListView_GetHeader(list), &headerRect);
    EXPECT_EQ(headerRect.bottom - headerRect.top, doubled);
    // The previous LVM_GETITEMRECT overwrote row, so the LVIR_BOUNDS code is set again.
    row = {LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.top, doubled);
}

// --- no GDI object left behind ---------------------------------------------------------------

TEST(GdiTest, HundredsOfRepaintsLeaveNoGdiObjectBehind) {
    ParentWindow parent;
    CXPButton button(parent.Handle());
    button.Attach(parent.AddChild(L"BUTTON", L"Stop (Shift + F2)", BS_PUSHBUTTON, {10, 10, 130, 54}, 1002));
    CHyperLink link;
    link.Attach(parent.AddChild(L"STATIC", L"https://www.quorvane.com", 0, {10, 70, 300, 90}, 1025));
    HWND list = parent.AddChild(WC_LISTVIEWW, L"", LVS_REPORT, {10, 100, 400, 200}, 1020);
    CHeaderCtrlCl header;
    header.Attach(ListView_GetHeader(list));
    CMenuEx menu;
    menu.LoadMainMenu(kTestMenu, parent.Handle());
    menu.SetImageList(LoadMenuImages(kTestMenuImages, kMenuImageSize, 96));
    HMENU file = ::GetSubMenu(menu.Handle(), 0);
    // Item data of the first File item, reused for each direct DrawMenuItem call in the loop.
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoW(file, 0, TRUE, &info);
    for (HWND window : {button.Handle(), link.Handle(), ListView_GetHeader(list)}) {
        Repaint(window);  // first paints may create what lives as long as the program
    }

    int before = GdiObjectCount();
    // A count of zero would mean neither source could be read, and the comparison below would
    // prove nothing.
    ASSERT_GT(before, 0);
    ScopedWindowDc screen(nullptr);
    for (int i = 0; i < kRepaints; ++i) {
        Repaint(button.Handle());
        ::SendMessageW(button.Handle(), WM_MOUSEHOVER, 0, 0);
        ::SendMessageW(button.Handle(), WM_MOUSELEAVE, 0, 0);
        Repaint(link.Handle());
        Repaint(ListView_GetHeader(list));
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        // Odd rounds draw the item selected and even rounds plain, so both fills run kRepaints / 2
        // times.
        draw.itemState = (i % 2) ? ODS_SELECTED : 0;
        draw.hwndItem = reinterpret_cast<HWND>(file);
        // The menu item is drawn straight onto the screen DC, with no window of its own to
        // repaint.
        draw.hDC = screen.Get();
        draw.rcItem = {0, 0, 120, 22};
        draw.itemData = info.dwItemData;
        menu.DrawMenuItem(draw);
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

// Controls made, painted and gone. The first time also makes what Windows keeps for the
// program's life (fonts, caches), so only later times are counted.
void ShowControlsOnce() {
    ParentWindow parent;
    // parent is declared first, so it is destroyed last. The control objects go before it, and
    // then DestroyWindow takes their child windows with the top-level window.
    CXPButton button;
    button.Attach(parent.AddChild(L"BUTTON", L"Stop", BS_PUSHBUTTON, {10, 10, 130, 54}, 1002));
    CHyperLink link;
    link.Attach(parent.AddChild(L"STATIC", L"https://www.quorvane.com", 0, {10, 70, 300, 90}, 1025));
    CMenuEx menu;
    menu.LoadMainMenu(kTestMenu, parent.Handle());
    menu.SetImageList(LoadMenuImages(kTestMenuImages, kMenuImageSize, 96));
    Repaint(parent.Handle());
}

TEST(GdiTest, ControlsGiveBackTheirObjectsWhenTheyGo) {
    // Only this first call may leave objects for the program's lifetime. Two further calls must
    // leave the count where it was after the first.
    ShowControlsOnce();
    int before = GdiObjectCount();
    ShowControlsOnce();
    ShowControlsOnce();
    EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace

#pragma once
// The main window's menu with drop-downs drawn by the program: a light-blue item background with
// a beige icon column, a framed light-blue selection, grey separator lines, tab-aligned
// accelerators, check signs and images from an image list. The menu bar itself stays a plain
// system menu bar; every drop-down below it is a CMenuEx of its own whose items are owner-drawn.
// The window that shows the menu passes WM_MEASUREITEM and WM_DRAWITEM of menus to it.

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../win/Handles.h"

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ::ImageList_Destroy(h); }
};
using UniqueImageList = UniqueResource<ImageListTraits>;

// An image list of square images (at 96 DPI `imageSize` pixels, scaled for `dpi`) filled from a
// bitmap resource holding the images side by side, without a mask.
UniqueImageList LoadMenuImages(int bitmapId, int imageSize, int dpi);

class CMenuEx;

// One position of a menu; the item data of an owner-drawn entry points to it.
struct MENUITEM {
    std::wstring text;  // as in the template, with "&" marks and a tab before an accelerator
    int id = 0;         // -1 for an entry that opens a drop-down, 0 for a separator
    int width = 0;
    int height = 0;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST disabledImages = nullptr;
    HIMAGELIST hotImages = nullptr;
    int imageIndex = -1;
    bool isSubmenu = false;
    std::unique_ptr<CMenuEx> submenu;  // the drop-down the entry opens
};

class CMenuEx {
public:
    CMenuEx() = default;
    virtual ~CMenuEx() { Clear(); }
    CMenuEx(const CMenuEx&) = delete;
    CMenuEx& operator=(const CMenuEx&) = delete;

    HMENU Handle() const { return menu_; }

    // Builds the menu from a menu resource; `owner`, the window that will show it, measures the
    // texts and gives the DPI. False if the menu cannot be made.
    bool LoadMainMenu(int menuResourceId, HWND owner);
    bool LoadFromMenu(HMENU source);
    // Positions are always by position. False when the system refuses the entry.
    bool InsertItem(int position, UINT flags, UINT_PTR idOrSubmenu, const std::wstring& text);
    // The owner window moved to a screen of another DPI: every item is measured for it. The
    // image list, drawn for one DPI, is the owner's to replace.
    void SetDpi(int dpi);

    // The top menu owns the list from here on and destroys it in Clear.
    void SetImageList(UniqueImageList list);
    // Command commandIds[j] shows image j, in this menu and every drop-down below.
    void SetImageIndices(std::span<const int> commandIds);

    // For the owner window's WM_MEASUREITEM and WM_DRAWITEM of a menu item.
    void MeasureMenuItem(MEASUREITEMSTRUCT& measure) const;
    void DrawMenuItem(const DRAWITEMSTRUCT& draw);
    // For the owner window's WM_MENUCHAR: owner-drawn items have no mnemonics Windows could see.
    LRESULT MenuChar(wchar_t typed, HMENU menu);

    void Clear();

protected:
    virtual void DrawItem(const DRAWITEMSTRUCT& draw);
    virtual void DrawBackground(HDC dc, const RECT& item);
    virtual void DrawItemIcon(HDC dc, const RECT& item, const DRAWITEMSTRUCT& draw);
    virtual void DrawItemText(HDC dc, const RECT& item, const DRAWITEMSTRUCT& draw);
    virtual void DrawSelection(HDC dc, const RECT& item, const DRAWITEMSTRUCT& draw);
    virtual std::unique_ptr<CMenuEx> NewPopup() { return std::make_unique<CMenuEx>(); }

    bool isPopup_ = false;
    int separatorHeight_ = 10;  // at 96 DPI
    COLORREF backColor_ = RGB(140, 190, 235);
    COLORREF textColor_ = ::GetSysColor(COLOR_MENUTEXT);
    COLORREF normalTextColor_ = ::GetSysColor(COLOR_MENUTEXT);
    COLORREF iconColumnColor_ = RGB(236, 233, 216);
    COLORREF selectBorderColor_ = RGB(49, 106, 197);
    COLORREF selectFillColor_ = RGB(200, 220, 253);
    int imageWidth_ = 20;  // in pixels of the owner window
    int imageHeight_ = 20;
    HIMAGELIST normalImages_ = nullptr;
    HIMAGELIST disabledImages_ = nullptr;
    HIMAGELIST hotImages_ = nullptr;
    std::vector<std::unique_ptr<MENUITEM>> items_;

private:
    bool ImportItems(HMENU source);
    std::unique_ptr<MENUITEM> NewItem(UINT flags, UINT_PTR idOrSubmenu, const std::wstring& text);
    int MeasureText(const std::wstring& text) const;
    void SizeItem(MENUITEM& item) const;
    bool MakeOwnerDrawn(int position, const MENUITEM& item);
    CMenuEx* FindMenu(HMENU menu);
    void SetImageListHandle(HIMAGELIST list);
    void DrawCheckSign(HDC dc, const RECT& box, const DRAWITEMSTRUCT& draw);

    HMENU menu_ = nullptr;
    HWND owner_ = nullptr;
    int dpi_ = 96;
    UniqueImageList ownedImages_;
};

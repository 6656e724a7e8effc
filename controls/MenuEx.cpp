/*
 * Builds owner-drawn menus from a menu resource. Each entry is copied into an owned MENUITEM
 * record whose address Windows hands back as item data, and each drop-down becomes a nested
 * CMenuEx built the same way. Item sizes are measured when items are inserted and again in SetDpi,
 * then combined with the image size when Windows asks during WM_MEASUREITEM. Drawing paints
 * background, selection box, text, and icon or check sign in that order on a saved DC. FindMenu
 * walks the tree so that draw requests and typed mnemonics reach the drop-down holding a menu
 * handle. Image lists are shared by handle with every item, and only the list given to
 * SetImageList is owned.
 */
#include "MenuEx.h"

#include <algorithm>

#include "DpiScale.h"
#include "WindowDpi.h"
#include "MenuLayout.h"

namespace {

// GetMemuStringW cuts longer item texts to fit this buffer, leaving room for the null.
constexpr int kMaxItemText = 1024;
constexpr int kIconColumnExtra = 2;  // the icon column is this much wider than the image area
constexpr int kTextIndent = 10;      // from the image area to the text
// This is the number of pixels at 96 DPI by which the check sign is lifted above the box's centre.
constexpr int kCheckSignRaise = 4;
constexpr COLORREF kGrayedText = RGB(128, 128, 128);
constexpr COLORREF kSeparatorColour = RGB(197, 194, 184);
constexpr wchar_t kCheckSign[] = L"\u221A";
// Measuring uses the same flags plus DT_CALCRECT, so measured and drawn text agree.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP;

MenuEntryKind KindOf(const MENUITEM& item) {
    // The submenu flag is checked first because submenu records carry id -1. Id 0 marks a
    // separator.
    if (item.isSubmenu) {
        return MenuEntryKind::Submenu;
    }
    return item.id == 0 ? MenuEntryKind::Separator : MenuEntryKind::Command;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    UniqueBrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, brush.Get());
}

// A rectangle with a one-pixel frame in one colour and a fill in another.
void FramedBox(HDC dc, const RECT& rect, COLORREF frame, COLORREF fill) {
    UniquePen pen(::CreatePen(PS_SOLID, 1, frame));
    UniqueBrush brush(::CreateSolidBrush(fill));
    // The pen and brush are selected only for the Rectangle call. Destructors run in reverse
    // order, so the previous objects are back in the DC before the pen and brush are deleted.
    ScopedSelect selectedPen(dc, pen.Get());
    ScopedSelect selectedBrush(dc, brush.Get());
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[kMaxItemText] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, kMaxItemText, MF_BYPOSITION);
    return text;
}

using SystemParametersForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// Windows 10 1607 and later tell the metrics of any DPI; older systems only those of the screen.
bool NonClientMetrics(NONCLIENTMETRICSW& metrics, int dpi) {
    // The function is looked up by name instead of linked, and a null result falls back to
    // SystemParametersInfoW below.
    static const auto forDpi = reinterpret_cast<SystemParametersForDpiFunction>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    metrics.cbSize = sizeof metrics;
    if (forDpi != nullptr) {
        // The last argument gives the DPI the metrics are scaled for.
        return forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)) != FALSE;
    }
    return ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
}

// The font Windows draws menus in at the DPI.
UniqueFont CreateMenuFont(int dpi) {
    NONCLIENTMETRICSW metrics = {};
    // An empty font makes MeasureText measure in the DC's current font instead.
    if (!NonClientMetrics(metrics, dpi)) {
        return UniqueFont();
    }
    return UniqueFont(::CreateFontIndirectW(&metrics.lfMenuFont));
}

// ModifyMenuW redefines the whole entry, so the separator or popup flag is given again alongside
// MF_OWNERDRAW.
UINT KindFlag(MenuEntryKind kind) {
    switch (kind) {
    case MenuEntryKind::Separator: return MF_SEPARATOR;
    case MenuEntryKind::Submenu: return MF_POPUP;
    default: return 0;
    }
}

}  // namespace

UniqueImageList LoadMenuImages(int bitmapId, int imageSize, int dpi) {
    // The list is made at the scaled size, and the strip is stretched by the same factor so each
    // image fills one slot. For example, at 144 DPI a 16-pixel size gives 24, and a 144-pixel-wide
    // strip becomes 216.
    int size = ScaleForDpi(imageSize, dpi);
    UniqueImageList list(::ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 9, 0));
    UniqueBitmap strip(static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP, 0, 0, 0)));
    BITMAP info = {};
    // When a load fails, the list comes back as it is: empty, or null if it could not be created.
    if (!list || !strip || !::GetObjectW(strip.Get(), sizeof info, &info)) {
        return list;
    }
    if (size != imageSize) {  // the strip is drawn for 96 DPI
        // LR_COPYDELETEORG deletes the original that Release handed over, so only the scaled copy
        // is owned.
        strip.Reset(static_cast<HBITMAP>(::CopyImage(strip.Release(), IMAGE_BITMAP, ScaleForDpi(info.bmWidth, dpi),
                                                     ScaleForDpi(info.bmHeight, dpi), LR_COPYDELETEORG)));
    }
    ::ImageList_Add(list.Get(), strip.Get(), nullptr);
    return list;
}

bool CMenuEx::LoadMainMenu(int menuResourceId, HWND owner) {
    owner_ = owner;
    // The DPI is read before anything is measured, because LoadFromMenu and every drop-down
    // inherit it.
    dpi_ = WindowDpi(owner);
    HMENU source = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menuResourceId));
    bool loaded = LoadFromMenu(source);
    // Everything, drop-downs included, has been copied into new menus by now, so the template and
    // its submenus are destroyed.
    if (source) {
        ::DestroyMenu(source);
    }
    return loaded;
}

bool CMenuEx::LoadFromMenu(HMENU source) {
    // Loading again first tears down the previous menu and its records.
    if (menu_) {
        Clear();
    }
    // Drop-downs get popup menus, and the top menu gets a bar.
    menu_ = isPopup_ ? ::CreatePopupMenu() : ::CreateMenu();
    if (menu_ == nullptr) {
        return false;
    }
    // This is the default image size at this DPI. SetImageListHandle later replaces it with the
    // list's own icon size.
    imageWidth_ = imageHeight_ = ScaleForDpi(kMenuImageSize, dpi_);
    // A null source leaves an empty menu and reports failure.
    return source != nullptr && ImportItems(source);
}

bool CMenuEx::ImportItems(HMENU source) {
    int count = ::GetMenuItemCount(source);
    for (int position = 0; position < count; ++position) {
        // GetMenuItemID gives -1 for an entry that opens a submenu and 0 for a separator.
        auto id = static_cast<int>(::GetMenuItemID(source, position));
        bool inserted = false;
        if (id == 0) {
            inserted = InsertItem(position, MF_SEPARATOR, 0, L"");
        } else {
            // The low byte holds the state flags. For a submenu entry the high byte holds its item
            // count, which must not reach InsertItem as flags.
            UINT state = ::GetMenuState(source, position, MF_BYPOSITION) & 0xFF;
            bool opensSubmenu = id == -1;
            // For a submenu the entry is the template's submenu handle, which NewItem copies into
            // a new drop-down.
            UINT_PTR entry = opensSubmenu ? reinterpret_cast<UINT_PTR>(::GetSubMenu(source, position))
                                          : static_cast<UINT_PTR>(id);
            inserted = InsertItem(position, opensSubmenu ? state | MF_POPUP : state, entry, MenuText(source, position));
        }
        // The import stops at the first failure, and the items before it stay inserted.
        if (!inserted) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<MENUITEM> CMenuEx::NewItem(UINT flags, UINT_PTR idOrSubmenu, const std::wstring& text) {
    auto item = std::make_unique<MENUITEM>();
    MenuEntryKind kind = MenuEntryKind::Command;
    if (flags & MF_SEPARATOR) {
        kind = MenuEntryKind::Separator;
    } else if (flags & MF_POPUP) {
        kind = MenuEntryKind::Submenu;
        item->submenu = NewPopup();
        // The drop-down gets its owner and DPI before LoadFromMenu, because it measures its items
        // there with both.
        item->submenu->isPopup_ = true;
        item->submenu->owner_ = owner_;
        item->submenu->dpi_ = dpi_;
        item->submenu->LoadFromMenu(reinterpret_cast<HMENU>(idOrSubmenu));
        item->isSubmenu = true;
        // This is the same -1 that GetMenuItemID reports for such entries.
        item->id = -1;
    } else {
        item->id = static_cast<int>(idOrSubmenu);
    }
    // Separators keep no text and no images. Other items share the menu's current image list
    // handles.
    if (kind != MenuEntryKind::Separator) {
        item->text = text;
        item->normalImages = normalImages_;
        item->disabledImages = disabledImages_;
        item->hotImages = hotImages_;
    }
    SizeItem(*item);
    return item;
}

void CMenuEx::SizeItem(MENUITEM& item) const {
    MenuEntryKind kind = KindOf(item);
    MenuItemSize size =
        BaseItemSize(kind, kind == MenuEntryKind::Separator ? 0 : MeasureText(item.text), separatorHeight_, dpi_);
    item.width = size.width;
    item.height = size.height;
}

// Every item is measured again at the new DPI, and each drop-down item is handed to Windows again
// so that it asks for the item's size anew.
void CMenuEx::SetDpi(int dpi) {
    dpi_ = dpi;
    imageWidth_ = imageHeight_ = ScaleForDpi(kMenuImageSize, dpi_);
    for (std::size_t position = 0; position < items_.size(); ++position) {
        MENUITEM& item = *items_[position];
        if (item.submenu) {
            item.submenu->SetDpi(dpi);
        }
        SizeItem(item);
        // Only drop-downs are owner-drawn, so only their entries are redefined. The same record
        // address goes in again as item data.
        if (isPopup_) {
            MakeOwnerDrawn(static_cast<int>(position), item);
        }
    }
}

bool CMenuEx::MakeOwnerDrawn(int position, const MENUITEM& item) {
    // A submenu entry is redefined with the drop-down's own handle so the popup stays attached.
    UINT_PTR entry = item.isSubmenu ? reinterpret_cast<UINT_PTR>(item.submenu->Handle()) : static_cast<UINT_PTR>(item.id);
    // The record's address becomes the item data that WM_MEASUREITEM and WM_DRAWITEM hand back.
    // items_ holds each record by unique_ptr, so that address stays fixed when the vector grows or
    // shifts.
    return ::ModifyMenuW(menu_, static_cast<UINT>(position), MF_BYPOSITION | MF_OWNERDRAW | KindFlag(KindOf(item)),
                         entry, reinterpret_cast<const wchar_t*>(&item)) != FALSE;
}

// Measured in the font Windows draws the menu in, on the owner window's DC.
int CMenuEx::MeasureText(const std::wstring& text) const {
    ScopedWindowDc dc(owner_);
    UniqueFont font = CreateMenuFont(dpi_);
    // A new font is made per measurement. Without one, the DC's current font is measured.
    ScopedSelect selected(dc.Get(), font ? font.Get() : ::GetCurrentObject(dc.Get(), OBJ_FONT));
    RECT bounds = {};
    ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &bounds, kTextFormat | DT_CALCRECT);
    // DT_CALCRECT only widens the empty rect to fit the text and draws nothing.
    return bounds.right - bounds.left;
}

bool CMenuEx::InsertItem(int position, UINT flags, UINT_PTR idOrSubmenu, const std::wstring& text) {
    std::unique_ptr<MENUITEM> item = NewItem(flags, idOrSubmenu, text);
    // Windows gets the new drop-down's handle, not the template's submenu.
    UINT_PTR entry = item->isSubmenu ? reinterpret_cast<UINT_PTR>(item->submenu->Handle()) : idOrSubmenu;
    bool separator = KindOf(*item) == MenuEntryKind::Separator;
    // The entry is inserted as plain text first, and a separator gets no string.
    if (!::InsertMenuW(menu_, static_cast<UINT>(position), MF_BYPOSITION | flags, entry,
                       separator ? nullptr : text.c_str())) {
        return false;
    }
    // The bar's own entries stay plain text; the template's states of drop-down items are not kept.
    if (isPopup_ && !MakeOwnerDrawn(position, *item)) {
        ::RemoveMenu(menu_, static_cast<UINT>(position), MF_BYPOSITION);
        // The insert is undone so the menu and items_ stay in step, position for position.
        return false;
    }
    // A position past the end is clamped to the end, where InsertMenuW also appends, keeping both
    // in the same order.
    items_.insert(items_.begin() + std::min<std::size_t>(static_cast<std::size_t>(position), items_.size()),
                  std::move(item));
    return true;
}

void CMenuEx::SetImageList(UniqueImageList list) {
    // Assigning destroys any list owned before. The new one is then shared like any handle.
    ownedImages_ = std::move(list);
    SetImageListHandle(ownedImages_.Get());
}

void CMenuEx::SetImageListHandle(HIMAGELIST list) {
    // Every item down the drop-down tree gets the normal list.
    normalImages_ = list;
    int width = 0;
    int height = 0;
    // The image size follows the list's icon size, while a null list keeps the last size.
    if (list && ::ImageList_GetIconSize(list, &width, &height)) {
        imageWidth_ = width;
        imageHeight_ = height;
    }
    for (auto& item : items_) {
        item->normalImages = list;
        if (item->submenu) {
            item->submenu->SetImageListHandle(list);
        }
    }
}

void CMenuEx::SetImageIndices(std::span<const int> commandIds) {
    // Without a normal image list no indices are set.
    if (normalImages_ == nullptr) {
        return;
    }
    for (auto& item : items_) {
        if (item->submenu) {
            item->submenu->SetImageIndices(commandIds);
        } else if (item->id != 0) {
            int index = ImageIndexOfCommand(commandIds, item->id);
            // A negative result from ImageIndexOfCommand leaves the item's earlier index in place.
            if (index >= 0) {
                item->imageIndex = index;
            }
        }
    }
}

void CMenuEx::MeasureMenuItem(MEASUREITEMSTRUCT& measure) const {
    // Other owner-drawn controls, and entries without a record, are left alone.
    if (measure.CtlType != ODT_MENU || measure.itemData == 0) {
        return;
    }
    const auto& item = *reinterpret_cast<const MENUITEM*>(measure.itemData);
    // The image size comes from the first list the item has: normal, then disabled, then hot.
    HIMAGELIST images = item.normalImages ? item.normalImages : item.disabledImages ? item.disabledImages : item.hotImages;
    MenuItemSize imageSize = {};
    bool hasImages = images && ::ImageList_GetIconSize(images, &imageSize.width, &imageSize.height);
    // Without images, MeasuredItemSize gets null in place of an image size.
    MenuItemSize size = MeasuredItemSize(KindOf(item), {item.width, item.height}, hasImages ? &imageSize : nullptr, dpi_);
    measure.itemWidth = static_cast<UINT>(size.width);
    measure.itemHeight = static_cast<UINT>(size.height);
}

CMenuEx* CMenuEx::FindMenu(HMENU menu) {
    // The search is depth-first: this menu, then each drop-down's subtree in item order. It
    // returns null when the handle belongs to none of them.
    if (menu == menu_) {
        return this;
    }
    for (auto& item : items_) {
        if (item->submenu) {
            if (CMenuEx* found = item->submenu->FindMenu(menu)) {
                return found;
            }
        }
    }
    return nullptr;
}

void CMenuEx::DrawMenuItem(const DRAWITEMSTRUCT& draw) {
    if (draw.CtlType != ODT_MENU || draw.itemData == 0) {
        return;
    }
    // For menus, hwndItem carries the menu handle. An unknown handle falls back to drawing with
    // this menu.
    CMenuEx* owner = FindMenu(reinterpret_cast<HMENU>(draw.hwndItem));
    (owner ? owner : this)->DrawItem(draw);
}

LRESULT CMenuEx::MenuChar(wchar_t typed, HMENU menu) {
    CMenuEx* dropDown = FindMenu(menu);
    if (dropDown == nullptr) {
        // A menu outside this tree is answered with MNC_IGNORE.
        return MAKELRESULT(0, MNC_IGNORE);
    }
    std::vector<std::wstring> texts;
    int highlighted = -1;
    // Texts are collected in position order, which matches the menu because items_ mirrors its
    // entries. The highlighted entry is read from the live menu's state.
    for (std::size_t i = 0; i < dropDown->items_.size(); ++i) {
        texts.push_back(dropDown->items_[i]->text);
        if (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) {
            highlighted = static_cast<int>(i);
        }
    }
    MenuCharAnswer answer = AnswerMenuChar(texts, typed, highlighted);
    switch (answer.action) {
    // The position goes in the low word and the command in the high word, as WM_MENUCHAR expects.
    case MenuCharAnswer::Action::Execute: return MAKELRESULT(answer.position, MNC_EXECUTE);
    case MenuCharAnswer::Action::Select: return MAKELRESULT(answer.position, MNC_SELECT);
    default: return MAKELRESULT(0, MNC_IGNORE);
    }
}

void CMenuEx::DrawItem(const DRAWITEMSTRUCT& draw) {
    // The saved DC undoes every pen, brush, font and colour the steps below select. Their order
    // layers background, selection box, text and icon.
    ScopedSavedDc saved(draw.hDC);
    DrawBackground(draw.hDC, draw.rcItem);
    DrawSelection(draw.hDC, draw.rcItem, draw);
    DrawItemText(draw.hDC, draw.rcItem, draw);
    DrawItemIcon(draw.hDC, draw.rcItem, draw);
}

void CMenuEx::DrawBackground(HDC dc, const RECT& item) {
    FillSolid(dc, item, backColor_);
    // The icon column is the image width plus a margin. For example, at 120 DPI the extra 2 scales
    // to (240 + 48) / 96 = 3, so 20-pixel images give a 23-pixel column.
    RECT column = {item.left, item.top, item.left + imageWidth_ + ScaleForDpi(kIconColumnExtra, dpi_), item.bottom};
    FillSolid(dc, column, iconColumnColor_);
}

void CMenuEx::DrawSelection(HDC dc, const RECT& item, const DRAWITEMSTRUCT& draw) {
    const auto& entry = *reinterpret_cast<const MENUITEM*>(draw.itemData);
    // A grayed or disabled item gets no selection box even when Windows marks it selected.
    bool selectable = (draw.itemState & ODS_SELECTED) && !(draw.itemState & (ODS_GRAYED | ODS_DISABLED));
    if (KindOf(entry) != MenuEntryKind::Separator && selectable) {
        FramedBox(dc, item, selectBorderColor_, selectFillColor_);
    }
}

void CMenuEx::DrawItemText(HDC dc, const RECT& item, const DRAWITEMSTRUCT& draw) {
    const auto& entry = *reinterpret_cast<const MENUITEM*>(draw.itemData);
    RECT text = item;
    // Text begins after the image area and the indent. The separator line starts at the same
    // place.
    text.left += imageWidth_ + ScaleForDpi(kTextIndent, dpi_);
    ::SetBkMode(dc, TRANSPARENT);
    if (KindOf(entry) == MenuEntryKind::Separator) {
        UniquePen pen(::CreatePen(PS_SOLID, 1, kSeparatorColour));
        ScopedSelect selected(dc, pen.Get());
        // The separator line sits one pixel above the middle. For example, in a 9-pixel item
        // starting at top 0, y = 0 + 4 - 1 = 3.
        int y = item.top + (item.bottom - item.top) / 2 - 1;
        ::MoveToEx(dc, text.left, y, nullptr);
        ::LineTo(dc, item.right, y);
    } else {
        // The text is measured on a copy so the top can be centred. For example, a 22-pixel item
        // with 16-pixel text moves the top down 3.
        RECT measured = text;
        ::DrawTextW(dc, entry.text.c_str(), -1, &measured, kTextFormat | DT_CALCRECT);
        text.top += ((item.bottom - item.top) - (measured.bottom - measured.top)) / 2;
        // Grayed takes precedence over selected. Selected items use textColor_, and all others use
        // normalTextColor_.
        COLORREF colour = (draw.itemState & ODS_GRAYED)     ? kGrayedText
                          : (draw.itemState & ODS_SELECTED) ? textColor_
                                                            : normalTextColor_;
        ::SetTextColor(dc, colour);
        // Mnemonics are underlined only once the user works the menu with the keyboard.
        UINT cues = (draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
        ::DrawTextW(dc, entry.text.c_str(), -1, &text, kTextFormat | cues);
    }
    ::SetBkMode(dc, OPAQUE);
}

void CMenuEx::DrawItemIcon(HDC dc, const RECT& item, const DRAWITEMSTRUCT& draw) {
    const auto& entry = *reinterpret_cast<const MENUITEM*>(draw.itemData);
    // The box sits one pixel in from the item's top-left corner and is the size of one image.
    RECT box = {item.left + 1, item.top + 1, item.left + imageWidth_ + 1, item.top + 1 + imageHeight_};
    // A checked item shows the check sign in a framed box instead of its image.
    if (draw.itemState & ODS_CHECKED) {
        FramedBox(dc, box, selectBorderColor_, selectFillColor_);
        DrawCheckSign(dc, box, draw);
        return;
    }
    // A negative index draws no image.
    if (entry.imageIndex < 0) {
        return;
    }
    // Grayed items use the disabled list if there is one, and selected items use the hot list.
    // Otherwise the normal list is used.
    HIMAGELIST images = entry.normalImages;
    if ((draw.itemState & ODS_GRAYED) && entry.disabledImages) {
        images = entry.disabledImages;
    } else if (!(draw.itemState & ODS_GRAYED) && (draw.itemState & ODS_SELECTED) && entry.hotImages) {
        images = entry.hotImages;
    }
    if (images) {
        ::ImageList_Draw(images, entry.imageIndex, dc, box.left, box.top, ILD_TRANSPARENT);
    }
}

void CMenuEx::DrawCheckSign(HDC dc, const RECT& box, const DRAWITEMSTRUCT& draw) {
    SIZE sign = {};
    ::GetTextExtentPoint32W(dc, kCheckSign, 1, &sign);
    // The sign is centred on the box, then lifted by the scaled raise.
    int x = (box.left + box.right) / 2 - sign.cx / 2;
    int y = (box.top + box.bottom) / 2 - ScaleForDpi(kCheckSignRaise, dpi_) - sign.cy / 2;
    ::SetBkMode(dc, TRANSPARENT);
    // A grayed check is drawn embossed by DSS_DISABLED instead of in a text colour.
    if (draw.itemState & ODS_GRAYED) {
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(kCheckSign), 1, x, y, sign.cx, sign.cy,
                     DST_TEXT | DSS_DISABLED);
    } else {
        ::SetTextColor(dc, (draw.itemState & ODS_SELECTED) ? textColor_ : normalTextColor_);
        ::TextOutW(dc, x, y, kCheckSign, 1);
    }
}

// The lists go first (the top menu's own), then the items from the front, each drop-down cleared
// before its entry goes; last the menu itself, unless its window has already destroyed it.
void CMenuEx::Clear() {
    ownedImages_.Reset();
    normalImages_ = disabledImages_ = hotImages_ = nullptr;
    while (!items_.empty()) {
        // RemoveMenu detaches a drop-down without destroying it, so its own Clear destroys it.
        // Removing entry 0 each time matches erasing the front record.
        if (menu_ && ::IsMenu(menu_)) {
            ::RemoveMenu(menu_, 0, MF_BYPOSITION);
        }
        if (items_.front()->submenu) {
            items_.front()->submenu->Clear();
        }
        items_.erase(items_.begin());
    }
    if (menu_ && ::IsMenu(menu_)) {
        ::DestroyMenu(menu_);
    }
    // A null handle marks the object as empty for LoadFromMenu's next check.
    menu_ = nullptr;
}

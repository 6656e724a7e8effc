#pragma once
// The owner-drawn menu's arithmetic: how big each drop-down item is and which image it shows.
// Sizes are for 96 DPI; the menu scales them for its window.

#include <span>
#include <string>
#include <string_view>

enum class MenuEntryKind { Command, Submenu, Separator };

struct MenuItemSize {
    int width;
    int height;
    friend bool operator==(const MenuItemSize&, const MenuItemSize&) = default;
};

constexpr int kMenuSeparatorHeight = 10;
constexpr int kMenuImageSize = 20;  // the image area when the menu has no image list

// The item's own size before the image area: text width (in pixels of the window) plus room for
// the arrow of a drop-down; a separator is `separatorHeight` (at 96 DPI) high.
MenuItemSize BaseItemSize(MenuEntryKind kind, int textWidth, int separatorHeight, int dpi);

// What the menu reports to Windows: a separator as it is, any other item with the image area
// (the image list's image size, or the default scaled for the DPI when there is none) added.
MenuItemSize MeasuredItemSize(MenuEntryKind kind, MenuItemSize base, const MenuItemSize* imageSize, int dpi);

// The image of a command: the index of the last entry of the table naming its id, or -1.
int ImageIndexOfCommand(std::span<const int> commandIds, int id);

// The mnemonic of a menu text: the character after its first single "&" ("&&" is an ampersand), or 0.
wchar_t MenuMnemonic(std::wstring_view text);

// How a drop-down answers a typed character (WM_MENUCHAR), as Windows answers for its own menus:
// the one item with that mnemonic is chosen; of several, the next after the highlighted one is
// only highlighted. Letters match regardless of case.
struct MenuCharAnswer {
    enum class Action { None, Execute, Select };
    Action action = Action::None;
    int position = 0;
    friend bool operator==(const MenuCharAnswer&, const MenuCharAnswer&) = default;
};
MenuCharAnswer AnswerMenuChar(std::span<const std::wstring> texts, wchar_t typed, int highlighted);

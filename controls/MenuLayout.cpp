/*
 * Plain functions with no window state that give the size an owner-drawn drop-down item reports,
 * the image slot of a command and the answer to a typed mnemonic. Widths and heights are written
 * for 96 DPI and pass through ScaleForDpi for the window's DPI.
 */
#include "MenuLayout.h"

#include "DpiScale.h"

#include <cwctype>
#include <vector>

namespace {

// Room added to the text width, at 96 DPI; a drop-down entry gets more so that its arrow fits.
constexpr int kCommandExtraWidth = 10;
constexpr int kSubmenuExtraWidth = 25;
constexpr int kItemBaseHeight = 2;

}  // namespace

MenuItemSize BaseItemSize(MenuEntryKind kind, int textWidth, int separatorHeight, int dpi) {
    switch (kind) {
    case MenuEntryKind::Separator: return {0, ScaleForDpi(separatorHeight, dpi)};
    case MenuEntryKind::Submenu: return {textWidth + ScaleForDpi(kSubmenuExtraWidth, dpi), ScaleForDpi(kItemBaseHeight, dpi)};
    // At 96 DPI a command whose text measures 80 pixels is 90 by 2 here and 110 by 22 once
    // MeasuredItemSize adds the default 20 by 20 image area.
    default: return {textWidth + ScaleForDpi(kCommandExtraWidth, dpi), ScaleForDpi(kItemBaseHeight, dpi)};
    }
}

MenuItemSize MeasuredItemSize(MenuEntryKind kind, MenuItemSize base, const MenuItemSize* imageSize, int dpi) {
    if (kind == MenuEntryKind::Separator) {
        return base;
    }
    int defaultImage = ScaleForDpi(kMenuImageSize, dpi);
    MenuItemSize image = imageSize ? *imageSize : MenuItemSize{defaultImage, defaultImage};
    return {base.width + image.width, base.height + image.height};
}

int ImageIndexOfCommand(std::span<const int> commandIds, int id) {
    int index = -1;
    // The loop does not stop at the first hit, so the last entry wins: with the table {5, 7, 5},
    // id 5 gets image 2.
    for (int j = 0; j < static_cast<int>(commandIds.size()); ++j) {
        if (commandIds[j] == id) {
            index = j;
        }
    }
    return index;
}

wchar_t MenuMnemonic(std::wstring_view text) {
    // Stopping one short of the end means a trailing "&" gives no mnemonic; "&&x&y" skips the pair
    // and returns 'y'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') {
            continue;
        }
        if (text[i + 1] != L'&') {
            return text[i + 1];
        }
        ++i;  // "&&" shows one ampersand
    }
    return 0;
}

MenuCharAnswer AnswerMenuChar(std::span<const std::wstring> texts, wchar_t typed, int highlighted) {
    std::vector<int> matches;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        wchar_t mnemonic = MenuMnemonic(texts[i]);
        if (mnemonic != 0 && std::towupper(mnemonic) == std::towupper(typed)) {
            matches.push_back(static_cast<int>(i));
        }
    }
    if (matches.empty()) {
        return {};
    }
    // A single match is executed at once; several matches only move the highlight.
    if (matches.size() == 1) {
        return {MenuCharAnswer::Action::Execute, matches.front()};
    }
    // Matches are in ascending position, so this finds the first one after the highlight; none
    // after it wraps to the first, e.g. matches {1, 4} with 4 highlighted selects 1.
    for (int position : matches) {
        if (position > highlighted) {
            return {MenuCharAnswer::Action::Select, position};
        }
    }
    return {MenuCharAnswer::Action::Select, matches.front()};
}

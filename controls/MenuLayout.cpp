#include "MenuLayout.h"

#include "DpiScale.h"

namespace {

constexpr int kCommandExtraWidth = 10;
constexpr int kSubmenuExtraWidth = 25;
constexpr int kItemBaseHeight = 2;

}  // namespace

MenuItemSize BaseItemSize(MenuEntryKind kind, int textWidth, int separatorHeight, int dpi) {
    switch (kind) {
    case MenuEntryKind::Separator: return {0, ScaleForDpi(separatorHeight, dpi)};
    case MenuEntryKind::Submenu: return {textWidth + ScaleForDpi(kSubmenuExtraWidth, dpi), ScaleForDpi(kItemBaseHeight, dpi)};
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
    for (int j = 0; j < static_cast<int>(commandIds.size()); ++j) {
        if (commandIds[j] == id) {
            index = j;
        }
    }
    return index;
}

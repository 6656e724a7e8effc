#include "KeyNames.h"

#include <windows.h>

#include <vector>

std::wstring LayoutKeyNames::KeyNameText(unsigned key, bool extended) const {
    UINT scanCode = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LONG keyMessageParameter = static_cast<LONG>((scanCode << 16) | (extended ? 0x1000000u : 0u));
    // The name is read in full however long it is: the buffer grows until it holds it.
    constexpr std::size_t kLongestName = 32768;
    std::vector<wchar_t> name(64);
    for (;;) {
        int length = ::GetKeyNameTextW(keyMessageParameter, name.data(), static_cast<int>(name.size()));
        if (length < static_cast<int>(name.size()) - 1 || name.size() >= kLongestName) {
            return std::wstring(name.data(), length > 0 ? length : 0);
        }
        name.resize(name.size() * 2);
    }
}

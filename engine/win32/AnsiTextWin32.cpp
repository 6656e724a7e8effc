#include "../AnsiText.h"

#include <windows.h>

std::wstring DecodeAnsiText(const char* text, std::size_t length) {
    if (length == 0) {
        return {};
    }
    int count = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0) {
        ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, static_cast<int>(length), wide.data(), count);
    }
    return wide;
}

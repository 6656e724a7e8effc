#include "../AnsiText.h"

// Outside Windows there is no thread code page: the bytes are taken as ISO 8859-1.
std::wstring DecodeAnsiText(const char* text, std::size_t length) {
    std::wstring wide;
    wide.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        wide += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    }
    return wide;
}

#include "MessageBox.h"

#include "../app/ProductProfile.h"
#include "../engine/TextFormat.h"

UINT WithDefaultIcon(UINT type) {
    if ((type & MB_ICONMASK) != 0) {
        return type;
    }
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return type | MB_ICONWARNING;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return type | MB_ICONQUESTION;
    default:
        return type;
    }
}

int AppMessageBox(const std::wstring& text, UINT type) {
    return ::MessageBoxW(::GetActiveWindow(), text.c_str(), ActiveProfile().productName,
                         WithDefaultIcon(type));
}

MessageAnswer AppMessageSink::Show(const std::wstring& text, MessageButtons buttons, MessageIcon icon) {
    UINT type = MB_OK;
    switch (buttons) {
    case MessageButtons::Ok: type = MB_OK; break;
    case MessageButtons::OkCancel: type = MB_OKCANCEL; break;
    case MessageButtons::YesNo: type = MB_YESNO; break;
    case MessageButtons::YesNoCancel: type = MB_YESNOCANCEL; break;
    }
    if (icon == MessageIcon::Information) {
        type |= MB_ICONINFORMATION;
    }
    switch (AppMessageBox(text, type)) {
    case IDYES: return MessageAnswer::Yes;
    case IDNO: return MessageAnswer::No;
    case IDCANCEL: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                        FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words(text != nullptr ? text : L"", length);
    ::LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
        words.pop_back();
    }
    return words.empty() ? FormatText(L"Error 0x%X.", {static_cast<unsigned>(error)}) : words;
}

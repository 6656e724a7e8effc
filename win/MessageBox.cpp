#include "MessageBox.h"

#include "../app/ProductProfile.h"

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

#include "AppMessageBox.h"

#include "../win/MessageBox.h"
#include "ProductProfile.h"

int AppMessageBox(const std::wstring& text, UINT type) {
    return ShowMessageBox(::GetActiveWindow(), ActiveProfile().productName, text, type);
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

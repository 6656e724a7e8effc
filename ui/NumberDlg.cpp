/*
 * Shows the caption, prompt and initial text. On OK it reads the edit and accepts the text only if
 * ValidateText calls it Valid and ReadNumber parses it; it then stores the number in value and
 * ends with IDOK.
 */
#include "NumberDlg.h"

#include <utility>

#include "../app/AppMessageBox.h"
#include "../engine/TextFormat.h"
#include "resource.h"

namespace {

constexpr wchar_t kNotInRangeText[] = L"Please enter a number from %s to %s.";

// Both range ends are shown through FormatNumber with decimals set to 0.
std::wstring NumberText(float number) {
    std::uint8_t decimals = 0;
    return FormatNumber(decimals, number);
}

}  // namespace

CNumberDlg::CNumberDlg(std::wstring caption, std::wstring prompt, std::wstring initialText, NumberRange range)
    : Dialog(IDD_EDIT_NUMBER),
      caption_(std::move(caption)),
      prompt_(std::move(prompt)),
      initialText_(std::move(initialText)),
      range_(range) {}

bool CNumberDlg::OnInitDialog() {
    ::SetWindowTextW(Handle(), caption_.c_str());
    ::SetDlgItemTextW(Handle(), IDC_NUMBER_PROMPT, prompt_.c_str());
    ::SetDlgItemTextW(Handle(), IDC_NUMBER_VALUE, initialText_.c_str());
    return false;  // the edit, the first tab stop, gets the focus with its text selected
}

bool CNumberDlg::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

void CNumberDlg::OnOK() {
    wchar_t text[64] = {};
    ::GetDlgItemTextW(Handle(), IDC_NUMBER_VALUE, text, static_cast<int>(std::size(text)));
    float number = 0;
    // On refusal the dialog stays open, with the focus back in the edit and all its text selected
    // for retyping.
    if (ValidateText(text, range_) != NumberValidation::Valid || !ReadNumber(text, number)) {
        AppMessageBox(FormatText(kNotInRangeText, {NumberText(range_.minValue), NumberText(range_.maxValue)}));
        ::SetFocus(Item(IDC_NUMBER_VALUE));
        ::SendDlgItemMessageW(Handle(), IDC_NUMBER_VALUE, EM_SETSEL, 0, -1);
        return;
    }
    value = number;
    EndDialog(IDOK);
}

/*
 * A number edit whose value exists only as its text, and a spin that steps it. CNumEdit reads and
 * writes that text through the free functions of NumberText, keeping the range, step, verbosity
 * and a precision that only grows. CNumSpinCtrl keeps a pointer to its buddy edit without owning
 * it, forwards range, step and value to it, and returns zero for all of them when no buddy is set.
 * Its own position is a dummy parked at kSpinDummyMiddle; each reflected UDN_DELTAPOS becomes a
 * ChangeBy on the edit.
 */
#include "NumEdit.h"

#include <commctrl.h>

#include <cwchar>

#include "../win/MessageBox.h"

namespace {

std::wstring WindowText(HWND window) {
    // One more than the length leaves room for the terminator; the resize keeps only what
    // GetWindowTextW actually copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// --- CNumEdit ------------------------------------------------------------------------------

std::wstring CNumEdit::Text() const { return WindowText(Handle()); }

void CNumEdit::GetRange(float& minValue, float& maxValue) const {
    minValue = range_.minValue;
    maxValue = range_.maxValue;
}

void CNumEdit::SetRange(float minValue, float maxValue) { range_ = {minValue, maxValue}; }

NumberValidation CNumEdit::ValidateText(const std::wstring& text) const {
    // The leading "::" reaches the free function, which the member of the same name would
    // otherwise hide; ChangeBy and MakeFormat below do the same.
    NumberValidation code = ::ValidateText(text, range_);
    std::wstring message = ValidationMessage(code);
    // ValidationMessage is empty for Valid and for a lone sign, so a lone "+" or "-" shows no box
    // yet still comes back as not Valid.
    if (verbose_ && !message.empty()) {
        // Captioned as the window the edit sits in, which bears the program's name.
        HWND topWindow = ::GetAncestor(Handle(), GA_ROOT);
        ShowMessageBox(topWindow, WindowText(topWindow), message, MB_ICONERROR);
    }
    return code;
}

NumberValidation CNumEdit::Validate() const { return ValidateText(Text()); }

bool CNumEdit::SetValue(float value) {
    if (value > range_.maxValue || value < range_.minValue) {
        return false;
    }
    std::wstring format;
    // MakeFormat can raise decimals_, which never drops again: after SetValue(0.25) the precision
    // is 2, so a later SetValue(3) shows "3.00".
    MakeFormat(format, value);
    wchar_t text[512];
    // The largest float has 39 integer digits; with sign, point and at most 255 decimals the text
    // stays under 300 characters.
    std::swprintf(text, 512, format.c_str(), static_cast<double>(value));
    ::SetWindowTextW(Handle(), text);
    ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
    ::SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    return true;
}

float CNumEdit::GetValue() const {
    // The lower end is the answer for any text that fails validation, so a caller cannot tell it
    // from a real minimum.
    float value = range_.minValue;
    if (Validate() == NumberValidation::Valid) {
        ReadNumber(Text(), value);
    }
    return value;
}

// The free ChangeBy clamps to the range, so SetValue never refuses here: text "9.5", step 1, one
// step and range 0 to 10 give 10.
void CNumEdit::ChangeBy(int steps) { SetValue(::ChangeBy(Text(), delta_, steps, range_)); }

void CNumEdit::MakeFormat(std::wstring& format, float value) { format = ::MakeFormat(decimals_, value); }

// --- CNumSpinCtrl --------------------------------------------------------------------------

void CNumSpinCtrl::SetDelta(float delta) {
    // With no buddy the step is dropped; GetDelta then reports 0.
    if (buddy_) {
        buddy_->SetDelta(delta);
    }
}

float CNumSpinCtrl::GetDelta() const { return buddy_ ? buddy_->GetDelta() : 0.0f; }

// SetValue(0) leaves the text as it is when 0 is outside the edit's range.
void CNumSpinCtrl::SetBuddy(CNumEdit& edit) {
    ::SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit.Handle()), 0);
    buddy_ = &edit;
    buddy_->SetValue(0);
}

HWND CNumSpinCtrl::GetBuddy() const {
    return reinterpret_cast<HWND>(::SendMessageW(Handle(), UDM_GETBUDDY, 0, 0));
}

void CNumSpinCtrl::GetRange(float& minValue, float& maxValue) const {
    minValue = maxValue = 0;
    if (buddy_) {
        buddy_->GetRange(minValue, maxValue);
    }
}

// The spin itself always gets the dummy range 0 to kSpinDummyMaximum, whatever the arguments; only
// the edit holds the real range.
void CNumSpinCtrl::SetRange(float minValue, float maxValue) {
    ::SendMessageW(Handle(), UDM_SETRANGE32, 0, kSpinDummyMaximum);
    if (buddy_) {
        buddy_->SetRange(minValue, maxValue);
    }
}

float CNumSpinCtrl::GetPos() const { return buddy_ ? buddy_->GetValue() : 0.0f; }

// The spin goes back to its dummy middle; the value itself is written into the edit's text.
void CNumSpinCtrl::SetPos(float value) {
    ::SendMessageW(Handle(), UDM_SETPOS32, 0, kSpinDummyMiddle);
    if (buddy_) {
        buddy_->SetValue(value);
    }
}

// The step goes to the edit; the spin's own position only has to stay clear of its ends. The
// control moves its position by the delta after this, from wherever it stands.
bool CNumSpinCtrl::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    // The NMHDR cast happens only for WM_NOTIFY because of the short circuit; other messages
    // return false and get the default handling.
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != UDN_DELTAPOS) {
        return false;
    }
    auto& change = *reinterpret_cast<NMUPDOWN*>(lParam);
    // Both the notification's position and the control's are moved, so the move that follows
    // starts from the middle.
    if (SpinNeedsRecentring(change.iPos, change.iDelta)) {
        change.iPos = kSpinDummyMiddle;
        ::SendMessageW(Handle(), UDM_SETPOS32, 0, kSpinDummyMiddle);
    }
    if (buddy_) {
        buddy_->ChangeBy(change.iDelta);
    }
    // Zero lets the up-down control carry out the change; a nonzero result would stop it.
    result = 0;
    return true;
}

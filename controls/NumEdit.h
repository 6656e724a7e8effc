#pragma once
// An edit that holds a number with a range, a step and a display precision, and the spin that
// steps it. The number lives only in the edit's text; the spin's own position is a dummy kept near
// the middle of its range, so it never stops at an end. The spin's parent reflects UDN_DELTAPOS
// to it.

#include <windows.h>

#include <cstdint>
#include <string>

#include "../win/SubclassedControl.h"
#include "NumberText.h"

class CNumEdit : public SubclassedControl {
public:
    CNumEdit() = default;

    bool Attach(HWND edit) { return Subclass(edit); }

    virtual void ChangeBy(int steps);
    virtual float GetDelta() const { return delta_; }
    virtual void SetDelta(float delta) { delta_ = delta; }
    virtual void GetRange(float& minValue, float& maxValue) const;
    virtual void SetRange(float minValue, float maxValue);
    virtual bool IsVerbose() const { return verbose_; }
    virtual void SetVerbose(bool verbose) { verbose_ = verbose; }
    virtual NumberValidation ValidateText(const std::wstring& text) const;
    virtual NumberValidation Validate() const;
    // False, with the text unchanged, for a value out of range.
    virtual bool SetValue(float value);
    // The lower end of the range when the text is not a valid number.
    virtual float GetValue() const;
    virtual void MakeFormat(std::wstring& format, float value);

private:
    std::wstring Text() const;

    std::uint8_t decimals_ = 0;  // digits after the point; only ever grows
    bool verbose_ = false;       // a message box when validation fails
    float delta_ = 1.0f;
    NumberRange range_;
};

class CNumSpinCtrl : public SubclassedControl {
public:
    CNumSpinCtrl() = default;

    bool Attach(HWND spin) { return Subclass(spin); }

    virtual void SetDelta(float delta);
    virtual float GetDelta() const;
    virtual void SetBuddy(CNumEdit& edit);
    virtual HWND GetBuddy() const;
    virtual void GetRange(float& minValue, float& maxValue) const;
    virtual void SetRange(float minValue, float maxValue);
    virtual float GetPos() const;
    virtual void SetPos(float value);

private:
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    CNumEdit* buddy_ = nullptr;
};

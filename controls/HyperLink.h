#pragma once
// A static text turned into a web link: underlined text in link colours, a hand cursor, a tooltip
// with the address, and a click that opens the address in the default browser. Its parent
// reflects WM_CTLCOLORSTATIC and the click (STN_CLICKED) to it.

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "../win/Handles.h"
#include "../win/SubclassedControl.h"

class CHyperLink : public SubclassedControl {
public:
    CHyperLink() = default;
    ~CHyperLink() override;

    // The address is the control's own text unless SetURL gave one before.
    bool Attach(HWND staticText);
    void SetURL(const std::wstring& address);
    void SetUnderline(bool underline);

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnMouseMove(LPARAM lParam);
    LRESULT OnColourRequest(HDC dc) const;
    void Open();
    void ApplyLinkFont(HFONT base);
    void OnDpiChanged();
    void AdjustToText();
    void LoadHandCursor();
    TTTOOLINFOW ToolInfo();
    void CreateToolTip();
    void UpdateToolTip();
    void RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam);
    void Redraw();

    COLORREF linkColor_ = RGB(0, 0, 238);
    COLORREF visitedColor_ = RGB(85, 26, 139);
    COLORREF hoverColor_ = ::GetSysColor(COLOR_HIGHLIGHT);
    bool overLink_ = false;  // the control holds the mouse capture meanwhile
    bool visited_ = false;
    bool underline_ = true;
    bool adjustToFit_ = true;
    std::wstring url_;
    UniqueFont linkFont_;
    HCURSOR linkCursor_ = nullptr;  // the system's shared hand cursor
    HWND toolTip_ = nullptr;
};

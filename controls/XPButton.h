#pragma once
// An owner-drawn push button in the XP style: a dark-blue rounded border, a face with a light
// vertical gradient, an orange frame while the mouse rests on it, a blue frame and a dotted focus
// rectangle while it has the focus, and text that moves one pixel down and right while pressed.
// Attached to an existing button; its parent reflects WM_DRAWITEM to it.

#include <windows.h>

#include <array>
#include <string>

#include "../win/Handles.h"
#include "../win/SubclassedControl.h"

class CXPButton : public SubclassedControl {
public:
    // `mainWindow` lends its font when the button has none of its own.
    explicit CXPButton(HWND mainWindow = nullptr);

    // Makes the button owner-drawn, keeping its other styles, and takes over its look.
    bool Attach(HWND button);
    // The pens and sizes follow the button's DPI: given when the button is attached and again
    // whenever its window moves to a screen of another DPI.
    void SetDpi(int dpi);

protected:
    virtual void DrawGradient(HDC dc, const RECT& face);
    virtual void DrawStateFrame(HDC dc, const RECT& face);
    virtual COLORREF GetBackColor() const { return kBackColor; }

private:
    static constexpr COLORREF kBackColor = RGB(246, 246, 246);

    // The four edges of a frame, each with its own pen: left, right, top, bottom.
    struct FramePens {
        std::array<UniquePen, 4> edges;
    };

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void DrawBorder(HDC dc, const RECT& rect);
    void DrawText(HDC dc, const RECT& face, const std::wstring& text, bool pressed, bool disabled);
    HFONT TextFont() const;
    void CreatePens();
    void OnMouseMove();

    HWND mainWindow_;
    int dpi_ = 96;
    bool hover_ = false;
    bool tracking_ = false;
    bool focused_ = false;
    bool emphasised_ = false;
    UniquePen borderPen_;
    FramePens hoverPens_;
    FramePens focusPens_;
};

#pragma once
// The record list's column header painted from three skin bitmaps instead of the system look,
// with a fixed height and font. The bitmaps are read once, from the "Skin" folder beside the
// program, and kept for the program's life; a missing one leaves its places unpainted.

#include <windows.h>

#include "../win/Handles.h"
#include "../win/SubclassedControl.h"

class CHeaderCtrlCl : public SubclassedControl {
public:
    CHeaderCtrlCl();

    // Takes over a list view's header and has the list lay itself out for the fixed height.
    bool Attach(HWND header);
    // Height, font and indent follow the header's DPI: given when it is attached and again
    // whenever its window moves to a screen of another DPI.
    void SetDpi(int dpi);

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint();
    void PaintColumns(HDC dc, const RECT& client);
    int Scaled(int pixels) const;

    int headerHeight_ = 20;  // at 96 DPI, as the font's height
    int fontHeight_ = 15;
    int fontWidth_ = 0;
    COLORREF textColor_ = RGB(0, 0, 0);
    int dpi_ = 96;
};

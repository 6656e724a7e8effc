#pragma once
// A picture of a record's mouse path in a static control: the screen's frame, the moves as a
// line, button presses and wheel turns as marks, and the selected events drawn over them in the
// highlight colour. The picture is drawn once into a bitmap and only copied on later paints,
// until the events, the selection or the control's size change.

#include <windows.h>

#include <vector>

#include "../engine/EventEdit.h"
#include "../win/Handles.h"
#include "../win/SubclassedControl.h"

class CPathView final : public SubclassedControl {
public:
    CPathView() = default;

    bool Attach(HWND staticControl);
    // The events stay the caller's; call again whenever they change.
    void SetEvents(const EventList* events, int screenWidth, int screenHeight);
    void SetSelection(std::vector<EventRange> selection);

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPaint();
    void Redraw();
    void DrawPicture(HDC dc, int width, int height) const;

    const EventList* events_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<EventRange> selection_;
    UniqueBitmap picture_;
    SIZE pictureSize_ = {};
    bool stale_ = true;
};

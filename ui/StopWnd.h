#pragma once
// The stop window: a small top-most panel in a bottom corner of the screen while a recording
// runs, with one Stop button that names the stop-recording hotkey. It owns that hotkey.

#include <windows.h>

#include "../app/ProductProfile.h"
#include "../app/SettingsStore.h"
#include "../controls/XPButton.h"
#include "../engine/ProgramFlags.h"
#include "../win/Handles.h"
#include "../win/Window.h"
#include "PanelPlacement.h"

class CStopWnd final : public Window {
public:
    // The main window lends the Stop button its font.
    CStopWnd(ProgramFlags& flags, const SettingsStore& settings, const ProductProfile& profile,
             HWND mainWindow = nullptr);
    // Closes here, while OnDestroy is still this class's.
    ~CStopWnd() override { Close(); }

    // Creates the panel at the bottom-right of the work area and shows it without activating it.
    bool Open();
    void Close();

private:
    bool OnCreate() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnHotKey(int id) override;
    bool OnEraseBackground(HDC dc) override;
    void OnDestroy() override;
    void OnDpiChanged(int dpi) override;

    void CreateStopButton();
    void LayOut(int dpi);
    void Stop(RecordingEnd end);

    ProgramFlags& flags_;
    const SettingsStore& settings_;
    const ProductProfile& profile_;
    HWND stopButton_ = nullptr;
    CXPButton stopButtonLook_;
    UniqueFont buttonFont_;
    CursorDodge dodge_;
};

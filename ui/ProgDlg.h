#pragma once
// The progress window: a captionless top-most panel in a bottom corner of the screen while a
// repeat run plays, with a progress bar, a status line the run writes and a line naming the stop
// hotkey. The run watches the keyboard for the stop-repeating and pause hotkeys itself; when it
// cannot, the panel registers them, even while the run keeps it hidden.

#include <windows.h>

#include <cstdint>
#include <string>

#include "../app/ProductProfile.h"
#include "../app/SettingsStore.h"
#include "../engine/EngineWindows.h"
#include "../engine/ProgramFlags.h"
#include "../win/Dialog.h"
#include "PanelPlacement.h"

class CProgDlg final : public Dialog {
public:
    // A new run starts neither paused nor stopped by the user.
    CProgDlg(ProgramFlags& flags, const SettingsStore& settings, const ProductProfile& profile);
    // Closes here, while OnDestroy is still this class's.
    ~CProgDlg() override { Close(); }

    // Creates the panel, owned by the main dialog, at the bottom-right of the work area. Its
    // hotkeys are registered only when asked for: otherwise the run watches the keyboard for them.
    bool Open(HWND owner, ProgressWindowShow show, bool registerHotkeys);
    void Close();

    void SetRange(std::uint32_t total);
    void SetPosition(std::uint32_t position);
    void SetStatusText(const std::wstring& text);
    std::wstring StatusText() const;

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnHotKey(int id) override;
    bool OnEraseBackground(HDC dc) override;
    bool OnSysCommand(WPARAM command) override;
    void OnDestroy() override;

    ProgramFlags& flags_;
    const SettingsStore& settings_;
    const ProductProfile& profile_;
    CursorDodge dodge_;
    bool registerHotkeys_ = false;
};

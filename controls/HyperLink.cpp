/*
 * Turns a subclassed static control into a link. Attach settles the address, gives the control an
 * underlined copy of its font, fits the window to the text, loads the hand cursor and creates a
 * tooltip. Mouse moves switch a hover state that holds the mouse capture and repaint through the
 * parent. The parent's reflected colour request picks the text colour from the hover and visited
 * states, and the reflected click opens the address through the shell. Each message the handler
 * sees is first relayed to the tooltip, and a DPI change makes the link take up the parent's
 * rescaled font and fit itself again.
 */
#include "HyperLink.h"

#include <commctrl.h>
#include <shellapi.h>

#include "../win/DpiChange.h"
#include "../win/Handles.h"

namespace {

// The link's single tool, which adding, moving and retitling all find by this id together with the
// link's window.
constexpr UINT_PTR kToolId = 1;

std::wstring WindowText(HWND window) {
    // One more than the length leaves room for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    // The string is cut to the count GetWindowTextW reports, so a control without text gives an
    // empty string.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A null result means the window draws in the system font, and ApplyLinkFont then starts from
// DEFAULT_GUI_FONT.
HFONT CurrentFont(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

RECT ClientRect(HWND window) {
    RECT client = {};
    ::GetClientRect(window, &client);
    return client;
}

}  // namespace

CHyperLink::~CHyperLink() {
    // WM_DESTROY normally destroys the tooltip and clears the handle first, so this only covers an
    // object that goes while its window still exists.
    if (toolTip_) {
        ::DestroyWindow(toolTip_);
    }
}

bool CHyperLink::Attach(HWND staticText) {
    if (!Subclass(staticText)) {
        return false;
    }
    ::SetWindowLongPtrW(staticText, GWL_STYLE, ::GetWindowLongPtrW(staticText, GWL_STYLE) | SS_NOTIFY);
    std::wstring text = WindowText(staticText);
    if (url_.empty()) {
        url_ = text;
    }
    // A control attached without text shows the address, so a link given only SetURL still
    // displays something.
    if (text.empty()) {
        ::SetWindowTextW(staticText, url_.c_str());
    }
    // The font comes before AdjustToText, which measures in linkFont_. The tooltip comes last
    // because ToolInfo needs the fitted client rect.
    ApplyLinkFont(CurrentFont(Handle()));
    AdjustToText();
    LoadHandCursor();
    CreateToolTip();
    return true;
}

void CHyperLink::SetURL(const std::wstring& address) {
    url_ = address;
    // Before Attach only the address is kept, and Attach uses it later.
    if (Handle()) {
        AdjustToText();
        UpdateToolTip();
    }
}

void CHyperLink::SetUnderline(bool underline) {
    underline_ = underline;
    if (Handle()) {
        ApplyLinkFont(CurrentFont(Handle()));
        Redraw();
    }
}

// The given font with the underline attribute; the old link font goes only after the control has
// the new one.
void CHyperLink::ApplyLinkFont(HFONT base) {
    LOGFONTW attributes = {};
    ::GetObjectW(base ? base : ::GetStockObject(DEFAULT_GUI_FONT), sizeof attributes, &attributes);
    // Only the underline changes, so face and size follow the base font.
    attributes.lfUnderline = underline_ ? TRUE : FALSE;
    UniqueFont font(::CreateFontIndirectW(&attributes));
    ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    linkFont_ = std::move(font);
}

// The dialog has scaled its own font for the new DPI by now: the link takes it up again and fits
// itself to its text in that size.
void CHyperLink::OnDpiChanged() {
    // The font is taken from the parent because the control's current font is the old link font at
    // the old size.
    ApplyLinkFont(CurrentFont(::GetParent(Handle())));
    AdjustToText();
    UpdateToolTip();
}

void CHyperLink::AdjustToText() {
    // Nothing is fitted before Attach has given the control a window.
    if (!adjustToFit_ || !Handle()) {
        return;
    }
    RECT rect = {};
    ::GetWindowRect(Handle(), &rect);
    // The window rect is in screen coordinates. Mapping both corners into the parent's client area
    // gives the position SetWindowPos expects for a child.
    HWND parent = ::GetParent(Handle());
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);

    std::wstring text = WindowText(Handle());
    SIZE size = {};
    {
        ScopedWindowDc dc(Handle());
        // The text is measured in the font the control draws with. The inner scope hands the DC
        // back before the window moves.
        ScopedSelect font(dc.Get(), linkFont_.Get());
        ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    }
    LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
    // With SS_CENTERIMAGE the box shrinks around its middle. For example, a 30-pixel box with
    // 16-pixel text has 14 spare pixels, so its top moves down 7.
    if (style & SS_CENTERIMAGE) {
        int spare = (rect.bottom - rect.top) - size.cy;
        rect.top += spare / 2;
        rect.bottom = rect.top + size.cy;
    } else {
        rect.bottom = rect.top + size.cy;
    }
    // The edge the text is aligned to stays put. For example, a 100-pixel centred box around
    // 60-pixel text keeps its middle, with left moving in by 20.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: {
        int spare = (rect.right - rect.left) - size.cx;
        rect.left += spare / 2;
        rect.right = rect.left + size.cx;
        break;
    }
    case SS_RIGHT:
        rect.left = rect.right - size.cx;
        break;
    default:
        rect.right = rect.left + size.cx;
        break;
    }
    ::SetWindowPos(Handle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system's hand cursor stands in for the one of another program's resources.
void CHyperLink::LoadHandCursor() {
    // The cursor is loaded once. If it stays null, WM_SETCURSOR is left to the default handling.
    if (linkCursor_ == nullptr) {
        linkCursor_ = ::LoadCursorW(nullptr, IDC_HAND);
    }
}

// The link's one tool: its whole client area, showing the address.
TTTOOLINFOW CHyperLink::ToolInfo() {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = Handle();
    tool.uId = kToolId;
    tool.rect = ClientRect(Handle());
    // This points into url_, so UpdateToolTip passes it again whenever the address or the client
    // rect changes.
    tool.lpszText = url_.data();
    return tool;
}

void CHyperLink::CreateToolTip() {
    // The tooltip is owned by the link, and TTS_ALWAYSTIP shows the tip even while the link's
    // window is inactive.
    toolTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool = ToolInfo();
    ::SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CHyperLink::UpdateToolTip() {
    // Before Attach there is no tooltip, so SetURL then only keeps the address.
    if (toolTip_ == nullptr) {
        return;
    }
    // TTM_NEWTOOLRECTW carries the current client rect and TTM_UPDATETIPTEXTW the current address.
    // Both find the tool by the window and kToolId.
    TTTOOLINFOW tool = ToolInfo();
    ::SendMessageW(toolTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CHyperLink::RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (toolTip_ == nullptr) {
        return;
    }
    // The tooltip learns of hovering only through relayed messages.
    MSG relayed = {Handle(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    DWORD position = ::GetMessagePos();
    // The position is read with GetMessagePos and sign-extended through short, so points left of
    // or above the primary screen stay negative.
    relayed.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::SendMessageW(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

bool CHyperLink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The message is relayed before any handling, so the tooltip also sees messages that the cases
    // below consume.
    RelayToToolTip(message, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        // The default procedure runs first, and only then is the hover state updated.
        result = DefaultHandling(message, wParam, lParam);
        OnMouseMove(lParam);
        return true;
    case WM_SETCURSOR:
        if (linkCursor_ == nullptr) {
            return false;
        }
        ::SetCursor(linkCursor_);
        // TRUE tells Windows the cursor is set, so it does not fall back to the class cursor.
        result = TRUE;
        return true;
    case kDpiChangedAfterParent:
        OnDpiChanged();
        // This returns false so the default handling still runs after the link has fitted itself
        // again.
        return false;
    case WM_DESTROY:
        if (toolTip_) {
            ::DestroyWindow(toolTip_);
            // Clearing the handle keeps the destructor and the tooltip helpers from using a
            // destroyed window.
            toolTip_ = nullptr;
        }
        return false;
    default:
        return false;
    }
}

// The capture lets the control see the move that leaves it.
void CHyperLink::OnMouseMove(LPARAM lParam) {
    // The point is sign-extended because, under capture, points left of or above the control
    // arrive negative and so fall outside the client rect.
    POINT pointer = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client = ClientRect(Handle());
    // A move outside ends the hover and releases the capture. A move while not hovering starts the
    // hover. Moves inside while hovering change nothing.
    if (overLink_ && !::PtInRect(&client, pointer)) {
        overLink_ = false;
        ::ReleaseCapture();
        Redraw();
    } else if (!overLink_) {
        overLink_ = true;
        Redraw();
        ::SetCapture(Handle());
    }
}

bool CHyperLink::OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_CTLCOLORSTATIC) {
        // The parent passes the static's colour request back, so the link chooses its own colours.
        result = OnColourRequest(reinterpret_cast<HDC>(wParam));
        return true;
    }
    // STN_CLICKED arrives only because Attach added SS_NOTIFY.
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        Open();
        result = 0;
        return true;
    }
    return false;
}

// Transparent on a null brush: the dialog's own background shows through.
LRESULT CHyperLink::OnColourRequest(HDC dc) const {
    ::SetTextColor(dc, overLink_ ? hoverColor_ : visited_ ? visitedColor_ : linkColor_);
    ::SetBkMode(dc, TRANSPARENT);
    // Hover colour comes before visited, and visited before the plain link colour.
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

// A failure of the shell is not reported.
void CHyperLink::Open() {
    // An empty address opens nothing and does not mark the link visited.
    if (url_.empty()) {
        return;
    }
    ::ShellExecuteW(nullptr, L"open", url_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // The link is marked visited whatever ShellExecuteW returned, and Redraw shows the visited
    // colour at once.
    visited_ = true;
    Redraw();
}

// The parent repaints its background under the control first, since the control paints none.
void CHyperLink::Redraw() {
    HWND parent = ::GetParent(Handle());
    RECT rect = {};
    ::GetWindowRect(Handle(), &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    ::RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

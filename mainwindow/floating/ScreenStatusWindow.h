#pragma once

#include "base/core/Platform.h"

#include <functional>

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "mainwindow/floating/FloatingWindow.h"

class CMainFrameContext;

// The screen status window: a row of nine fields about the current image
// that the main window shows at the top of its client area in the modern
// style and floats at a screen edge in full screen. The fields, in order:
// file name, selected items, scale, image size, file size, position, image
// total, and the search and load indicators. Window thread only; the object
// destroys its window at the latest.
class CScreenStatusWindow : public CFloatingWindow
{
public:
    static constexpr int kFieldCount = 9;
    static constexpr int kSearchField = 7;
    static constexpr int kLoadField = 8;
    // The close button's handler (the frame turns the bar off).
    using CloseHandler = std::function<void()>;

    CScreenStatusWindow() = default;
    ~CScreenStatusWindow() override;

    // owner: the owning (popup) or parent (child) window. Lock and auto-hide
    // come from the context's status-bar bit. False on failure.
    virtual bool Create(HWND owner, DWORD style, const CMainFrameContext& context);
    using CFloatingWindow::Create;
    virtual void ApplyContext(const CMainFrameContext& context);
    // field 0 to 8; the icon is copied (null: none).
    virtual void SetField(int field, const wchar_t* text, HICON icon);
    virtual void SetSearchState(bool busy);
    virtual void SetLoadIndicator(bool on);
    void SetToolSize(int size) { m_toolSize = size; }
    int GetToolSize() const { return m_toolSize; }
    // The address box: the list of addresses and the shown text.
    void PushAddress(const wchar_t* address);
    void SetAddressText(const wchar_t* text) { m_address = text != nullptr ? text : L""; }
    const CString& GetAddressText() const { return m_address; }
    void SetCloseHandler(CloseHandler handler) { m_closeHandler = std::move(handler); }

    const CString& GetFieldText(int field) const;
    bool HasFieldIcon(int field) const;
    bool IsSearching() const { return m_searching != 0; }
    bool IsLoading() const { return m_loading != 0; }
    // The strip height the frame gives the docked window.
    int GetBarHeight() const;

    int GetTitle(CString& title) override;
    void DrawBody(HDC dc, const RECT& rect) override;
    void OnClose() override;

protected:
    void Refresh();

    CString m_texts[kFieldCount];
    CIcon m_icons[kFieldCount];
    CString m_address;
    int m_searching = 0;
    int m_loading = 0;
    int m_toolSize = 1;
    CloseHandler m_closeHandler;
};

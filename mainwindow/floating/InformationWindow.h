#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/floating/ScreenWindow.h"

class CImageController;

// The information panel: a floating window that the main splitter docks in
// its right pane, or lets float in full screen. It lists what is known of one
// item of the controller: name, picture size and file size. Window thread
// only; the object destroys its window at the latest.
class CInformationWindow : public CScreenWindow
{
public:
    CInformationWindow() = default;
    ~CInformationWindow() override;

    // owner: the owning (popup) or parent (child) window; false on failure.
    bool Create(HWND owner, DWORD style);
    using CFloatingWindow::Create;

    // Shows the item at index (-1 or a controller without it: nothing).
    void ShowItem(CImageController* controller, int index);
    void Reload();
    void SetHistogramType(int type);
    int GetHistogramType() const { return m_histogramType; }
    int GetIndex() const { return m_index; }
    // The lines shown, one per field, joined with line feeds.
    const CString& GetText() const { return m_text; }

    SIZE GetPreferredSize() override;
    const wchar_t* GetSectionName() const override { return L"ScreenInformationBar"; }
    int GetDefaultAttachSide() const override { return kAttachRight; }
    UINT GetLockCommand() const override { return 30475; }
    UINT GetAutoHideCommand() const override { return 30476; }
    int GetTitle(CString& title) override;
    void DrawBody(HDC dc, const RECT& rect) override;

protected:
    void Refresh();

    CImageController* m_controller = nullptr;
    int m_index = -1;
    int m_histogramType = 0;
    CString m_text;
};

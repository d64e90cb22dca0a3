#include "base/core/Platform.h"

#include "mainwindow/floating/InformationWindow.h"

#include <cwchar>

#include "base/graphics/GdiOwners.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "image/interface/ImageInterfaces.h"

CInformationWindow::~CInformationWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CInformationWindow::Create(HWND owner, DWORD style)
{
    const SIZE size = GetPreferredSize();
    return CreateScreenWindow(owner, style | WS_CLIPCHILDREN, size.cx, size.cy) != 0;
}

SIZE CInformationWindow::GetPreferredSize()
{
    // Twelve lines wide, twenty-four lines and the histogram's room high.
    TEXTMETRICW metrics{};
    CClientDC screen(nullptr);
    HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    const int line = metrics.tmHeight + 6;
    return SIZE{12 * line, 24 * line + 120};
}

void CInformationWindow::ShowItem(CImageController* controller, int index)
{
    m_controller = controller;
    m_index = index;
    Refresh();
}

void CInformationWindow::Reload()
{
    Refresh();
}

void CInformationWindow::SetHistogramType(int type)
{
    m_histogramType = type;
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

int CInformationWindow::GetTitle(CString& title)
{
    title = L"Information";
    return 1;
}

void CInformationWindow::Refresh()
{
    m_text = L"";
    CImageItem* item = nullptr;
    if (m_controller != nullptr && m_index >= 0 && m_index < m_controller->GetCount())
        item = m_controller->GetItem(m_index);
    if (item != nullptr) {
        const wchar_t* name = GetItemDisplayName(item->GetSource());
        if (name != nullptr)
            m_text = name;
        m_controller->EnterDataLock();
        IImage* image = m_controller->GetImage(m_index);
        int size[2] = {0, 0};
        const bool sized = image != nullptr && image->GetSize(size);
        m_controller->LeaveDataLock();
        wchar_t line[64];
        if (sized) {
            swprintf(line, 64, L"\n%d * %d", size[0], size[1]);
            m_text += line;
        }
        const int64_t bytes = GetItemFileSize(item);
        if (bytes >= 0) {
            swprintf(line, 64, L"\n%lld bytes", static_cast<long long>(bytes));
            m_text += line;
        }
    }
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CInformationWindow::DrawBody(HDC dc, const RECT& rect)
{
    CScreenWindow::DrawBody(dc, rect);
    RECT text = rect;
    InflateRect(&text, -6, -6);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetTitleTextColor());
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, m_text.GetText(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

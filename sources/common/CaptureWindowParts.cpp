#include "base/core/Platform.h"

#include "sources/common/CaptureWindowParts.h"

#include "base/graphics/GdiOwners.h"
#include "window/drawing/GuiText.h"

#include <vector>

void CCaptureWindowKeys::Load(UINT tableId, const ACCEL* builtIn, size_t count)
{
    if (m_table != nullptr)
        return;
    m_table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(tableId));
    if (m_table != nullptr || count == 0)
        return;
    // The system takes a writable array.
    std::vector<ACCEL> keys(builtIn, builtIn + count);
    m_ownTable.Attach(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
    m_table = m_ownTable.Get();
}

bool CCaptureWindowKeys::Translate(HWND window, MSG* message) const
{
    if (message == nullptr || m_table == nullptr || window == nullptr)
        return false;
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return false;
    return TranslateAcceleratorW(window, m_table, message) != 0;
}

HWND CreateCaptureControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                          const RECT& rect, int id)
{
    HWND control = CreateWindowExW(0, className, text, style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (control != nullptr)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockGuiFont()), FALSE);
    return control;
}

SIZE MeasureCaptureText(HWND window, const wchar_t* text)
{
    CClientDC dc(window);
    if (!dc)
        return SIZE{0, 0};
    const HGDIOBJ old = ::SelectObject(dc, GetStockGuiFont());
    RECT measured{0, 0, 20, 20};
    ::DrawTextW(dc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    return SIZE{measured.right - measured.left, measured.bottom - measured.top};
}

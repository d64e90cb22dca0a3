#include "base/core/Platform.h"

#include "window/bars/ToolBarCtrl.h"

#include <commctrl.h>

bool CToolBarCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    return CreateEx(0, TOOLBARCLASSNAMEW, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    nullptr);
}

LRESULT CToolBarCtrl::SaveState(HKEY key, const wchar_t* subKey, const wchar_t* valueName)
{
    TBSAVEPARAMSW params{key, subKey, valueName};
    return SendMessageW(m_window, TB_SAVERESTOREW, TRUE, reinterpret_cast<LPARAM>(&params));
}

LRESULT CToolBarCtrl::RestoreState(HKEY key, const wchar_t* subKey, const wchar_t* valueName)
{
    TBSAVEPARAMSW params{key, subKey, valueName};
    return SendMessageW(m_window, TB_SAVERESTOREW, FALSE, reinterpret_cast<LPARAM>(&params));
}

#include "base/core/Platform.h"

#include "window/platform/DwmAPI.h"

#include "base/system/SystemModule.h"

CDwmAPI::CDwmAPI() : m_library(LoadSystemLibrary(L"dwmapi.dll"))
{
    FindProc(m_library.Get(), "DwmSetWindowAttribute", m_table.setWindowAttribute);
}

HRESULT CDwmAPI::SetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) const
{
    if (m_table.setWindowAttribute == nullptr)
        return E_FAIL;
    return m_table.setWindowAttribute(window, attribute, value, size);
}

const CDwmAPI& GetDwmAPI()
{
    static const CDwmAPI api;
    return api;
}

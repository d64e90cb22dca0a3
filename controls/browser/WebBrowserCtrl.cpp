#include "base/core/Platform.h"

#include "controls/browser/WebBrowserCtrl.h"

#include <new>

namespace {

// {8856F961-340A-11D0-A96B-00C04FD705A2}
const CLSID kWebBrowserClass = {0x8856f961, 0x340a, 0x11d0, {0xa9, 0x6b, 0x00, 0xc0, 0x4f, 0xd7, 0x05, 0xa2}};

} // namespace

CWebBrowserCtrl::~CWebBrowserCtrl()
{
    ReleaseSite();
}

void CWebBrowserCtrl::ReleaseSite()
{
    m_browser.Reset();
    if (m_site != nullptr) {
        // The control may still hold references to the site: it is closed
        // here and deletes itself when the last one goes.
        m_site->Close();
        m_site->InternalRelease();
        m_site = nullptr;
    }
}

bool CWebBrowserCtrl::Create(const wchar_t* name, DWORD style, const RECT& rect, HWND parent, UINT id, void*)
{
    return Create(name, style, rect, parent, id, kWebBrowserClass);
}

bool CWebBrowserCtrl::Create(const wchar_t* name, DWORD style, const RECT& rect, HWND parent, UINT id,
                             REFCLSID clsid)
{
    if (!CreateEx(0, nullptr, name, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                  nullptr))
        return false;
    m_site = new (std::nothrow) CWebBrowserCtrlSite(this);
    RECT client{};
    GetClientRect(m_window, &client);
    const SIZE size{client.right, client.bottom};
    if (m_site == nullptr ||
        FAILED(m_site->CreateControl(&m_control, clsid, name, WS_CHILD | WS_VISIBLE, POINT{0, 0}, &size))) {
        DestroyWindow();
        return false;
    }
    CComPtr<IOleObject> object(m_site->GetOleObject());
    object->AddRef();
    if (FAILED(object.QueryInterface(IID_IWebBrowser2, m_browser))) {
        DestroyWindow();
        return false;
    }
    PlaceControl();
    return true;
}

void CWebBrowserCtrl::PlaceControl()
{
    RECT client{};
    GetClientRect(m_window, &client);
    m_site->SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CWebBrowserCtrl::Navigate(const wchar_t* url)
{
    if (!m_browser)
        return false;
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_BSTR;
    target.bstrVal = SysAllocString(url != nullptr ? url : L"");
    const HRESULT hr = m_browser->Navigate2(&target, nullptr, nullptr, nullptr, nullptr);
    VariantClear(&target);
    return SUCCEEDED(hr);
}

bool CWebBrowserCtrl::Stop()
{
    return m_browser && SUCCEEDED(m_browser->Stop());
}

LRESULT CWebBrowserCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        ReleaseSite();
        return 0;
    case WM_SIZE:
        if (m_control.GetHandle() != nullptr && m_site != nullptr)
            PlaceControl();
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

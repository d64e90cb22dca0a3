#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "controls/browser/WebBrowserCtrlSite.h"
#include "window/core/Window.h"

#include <exdisp.h>

// A child window hosting the system's web-browser control and navigating it.
// COM must be initialised on the thread. The class id is the system's
// browser unless another is given (a test's stand-in).
class CWebBrowserCtrl : public CWindow, public CBrowserSiteOwner
{
public:
    CWebBrowserCtrl() = default;
    ~CWebBrowserCtrl() override;

    // False leaves no window behind.
    bool Create(const wchar_t* name, DWORD style, const RECT& rect, HWND parent, UINT id,
                void* parameter = nullptr);
    bool Create(const wchar_t* name, DWORD style, const RECT& rect, HWND parent, UINT id, REFCLSID clsid);
    bool Navigate(const wchar_t* url);
    bool Stop();

    HWND GetOwnerWindow() const override { return m_window; }
    DWORD GetHostFlags() const override { return 0x2D; }
    DWORD GetDoubleClickAction() const override { return 0; }

    CWebBrowserCtrlSite* GetSite() const { return m_site; }
    CWindow& GetControlWindow() { return m_control; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReleaseSite();
    void PlaceControl();

    CWindow m_control;
    CWebBrowserCtrlSite* m_site = nullptr;
    CComPtr<IWebBrowser2> m_browser;
};

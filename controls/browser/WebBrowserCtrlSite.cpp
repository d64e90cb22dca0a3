#include "base/core/Platform.h"

#include "controls/browser/WebBrowserCtrlSite.h"

#include "base/graphics/GdiOwners.h"
#include "window/core/Window.h"
#include "window/drawing/Metrics.h"

#include <cstddef>

namespace {

// {F38BC242-B950-11D1-8918-00C04FC2C836}
const GUID kDocHostCommandHandler = {
    0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const SInterfaceEntry kBrowserSiteEntries[] = {
    {&IID_IOleInPlaceFrame, offsetof(CWebBrowserCtrlSite, m_xOleIPFrame)},
    {&IID_IOleClientSite, offsetof(CWebBrowserCtrlSite, m_xOleClientSite)},
    {&IID_IOleInPlaceSite, offsetof(CWebBrowserCtrlSite, m_xOleIPSite)},
    {&IID_IOleControlSite, offsetof(CWebBrowserCtrlSite, m_xOleControlSite)},
    {&IID_IDocHostUIHandler, offsetof(CWebBrowserCtrlSite, m_xDocHostUIHandler)},
    {&IID_IOleCommandTarget, offsetof(CWebBrowserCtrlSite, m_xOleCommandTarget)},
    {nullptr, 0},
};
#pragma GCC diagnostic pop

} // namespace

CWebBrowserCtrlSite::CWebBrowserCtrlSite(CBrowserSiteOwner* owner) : m_owner(owner)
{
    m_xOleIPFrame.m_site = this;
    m_xOleClientSite.m_site = this;
    m_xOleIPSite.m_site = this;
    m_xOleControlSite.m_site = this;
    m_xDocHostUIHandler.m_site = this;
    m_xOleCommandTarget.m_site = this;
}

CWebBrowserCtrlSite::~CWebBrowserCtrlSite()
{
    Close();
}

const SInterfaceMap* CWebBrowserCtrlSite::GetInterfaceMap() const
{
    static const SInterfaceMap map = {COleCtrlSite::GetInterfaceMap(), kBrowserSiteEntries};
    return &map;
}

void CWebBrowserCtrlSite::Close()
{
    DetachControlWindow();
    // The control keeps references to our parts until SetClientSite(null)
    // and Close; the site only goes when they are all released.
    if (m_inPlace)
        m_inPlace->InPlaceDeactivate();
    m_inPlace.Reset();
    if (m_object) {
        m_object->SetClientSite(nullptr);
        m_object->Close(OLECLOSE_NOSAVE);
    }
    m_object.Reset();
}

HRESULT CWebBrowserCtrlSite::CreateControl(CWindow* controlWindow, REFCLSID clsid, const wchar_t*,
                                           DWORD style, POINT point, const SIZE* size)
{
    m_controlHandle = nullptr;
    if (controlWindow != nullptr)
        m_controlWindow = controlWindow;
    CComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, nullptr,
                                  IID_IClassFactory, factory.OutVoid());
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(nullptr, IID_IOleObject, m_object.OutVoid());
    factory.Reset();
    if (FAILED(hr)) {
        m_object.Detach();
        return hr;
    }
    hr = m_object->SetClientSite(&m_xOleClientSite);
    if (FAILED(hr)) {
        m_object->Close(OLECLOSE_NOSAVE);
        m_object.Reset();
        return hr;
    }
    SIZE extent{};
    if (size != nullptr) {
        extent = *size;
    } else {
        SIZEL natural{};
        m_object->GetExtent(DVASPECT_CONTENT, &natural);
        HimetricToPixels(nullptr, natural.cx, natural.cy, extent);
    }
    m_siteRect = RECT{point.x, point.y, point.x + extent.cx, point.y + extent.cy};
    UpdateExtent();
    hr = m_object.QueryInterface(IID_IOleInPlaceObject, m_inPlace);
    if (SUCCEEDED(hr)) {
        if (style & WS_VISIBLE) {
            hr = DoVerb(OLEIVERB_INPLACEACTIVATE);
        } else {
            // Activated far off its place and hidden before it is put back,
            // so a hidden control never shows during activation.
            OffsetRect(&m_siteRect, -32000, -32000);
            hr = DoVerb(OLEIVERB_INPLACEACTIVATE);
            if (SUCCEEDED(hr))
                hr = DoVerb(OLEIVERB_HIDE);
            OffsetRect(&m_siteRect, 32000, 32000);
            if (SUCCEEDED(hr) && m_inPlace)
                hr = m_inPlace->SetObjectRects(&m_siteRect, &m_siteRect);
        }
    }
    if (FAILED(hr)) {
        Close();
        return hr;
    }
    AttachControlWindow();
    return hr;
}

HRESULT CWebBrowserCtrlSite::DoVerb(LONG verb, MSG* message)
{
    if (!m_object)
        return E_UNEXPECTED;
    return m_object->DoVerb(verb, message, &m_xOleClientSite, 0, m_owner->GetOwnerWindow(), &m_siteRect);
}

bool CWebBrowserCtrlSite::UpdateExtent()
{
    SIZE extent{m_siteRect.right - m_siteRect.left, m_siteRect.bottom - m_siteRect.top};
    PixelsToHimetric(nullptr, extent);
    if (FAILED(m_object->SetExtent(DVASPECT_CONTENT, &extent)))
        return false;
    if (SUCCEEDED(m_object->GetExtent(DVASPECT_CONTENT, &extent))) {
        SIZE pixels{};
        HimetricToPixels(nullptr, extent.cx, extent.cy, pixels);
        m_siteRect.right = m_siteRect.left + pixels.cx;
        m_siteRect.bottom = m_siteRect.top + pixels.cy;
    }
    return true;
}

BOOL CWebBrowserCtrlSite::MoveControl(int x, int y, int width, int height)
{
    if (!m_object || !m_inPlace)
        return FALSE;
    const RECT previous = m_siteRect;
    m_siteRect = RECT{x, y, x + width, y + height};
    if (!UpdateExtent()) {
        m_siteRect = previous;
        return FALSE;
    }
    return SUCCEEDED(m_inPlace->SetObjectRects(&m_siteRect, &m_siteRect));
}

BOOL CWebBrowserCtrlSite::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    if ((flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
        const int left = (flags & SWP_NOMOVE) ? m_siteRect.left : x;
        const int top = (flags & SWP_NOMOVE) ? m_siteRect.top : y;
        const int cx = (flags & SWP_NOSIZE) ? m_siteRect.right - m_siteRect.left : width;
        const int cy = (flags & SWP_NOSIZE) ? m_siteRect.bottom - m_siteRect.top : height;
        MoveControl(left, top, cx, cy);
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    const UINT rest = (flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW)) | SWP_NOSIZE | SWP_NOMOVE;
    return ::SetWindowPos(m_controlHandle, insertAfter, 0, 0, 0, 0, rest);
}

BOOL CWebBrowserCtrlSite::ShowWindow(int command)
{
    const BOOL visible = m_controlHandle != nullptr && IsWindowVisible(m_controlHandle);
    if (command == SW_HIDE)
        DoVerb(OLEIVERB_HIDE);
    else if (command == SW_SHOWNORMAL || command == SW_SHOWNOACTIVATE || command == SW_SHOW)
        DoVerb(OLEIVERB_SHOW);
    return visible;
}

void CWebBrowserCtrlSite::AttachControlWindow()
{
    if (!m_inPlace)
        return;
    HWND window = nullptr;
    if (FAILED(m_inPlace->GetWindow(&window)) || window == m_controlHandle)
        return;
    m_controlHandle = window;
    if (m_controlWindow != nullptr && window != nullptr)
        m_controlWindow->Attach(window);
}

void CWebBrowserCtrlSite::DetachControlWindow()
{
    m_controlHandle = nullptr;
    if (m_controlWindow != nullptr && m_controlWindow->GetHandle() != nullptr) {
        m_controlWindow->UnsubclassWindow();
        if (m_controlWindow->GetHandle() != nullptr)
            m_controlWindow->Detach();
    }
}

// The parts: IUnknown goes to the site.
#define PIXAVON_SITE_PART_UNKNOWN(Part)                                                                      \
    STDMETHODIMP CWebBrowserCtrlSite::Part::QueryInterface(REFIID iid, void** object)                        \
    {                                                                                                        \
        return m_site->InternalQueryInterface(iid, object);                                                  \
    }                                                                                                        \
    STDMETHODIMP_(ULONG) CWebBrowserCtrlSite::Part::AddRef()                                                 \
    {                                                                                                        \
        return m_site->InternalAddRef();                                                                     \
    }                                                                                                        \
    STDMETHODIMP_(ULONG) CWebBrowserCtrlSite::Part::Release()                                                \
    {                                                                                                        \
        return m_site->InternalRelease();                                                                    \
    }

PIXAVON_SITE_PART_UNKNOWN(XOleIPFrame)
PIXAVON_SITE_PART_UNKNOWN(XOleClientSite)
PIXAVON_SITE_PART_UNKNOWN(XOleIPSite)
PIXAVON_SITE_PART_UNKNOWN(XOleControlSite)
PIXAVON_SITE_PART_UNKNOWN(XDocHostUIHandler)
PIXAVON_SITE_PART_UNKNOWN(XOleCommandTarget)
#undef PIXAVON_SITE_PART_UNKNOWN

STDMETHODIMP CWebBrowserCtrlSite::XOleIPFrame::GetWindow(HWND* window)
{
    *window = m_site->m_owner->GetOwnerWindow();
    return S_OK;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleClientSite::GetContainer(IOleContainer** container)
{
    *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleClientSite::ShowObject()
{
    m_site->AttachControlWindow();
    return S_OK;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleIPSite::GetWindow(HWND* window)
{
    *window = m_site->m_owner->GetOwnerWindow();
    return *window != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleIPSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                               IOleInPlaceUIWindow** document, LPRECT, LPRECT,
                                                               LPOLEINPLACEFRAMEINFO info)
{
    if (FAILED(m_site->InternalQueryInterface(IID_IOleInPlaceFrame, reinterpret_cast<void**>(frame))))
        return E_FAIL;
    *document = nullptr;
    info->fMDIApp = FALSE;
    info->hwndFrame = m_site->m_owner->GetOwnerWindow();
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleIPSite::OnInPlaceDeactivate()
{
    m_site->DetachControlWindow();
    return S_OK;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleIPSite::OnPosRectChange(LPCRECT position)
{
    if (!m_site->m_inPlace)
        return E_UNEXPECTED;
    m_site->m_siteRect = *position;
    RECT client{};
    GetClientRect(m_site->m_owner->GetOwnerWindow(), &client);
    return m_site->m_inPlace->SetObjectRects(&m_site->m_siteRect, &client);
}

STDMETHODIMP CWebBrowserCtrlSite::XOleControlSite::TransformCoords(POINTL* himetric, POINTF* container,
                                                                   DWORD flags)
{
    CClientDC dc(m_site->m_controlHandle);
    const int mode = SetMapMode(dc, MM_HIMETRIC);
    POINT points[2] = {{0, 0}, {0, 0}};
    HRESULT hr = S_OK;
    const bool size = (flags & XFORMCOORDS_SIZE) != 0;
    const bool position = (flags & XFORMCOORDS_POSITION) != 0;
    if ((flags & XFORMCOORDS_HIMETRICTOCONTAINER) && (size || position)) {
        points[1] = POINT{himetric->x, himetric->y};
        LPtoDP(dc, points, 2);
        if (size)
            *container = POINTF{float(points[1].x - points[0].x), float(points[0].y - points[1].y)};
        else
            *container = POINTF{float(points[1].x), float(points[1].y)};
    } else if ((flags & XFORMCOORDS_CONTAINERTOHIMETRIC) && (size || position)) {
        points[1] = POINT{static_cast<LONG>(container->x), static_cast<LONG>(container->y)};
        DPtoLP(dc, points, 2);
        if (size)
            *himetric = POINTL{points[1].x - points[0].x, points[0].y - points[1].y};
        else
            *himetric = POINTL{points[1].x, points[1].y};
    } else {
        hr = E_INVALIDARG;
    }
    SetMapMode(dc, mode);
    return hr;
}

STDMETHODIMP CWebBrowserCtrlSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* info)
{
    info->cbSize = sizeof(DOCHOSTUIINFO);
    info->dwFlags = m_site->m_owner->GetHostFlags();
    info->dwDoubleClick = m_site->m_owner->GetDoubleClickAction();
    info->pchHostCss = nullptr;
    info->pchHostNS = nullptr;
    return S_OK;
}

STDMETHODIMP CWebBrowserCtrlSite::XDocHostUIHandler::GetExternal(IDispatch** external)
{
    *external = nullptr;
    return S_FALSE;
}

STDMETHODIMP CWebBrowserCtrlSite::XDocHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* translated)
{
    *translated = nullptr;
    return S_FALSE;
}

STDMETHODIMP CWebBrowserCtrlSite::XDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject** filtered)
{
    *filtered = nullptr;
    return S_FALSE;
}

STDMETHODIMP CWebBrowserCtrlSite::XOleCommandTarget::Exec(const GUID* group, DWORD command, DWORD, VARIANT*,
                                                          VARIANT* out)
{
    if (group == nullptr || !IsEqualGUID(*group, kDocHostCommandHandler))
        return OLECMDERR_E_UNKNOWNGROUP;
    switch (command) {
    case OLECMDID_SHOWSCRIPTERROR:
        // Keep running the page's scripts, and show no error box.
        if (out != nullptr) {
            VariantClear(out);
            out->vt = VT_BOOL;
            out->boolVal = VARIANT_TRUE;
        }
        return S_OK;
    case OLECMDID_SHOWMESSAGE:
    case OLECMDID_SHOWFIND:
    case OLECMDID_SHOWPAGESETUP:
    case OLECMDID_SHOWPRINT:
        return S_OK;
    default:
        return OLECMDERR_E_NOTSUPPORTED;
    }
}

#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "controls/browser/OleCtrlSite.h"

#include <docobj.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <oleidl.h>

class CWindow;

// What the container window tells the site about itself.
class CBrowserSiteOwner
{
public:
    virtual HWND GetOwnerWindow() const = 0;
    virtual DWORD GetHostFlags() const = 0;
    virtual DWORD GetDoubleClickAction() const = 0;
};

// The OLE container site through which a window hosts an ActiveX control
// (the web browser): it creates, activates, sizes and shows the control and
// answers the container interfaces with fixed results that keep the control
// quiet (no context menu, script-error or message boxes, dialogs or tool
// bars).
//
// Ownership: the creator holds the first reference. Close takes the control
// down in steps and releases the site's interfaces; the creator then drops
// its reference with InternalRelease, and the site deletes itself when the
// control has released its own references too.
class CWebBrowserCtrlSite : public COleCtrlSite
{
public:
    explicit CWebBrowserCtrlSite(CBrowserSiteOwner* owner);

    const SInterfaceMap* GetInterfaceMap() const override;

    // size null: the control's natural extent.
    HRESULT CreateControl(CWindow* controlWindow, REFCLSID clsid, const wchar_t* name, DWORD style,
                          POINT point, const SIZE* size);
    HRESULT DoVerb(LONG verb, MSG* message = nullptr);
    virtual BOOL MoveControl(int x, int y, int width, int height);
    virtual BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    virtual BOOL ShowWindow(int command);
    // Deactivates the control, takes the site back from it, closes it and
    // releases the interfaces. Safe to call twice.
    void Close();

    IOleObject* GetOleObject() const { return m_object.Get(); }
    HWND GetControlWindow() const { return m_controlHandle; }
    const RECT& GetSiteRect() const { return m_siteRect; }

    // The six container parts, each with the site behind it.
    struct XOleIPFrame : IOleInPlaceFrame
    {
        CWebBrowserCtrlSite* m_site;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetWindow(HWND* window) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        STDMETHODIMP GetBorder(LPRECT) override { return E_NOTIMPL; }
        STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
        STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
        STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
        STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
        STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return E_NOTIMPL; }
        STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
        STDMETHODIMP SetStatusText(LPCOLESTR) override { return E_NOTIMPL; }
        STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
        STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return E_NOTIMPL; }
    };
    struct XOleClientSite : IOleClientSite
    {
        CWebBrowserCtrlSite* m_site;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
        STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
        STDMETHODIMP GetContainer(IOleContainer** container) override;
        STDMETHODIMP ShowObject() override;
        STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
        STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    };
    struct XOleIPSite : IOleInPlaceSite
    {
        CWebBrowserCtrlSite* m_site;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP GetWindow(HWND* window) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
        STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
        STDMETHODIMP OnUIActivate() override { return S_OK; }
        STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                      LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
        STDMETHODIMP Scroll(SIZE) override { return S_FALSE; }
        STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
        STDMETHODIMP OnInPlaceDeactivate() override;
        STDMETHODIMP DiscardUndoState() override { return S_OK; }
        STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
        STDMETHODIMP OnPosRectChange(LPCRECT position) override;
    };
    struct XOleControlSite : IOleControlSite
    {
        CWebBrowserCtrlSite* m_site;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
        STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
        STDMETHODIMP GetExtendedControl(IDispatch**) override { return E_NOTIMPL; }
        STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
        STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return E_NOTIMPL; }
        STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
        STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }
    };
    struct XDocHostUIHandler : IDocHostUIHandler
    {
        CWebBrowserCtrlSite* m_site;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return S_OK; }
        STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override;
        STDMETHODIMP ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                            IOleInPlaceUIWindow*) override
        {
            return S_OK;
        }
        STDMETHODIMP HideUI() override { return S_OK; }
        STDMETHODIMP UpdateUI() override { return S_OK; }
        STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
        STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
        STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
        STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
        STDMETHODIMP TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return S_FALSE; }
        STDMETHODIMP GetOptionKeyPath(LPOLESTR*, DWORD) override { return S_FALSE; }
        STDMETHODIMP GetDropTarget(IDropTarget*, IDropTarget**) override { return S_FALSE; }
        STDMETHODIMP GetExternal(IDispatch** external) override;
        STDMETHODIMP TranslateUrl(DWORD, LPWSTR, LPWSTR* translated) override;
        STDMETHODIMP FilterDataObject(IDataObject*, IDataObject** filtered) override;
    };
    struct XOleCommandTarget : IOleCommandTarget
    {
        CWebBrowserCtrlSite* m_site;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        STDMETHODIMP QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*) override
        {
            return OLECMDERR_E_NOTSUPPORTED;
        }
        STDMETHODIMP Exec(const GUID* group, DWORD command, DWORD options, VARIANT* in,
                          VARIANT* out) override;
    };

    XOleIPFrame m_xOleIPFrame;
    XOleClientSite m_xOleClientSite;
    XOleIPSite m_xOleIPSite;
    XOleControlSite m_xOleControlSite;
    XDocHostUIHandler m_xDocHostUIHandler;
    XOleCommandTarget m_xOleCommandTarget;

protected:
    ~CWebBrowserCtrlSite() override;

private:
    bool UpdateExtent();
    void AttachControlWindow();
    void DetachControlWindow();

    CBrowserSiteOwner* m_owner;
    CWindow* m_controlWindow = nullptr;
    HWND m_controlHandle = nullptr;
    RECT m_siteRect{};
    CComPtr<IOleObject> m_object;
    CComPtr<IOleInPlaceObject> m_inPlace;
};

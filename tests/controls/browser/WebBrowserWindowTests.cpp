#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "controls/browser/WebBrowserCtrlSite.h"
#include "controls/browser/WebBrowserCtrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Wine has no HTML engine here, so the browser is a stand-in registered for
// this class id: an OLE control with a real child window that records what
// the site and CWebBrowserCtrl ask of it and calls the site back.
// {6E1F3B0A-5A55-4C1D-9B0E-3C2D7F00A001}
const CLSID kFakeBrowserClass = {
    0x6e1f3b0a, 0x5a55, 0x4c1d, {0x9b, 0x0e, 0x3c, 0x2d, 0x7f, 0x00, 0xa0, 0x01}};

class CFakeControl;

// {F38BC242-B950-11D1-8918-00C04FC2C836}
const GUID kDocHostCommandHandler = {
    0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

// IWebBrowser2 has some eighty operations; the stand-in fills its table with
// one stub and sets the two it records. On x64 the caller cleans the stack,
// so one stub serves every signature.
HRESULT STDMETHODCALLTYPE NotImplementedStub(void*)
{
    return E_NOTIMPL;
}

// The table slot of a virtual function, from the Itanium ABI's member pointer
// (the vtable offset plus one).
template <typename Member> size_t SlotOf(Member member)
{
    struct
    {
        ptrdiff_t pointer;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(member) == sizeof(raw));
    std::memcpy(&raw, &member, sizeof(raw));
    return size_t(raw.pointer - 1) / sizeof(void*);
}

struct SFakeBrowser
{
    void** table;
    CFakeControl* control;
};

class CFakeControl : public IOleObject, public IOleInPlaceObject
{
public:
    CFakeControl();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
            *object = static_cast<IOleObject*>(this);
        else if (IsEqualIID(iid, IID_IOleInPlaceObject) || IsEqualIID(iid, IID_IOleWindow))
            *object = static_cast<IOleInPlaceObject*>(this);
        else if (IsEqualIID(iid, IID_IWebBrowser2) && offerBrowser)
            *object = &m_browser;
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG count = --references;
        if (count == 0)
            delete this;
        return count;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override
    {
        log.push_back(site != nullptr ? "site" : "no site");
        if (site != nullptr)
            site->AddRef();
        m_clientSite.Attach(site);
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        log.push_back("close");
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL* size) override
    {
        m_extent = *size;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override
    {
        *size = m_extent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = m_window;
        return m_window != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override
    {
        log.push_back("deactivate");
        if (m_inPlaceSite)
            m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite.Reset();
        if (m_window != nullptr)
            DestroyWindow(m_window);
        m_window = nullptr;
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override
    {
        placed = *position;
        if (m_window != nullptr)
            MoveWindow(m_window, position->left, position->top, position->right - position->left,
                       position->bottom - position->top, FALSE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    ULONG references = 1;
    bool offerBrowser = true;
    std::vector<std::string> log;
    std::vector<std::wstring> navigations;
    int stops = 0;
    RECT activatedAt{};
    RECT placed{};
    DWORD hostFlags = 0;
    HRESULT scriptErrorAnswer = E_FAIL;
    VARIANT_BOOL keepScripts = VARIANT_FALSE;
    HWND frameWindow = nullptr;
    CComPtr<IOleClientSite> m_clientSite;
    CComPtr<IOleInPlaceSite> m_inPlaceSite;
    HWND m_window = nullptr;

private:
    virtual ~CFakeControl() = default;
    SIZEL m_extent{};
    SFakeBrowser m_browser;
};

HRESULT STDMETHODCALLTYPE BrowserQueryInterface(SFakeBrowser* self, REFIID iid, void** object)
{
    return self->control->QueryInterface(iid, object);
}
ULONG STDMETHODCALLTYPE BrowserAddRef(SFakeBrowser* self)
{
    return self->control->AddRef();
}
ULONG STDMETHODCALLTYPE BrowserRelease(SFakeBrowser* self)
{
    return self->control->Release();
}
HRESULT STDMETHODCALLTYPE BrowserNavigate2(SFakeBrowser* self, VARIANT* url, VARIANT* flags, VARIANT* frame,
                                           VARIANT* post, VARIANT* headers)
{
    if (url == nullptr || url->vt != VT_BSTR || flags != nullptr || frame != nullptr || post != nullptr ||
        headers != nullptr)
        return E_INVALIDARG;
    self->control->navigations.push_back(url->bstrVal != nullptr ? url->bstrVal : L"(null)");
    return S_OK;
}
HRESULT STDMETHODCALLTYPE BrowserStop(SFakeBrowser* self)
{
    ++self->control->stops;
    return S_OK;
}

void** BrowserTable()
{
    static void* table[128];
    if (table[0] == nullptr) {
        for (void*& slot : table)
            slot = reinterpret_cast<void*>(&NotImplementedStub);
        table[0] = reinterpret_cast<void*>(&BrowserQueryInterface);
        table[1] = reinterpret_cast<void*>(&BrowserAddRef);
        table[2] = reinterpret_cast<void*>(&BrowserRelease);
        table[SlotOf(&IWebBrowser2::Navigate2)] = reinterpret_cast<void*>(&BrowserNavigate2);
        table[SlotOf(&IWebBrowser2::Stop)] = reinterpret_cast<void*>(&BrowserStop);
    }
    return table;
}

CFakeControl::CFakeControl() : m_browser{BrowserTable(), this} {}

STDMETHODIMP CFakeControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect)
{
    switch (verb) {
    case OLEIVERB_INPLACEACTIVATE: {
        log.push_back("activate");
        if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, m_inPlaceSite.OutVoid())))
            return E_FAIL;
        if (m_inPlaceSite->CanInPlaceActivate() != S_OK || FAILED(m_inPlaceSite->OnInPlaceActivate()))
            return E_FAIL;
        CComPtr<IOleInPlaceFrame> frame;
        CComPtr<IOleInPlaceUIWindow> document;
        RECT position{}, clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof(info);
        if (FAILED(m_inPlaceSite->GetWindowContext(frame.Out(), document.Out(), &position, &clip, &info)))
            return E_FAIL;
        frame->GetWindow(&frameWindow);
        HWND siteWindow = nullptr;
        m_inPlaceSite->GetWindow(&siteWindow);
        if (siteWindow != parent)
            return E_FAIL;
        activatedAt = *rect;
        m_window = CreateWindowExW(0, L"STATIC", L"browser", WS_CHILD | WS_VISIBLE, rect->left, rect->top,
                                   rect->right - rect->left, rect->bottom - rect->top, parent, nullptr,
                                   nullptr, nullptr);
        if (m_window == nullptr)
            return E_FAIL;
        CComPtr<IDocHostUIHandler> host;
        if (SUCCEEDED(site->QueryInterface(IID_IDocHostUIHandler, host.OutVoid()))) {
            DOCHOSTUIINFO hostInfo{};
            hostInfo.cbSize = sizeof(hostInfo);
            host->GetHostInfo(&hostInfo);
            hostFlags = hostInfo.dwFlags;
        }
        CComPtr<IOleCommandTarget> commands;
        if (SUCCEEDED(site->QueryInterface(IID_IOleCommandTarget, commands.OutVoid()))) {
            VARIANT out;
            VariantInit(&out);
            scriptErrorAnswer =
                commands->Exec(&kDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out);
            keepScripts = out.vt == VT_BOOL ? out.boolVal : VARIANT_FALSE;
        }
        m_clientSite->ShowObject();
        return S_OK;
    }
    case OLEIVERB_HIDE:
        log.push_back("hide");
        ShowWindow(m_window, SW_HIDE);
        return S_OK;
    case OLEIVERB_SHOW:
        log.push_back("show");
        ShowWindow(m_window, SW_SHOW);
        return S_OK;
    default:
        return E_NOTIMPL;
    }
}

class CFakeFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        created.Attach(new CFakeControl);
        created->offerBrowser = offerBrowser;
        return created->QueryInterface(iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

    bool offerBrowser = true;
    CComPtr<CFakeControl> created;
};

class WebBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_EQ(S_OK, CoRegisterClassObject(kFakeBrowserClass, &factory, CLSCTX_INPROC_SERVER,
                                              REGCLS_MULTIPLEUSE, &cookie));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        factory.created.Reset();
        CoRevokeClassObject(cookie);
        OleUninitialize();
    }

    CFakeFactory factory;
    DWORD cookie = 0;
    CWindow parent;
};

TEST_F(WebBrowserTest, HostsTheControlOverItsClientAreaAndNavigates)
{
    CWebBrowserCtrl browser;
    ASSERT_TRUE(
        browser.Create(L"web", WS_CHILD | WS_VISIBLE, RECT{10, 20, 210, 170}, parent, 7, kFakeBrowserClass));
    CFakeControl* control = factory.created.Get();
    ASSERT_NE(nullptr, control);
    ASSERT_NE(nullptr, control->m_window);
    EXPECT_EQ(browser.GetHandle(), GetParent(control->m_window));
    EXPECT_EQ(browser.GetHandle(), control->frameWindow);
    EXPECT_EQ(control->m_window, browser.GetControlWindow().GetHandle());
    EXPECT_EQ(0x2Du, control->hostFlags);
    EXPECT_EQ(S_OK, control->scriptErrorAnswer);
    EXPECT_EQ(VARIANT_TRUE, control->keepScripts);
    RECT placed{};
    GetWindowRect(control->m_window, &placed);
    EXPECT_EQ(200, placed.right - placed.left);
    EXPECT_EQ(150, placed.bottom - placed.top);

    EXPECT_TRUE(browser.Navigate(L"about:pixavon"));
    EXPECT_TRUE(browser.Navigate(nullptr));
    ASSERT_EQ(2u, control->navigations.size());
    EXPECT_EQ(L"about:pixavon", control->navigations[0]);
    EXPECT_EQ(L"", control->navigations[1]);
    EXPECT_TRUE(browser.Stop());
    EXPECT_EQ(1, control->stops);

    // The control follows the window's size.
    browser.MoveWindow(0, 0, 120, 90);
    GetWindowRect(control->m_window, &placed);
    EXPECT_EQ(120, placed.right - placed.left);
    EXPECT_EQ(90, placed.bottom - placed.top);

    browser.DestroyWindow();
    const std::vector<std::string> expected = {"site", "activate", "deactivate", "no site", "close"};
    EXPECT_EQ(expected, control->log);
    EXPECT_FALSE(control->m_clientSite);
    EXPECT_EQ(nullptr, browser.GetSite());
}

TEST_F(WebBrowserTest, ACreationThatFailsLeavesNoWindow)
{
    const CLSID missing = {0x6e1f3b0a, 0x5a55, 0x4c1d, {0x9b, 0x0e, 0x3c, 0x2d, 0x7f, 0x00, 0xa0, 0x02}};
    CWebBrowserCtrl browser;
    EXPECT_FALSE(browser.Create(L"web", WS_CHILD, RECT{0, 0, 50, 50}, parent, 7, missing));
    EXPECT_EQ(nullptr, browser.GetHandle());
    EXPECT_EQ(nullptr, GetWindow(parent, GW_CHILD));

    factory.offerBrowser = false;
    CWebBrowserCtrl noBrowser;
    EXPECT_FALSE(noBrowser.Create(L"web", WS_CHILD, RECT{0, 0, 50, 50}, parent, 7, kFakeBrowserClass));
    EXPECT_EQ(nullptr, noBrowser.GetHandle());
    EXPECT_EQ(nullptr, GetWindow(parent, GW_CHILD));
    EXPECT_FALSE(noBrowser.Navigate(L"x"));
}

// The control keeps a reference to the site after it was closed: the site
// must outlive its owner until that reference goes.
TEST_F(WebBrowserTest, TheSiteLivesUntilTheControlsLastReference)
{
    CComPtr<IOleClientSite> kept;
    {
        CWebBrowserCtrl browser;
        ASSERT_TRUE(browser.Create(L"web", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, parent, 7,
                                   kFakeBrowserClass));
        kept = factory.created->m_clientSite;
        ASSERT_TRUE(kept);
        browser.DestroyWindow();
    }
    // Still answering: the parts are alive.
    EXPECT_EQ(E_NOTIMPL, kept->SaveObject());
    CComPtr<IOleInPlaceSite> inPlace;
    ASSERT_EQ(S_OK, kept.QueryInterface(IID_IOleInPlaceSite, inPlace));
    EXPECT_EQ(S_FALSE, inPlace->Scroll(SIZE{1, 1}));
    inPlace.Reset();
    EXPECT_EQ(0u, kept.Detach()->Release());
}

class CWindowOwner : public CBrowserSiteOwner
{
public:
    explicit CWindowOwner(HWND window) : m_window(window) {}
    HWND GetOwnerWindow() const override { return m_window; }
    DWORD GetHostFlags() const override { return 45; }
    DWORD GetDoubleClickAction() const override { return 0; }

private:
    HWND m_window;
};

TEST_F(WebBrowserTest, AHiddenControlIsActivatedOffItsPlaceAndPutBackHidden)
{
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    CWindowOwner owner(parent);
    auto* site = new CWebBrowserCtrlSite(&owner);
    CWindow controlWindow;
    const SIZE size{60, 40};
    ASSERT_EQ(S_OK,
              site->CreateControl(&controlWindow, kFakeBrowserClass, L"web", WS_CHILD, POINT{5, 6}, &size));
    CFakeControl* control = factory.created.Get();
    EXPECT_EQ(-32000 + 5, control->activatedAt.left);
    EXPECT_EQ(-32000 + 6, control->activatedAt.top);
    EXPECT_EQ((std::vector<std::string>{"site", "activate", "hide"}), control->log);
    EXPECT_EQ(5, control->placed.left);
    EXPECT_EQ(65, control->placed.right);
    EXPECT_FALSE(IsWindowVisible(control->m_window));
    EXPECT_EQ(control->m_window, controlWindow.GetHandle());

    // Shown and hidden through the site; only the z-order moves the window.
    EXPECT_FALSE(site->ShowWindow(SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(control->m_window));
    RECT before{};
    GetWindowRect(control->m_window, &before);
    EXPECT_TRUE(site->SetWindowPos(HWND_TOP, 99, 99, 1, 1, SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW));
    RECT after{};
    GetWindowRect(control->m_window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_FALSE(IsWindowVisible(control->m_window));
    EXPECT_TRUE(site->MoveControl(1, 2, 30, 20));
    EXPECT_EQ(31, site->GetSiteRect().right);

    site->Close();
    EXPECT_EQ(nullptr, controlWindow.GetHandle());
    EXPECT_EQ(0u, site->InternalRelease());
}

// The site's fixed answers, through a site with no control.
class CNoWindowOwner : public CBrowserSiteOwner
{
public:
    HWND GetOwnerWindow() const override { return nullptr; }
    DWORD GetHostFlags() const override { return 45; }
    DWORD GetDoubleClickAction() const override { return 0; }
};

TEST_F(WebBrowserTest, TheSiteAnswersItsInterfaceMapAndFixedResults)
{
    CNoWindowOwner owner;
    auto* site = new CWebBrowserCtrlSite(&owner);
    CComPtr<IOleClientSite> client;
    ASSERT_EQ(S_OK, site->InternalQueryInterface(IID_IOleClientSite, client.OutVoid()));
    site->InternalRelease(); // the creator's reference; client keeps the site

    CComPtr<IUnknown> unknown;
    ASSERT_EQ(S_OK, client.QueryInterface(IID_IUnknown, unknown));
    EXPECT_EQ(static_cast<void*>(&site->m_xOleIPFrame), static_cast<void*>(unknown.Get()));
    CComPtr<IDropTarget> none;
    EXPECT_EQ(E_NOINTERFACE, client.QueryInterface(IID_IDropTarget, none));
    EXPECT_EQ(nullptr, none.Get());

    CComPtr<IOleCommandTarget> commands;
    ASSERT_EQ(S_OK, client.QueryInterface(IID_IOleCommandTarget, commands));
    VARIANT out;
    VariantInit(&out);
    const struct
    {
        const GUID* group;
        DWORD command;
        HRESULT expected;
    } execs[] = {
        {&kDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, S_OK},
        {&kDocHostCommandHandler, OLECMDID_SHOWPRINT, S_OK},
        {&kDocHostCommandHandler, 45, OLECMDERR_E_NOTSUPPORTED},
        {nullptr, OLECMDID_SHOWSCRIPTERROR, OLECMDERR_E_UNKNOWNGROUP},
        {&IID_IUnknown, OLECMDID_SHOWFIND, OLECMDERR_E_UNKNOWNGROUP},
    };
    for (const auto& e : execs)
        EXPECT_EQ(e.expected, commands->Exec(e.group, e.command, 0, nullptr, &out)) << e.command;
    EXPECT_EQ(OLECMDERR_E_NOTSUPPORTED, commands->QueryStatus(nullptr, 0, nullptr, nullptr));

    CComPtr<IOleInPlaceSite> inPlace;
    ASSERT_EQ(S_OK, client.QueryInterface(IID_IOleInPlaceSite, inPlace));
    HWND window = reinterpret_cast<HWND>(1);
    EXPECT_EQ(E_FAIL, inPlace->GetWindow(&window));
    EXPECT_EQ(nullptr, window);
    IOleContainer* container = reinterpret_cast<IOleContainer*>(1);
    EXPECT_EQ(E_NOINTERFACE, client->GetContainer(&container));
    EXPECT_EQ(nullptr, container);

    CComPtr<IOleControlSite> control;
    ASSERT_EQ(S_OK, client.QueryInterface(IID_IOleControlSite, control));
    POINTL himetric{100, 100};
    POINTF point{};
    EXPECT_EQ(E_INVALIDARG, control->TransformCoords(&himetric, &point, 0));

    CComPtr<IDocHostUIHandler> host;
    ASSERT_EQ(S_OK, client.QueryInterface(IID_IDocHostUIHandler, host));
    DOCHOSTUIINFO info{};
    EXPECT_EQ(S_OK, host->GetHostInfo(&info));
    EXPECT_EQ(32u, info.cbSize);
    EXPECT_EQ(45u, info.dwFlags);
    IDispatch* external = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(S_FALSE, host->GetExternal(&external));
    EXPECT_EQ(nullptr, external);
}

} // namespace

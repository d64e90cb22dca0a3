#pragma once

#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ImageSourceArray.h"
#include "support/FakeServiceManager.h"

#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace test {

// What a fake off-site viewer's sessions were told, shared by all of them.
struct CViewerLog
{
    int sessionsMade = 0;
    int sessionsAlive = 0;
    std::vector<IOffSiteViewerServiceController*> controllers;
};

// A session of CFakeOffSiteViewer: records its controller and its end.
class CFakeViewerSession final : public IOffSiteViewerService
{
public:
    CFakeViewerSession(IOffSiteViewer* viewer, CViewerLog& log) : m_viewer(viewer), m_log(log)
    {
        ++m_log.sessionsMade;
        ++m_log.sessionsAlive;
    }
    ~CFakeViewerSession() override { --m_log.sessionsAlive; }

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOffSiteViewerService))
            return 0;
        if (object != nullptr)
            *object = static_cast<IOffSiteViewerService*>(this);
        return 1;
    }
    void Release() override { delete this; }
    IOffSiteViewer* GetViewer() override { return m_viewer; }
    IOffSiteViewerService* Clone() override { return new (std::nothrow) CFakeViewerSession(m_viewer, m_log); }
    void SetController(IOffSiteViewerServiceController* controller) override
    {
        m_log.controllers.push_back(controller);
    }
    int View(COffSiteViewerServiceParam*) override { return 1; }
    int Reserved6() override { return 0; }

private:
    IOffSiteViewer* m_viewer;
    CViewerLog& m_log;
};

// An off-site viewer whose sessions are reusable or single-use, as the test
// says; it owns nothing but its log.
class CFakeOffSiteViewer final : public IOffSiteViewer
{
public:
    CViewerLog log;
    int reusable = 0;
    bool failCreate = false;

    explicit CFakeOffSiteViewer(int reuse = 0) : reusable(reuse) {}
    virtual ~CFakeOffSiteViewer() = default;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOffSiteViewer))
            return 0;
        if (object != nullptr)
            *object = static_cast<IOffSiteViewer*>(this);
        return 1;
    }
    void Release() override {}
    const wchar_t* GetName() override { return L"Fake viewer"; }
    const wchar_t* GetDescription() override { return L""; }
    IViewerProvider* GetProvider() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetScore(const wchar_t*, int* score) override
    {
        if (score != nullptr)
            *score = 1;
        return 1;
    }
    int GetInputMode() override { return kInputCurrentImage; }
    int CanReuseSession() override { return reusable; }
    int Reserved9() override { return 0; }
    int CanViewLocation(const wchar_t*, ILocation*) override { return 1; }
    int CreateService(IOffSiteViewerService** session) override
    {
        if (session == nullptr || failCreate)
            return 0;
        *session = new (std::nothrow) CFakeViewerSession(this, log);
        return *session != nullptr ? 1 : 0;
    }
};

// An explorer that only answers who it is; what it does is the runner's.
class CFrameFakeExplorer final : public IExplorer
{
public:
    virtual ~CFrameFakeExplorer() = default;
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer))
            return 0;
        if (object != nullptr)
            *object = static_cast<IExplorer*>(this);
        return 1;
    }
    void Release() override {}
    const wchar_t* GetKey() override { return L"fake"; }
    const wchar_t* GetName() override { return L"Fake"; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IOpenExplorer;
        return 1;
    }
    IExplorerProvider* GetProvider() override { return nullptr; }
};

// What a context-menu explorer's sessions were asked to do.
struct CContextMenuLog
{
    int sessionsAlive = 0;
    std::vector<std::wstring> uris;
    std::vector<HWND> owners;
    std::vector<bool> lockedDuringRun;
    std::function<bool()> isLocked;
    // The sources of the selection each run was given (none: empty).
    std::vector<std::vector<IImageSource*>> selections;
};

class CFakeContextMenuSession final : public IContextMenuExplorerService
{
public:
    explicit CFakeContextMenuSession(CContextMenuLog& log) : m_log(log) { ++m_log.sessionsAlive; }
    ~CFakeContextMenuSession() override { --m_log.sessionsAlive; }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return nullptr; }
    int Run(HWND owner, const wchar_t* uri, int, CImageSourceSelection* selection) override
    {
        std::vector<IImageSource*> sources;
        for (int i = 0; selection != nullptr && i < selection->GetCount(); ++i)
            sources.push_back(selection->GetAt(i));
        m_log.selections.push_back(sources);
        m_log.uris.emplace_back(uri != nullptr ? uri : L"(null)");
        m_log.owners.push_back(owner);
        m_log.lockedDuringRun.push_back(m_log.isLocked && m_log.isLocked());
        return 7;
    }

private:
    CContextMenuLog& m_log;
};

// A context-menu explorer whose sessions answer 7 from Run.
class CFakeContextMenuExplorer final : public IContextMenuExplorer
{
public:
    CContextMenuLog log;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) &&
            !SameGuid(iid, IID_IOffSiteExplorer) && !SameGuid(iid, IID_IContextMenuExplorer))
            return 0;
        if (object != nullptr)
            *object = static_cast<IContextMenuExplorer*>(this);
        return 1;
    }
    void Release() override {}
    const wchar_t* GetKey() override { return L"menu"; }
    const wchar_t* GetName() override { return L"Menu"; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IContextMenuExplorer;
        return 1;
    }
    IExplorerProvider* GetProvider() override { return nullptr; }
    int OpensDialog() override { return 0; }
    int usesSelection = 0;
    int UsesSelection() override { return usesSelection; }
    int Reserved11() override { return 1; }
    int IsApplicable(const wchar_t*, int, CImageSourceSelection*) override { return 1; }
    int CreateService(IContextMenuExplorerService** session) override
    {
        if (session == nullptr)
            return 0;
        *session = new (std::nothrow) CFakeContextMenuSession(log);
        return *session != nullptr ? 1 : 0;
    }
};

// A service manager that knows source providers by extension (with the
// container kind they report; folders by the key ""), decoders and off-site
// viewers by extension, lower case without the dot, and parents by address.
class CLocationServiceManager : public CFakeServiceManager
{
public:
    std::map<std::wstring, int> sourceKinds;
    std::set<std::wstring> decoders;
    std::map<std::wstring, IOffSiteViewer*> viewers;

    int HasSourceProviderEx(const wchar_t* uri, int* containerKind) override
    {
        auto found = sourceKinds.find(KeyOf(uri));
        if (found == sourceKinds.end())
            return 0;
        if (containerKind != nullptr)
            *containerKind = found->second;
        return 1;
    }
    int HasDecodeProvider(const wchar_t* extension) override
    {
        return decoders.count(Lower(extension)) != 0 ? 1 : 0;
    }
    IOffSiteViewer* FindViewer(const wchar_t* extension) override
    {
        auto found = viewers.find(Lower(extension));
        return found != viewers.end() ? found->second : nullptr;
    }

private:
    static std::wstring Lower(const wchar_t* text)
    {
        std::wstring lower = text != nullptr ? text : L"";
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(::towlower(c));
        return lower;
    }
    // "" for an existing folder, else the extension.
    static std::wstring KeyOf(const wchar_t* uri)
    {
        if (IsDirectory(uri) == 1)
            return std::wstring();
        CString extension;
        GetPathExtension(uri, extension);
        return Lower(extension);
    }
};

} // namespace test

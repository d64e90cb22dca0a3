#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/basic/BasicText.h"
#include "services/model/ExplorerInterfaces.h"

#include <new>

// What every off-site explorer of the Basic service shares: one object
// answers IKnown, IExplorer, IOffSiteExplorer and its kind interface, its
// texts come from the string table, its icon from the program's resources,
// and CreateService makes a new worker of TWorker (the caller releases it;
// 0 for a null out-pointer or when none can be made).
// The explorer enumerator owns the explorers; each holds its provider, not
// owned. Main thread only.
template <class TKind, const GUID& KindIid, class TSession, class TWorker> class CExplorerBasic : public TKind
{
public:
    CExplorerBasic(const CExplorerBasic&) = delete;
    CExplorerBasic& operator=(const CExplorerBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) &&
            !SameGuid(iid, IID_IOffSiteExplorer) && !SameGuid(iid, KindIid))
            return 0;
        if (object != nullptr)
            *object = static_cast<TKind*>(this);
        return 1;
    }
    void Release() override { delete this; }

    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override
    {
        LoadBasicText(m_nameId, m_name);
        return m_name;
    }
    const wchar_t* GetDescription() override
    {
        LoadBasicText(m_descriptionId, m_description);
        return m_description;
    }
    // Shared icons belong to the system's cache: callers never destroy them.
    HICON GetIcon(int, int size) override
    {
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_iconId),
                                             IMAGE_ICON, size, size, LR_SHARED));
    }
    int GetOrder() override { return m_order; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = KindIid;
        return 1;
    }
    IExplorerProvider* GetProvider() override { return m_provider; }
    int OpensDialog() override { return 1; }

    int CreateService(TSession** session) override
    {
        if (session == nullptr)
            return 0;
        *session = new (std::nothrow) TWorker(this);
        return *session != nullptr ? 1 : 0;
    }

protected:
    CExplorerBasic(IExplorerProvider* provider, const wchar_t* key, UINT nameId, UINT descriptionId,
                   UINT iconId, int order)
        : m_provider(provider), m_key(key), m_nameId(nameId), m_descriptionId(descriptionId),
          m_iconId(iconId), m_order(order)
    {}
    virtual ~CExplorerBasic() = default;

private:
    IExplorerProvider* m_provider;
    const wchar_t* m_key;
    UINT m_nameId;
    UINT m_descriptionId;
    UINT m_iconId;
    int m_order;
    CString m_name;
    CString m_description;
};

// What every worker of those explorers shares: identity, release and the
// explorer that made it (not owned). Lives for one run.
template <class TSession, const GUID& SessionIid> class CExplorerWorkerBasic : public TSession
{
public:
    CExplorerWorkerBasic(const CExplorerWorkerBasic&) = delete;
    CExplorerWorkerBasic& operator=(const CExplorerWorkerBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, SessionIid))
            return 0;
        if (object != nullptr)
            *object = static_cast<TSession*>(this);
        return 1;
    }
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }

protected:
    explicit CExplorerWorkerBasic(IExplorer* explorer) : m_explorer(explorer) {}
    virtual ~CExplorerWorkerBasic() = default;

    // The program's service manager, through the explorer's provider and
    // service; null when any link is missing.
    IServiceManager* GetServiceManager() const
    {
        IExplorerProvider* provider = m_explorer != nullptr ? m_explorer->GetProvider() : nullptr;
        IService* service = provider != nullptr ? provider->GetService() : nullptr;
        return service != nullptr ? service->GetServiceManager() : nullptr;
    }

private:
    IExplorer* m_explorer;
};

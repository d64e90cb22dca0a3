#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Kit/LibraryTexts.h"
#include "services/model/ExplorerInterfaces.h"

#include <new>

namespace kit {

// What every editor and viewer a plug-in provider lists shares: release,
// the provider that made it, its texts loaded from the library's string
// table on every call (so they follow the plug-in's language) and its icon
// from the library. TInterface is the kind's interface (IEditor,
// IOffSiteViewer, ...), TProvider the provider kind it answers, and Iids the
// interfaces it answers besides IKnown, all with TInterface.
//
// Owned by the provider's enumerator, which releases it; the provider is
// not owned and outlives it. Main thread.
template <class TInterface, class TProvider, const GUID&... Iids> class CListedBase : public TInterface
{
public:
    CListedBase(const CListedBase&) = delete;
    CListedBase& operator=(const CListedBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !(SameGuid(iid, Iids) || ...))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return m_texts.Name(); }
    const wchar_t* GetDescription() override { return m_texts.Description(); }
    // The icon at that size, shared: it belongs to the system's cache.
    HICON GetIcon(int, int size) override { return LoadLibraryIcon(m_iconId, size); }
    TProvider* GetProvider() override { return m_provider; }

protected:
    CListedBase(TProvider* provider, UINT nameId, UINT descriptionId, UINT iconId)
        : m_provider(provider), m_texts(nameId, descriptionId), m_iconId(iconId)
    {}
    ~CListedBase() override = default;

    // What CreateService does: a new TWorker made for this object, owned by
    // the caller; 0 for a null out-pointer or when memory runs out.
    template <class TWorker, class TSession> int NewWorker(TSession** session)
    {
        if (session == nullptr)
            return 0;
        *session = new (std::nothrow) TWorker(this);
        return *session != nullptr ? 1 : 0;
    }

private:
    TProvider* m_provider;
    CLibraryTexts m_texts;
    UINT m_iconId;
};

} // namespace kit

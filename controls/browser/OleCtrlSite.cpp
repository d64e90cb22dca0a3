#include "base/core/Platform.h"

#include "controls/browser/OleCtrlSite.h"

namespace {

const SInterfaceEntry kNoEntries[] = {{nullptr, 0}};
const SInterfaceMap kSiteMap = {nullptr, kNoEntries};

} // namespace

const SInterfaceMap* COleCtrlSite::GetInterfaceMap() const
{
    return &kSiteMap;
}

void* COleCtrlSite::GetInterface(REFIID iid)
{
    const bool unknown = IsEqualIID(iid, IID_IUnknown);
    for (const SInterfaceMap* map = GetInterfaceMap(); map != nullptr; map = map->base) {
        for (const SInterfaceEntry* entry = map->entries; entry->iid != nullptr; ++entry) {
            void* part = reinterpret_cast<BYTE*>(this) + entry->offset;
            // A part whose pointer table is not set yet is not offered.
            if (*static_cast<void**>(part) == nullptr)
                continue;
            if (unknown || IsEqualIID(iid, *entry->iid))
                return part;
        }
    }
    return nullptr;
}

HRESULT COleCtrlSite::InternalQueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = GetInterface(iid);
    if (*object == nullptr)
        return E_NOINTERFACE;
    ExternalAddRef();
    return S_OK;
}

ULONG COleCtrlSite::InternalAddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG COleCtrlSite::InternalRelease()
{
    if (m_references == 0)
        return 0;
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

ULONG COleCtrlSite::ExternalAddRef()
{
    return m_outer != nullptr ? m_outer->AddRef() : InternalAddRef();
}

ULONG COleCtrlSite::ExternalRelease()
{
    return m_outer != nullptr ? m_outer->Release() : InternalRelease();
}

HRESULT COleCtrlSite::ExternalQueryInterface(REFIID iid, void** object)
{
    return m_outer != nullptr ? m_outer->QueryInterface(iid, object) : InternalQueryInterface(iid, object);
}

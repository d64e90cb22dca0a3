#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

#include <cstddef>

// One interface of an object: its id and where its part sits in the object.
struct SInterfaceEntry
{
    const IID* iid;
    size_t offset;
};

// A class's interfaces, ending with a null id, and its base class's map.
struct SInterfaceMap
{
    const SInterfaceMap* base;
    const SInterfaceEntry* entries;
};

// The base of the OLE container sites: an interlocked reference count that
// starts at 1 (the creator's), deletion at 0, and QueryInterface through the
// class's interface map. With an outer IUnknown the external operations go
// to it.
//
// Threading: called on the container window's thread (single-threaded
// apartment); only the count is interlocked.
class COleCtrlSite
{
public:
    COleCtrlSite() = default;
    COleCtrlSite(const COleCtrlSite&) = delete;
    COleCtrlSite& operator=(const COleCtrlSite&) = delete;

    virtual const SInterfaceMap* GetInterfaceMap() const;

    // The part for iid (IUnknown: the first listed part), or null.
    void* GetInterface(REFIID iid);
    HRESULT InternalQueryInterface(REFIID iid, void** object);
    ULONG InternalAddRef();
    ULONG InternalRelease();
    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    HRESULT ExternalQueryInterface(REFIID iid, void** object);

    LONG GetReferenceCount() const { return m_references; }

protected:
    virtual ~COleCtrlSite() = default;

    LONG m_references = 1;
    IUnknown* m_outer = nullptr;
};

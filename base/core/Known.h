#pragma once

#include "base/core/Platform.h"

// {532A6A87-A9E0-4CE2-8B1C-37F68EE7BFFE}
inline constexpr GUID IID_IKnown = {
    0x532A6A87, 0xA9E0, 0x4CE2, {0x8B, 0x1C, 0x37, 0xF6, 0x8E, 0xE7, 0xBF, 0xFE}};

// The base of every interface. Objects have a single owner and no reference
// count: Release deletes the object at once. QueryInterface answers 1 and
// stores the requested part in *object (when object is not null), or answers
// 0 and leaves *object untouched; it never takes a reference.
//
// Plug-ins compiled separately call these through the table, so the slot order
// is fixed: 0 QueryInterface, 1 Release, then the operations of the derived
// interface. IKnown therefore has no virtual destructor of its own (g++ would
// put two destructor entries in slots 2 and 3 of every derived interface);
// each concrete interface declares its virtual destructor after its
// operations, and the protected destructor here keeps anyone from deleting an
// object through an IKnown pointer instead of calling Release.
class IKnown
{
public:
    virtual int QueryInterface(const GUID& iid, void** object) = 0;
    virtual void Release() = 0;

protected:
    IKnown() = default;
    IKnown(const IKnown&) = default;
    IKnown& operator=(const IKnown&) = default;
    ~IKnown() = default;
};

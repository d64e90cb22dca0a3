#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ItemInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

// One transferred item: name, extension, address (path), the source's item
// flags, an owned copy of its location, the file size (negative: unknown)
// and the modification and creation times (0: unknown).
class CItemDescriptor
{
public:
    // Item flags that decide how a virtual file's name gets its extension:
    // with kFlagNamedByFormat set (and kFlagKeepsOwnExtension clear) the
    // name takes the item's extension in place of its own.
    static constexpr int kFlagNamedByFormat = 4;
    static constexpr int kFlagKeepsOwnExtension = 8;

    CString name;
    CString extension;
    CString uri;
    int identifier = 0;
    int flags = 0;
    CKnownPtr<ILocation> location;
    int64_t fileSize = -1;
    uint64_t modifiedTime = 0;
    uint64_t createdTime = 0;
};

// The descriptors a data object carries. It knows whether every descriptor
// names an existing file or folder: true while empty, cleared for good by
// the first descriptor whose address is neither.
class CItemDescriptorList
{
public:
    // Takes the descriptor over; false for null.
    bool Add(std::unique_ptr<CItemDescriptor> descriptor);
    void Clear() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CItemDescriptor* GetAt(int index) const;
    bool IsAllLocal() const { return m_allLocal; }

private:
    std::vector<std::unique_ptr<CItemDescriptor>> m_items;
    bool m_allLocal = true;
};

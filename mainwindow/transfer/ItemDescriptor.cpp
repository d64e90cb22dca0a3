#include "base/core/Platform.h"

#include "mainwindow/transfer/ItemDescriptor.h"

namespace {

bool IsLocalPath(const CString& path)
{
    return !path.IsEmpty() && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool CItemDescriptorList::Add(std::unique_ptr<CItemDescriptor> descriptor)
{
    if (descriptor == nullptr)
        return false;
    if (!IsLocalPath(descriptor->uri))
        m_allLocal = false;
    m_items.push_back(std::move(descriptor));
    return true;
}

const CItemDescriptor* CItemDescriptorList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

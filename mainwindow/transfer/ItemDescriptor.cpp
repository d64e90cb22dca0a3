#include "base/core/Platform.h"

#include "mainwindow/transfer/ItemDescriptor.h"

namespace {

bool IsExistingFile(const CString& path)
{
    if (path.IsEmpty())
        return false;
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

bool CItemDescriptorList::Add(std::unique_ptr<CItemDescriptor> descriptor)
{
    if (descriptor == nullptr)
        return false;
    if (!IsExistingFile(descriptor->uri))
        m_allExistingFiles = false;
    m_items.push_back(std::move(descriptor));
    return true;
}

const CItemDescriptor* CItemDescriptorList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

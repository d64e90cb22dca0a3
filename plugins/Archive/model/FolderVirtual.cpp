#include "base/core/Platform.h"

#include "plugins/Archive/model/FolderVirtual.h"

namespace archive {

CFolderVirtual::CFolderVirtual(const CString& name) : CArchiveFolder(kArchiveFolderVirtual, name) {}

CFolderVirtual::~CFolderVirtual() = default;

const CStringHashMap<int>* CFolderVirtual::GetNameIndex() const
{
    return &m_nameIndex;
}

CStringHashMap<int>* CFolderVirtual::GetEditableNameIndex()
{
    return &m_nameIndex;
}

} // namespace archive

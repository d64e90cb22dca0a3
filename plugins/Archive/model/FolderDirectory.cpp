#include "base/core/Platform.h"

#include "plugins/Archive/model/FolderDirectory.h"

namespace archive {

CFolderDirectory::CFolderDirectory(const CString& name) : CArchiveFolder(kArchiveFolderDirectory, name) {}

CFolderDirectory::~CFolderDirectory() = default;

CString CFolderDirectory::GetFullPath() const
{
    CString inner;
    const CArchiveFolder* node = this;
    for (; node != nullptr && node->GetKind() == kArchiveFolderDirectory; node = node->GetParent()) {
        CString outer = node->GetIdentity();
        if (!inner.IsEmpty()) {
            outer += L'/';
            outer += inner;
        }
        inner = outer;
    }
    // A folder that hangs below no archive (only ever seen while a tree is
    // being built) has no archive to name.
    if (node == nullptr || node->GetKind() != kArchiveFolderArchive)
        return inner;
    CString location(L"archive:///");
    location += node->GetIdentity();
    if (!inner.IsEmpty()) {
        location += L'?';
        location += inner;
    }
    return location;
}

} // namespace archive

#include "base/core/Platform.h"

#include "program/update/UpdatePackageCheck.h"

#include "program/update/UpdateVerifier.h"

namespace {

CString InFolder(const CString& folder, const wchar_t* name)
{
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\')
        path += L'\\';
    path += name;
    return path;
}

// The file of that id in folder has the digest the signed list gives it.
bool IsListedFileIntact(const CUpdateIndex& index, const CString& folder, const wchar_t* id)
{
    if (!IsPlainFileName(id))
        return false;
    const int at = FindComponent(index.components, id);
    if (at < 0)
        return false;
    return CUpdateVerifier::VerifyComponentFile(InFolder(folder, id),
                                                index.components[static_cast<size_t>(at)]);
}

} // namespace

bool IsUpdatePackageVerified(const CUpdateIndex* index, const CUpdateComponentList& kept,
                             const CString& folder, const CString& fileName)
{
    if (index == nullptr || !index->verified || folder.IsEmpty())
        return false;
    if (!IsListedFileIntact(*index, folder, fileName))
        return false;
    for (const CUpdateComponent& component : kept) {
        if (!IsListedFileIntact(*index, folder, component.id))
            return false;
    }
    return true;
}

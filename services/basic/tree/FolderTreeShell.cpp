#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeShell.h"

#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"
#include "services/basic/LocationAddress.h"

namespace folder_tree_shell {

bool QueryChildAttributes(IShellFolder* folder, LPCITEMIDLIST child, SFGAOF& attributes)
{
    SFGAOF value = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    if (FAILED(folder->GetAttributesOf(1, &child, &value)))
        return false;
    value &= SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM;
    if ((value & SFGAO_FOLDER) == 0)
        return false;
    if ((value & SFGAO_STREAM) != 0) {
        value |= SFGAO_HASSUBFOLDER;
    } else {
        SFGAOF sub = SFGAO_HASSUBFOLDER;
        if (FAILED(folder->GetAttributesOf(1, &child, &sub)))
            value |= SFGAO_HASSUBFOLDER;
        else
            value |= sub & SFGAO_HASSUBFOLDER;
    }
    attributes = value;
    return true;
}

bool ReadNames(IShellFolder* folder, LPCITEMIDLIST child, CString& displayName, CString& parsingName)
{
    return GetShellDisplayName(folder, child, SHGDN_NORMAL, displayName) &&
           GetShellDisplayName(folder, child, SHGDN_FORPARSING, parsingName);
}

void MakeShellItemAddress(IShellFolder* desktop, const CString& parsingName, LPCITEMIDLIST absolute,
                          CString& address)
{
    if (desktop != nullptr) {
        CIdList parsed(ParseShellDisplayName(desktop, parsingName));
        if (!parsed) {
            CString names;
            if (GetShellDisplayPathOfIdList(desktop, absolute, names)) {
                MakeShellUri(names, address);
                return;
            }
        }
    }
    MakeShellUri(parsingName, address);
}

bool IdListsEqual(IShellFolder* folder, LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    if (folder == nullptr || first == nullptr || second == nullptr)
        return false;
    const HRESULT order = folder->CompareIDs(0, first, second);
    return SUCCEEDED(order) && static_cast<short>(HRESULT_CODE(order)) == 0;
}

} // namespace folder_tree_shell

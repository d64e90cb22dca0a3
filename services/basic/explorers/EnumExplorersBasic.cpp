#include "base/core/Platform.h"

#include "services/basic/explorers/EnumExplorersBasic.h"

#include "services/basic/explorers/ContextMenuExplorersBasic.h"
#include "services/basic/explorers/OpenExplorersBasic.h"
#include "services/basic/explorers/StorageExplorersBasic.h"
#include "services/basic/tree/OnSiteExplorerBasic.h"

#include <new>

namespace {

// The enumerator holds IExplorer pointers; each explorer's table starts with
// the IExplorer slots, so its kind part is the element.
template <class TExplorer> IExplorer* MakeExplorer(IExplorerProvider* provider)
{
    return new (std::nothrow) TExplorer(provider);
}

} // namespace

CEnumExplorersBasic::CEnumExplorersBasic(IExplorerProvider* provider) : CEnumBasic(provider)
{
    // The on-site "My Computer" pane comes first.
    Append(MakeExplorer<COnSiteExplorerBasic>(provider));
    Append(MakeExplorer<CFileNewExplorerBasic>(provider));
    Append(MakeExplorer<CFileOpenExplorerBasic>(provider));
    Append(MakeExplorer<CFolderOpenExplorerBasic>(provider));
    Append(MakeExplorer<CStorageFolderExplorerBasic>(provider));
    Append(MakeExplorer<CStorageFileExplorerBasic>(provider));
    Append(MakeExplorer<CFileNewContextExplorerBasic>(provider));
    Append(MakeExplorer<CFolderNewExplorerBasic>(provider));
    Append(MakeExplorer<CStorageMailExplorer>(provider));
}

#include "base/core/Platform.h"

#include "operations/explorers/MenuHelpers.h"

#include "appcore/histories/StorageFolderHistory.h"
#include "operations/explorers/ExplorerCatalog.h"
#include "appcore/texts/TextHelpers.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellFiles.h"
#include "base/system/Module.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "window/drawing/IconConversions.h"
#include "window/images/ToolBarImageMgr.h"

namespace {

CExplorerCatalog* CatalogOrDefault(CExplorerCatalog* catalog)
{
    return catalog != nullptr ? catalog : GetExplorerCatalog();
}

// Deletes from the last item down to position; on a handle that is no menu
// the count is -1 and nothing happens.
void DeleteItemsFrom(HMENU menu, int position)
{
    for (int index = ::GetMenuItemCount(menu) - 1; index >= position && index >= 0; --index)
        ::DeleteMenu(menu, static_cast<UINT>(index), MF_BYPOSITION);
}

void InsertTextItem(HMENU menu, int position, int id, const wchar_t* text)
{
    ::InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(id),
                  text);
}

bool IsExplorerEnabled(IExplorer* explorer)
{
    return explorer != nullptr && CServiceMgr::IsProviderEnabled(explorer->GetProvider()) != 0;
}

template <typename T> T* AskPart(IExplorer* explorer, const GUID& iid)
{
    void* part = nullptr;
    if (explorer->QueryInterface(iid, &part) == 0)
        return nullptr;
    return static_cast<T*>(part);
}

} // namespace

int InsertProviderMenuItems(HMENU menu, int kind, int firstId, int position, CExplorerCatalog* catalog)
{
    DeleteItemsFrom(menu, position);
    const CProviderPtrArray* list = CatalogOrDefault(catalog)->GetExplorerList(kind);
    if (list == nullptr)
        return position;
    if (position > 0)
        position = InsertMenuSeparator(menu, position);
    for (int index = 0; index < list->GetCount(); ++index) {
        IExplorer* explorer = list->GetExplorerAt(index);
        if (!IsExplorerEnabled(explorer))
            continue;
        CString text(explorer->GetName());
        // On-site explorers are panes: no dialog to mark, and they need not
        // be off-site explorers at all.
        if (kind != kExplorerListOnSite) {
            IOffSiteExplorer* offSite = AskPart<IOffSiteExplorer>(explorer, IID_IOffSiteExplorer);
            if (offSite == nullptr)
                continue;
            if (offSite->OpensDialog() != 0)
                text += kDialogMark;
        }
        InsertTextItem(menu, position, firstId + index, text);
        ++position;
    }
    return position;
}

int InsertContextMenuExplorerItems(CContextMenuExplorerHost* host, HMENU menu, int position,
                                   CExplorerCatalog* catalog)
{
    CString uri;
    if (host == nullptr || !host->GetLocationUri(uri))
        return position;
    const CProviderPtrArray* list = CatalogOrDefault(catalog)->GetExplorerList(kExplorerListContextMenu);
    if (list == nullptr)
        return position;
    bool selectionTaken = false;
    CImageSourceSelection* selection = nullptr;
    int inserted = 0;
    for (int index = 0; index < list->GetCount(); ++index) {
        IExplorer* explorer = list->GetExplorerAt(index);
        if (!IsExplorerEnabled(explorer))
            continue;
        IContextMenuExplorer* contextMenu = AskPart<IContextMenuExplorer>(explorer, IID_IContextMenuExplorer);
        if (contextMenu == nullptr)
            continue;
        CImageSourceSelection* passed = nullptr;
        if (contextMenu->UsesSelection() != 0) {
            // Built once per run, and only for explorers that look at it.
            if (!selectionTaken) {
                int count = 0;
                selection = host->GetSelection(&count);
                if (count < 1)
                    selection = nullptr;
                selectionTaken = true;
            }
            passed = selection;
        }
        if (contextMenu->IsApplicable(uri, 0, passed) == 0)
            continue;
        CString text(contextMenu->GetName());
        if (contextMenu->OpensDialog() != 0)
            text += kDialogMark;
        InsertTextItem(menu, position, kContextMenuExplorerFirstId + index, text);
        ++position;
        ++inserted;
    }
    if (inserted > 0)
        position = InsertMenuSeparator(menu, position);
    return position;
}

int InsertStorageFolderHistoryItems(HMENU menu, const CStorageFolderHistory& history, int firstId,
                                    int position)
{
    DeleteItemsFrom(menu, position);
    if (history.GetCount() == 0)
        return position;
    if (position > 0)
        position = InsertMenuSeparator(menu, position);
    const int start = position;
    for (int index = history.GetCount() - 1; index >= 0; --index) {
        CString folder;
        if (!history.GetAt(index, folder))
            continue;
        // 40 characters with the terminator, so 39 show.
        CString shortened;
        if (!CompactPath(folder, shortened, CStorageFolderHistory::kDisplayLength))
            shortened = folder;
        CString text;
        text.Format(L"&%d %s", position - start + 1, static_cast<const wchar_t*>(shortened));
        InsertTextItem(menu, position, firstId + index, text);
        ++position;
    }
    return position;
}

int InsertStringMenuItem(HMENU menu, UINT stringId, int commandId, int position)
{
    CString text;
    if (const CModule* module = GetAppTextModule())
        module->LoadString(stringId, text);
    InsertTextItem(menu, position, commandId, text);
    return position + 1;
}

int InsertMenuSeparator(HMENU menu, int position)
{
    ::InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    return position + 1;
}

int AddExplorerToolBarIcons(CToolBarImageMgr& images, int kind, int firstId, CExplorerCatalog* catalog)
{
    const CProviderPtrArray* list = CatalogOrDefault(catalog)->GetExplorerList(kind);
    if (list == nullptr)
        return 0;
    const int width = images.GetImageSize().cx;
    int result = 0;
    for (int index = 0; index < list->GetCount(); ++index) {
        IExplorer* explorer = list->GetExplorerAt(index);
        // Explorers hand out shared resource icons: never destroyed here.
        HICON icon = explorer != nullptr ? explorer->GetIcon(0, width) : nullptr;
        if (icon == nullptr) {
            result = 0;
            continue;
        }
        CIcon grey = CreateDisabledIcon(icon);
        HICON ready = ConvertIconForImageList(icon);
        // A masked copy is ours; the icon itself comes back on systems that
        // draw alpha.
        CIcon readyCopy(ready != icon ? ready : nullptr);
        const UINT_PTR id = static_cast<UINT_PTR>(firstId + index);
        result = images.AddIcon(CToolBarImageMgr::Normal, id, ready != nullptr ? ready : icon);
        result = images.AddIcon(CToolBarImageMgr::Disabled, id, grey ? grey.Get() : icon);
    }
    return result;
}

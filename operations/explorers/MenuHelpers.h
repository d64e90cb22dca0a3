#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CExplorerCatalog;
class CImageSourceSelection;
class CStorageFolderHistory;
class CToolBarImageMgr;

// Runs of menu items that the menu resources cannot hold: one item per
// explorer of a kind, the context-menu explorers that apply to the open
// location, the output-folder history, and single items from the string
// table. Each function inserts plain string items by position before the item
// at position (at the end when position equals the item count) and answers
// the position behind its last item, so calls chain. The menu calls are not
// checked: on a handle that is no menu the answer still counts the attempted
// insertions. Explorer items take the identifier firstId + the explorer's
// index in its kind list, so an identifier stays bound to its explorer when
// disabled ones are left out. Main thread only.

// The "..." that marks an explorer that asks for more in a dialog.
inline constexpr const wchar_t kDialogMark[] = L"...";
// The identifiers of the context-menu explorer run: 45201 + list index.
inline constexpr int kContextMenuExplorerFirstId = 45201;
inline constexpr int kContextMenuExplorerLastId = 45300;

// Deletes every item at or behind position, then (position above 0) a
// separator and the enabled explorers of the kind; an off-site kind (all but
// 4) lists only explorers that answer IOffSiteExplorer. A kind without a list
// changes nothing more. catalog null: the program's.
int InsertProviderMenuItems(HMENU menu, int kind, int firstId, int position,
                            CExplorerCatalog* catalog = nullptr);

// What the context-menu explorer run needs of the main window.
class CContextMenuExplorerHost
{
public:
    virtual ~CContextMenuExplorerHost() = default;
    // The URI of the open location; false when none is open.
    virtual bool GetLocationUri(CString& uri) = 0;
    // The items selected in the active view, lent until the next call or the
    // host's end; null or an empty selection when nothing is selected.
    virtual CImageSourceSelection* GetSelection(int* count) = 0;
};

// The enabled context-menu explorers that apply to the host's location, then
// a separator when any was inserted; nothing at all without a location.
int InsertContextMenuExplorerItems(CContextMenuExplorerHost* host, HMENU menu, int position,
                                   CExplorerCatalog* catalog = nullptr);

// Deletes every item at or behind position, then (a non-empty history,
// position above 0) a separator and the history entries newest first,
// numbered "&1 ", "&2 " ... with the folder shortened to 40 characters; each
// takes firstId + its history index.
int InsertStorageFolderHistoryItems(HMENU menu, const CStorageFolderHistory& history, int firstId,
                                    int position);

// One item with the string-table text of stringId in the current language
// (empty when it cannot be loaded).
int InsertStringMenuItem(HMENU menu, UINT stringId, int commandId, int position);
int InsertMenuSeparator(HMENU menu, int position);

// Every explorer of the kind, enabled or not, that gives an icon at the image
// maps' width: a ready copy into map 0 and a grey copy into map 1 under
// firstId + list index. 0 when the kind has no explorer or the last one gave
// no icon; no caller relies on the answer.
int AddExplorerToolBarIcons(CToolBarImageMgr& images, int kind, int firstId,
                            CExplorerCatalog* catalog = nullptr);

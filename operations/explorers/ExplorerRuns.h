#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CExplorerCatalog;
class CSaveTarget;
class IExplorer;

// Runs one off-site explorer: asks it for its kind interface, creates its
// session, hands the session the request record (services/model/
// ExplorerParams.h) and takes the answer back from IString objects. A null
// explorer, one of another kind, a session that cannot be made and a run
// the user cancelled all answer false and leave every output as it was.
// Main thread only; the run is modal. catalog null: the program's.

// An open explorer with the open filters (saveFilter false) or the save
// filters of all services; address receives the chosen address.
bool InvokeOpenExplorer(IExplorer* explorer, HWND owner, CString& address, bool saveFilter,
                        CExplorerCatalog* catalog = nullptr);
// A storage-folder explorer; folder receives the chosen folder.
bool InvokeStorageFolderExplorer(IExplorer* explorer, HWND owner, CString& folder);
// The explorer at index of the storage-folder list; false outside the list.
bool InvokeStorageFolderExplorerAt(int index, HWND owner, CString& folder,
                                   CExplorerCatalog* catalog = nullptr);
// A storage-file explorer with the save filters, proposing the save target's
// file name, extension and fourth text; on success all four texts of the
// target (folder, file name with extension, extension, fourth text) are
// replaced by the answer.
bool InvokeStorageFileExplorer(IExplorer* explorer, HWND owner, CString& folder, CString& fileName,
                               CString& extension, CString& extra, CExplorerCatalog* catalog = nullptr);
// The same over a save target, whose texts are written only on success.
bool InvokeStorageFileExplorer(IExplorer* explorer, HWND owner, CSaveTarget& target,
                               CExplorerCatalog* catalog = nullptr);

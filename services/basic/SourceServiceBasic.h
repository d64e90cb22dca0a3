#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/text/String.h"
#include "services/bases/WorkerBases.h"

#include <shlobj.h>

class CSourceProviderBasic;

// Searches one local location and hands every image file and every
// container (a subfolder, or a file another source provider opens) to the
// controller. For every folder its subfolders come first (each one
// completely, depth first, when recursing), then its files, in the order the
// file system lists them. Encrypted names are shown in clear when a password
// opens them; each folder's encryption record is read once per search.
//
// A folder named by its path is listed straight from the file system, item
// by item as the listing arrives: the shell's enumerator reads a whole
// folder before it hands out its first item (most of a second for 10,000
// files under Wine), and asks the file system again for every item's
// attributes, name and times, which the listing already holds. A folder
// bound by the caller (SearchFolder) is walked through the shell namespace,
// which also presents compressed folders and other shell folders.
//
// Folder links (reparse points) are listed but never entered, and the walk
// stops going deeper at kMaxDepth, so a link to a parent cannot loop.
//
// One worker serves one search on its caller's thread; only the controller's
// cancellation comes from another thread, and it is tested before every item.
class CSourceServiceBasic final : public CSourceServiceBase, public CCryptoPasswordHandler
{
public:
    // Subfolder levels below the searched folder that a recursive search
    // enters.
    static constexpr int kMaxDepth = 64;

    explicit CSourceServiceBasic(CSourceProviderBasic* provider);

    // The manager can read the path and decode its extension.
    static int IsDecodableFile(IServiceManager* manager, const wchar_t* path);

    // Walks a folder that is already bound (the shell namespace, or a folder
    // of the caller's own) with its absolute item id list, by the location
    // kind. The result is that of Search for a folder.
    int SearchFolder(IShellFolder* folder, LPCITEMIDLIST absolute, int kind);

    // CCryptoPasswordHandler: asking is skipped while the controller is
    // silent.
    bool GetKnownPassword(const wchar_t* keyText, CString& password) override;
    bool AskPassword(const wchar_t* keyText, CString& password) override;

protected:
    ~CSourceServiceBasic() override;

    int OnSearch(const wchar_t* uri) override;

private:
    struct CAddedItem
    {
        const wchar_t* uri;
        const wchar_t* path;
        int containerKind;
        bool isContainer;
        bool hasExtension;
        // The listing's record of the item, whose size and times are taken
        // instead of asking the file system again; null to ask.
        const WIN32_FIND_DATAW* found = nullptr;
    };

    int Walk(IShellFolder* folder, LPCITEMIDLIST absolute, int depth);
    int WalkSubfolders(IShellFolder* folder, LPCITEMIDLIST absolute, int depth);
    int WalkFiles(IShellFolder* folder);
    // The same walk over a file-system folder's own listing; folder is a
    // full path without a trailing backslash (except a drive root).
    int WalkDirectory(const CString& folder, int depth);
    // Calls visit(path, found) for each listed folder (or file) of the
    // folder; a negative answer ends the walk with it.
    template <typename TVisit> int WalkListing(const CString& folder, bool folders, TVisit visit);
    int WalkDirectorySubfolders(const CString& folder, int depth);
    int WalkDirectoryFiles(const CString& folder);
    bool IsListed(const WIN32_FIND_DATAW& found) const;
    int AddItem(const CAddedItem& item);
    IServiceManager* GetManager() const;
    DWORD GetEnumFlags(DWORD kind) const;
    bool IsCancelled() const;

    CSourceProviderBasic* m_basicProvider;
    CString m_searchPath;
    int m_recurse = 0;
    int m_listFolders = 1;
    CCryptoStreamHelper::CMetaCache m_metaCache{89};
};

#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"

#include <shlobj.h>

class IServiceManager;

// One listing of a shell folder named by a "shell" address: its subfolders
// first (as containers), then its files: those another source provider
// opens as containers, and the pictures the service manager can read and
// decode, file-system files by path and stream items outside the file
// system by their own "shell" addresses. Hidden items only with
// "ShowHidden". Enters COM on its thread for the search.
//
// Runs on the browser's search thread; only the controller's cancellation
// comes from another thread, and it is tested before every child.
class CSourceServiceShellExtension final : public CSourceServiceBase
{
public:
    CSourceServiceShellExtension(ISourceProvider* provider, IServiceManager* manager);

protected:
    ~CSourceServiceShellExtension() override = default;

    // -1 without a controller, for an address that is not a shell address,
    // when the name does not resolve to a folder or a listing fails; -3
    // when cancelled; else 0 or the controller's first refusal of a picture.
    int OnSearch(const wchar_t* uri) override;

private:
    int ListFolders(IShellFolder* desktop, IShellFolder* folder, LPCITEMIDLIST absolute);
    int ListFiles(IShellFolder* desktop, IShellFolder* folder, LPCITEMIDLIST absolute);
    int AddItem(const CString& address, const CString& displayName, bool inFileSystem, bool container,
                int containerKind);
    bool IsCancelled() const;
    DWORD EnumFlags(DWORD kind) const;

    IServiceManager* m_manager;
};

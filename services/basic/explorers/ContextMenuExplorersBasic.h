#pragma once

#include "base/core/Platform.h"

#include "services/basic/explorers/ExplorerBasic.h"

// The context-menu explorers of the Basic service: a new image file and a
// new folder in the open folder. Both apply only to an existing folder named
// by a plain path or a "file" URL, with the flag 0; both create what they
// make themselves and report their failures in error boxes. Run answers 1
// when the file or folder was created, else 0.

using CContextMenuWorkerBase =
    CExplorerWorkerBasic<IContextMenuExplorerService, IID_IContextMenuExplorerService>;

class CFileNewContextExplorerServiceBasic final : public CContextMenuWorkerBase
{
public:
    explicit CFileNewContextExplorerServiceBasic(IExplorer* explorer) : CContextMenuWorkerBase(explorer) {}
    int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) override;
};

class CFolderNewExplorerServiceBasic final : public CContextMenuWorkerBase
{
public:
    explicit CFolderNewExplorerServiceBasic(IExplorer* explorer) : CContextMenuWorkerBase(explorer) {}
    // Proposes "New Folder", or the first free "New Folder (n)" up to 100;
    // the entered name's forbidden characters become underscores.
    int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) override;
};

// The folder a context-menu run applies to: an existing folder named by a
// plain path or a "file" URL, with the flag 0.
bool GetContextMenuFolder(const wchar_t* uri, int flag, CString& folder);

template <class TWorker>
class CContextMenuExplorerBase : public CExplorerBasic<IContextMenuExplorer, IID_IContextMenuExplorer,
                                                       IContextMenuExplorerService, TWorker>
{
public:
    int UsesSelection() override { return 0; }
    int Reserved11() override { return 1; }
    int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection*) override
    {
        CString folder;
        return GetContextMenuFolder(uri, flag, folder) ? 1 : 0;
    }

protected:
    using CContextMenuExplorerBase::CExplorerBasic::CExplorerBasic;
};

class CFileNewContextExplorerBasic final
    : public CContextMenuExplorerBase<CFileNewContextExplorerServiceBasic>
{
public:
    explicit CFileNewContextExplorerBasic(IExplorerProvider* provider)
        : CContextMenuExplorerBase(provider, L"FileNewContextExplorer", 2187, 2188, 408, 0)
    {}
};

class CFolderNewExplorerBasic final : public CContextMenuExplorerBase<CFolderNewExplorerServiceBasic>
{
public:
    explicit CFolderNewExplorerBasic(IExplorerProvider* provider)
        : CContextMenuExplorerBase(provider, L"FolderNewExplorer", 1902, 1903, 361, 0)
    {}
};

#pragma once

#include "base/core/Platform.h"

#include "services/basic/explorers/ExplorerBasic.h"
#include "services/model/ExplorerParams.h"

// The storage explorers of the Basic service and their workers: a folder
// chosen in the folder chooser, a file named in the save dialog, and the
// mail recipient, which asks nothing and answers the folder "mail:" that only
// the mail storage provider accepts. Run answers 1 when the answer was
// written, else 0.

class CStorageFolderExplorerServiceBasic final
    : public CExplorerWorkerBasic<IStorageFolderExplorerService, IID_IStorageFolderExplorerService>
{
public:
    explicit CStorageFolderExplorerServiceBasic(IExplorer* explorer) : CExplorerWorkerBasic(explorer) {}
    int Run(CStorageFolderExplorerParam* param) override;
};

using CStorageFileWorkerBase =
    CExplorerWorkerBasic<IStorageFileExplorerService, IID_IStorageFileExplorerService>;

class CStorageFileExplorerServiceBasic final : public CStorageFileWorkerBase
{
public:
    explicit CStorageFileExplorerServiceBasic(IExplorer* explorer) : CStorageFileWorkerBase(explorer) {}
    // Folder (ending in a backslash), file name, extension without its dot
    // and the request's extra text unchanged, into the answers present.
    int Run(CStorageFileExplorerParam* param) override;
};

class CStorageMailExplorerService final : public CStorageFileWorkerBase
{
public:
    explicit CStorageMailExplorerService(IExplorer* explorer) : CStorageFileWorkerBase(explorer) {}
    // "mail:", the proposed name ("Untitled.jpg" without one), its extension
    // ("jpg" when it has none) and the extra text; no dialog.
    int Run(CStorageFileExplorerParam* param) override;
};

class CStorageFolderExplorerBasic final
    : public CExplorerBasic<IStorageFolderExplorer, IID_IStorageFolderExplorer, IStorageFolderExplorerService,
                            CStorageFolderExplorerServiceBasic>
{
public:
    explicit CStorageFolderExplorerBasic(IExplorerProvider* provider)
        : CExplorerBasic(provider, L"FolderStorageExplorer", 1328, 1329, 203, 1)
    {}
};

template <class TWorker>
using CStorageFileExplorerBase =
    CExplorerBasic<IStorageFileExplorer, IID_IStorageFileExplorer, IStorageFileExplorerService, TWorker>;

class CStorageFileExplorerBasic final : public CStorageFileExplorerBase<CStorageFileExplorerServiceBasic>
{
public:
    explicit CStorageFileExplorerBasic(IExplorerProvider* provider)
        : CExplorerBasic(provider, L"FileStorageExplorer", 1326, 1327, 219, 0)
    {}
};

class CStorageMailExplorer final : public CStorageFileExplorerBase<CStorageMailExplorerService>
{
public:
    explicit CStorageMailExplorer(IExplorerProvider* provider)
        : CExplorerBasic(provider, L"MailStorageExplorer", 2049, 2050, 369, 0)
    {}
};

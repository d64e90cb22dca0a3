#pragma once

#include "base/core/Platform.h"

#include "services/basic/explorers/ExplorerBasic.h"
#include "services/model/ExplorerParams.h"

// The open explorers of the Basic service and their workers: a new image
// file (save dialog, then the new-image dialog, then the file written), files
// chosen in the open dialog, and a folder chosen in the folder chooser. Each
// worker's Run answers 1 when the user confirmed and the address was
// written, else 0 (also for a null request or one without a result text).

using COpenWorkerBase = CExplorerWorkerBasic<IOpenExplorerService, IID_IOpenExplorerService>;

class CFileNewExplorerServiceBasic final : public COpenWorkerBase
{
public:
    explicit CFileNewExplorerServiceBasic(IExplorer* explorer) : COpenWorkerBase(explorer) {}
    // The file is created here; the address receives its path.
    int Run(COpenExplorerParam* param) override;
};

class CFileOpenExplorerServiceBasic final : public COpenWorkerBase
{
public:
    explicit CFileOpenExplorerServiceBasic(IExplorer* explorer) : COpenWorkerBase(explorer) {}
    // One chosen path as it is; several each in double quotes, joined by one
    // blank.
    int Run(COpenExplorerParam* param) override;
};

class CFolderOpenExplorerServiceBasic final : public COpenWorkerBase
{
public:
    explicit CFolderOpenExplorerServiceBasic(IExplorer* explorer) : COpenWorkerBase(explorer) {}
    int Run(COpenExplorerParam* param) override;
};

template <class TWorker>
using COpenExplorerBase = CExplorerBasic<IOpenExplorer, IID_IOpenExplorer, IOpenExplorerService, TWorker>;

class CFileNewExplorerBasic final : public COpenExplorerBase<CFileNewExplorerServiceBasic>
{
public:
    explicit CFileNewExplorerBasic(IExplorerProvider* provider)
        : CExplorerBasic(provider, L"FileNewExplorer", 1374, 1375, 219, 0)
    {}
    int CreatesNew() override { return 1; }
};

class CFileOpenExplorerBasic final : public COpenExplorerBase<CFileOpenExplorerServiceBasic>
{
public:
    explicit CFileOpenExplorerBasic(IExplorerProvider* provider)
        : CExplorerBasic(provider, L"FileOpenExplorer", 1339, 1340, 219, 0)
    {}
    int CreatesNew() override { return 0; }
};

class CFolderOpenExplorerBasic final : public COpenExplorerBase<CFolderOpenExplorerServiceBasic>
{
public:
    explicit CFolderOpenExplorerBasic(IExplorerProvider* provider)
        : CExplorerBasic(provider, L"FolderOpenExplorer", 1341, 1342, 203, 1)
    {}
    int CreatesNew() override { return 0; }
};

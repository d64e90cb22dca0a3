#include "base/core/Platform.h"

#include "program/application/AppController.h"

#include "program/application/Application.h"
#include "program/folders/AppFolders.h"
#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "operations/async/AsyncOperationDropTask.h"
#include "operations/storage/StorageRoutines.h"
#include "services/manager/ServiceMgr.h"

CAppController::CAppController(CAppContext& settings)
{
    SetSettings(&settings);
    int optimized = m_optimizedMode;
    settings.ReadInt(nullptr, L"OptimizedMode", &optimized);
    m_optimizedMode = optimized;

    CString cachePath;
    settings.ReadString(nullptr, L"CachePath", cachePath);
    if (!cachePath.IsEmpty()) {
        if (!FolderExists(cachePath)) {
            cachePath = L"";
        } else if (cachePath[cachePath.GetLength() - 1] != L'\\') {
            cachePath += L'\\';
        }
    }
    m_cachePath = cachePath;
}

CAppController::~CAppController()
{
    // A controller deleted without Uninitialize must not stay registered.
    if (GetAsyncOperationMgr() == &m_asyncOperations) {
        SetAsyncOperationMgr(nullptr);
        SetFolderImageController(nullptr);
        SetDropTaskStarter(nullptr);
    }
    if (GetDropTaskMgr() == &m_dropTasks)
        SetDropTaskMgr(nullptr);
}

int CAppController::Initialize()
{
    // The searcher and the monitor post through the application's service;
    // a controller made without the application makes its own.
    if (GetMessageService() == nullptr && theApp != nullptr)
        SetMessageService(theApp->GetMessageService());
    // The services are made before the controller: browses resolve their
    // locations through the program's manager.
    SetServiceManager(GetOperationServiceManager());
    const int result = CImageController::Initialize();
    if (result < 0)
        return result;
    m_asyncOperations.Initialize();
    SetAsyncOperationMgr(&m_asyncOperations);
    SetFolderImageController(this);
    // Drops and pastes in the background run under their progress dialogs
    // among the asynchronous operations.
    SetDropTaskStarter(&StartDropTaskWithProgress);
    // Without its window drops run at once where they are taken.
    if (m_dropTasks.Initialize())
        SetDropTaskMgr(&m_dropTasks);
    return 0;
}

int CAppController::Uninitialize()
{
    if (GetAsyncOperationMgr() == &m_asyncOperations) {
        SetAsyncOperationMgr(nullptr);
        SetFolderImageController(nullptr);
        SetDropTaskStarter(nullptr);
    }
    if (GetDropTaskMgr() == &m_dropTasks)
        SetDropTaskMgr(nullptr);
    m_dropTasks.Shutdown();
    // The copies work on this controller's items: they end before it does.
    m_asyncOperations.Shutdown();
    CImageController::Uninitialize();
    return 0;
}

IMonitorProvider* CAppController::FindMonitorProvider(const wchar_t* uri)
{
    auto* manager = dynamic_cast<CServiceMgr*>(GetServiceManager());
    return manager != nullptr ? manager->FindMonitorProvider(uri) : nullptr;
}

bool CAppController::IsClipboardOwner() const
{
    return m_clipboardObject != nullptr && ::OleIsCurrentClipboard(m_clipboardObject) == S_OK;
}

#pragma once

#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "mainwindow/transfer/DropTaskMgr.h"
#include "operations/async/AsyncOperationMgr.h"

class CAppContext;

// The program's one image controller: the browser's controller with the
// main window's handle and the count of the program's OLE data objects that
// are still alive (the main window asks before closing while any is). Made
// in start-up phase two, deleted in the teardown after the main window.
//
// Threading: main thread only.
class CAppController : public CImageController
{
public:
    // Reads "OptimizedMode" and "CachePath": a cache folder that exists gets
    // a trailing backslash, one that does not is dropped (the browser then
    // uses its own). The memory settings are read from settings too.
    explicit CAppController(CAppContext& settings);
    ~CAppController() override;

    // Initialize makes the controller the program's: its background copies
    // and the folders' thumbnail cache go through it until Uninitialize,
    // which ends the copies still running.
    int Initialize() override;
    int Uninitialize() override;
    HWND GetOwnerWindow() override { return m_ownerWindow; }
    // The program's service manager's monitor provider for the location;
    // null under any other manager (tests), which then watches nothing.
    IMonitorProvider* FindMonitorProvider(const wchar_t* uri) override;
    void SetOwnerWindow(HWND window) { m_ownerWindow = window; }

    // The data objects call these when they are made and destroyed; each
    // answers the new count.
    int AddDataObject() { return ++m_dataObjectCount; }
    int ReleaseDataObject() { return --m_dataObjectCount; }
    int GetDataObjectCount() const { return m_dataObjectCount; }
    // Not owned: only compared with the clipboard's content.
    void SetClipboardDataObject(IDataObject* object) { m_clipboardObject = object; }
    bool IsClipboardOwner() const;
    CAsyncOperationMgr& GetAsyncOperations() { return m_asyncOperations; }
    CDropTaskMgr& GetDropTasks() { return m_dropTasks; }

private:
    HWND m_ownerWindow = nullptr;
    int m_dataObjectCount = 0;
    IDataObject* m_clipboardObject = nullptr;
    CAsyncOperationMgr m_asyncOperations;
    // Drops and pastes running in the background.
    CDropTaskMgr m_dropTasks;
};

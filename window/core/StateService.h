#pragma once

#include "base/core/Platform.h"

#include "base/collections/Map.h"
#include "base/threads/NoTrackObject.h"
#include "base/threads/ThreadLocal.h"

#include <vector>

class CWindow;
class CMessageDispatcher;
class CTaskService;

// The framework's per-thread and per-process state. Every deliverable that
// links this library has its own copy of it: its own thread-local slot, maps
// and registered classes, so objects bound by one module's framework are
// invisible to another module's lookups.
//
// Each thread only ever touches its own CThreadState; none of it is locked.
// GetStateService and GetModuleState make their objects without a lock: the
// first call happens on the main thread before any worker uses the framework.

// A map from a handle to the object bound to it. It owns its entries, never
// the objects.
class CHandleMap : public CMap<void*, void*>
{
public:
    // The object bound to handle, or null.
    void* Lookup(void* handle) const;
    // Binds handle to object unless handle is bound already (the earlier
    // binding stays). False for a null object, a bound handle, or when memory
    // runs out.
    bool SetAt(void* handle, void* object);
    // True when an entry was removed.
    bool RemoveKey(void* handle) { return CMap::RemoveKey(handle); }
};

// Which of the framework's window classes this module has registered.
class CModuleState : public CNoTrackObject
{
public:
    UINT m_registeredClasses = 0;
};

class CThreadState : public CNoTrackObject
{
public:
    CThreadState();
    // Removes the creation hook; the bound objects are not touched.
    ~CThreadState() override;

    // The object the creation hook binds the next created window to.
    CWindow* m_pendingWindow = nullptr;
    void* m_pendingFileDialog = nullptr;
    HHOOK m_creationHook = nullptr;
    // The message being dispatched by the common window procedure.
    MSG m_currentMessage{};
    CHandleMap m_windowMap;
    CHandleMap m_dcMap;
    CHandleMap m_gdiObjectMap;
    // Windows given the idle command update; the same pointer may appear twice.
    std::vector<CWindow*> m_idleWindows;
    // Windows that take the idle command update inside a listed window or the
    // main window (the bars); walking the registered few instead of every
    // descendant keeps the pass cheap in a frame with many child windows.
    std::vector<CWindow*> m_idleReceivers;
    // Task services owned by this thread, swept at every idle pass for the
    // completions their workers could not post.
    std::vector<CTaskService*> m_taskServices;
    // The innermost running message loop of the thread.
    CMessageDispatcher* m_currentDispatcher = nullptr;
};

class CStateService : public CNoTrackObject
{
public:
    CThreadLocal<CThreadState> m_threadStates;
    CModuleState* m_moduleState = nullptr;

    ~CStateService() override;
};

// The module's state service, made on the first call; null only when it
// cannot be made.
CStateService* GetStateService();
// The calling thread's state, made on its first request; null when it cannot
// be made (out of local memory or TLS slots). Callers check it.
CThreadState* GetThreadState();
// The module state, made on the first request; null when it cannot be made.
CModuleState* GetModuleState();

// The calling thread's idle-update list. AddIdleWindow: false for null; no
// check for duplicates. RemoveIdleWindow removes the last occurrence; false
// when the window is not listed.
bool AddIdleWindow(CWindow* window);
bool RemoveIdleWindow(CWindow* window);

// The calling thread's idle-update receivers: each is updated when it lies
// inside a window the idle pass updates. The object registers for its whole
// life (constructor to destructor), so the list never holds a freed object; a
// receiver without a window is skipped. Same rules as the idle-update list.
bool AddIdleReceiver(CWindow* window);
bool RemoveIdleReceiver(CWindow* window);

// The calling thread's task services, swept at idle. AddIdleTaskService:
// false for null or when memory runs out; RemoveIdleTaskService: false when
// the service is not listed.
bool AddIdleTaskService(CTaskService* service);
bool RemoveIdleTaskService(CTaskService* service);

// The instance handle of the deliverable this copy of the framework is linked
// into: its window classes are registered, and its windows made, under it.
HINSTANCE GetFrameworkInstance();

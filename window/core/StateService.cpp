#include "base/core/Platform.h"

#include "window/core/StateService.h"

#include "base/threads/ProcessLocalObject.h"

// The image base of the module this code is linked into: an executable or a
// library, each with its own copy of the framework.
extern "C" IMAGE_DOS_HEADER __ImageBase;

void* CHandleMap::Lookup(void* handle) const
{
    void* object = nullptr;
    return CMap::Lookup(handle, object) ? object : nullptr;
}

bool CHandleMap::SetAt(void* handle, void* object)
{
    if (object == nullptr)
        return false;
    return CMap::Add(handle, object);
}

CThreadState::CThreadState() = default;

CThreadState::~CThreadState()
{
    if (m_creationHook != nullptr)
        UnhookWindowsHookEx(m_creationHook);
}

CStateService::~CStateService()
{
    delete m_moduleState;
}

namespace {

// Deleted with the module's static objects, which deletes every thread's state.
CProcessLocalObject g_stateService;

CNoTrackObject* MakeStateService()
{
    return new CStateService;
}

} // namespace

CStateService* GetStateService()
{
    return static_cast<CStateService*>(g_stateService.GetData(&MakeStateService));
}

CThreadState* GetThreadState()
{
    CStateService* service = GetStateService();
    return service != nullptr ? service->m_threadStates.GetData() : nullptr;
}

CModuleState* GetModuleState()
{
    CStateService* service = GetStateService();
    if (service == nullptr)
        return nullptr;
    if (service->m_moduleState == nullptr)
        service->m_moduleState = new CModuleState;
    return service->m_moduleState;
}

namespace {

bool AddToList(std::vector<CWindow*>& list, CWindow* window)
{
    if (window == nullptr)
        return false;
    try {
        list.push_back(window);
    } catch (...) {
        return false;
    }
    return true;
}

bool RemoveLastFromList(std::vector<CWindow*>& list, CWindow* window)
{
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == window) {
            list.erase(list.begin() + static_cast<ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

} // namespace

bool AddIdleWindow(CWindow* window)
{
    CThreadState* state = GetThreadState();
    return state != nullptr && AddToList(state->m_idleWindows, window);
}

bool RemoveIdleWindow(CWindow* window)
{
    CThreadState* state = GetThreadState();
    return state != nullptr && RemoveLastFromList(state->m_idleWindows, window);
}

bool AddIdleReceiver(CWindow* window)
{
    CThreadState* state = GetThreadState();
    return state != nullptr && AddToList(state->m_idleReceivers, window);
}

bool RemoveIdleReceiver(CWindow* window)
{
    CThreadState* state = GetThreadState();
    return state != nullptr && RemoveLastFromList(state->m_idleReceivers, window);
}

bool AddIdleTaskService(CTaskService* service)
{
    CThreadState* state = GetThreadState();
    if (service == nullptr || state == nullptr)
        return false;
    try {
        state->m_taskServices.push_back(service);
    } catch (...) {
        return false;
    }
    return true;
}

bool RemoveIdleTaskService(CTaskService* service)
{
    CThreadState* state = GetThreadState();
    if (state == nullptr)
        return false;
    auto& list = state->m_taskServices;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == service) {
            list.erase(list.begin() + static_cast<ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

HINSTANCE GetFrameworkInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

#include "base/core/Platform.h"

#include "mainwindow/transfer/DropTaskMgr.h"

#include "base/core/ComPtr.h"

#include <algorithm>

namespace {

CDropTaskMgr* g_manager = nullptr;
DropTaskStarter g_starter = nullptr;

} // namespace

void SetDropTaskMgr(CDropTaskMgr* manager)
{
    g_manager = manager;
}

CDropTaskMgr* GetDropTaskMgr()
{
    return g_manager;
}

void SetDropTaskStarter(DropTaskStarter starter)
{
    g_starter = starter;
}

DropTaskStarter GetDropTaskStarter()
{
    return g_starter;
}

CDropTaskMgr::CDropTaskMgr() = default;

CDropTaskMgr::~CDropTaskMgr()
{
    Shutdown();
}

bool CDropTaskMgr::Initialize()
{
    if (m_window.GetHandle() != nullptr)
        return true;
    return m_window.Create(L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr);
}

void CDropTaskMgr::Shutdown()
{
    for (const auto& running : m_tasks)
        running->task->Cancel();
    WaitForTasks(INFINITE);
    if (m_window.GetHandle() != nullptr)
        m_window.DestroyWindow();
}

bool CDropTaskMgr::StartTask(std::unique_ptr<CDropTask> task)
{
    if (task == nullptr)
        return false;
    if (m_window.GetHandle() == nullptr && !Initialize())
        return false;
    // Virtual files are read on the worker through a stand-in of the data
    // object; a file list was taken while the task was prepared.
    CComPtr<IStream> marshalled;
    if (task->IsVirtual() && FAILED(::CoMarshalInterThreadInterfaceInStream(
                                 IID_IDataObject, task->GetDataObject(), marshalled.Out())))
        return false;
    auto running = std::make_unique<SRunning>();
    running->task = std::move(task);
    auto start =
        std::make_unique<SStart>(SStart{running->task.get(), marshalled.Get(), m_window.GetHandle()});
    running->worker.Attach(::CreateThread(nullptr, 0, &CDropTaskMgr::RunTask, start.get(), 0, nullptr));
    if (!running->worker) {
        // The marshalled reference goes with the stream.
        if (marshalled)
            ::CoReleaseMarshalData(marshalled.Get());
        return false;
    }
    // The worker owns both from here.
    start.release();
    marshalled.Detach();
    m_tasks.push_back(std::move(running));
    return true;
}

DWORD WINAPI CDropTaskMgr::RunTask(void* parameter)
{
    const std::unique_ptr<SStart> start(static_cast<SStart*>(parameter));
    const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        CComPtr<IDataObject> dataObject;
        if (start->marshalled != nullptr)
            ::CoGetInterfaceAndReleaseStream(start->marshalled, IID_IDataObject, dataObject.OutVoid());
        // Without its stand-in every virtual file fails and is listed.
        start->task->Run(dataObject.Get());
    }
    if (com)
        ::CoUninitialize();
    ::PostMessageW(start->report, kTaskEnded, 0, reinterpret_cast<LPARAM>(start->task));
    return 0;
}

void CDropTaskMgr::OnTaskEnded(CDropTask* task)
{
    const auto found = std::find_if(m_tasks.begin(), m_tasks.end(),
                                    [task](const auto& running) { return running->task.get() == task; });
    if (found == m_tasks.end())
        return;
    std::unique_ptr<SRunning> running = std::move(*found);
    m_tasks.erase(found);
    ::WaitForSingleObject(running->worker.Get(), INFINITE);
    running->task->Finish();
}

bool CDropTaskMgr::WaitForTasks(DWORD timeout)
{
    const ULONGLONG start = ::GetTickCount64();
    // A quit request met here is posted again for the loop that owns it.
    bool quit = false;
    WPARAM quitCode = 0;
    while (!m_tasks.empty()) {
        DWORD remaining = INFINITE;
        if (timeout != INFINITE) {
            const ULONGLONG passed = ::GetTickCount64() - start;
            if (passed >= timeout)
                break;
            remaining = static_cast<DWORD>(timeout - passed);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, remaining, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    if (quit)
        ::PostQuitMessage(static_cast<int>(quitCode));
    return m_tasks.empty();
}

LRESULT CDropTaskMgr::CReportWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTaskEnded) {
        m_owner.OnTaskEnded(reinterpret_cast<CDropTask*>(lParam));
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

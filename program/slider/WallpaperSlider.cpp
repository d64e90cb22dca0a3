#include "base/core/Platform.h"

#include "program/slider/WallpaperSlider.h"

#include "operations/imagefiles/ItemImageFiles.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/system/FallbackText.h"
#include "base/threads/ScopedLock.h"
#include "image/interface/ImageInterfaces.h"
#include "program/slider/WallpaperSliderFrame.h"
#include "program/slider/WallpaperSliderSystem.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceManager.h"
#include "window/core/MessageService.h"

#include <objbase.h>

#include <memory>
#include <new>

namespace {

constexpr wchar_t kMutexName[] = L"PXQTID";
constexpr wchar_t kSliderSection[] = L"WallpaperSlider";

constexpr UINT kStatusSucceeded = 1890;
constexpr UINT kStatusFailed = 1889;
constexpr wchar_t kStatusSucceededText[] = L"Successfully set current wallpaper";
constexpr wchar_t kStatusFailedText[] = L"Failed to set current wallpaper, reason: %s";

// The nine bindings in the order of the Hot Key page: command, description
// string, default hot key (Ctrl+Shift with an arrow or a letter).
struct HotKeyRow
{
    int command;
    int description;
    int hotKey;
};
constexpr HotKeyRow kHotKeyTable[CWallpaperSlider::kHotKeyCount] = {
    {CWallpaperSlider::kHotKeyPrevious, 1361, 0x0B25},
    {CWallpaperSlider::kHotKeyNext, 1362, 0x0B27},
    {CWallpaperSlider::kHotKeyBackwards, 1363, 0x0B26},
    {CWallpaperSlider::kHotKeyForwards, 1364, 0x0B28},
    {CWallpaperSlider::kHotKeyPauseResume, 1365, 0x0350},
    {CWallpaperSlider::kHotKeyOpenCurrent, 1366, 0x034F},
    {CWallpaperSlider::kHotKeySettings, 1367, 0x034E},
    {CWallpaperSlider::kHotKeyStatus, 1368, 0x0353},
    {CWallpaperSlider::kHotKeyShowHide, 1369, 0x0349},
};

// The one slider of the process and its holder, which deletes it at the end
// of the process unless its thread outlived Shutdown.
CWallpaperSlider* g_slider = nullptr;

struct CSliderHolder
{
    ~CSliderHolder() { DeleteWallpaperSlider(); }
};
CSliderHolder g_holder;

CString LoadStatusText(UINT id, const wchar_t* builtIn)
{
    CString loaded;
    if (!LoadMessageText(id, loaded) || loaded.IsEmpty())
        return CString(builtIn);
    return CheckedFormat(loaded, builtIn);
}

char g_currentChangedKind;
char g_listChangedKind;
char g_stateChangedKind;

} // namespace

// The controller of one wallpaper load: its cancel test is the slider's
// stop, and a stop calls the cancel callback the decoder registered.
class CWallpaperSlider::CLoadController : public IDataServiceController, public IDecodeServiceController
{
public:
    explicit CLoadController(const std::atomic<int>& stop) : m_stop(stop) {}

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* found = nullptr;
        if (SameGuid(iid, IID_IDataServiceController))
            found = static_cast<IDataServiceController*>(this);
        else if (SameGuid(iid, IID_IDecodeServiceController))
            found = static_cast<IDecodeServiceController*>(this);
        else if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IController) ||
                 SameGuid(iid, IID_IInteractiveController))
            found = static_cast<IDataServiceController*>(this);
        if (found == nullptr)
            return 0;
        if (object != nullptr)
            *object = found;
        return 1;
    }
    void Release() override {}
    int IsCancelled() override { return m_stop.load() != 0 ? 1 : 0; }
    int SetCancelCallback(CancelCallback callback, void* context) override
    {
        CScopedLock lock(m_lock);
        m_callback = callback;
        m_context = callback != nullptr ? context : nullptr;
        return 0;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }

    void Cancel()
    {
        CScopedLock lock(m_lock);
        if (m_callback != nullptr)
            m_callback(m_context);
    }

private:
    const std::atomic<int>& m_stop;
    CCriticalSection m_lock;
    CancelCallback m_callback = nullptr;
    void* m_context = nullptr;
};

// --- the one slider ---

CWallpaperSlider* GetWallpaperSlider()
{
    if (g_slider != nullptr)
        return g_slider;
    // A slider that fails to start goes with its owner here; one that starts
    // is the process's own until DeleteWallpaperSlider.
    std::unique_ptr<CWallpaperSlider> slider(new (std::nothrow) CWallpaperSlider);
    if (!slider || slider->Initialize() < 0)
        return nullptr;
    slider.release();
    return g_slider;
}

CWallpaperSlider* FindWallpaperSlider()
{
    return g_slider;
}

void DeleteWallpaperSlider()
{
    if (g_slider == nullptr || g_slider->m_abandoned)
        return;
    delete g_slider;
}

bool IsWallpaperSliderMutexPresent()
{
    CKernelHandle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, kMutexName));
    return static_cast<bool>(mutex);
}

bool IsWallpaperSliderRunning()
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    return slider != nullptr && slider->IsRunning();
}

bool IsWallpaperSliderAvailable()
{
    if (IsWallpaperSliderRunning())
        return true;
    return !IsWallpaperSliderMutexPresent();
}

int HandleWallpaperSliderHotKey(int command)
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    return slider != nullptr ? slider->OnHotKey(command) : 0;
}

CString GetWallpaperListPath()
{
    return GetWallpaperSliderSystem().GetListPath();
}

bool IsLaunchAtStartup()
{
    int launch = 1;
    if (CAppContext* settings = GetWallpaperSliderSystem().GetSettings())
        settings->ReadInt(nullptr, L"LauchStartup", &launch);
    return launch != 0;
}

void SetLaunchAtStartup(bool launch)
{
    if (CAppContext* settings = GetWallpaperSliderSystem().GetSettings())
        settings->WriteInt(nullptr, L"LauchStartup", launch ? 1 : 0);
}

// --- life ---

int CWallpaperSlider::CurrentChanged()
{
    return static_cast<int>(reinterpret_cast<intptr_t>(&g_currentChangedKind));
}

int CWallpaperSlider::ListChanged()
{
    return static_cast<int>(reinterpret_cast<intptr_t>(&g_listChangedKind));
}

int CWallpaperSlider::StateChanged()
{
    return static_cast<int>(reinterpret_cast<intptr_t>(&g_stateChangedKind));
}

CWallpaperSlider::CWallpaperSlider()
    : m_random(CRandom::MakeSeed()), m_loadController(std::make_unique<CLoadController>(m_stopRequested))
{
    g_slider = this;
}

CWallpaperSlider::~CWallpaperSlider()
{
    Shutdown();
    if (g_slider == this)
        g_slider = nullptr;
}

CWallpaperSliderSystem& CWallpaperSlider::System()
{
    return GetWallpaperSliderSystem();
}

int CWallpaperSlider::Initialize()
{
    m_messageService = System().GetMessageService();
    if (m_messageService != nullptr) {
        Subscribe(this, CurrentChanged());
        Subscribe(this, ListChanged());
        Subscribe(this, StateChanged());
        m_subscribed = true;
    }
    m_running = 0;
    CKernelHandle* events[] = {&m_acknowledged, &m_stopEvent, &m_pauseEvent, &m_resumeEvent, &m_commandEvent};
    for (CKernelHandle* event : events) {
        event->Attach(System().MakeEvent());
        if (!*event)
            return -1;
    }
    m_bindings.clear();
    for (const HotKeyRow& row : kHotKeyTable)
        m_bindings.push_back(std::make_unique<CHotKeyBinding>(row.command, row.description, row.hotKey));
    if (CAppContext* settings = System().GetSettings())
        settings->ReadInt(nullptr, L"EnableHotkey", &m_hotKeysEnabled);
    return 0;
}

bool CWallpaperSlider::IsRunningElsewhere() const
{
    if (IsRunning())
        return false;
    return IsWallpaperSliderMutexPresent();
}

int CWallpaperSlider::Start()
{
    if (IsRunning() || m_thread)
        return -1;
    CKernelHandle mutex(::CreateMutexW(nullptr, TRUE, kMutexName));
    // Read at once: anything called in between may change the last error.
    const DWORD error = ::GetLastError();
    if (!mutex)
        return -1;
    if (error == ERROR_ALREADY_EXISTS)
        return -1;
    // A slider made before the application's message service existed binds
    // it now, so the thread's events reach the observers.
    if (m_messageService == nullptr && !m_subscribed) {
        m_messageService = System().GetMessageService();
        if (m_messageService != nullptr) {
            Subscribe(this, CurrentChanged());
            Subscribe(this, ListChanged());
            Subscribe(this, StateChanged());
            m_subscribed = true;
        }
    }
    {
        CScopedLock lock(m_lock);
        if (CAppContext* settings = System().GetSettings())
            settings->LoadWallpaperSliderSettings(m_context);
        m_context.SetCommand(CWallpaperSliderContext::kCommandNone);
    }
    m_stopRequested = 0;
    ::ResetEvent(m_acknowledged);
    ::ResetEvent(m_stopEvent);
    m_thread.Attach(::CreateThread(nullptr, 0, &ThreadProc, this, 0, nullptr));
    if (!m_thread || ::WaitForSingleObject(m_acknowledged, kWaitMs) != WAIT_OBJECT_0) {
        if (m_thread)
            EndThread();
        ::ReleaseMutex(mutex);
        return -1;
    }
    m_mutex = std::move(mutex);
    LoadHotKeys();
    m_running = 1;
    if (m_hotKeysEnabled)
        RegisterHotKeys();
    NotifyState(kWallpaperSliderStarted);
    return 0;
}

int CWallpaperSlider::Stop()
{
    if (!IsRunning())
        return -1;
    if (!EndThread())
        return -1;
    if (m_mutex) {
        ::ReleaseMutex(m_mutex);
        m_mutex.Close();
    }
    if (CAppContext* settings = System().GetSettings()) {
        CScopedLock lock(m_lock);
        settings->SaveWallpaperSliderSettings(m_context, 1, 1);
    }
    if (m_hotKeysEnabled)
        UnregisterHotKeys();
    m_running = 0;
    NotifyState(kWallpaperSliderStopped);
    return 0;
}

void CWallpaperSlider::CancelWork()
{
    m_stopRequested = 1;
    m_searcher.CallCancelCallback();
    m_loadController->Cancel();
}

bool CWallpaperSlider::EndThread()
{
    if (!m_thread)
        return true;
    CancelWork();
    ::SetEvent(m_stopEvent);
    if (::WaitForSingleObject(m_thread, kWaitMs) != WAIT_OBJECT_0)
        return false;
    m_thread.Close();
    return true;
}

bool CWallpaperSlider::Shutdown()
{
    if (m_abandoned)
        return false;
    if (m_thread && !EndThread()) {
        // The thread still runs and may touch every member: leave it all.
        m_abandoned = true;
        return false;
    }
    if (IsRunning()) {
        if (m_hotKeysEnabled)
            UnregisterHotKeys();
        m_running = 0;
    }
    if (m_mutex) {
        ::ReleaseMutex(m_mutex);
        m_mutex.Close();
    }
    m_acknowledged.Close();
    m_stopEvent.Close();
    m_pauseEvent.Close();
    m_resumeEvent.Close();
    m_commandEvent.Close();
    if (m_subscribed && m_messageService != nullptr) {
        // What the thread posted last is delivered before the kinds go, so
        // no event arrives without its subscriber.
        m_messageService->PumpPendingEvents();
        Unsubscribe(this, CurrentChanged());
        Unsubscribe(this, ListChanged());
        Unsubscribe(this, StateChanged());
    }
    m_subscribed = false;
    m_messageService = nullptr;
    CScopedLock lock(m_lock);
    m_list.ReleaseAll();
    return true;
}

// --- observers ---

bool CWallpaperSlider::AddObserver(CWallpaperSliderObserver* observer, void* data, int flags)
{
    return CObserverTarget::AddObserver(observer, data, flags);
}

bool CWallpaperSlider::RemoveObserver(CWallpaperSliderObserver* observer)
{
    return CObserverTarget::RemoveObserver(observer);
}

void CWallpaperSlider::NotifyState(int state)
{
    NotifyObservers<CWallpaperSliderObserver>(
        [state](CWallpaperSliderObserver* o) { o->OnStateChanged(state); });
}

int CWallpaperSlider::OnMessage(int kind, LPARAM data)
{
    const int value = static_cast<int>(data);
    if (kind == CurrentChanged())
        NotifyObservers<CWallpaperSliderObserver>(
            [value](CWallpaperSliderObserver* o) { o->OnCurrentChanged(value); });
    else if (kind == ListChanged())
        NotifyObservers<CWallpaperSliderObserver>(
            [value](CWallpaperSliderObserver* o) { o->OnListChanged(value); });
    else if (kind == StateChanged())
        NotifyObservers<CWallpaperSliderObserver>(
            [value](CWallpaperSliderObserver* o) { o->OnStateChanged(value); });
    else
        return -4;
    return 0;
}

// --- control ---

bool CWallpaperSlider::Handshake(HANDLE event, CRequest& request)
{
    ::ResetEvent(m_acknowledged);
    request.Give();
    ::SetEvent(event);
    if (::WaitForSingleObject(m_acknowledged, kWaitMs) == WAIT_OBJECT_0)
        return true;
    if (request.Take()) {
        // Withdrawn before the thread saw it.
        ::ResetEvent(event);
        return false;
    }
    // The thread took it just now; its acknowledgement follows at once.
    ::WaitForSingleObject(m_acknowledged, kWaitMs);
    return true;
}

int CWallpaperSlider::Pause()
{
    if (!IsRunning() || IsPaused())
        return -1;
    if (!Handshake(m_pauseEvent, m_pauseRequest))
        return -1;
    {
        CScopedLock lock(m_lock);
        m_context.SetPaused(1);
    }
    NotifyState(kWallpaperSliderPaused);
    return 0;
}

int CWallpaperSlider::Resume()
{
    if (!IsRunning() || !IsPaused())
        return -1;
    if (!Handshake(m_resumeEvent, m_resumeRequest))
        return -1;
    {
        CScopedLock lock(m_lock);
        m_context.SetPaused(0);
    }
    NotifyState(kWallpaperSliderResumed);
    return 0;
}

bool CWallpaperSlider::SendCommand(int command)
{
    if (!IsRunning())
        return false;
    {
        CScopedLock lock(m_lock);
        m_context.SetCommand(command);
    }
    ::ResetEvent(m_acknowledged);
    ::SetEvent(m_commandEvent);
    return ::WaitForSingleObject(m_acknowledged, kWaitMs) == WAIT_OBJECT_0;
}

bool CWallpaperSlider::Previous()
{
    return SendCommand(CWallpaperSliderContext::kCommandPrevious);
}

bool CWallpaperSlider::Next()
{
    return SendCommand(CWallpaperSliderContext::kCommandNext);
}

bool CWallpaperSlider::JumpTo(int index)
{
    if (!IsRunning())
        return false;
    {
        CScopedLock lock(m_lock);
        m_context.SetPosition(index);
    }
    return SendCommand(CWallpaperSliderContext::kCommandShowPosition);
}

void CWallpaperSlider::SetDirection(int direction)
{
    CScopedLock lock(m_lock);
    m_context.SetDirection(direction);
}

int CWallpaperSlider::AddItems(bool replace, const CStringArray& paths)
{
    // The search runs without the lock, with a searcher of this call: the
    // thread's changes do not wait for it, and the thread's own list load
    // cannot mix its results into these.
    CImageSourceArray found;
    IServiceManager* manager = System().GetServiceManager();
    for (int i = 0; i < paths.GetSize(); ++i) {
        if (paths[i].IsEmpty())
            continue;
        CWallpaperSliderSearcher searcher(&m_stopRequested);
        searcher.Search(manager, paths[i].GetText());
        found.TakeAll(searcher.GetResults());
    }
    int count = 0;
    {
        CScopedLock lock(m_lock);
        if (replace)
            m_list.ReleaseAll();
        m_list.TakeAll(found);
        count = m_list.GetCount();
    }
    Post(ListChanged(), count);
    return count;
}

// --- queries ---

int CWallpaperSlider::GetCurrentPosition()
{
    CScopedLock lock(m_lock);
    return m_context.GetCurrentPosition();
}

int CWallpaperSlider::GetNextPosition()
{
    CScopedLock lock(m_lock);
    return m_context.GetPosition();
}

CString CWallpaperSlider::GetCurrentAddress()
{
    CScopedLock lock(m_lock);
    return m_context.GetCurrentAddress();
}

CString CWallpaperSlider::GetCurrentStatus()
{
    CScopedLock lock(m_lock);
    return m_context.GetCurrentStatus();
}

int CWallpaperSlider::GetDirection()
{
    CScopedLock lock(m_lock);
    return m_context.GetDirection();
}

int CWallpaperSlider::GetCount()
{
    CScopedLock lock(m_lock);
    return m_list.GetCount();
}

bool CWallpaperSlider::GetItem(int index, CString& uri, CString& extension)
{
    CScopedLock lock(m_lock);
    IImageSource* source = index >= 0 ? m_list.GetAt(index) : nullptr;
    if (source == nullptr)
        return false;
    uri = source->GetUri() != nullptr ? source->GetUri() : L"";
    const wchar_t* type = source->GetFormat();
    if (type == nullptr || *type == 0)
        type = source->GetExtension();
    extension = type != nullptr ? type : L"";
    return true;
}

bool CWallpaperSlider::IsPaused()
{
    CScopedLock lock(m_lock);
    return m_context.GetPaused() != 0;
}

CWallpaperSliderContext CWallpaperSlider::GetContext()
{
    CScopedLock lock(m_lock);
    return m_context;
}

// --- hot keys ---

void CWallpaperSlider::LoadHotKeys()
{
    CAppContext* settings = System().GetSettings();
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        CHotKeyBinding& binding = *m_bindings[i];
        binding.SetHotKey(kHotKeyTable[i].hotKey);
        binding.SetState(CHotKeyBinding::kNotRegistered);
        if (settings != nullptr)
            settings->LoadWallpaperHotKey(binding);
    }
}

std::vector<std::unique_ptr<CHotKeyBinding>>& CWallpaperSlider::GetHotKeyBindings()
{
    if (!IsRunning())
        LoadHotKeys();
    return m_bindings;
}

void CWallpaperSlider::RegisterHotKey(CHotKeyBinding& binding)
{
    const WORD flags = binding.GetModifiers();
    UINT modifiers = 0;
    if ((flags & kHotKeyShift) != 0)
        modifiers |= MOD_SHIFT;
    if ((flags & kHotKeyControl) != 0)
        modifiers |= MOD_CONTROL;
    if ((flags & kHotKeyAlt) != 0)
        modifiers |= MOD_ALT;
    // Without Shift, Ctrl or Alt the key alone would be taken from every
    // program (an arrow carries only the extended-key flag).
    if (modifiers == 0) {
        binding.SetState(CHotKeyBinding::kNotRegistered);
        return;
    }
    CWallpaperSliderFrame* frame = GetWallpaperSliderFrame();
    const HWND window = frame != nullptr ? frame->GetWindow() : nullptr;
    const bool registered =
        System().RegisterHotKey(window, binding.GetCommand(), modifiers, binding.GetVirtualKey());
    binding.SetState(registered ? CHotKeyBinding::kRegistered : CHotKeyBinding::kRegistrationFailed);
}

void CWallpaperSlider::UnregisterHotKey(CHotKeyBinding& binding)
{
    if (binding.GetState() == CHotKeyBinding::kRegistered) {
        CWallpaperSliderFrame* frame = GetWallpaperSliderFrame();
        System().UnregisterHotKey(frame != nullptr ? frame->GetWindow() : nullptr, binding.GetCommand());
    }
    binding.SetState(CHotKeyBinding::kNotRegistered);
}

void CWallpaperSlider::RegisterHotKeys()
{
    for (auto& binding : m_bindings)
        RegisterHotKey(*binding);
}

void CWallpaperSlider::UnregisterHotKeys()
{
    for (auto& binding : m_bindings)
        UnregisterHotKey(*binding);
}

bool CWallpaperSlider::SetHotKeysEnabled(bool enabled)
{
    const int value = enabled ? 1 : 0;
    if (value == m_hotKeysEnabled)
        return false;
    m_hotKeysEnabled = value;
    if (IsRunning()) {
        if (enabled)
            RegisterHotKeys();
        else
            UnregisterHotKeys();
    }
    if (CAppContext* settings = System().GetSettings())
        settings->WriteInt(nullptr, L"EnableHotkey", value);
    return true;
}

bool CWallpaperSlider::ChangeHotKey(CHotKeyBinding& binding, int hotKey)
{
    const bool live = IsRunning() && m_hotKeysEnabled != 0;
    if (live)
        UnregisterHotKey(binding);
    binding.SetHotKey(hotKey);
    if (CAppContext* settings = System().GetSettings())
        settings->SaveWallpaperHotKey(binding);
    if (live)
        RegisterHotKey(binding);
    return true;
}

int CWallpaperSlider::OnHotKey(int command)
{
    if (!IsRunning())
        return 0;
    CWallpaperSliderFrame* frame = GetWallpaperSliderFrame();
    switch (command) {
    case kHotKeyPauseResume:
        if (IsPaused())
            Resume();
        else
            Pause();
        break;
    case kHotKeyBackwards:
        SetDirection(-1);
        break;
    case kHotKeyForwards:
        SetDirection(1);
        break;
    case kHotKeyOpenCurrent:
        OpenCurrentInMainWindow();
        break;
    case kHotKeySettings:
    case kHotKeyStatus:
        return frame != nullptr ? frame->ShowWallpaperSliderSettings(command == kHotKeySettings ? 0 : 1) : 0;
    case kHotKeyShowHide:
        if (frame == nullptr)
            break;
        if (frame->IsMainWindowVisible())
            frame->HideToTray();
        else
            frame->ShowInScreenMode(CWallpaperSliderFrame::kWindowMode);
        break;
    case kHotKeyPrevious:
        Previous();
        break;
    case kHotKeyNext:
        Next();
        break;
    default:
        break;
    }
    return 1;
}

void CWallpaperSlider::OpenCurrentInMainWindow()
{
    CWallpaperSliderFrame* frame = GetWallpaperSliderFrame();
    if (frame == nullptr || !frame->CanOpenInPlace())
        return;
    const CString address = GetCurrentAddress();
    if (address.IsEmpty())
        return;
    frame->ShowInScreenMode(CWallpaperSliderFrame::kKeepScreenMode);
    frame->OpenAddress(address.GetText(), nullptr, 1, 0);
}

// --- the slider's thread ---

DWORD WINAPI CWallpaperSlider::ThreadProc(void* parameter)
{
    auto* slider = static_cast<CWallpaperSlider*>(parameter);
    ::SetEvent(slider->m_acknowledged);
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    slider->Run();
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return 0;
}

void CWallpaperSlider::LoadList()
{
    const CString path = System().GetListPath();
    if (path.IsEmpty() || !FileExists(path))
        return;
    if (m_searcher.Search(System().GetServiceManager(), path.GetText()) < 0) {
        m_searcher.GetResults().ReleaseAll();
        return;
    }
    CScopedLock lock(m_lock);
    m_list.Assign(m_searcher.GetResults());
}

void CWallpaperSlider::Run()
{
    LoadList();
    if (m_stopRequested.load() != 0)
        return;
    Post(ListChanged(), GetCount());
    DWORD interval = 0;
    bool paused = false;
    {
        CScopedLock lock(m_lock);
        interval = static_cast<DWORD>(m_context.GetInterval()) * 1000u;
        paused = m_context.GetPaused() != 0;
    }
    if (paused && !WaitWhilePaused())
        return;
    for (;;) {
        HANDLE waits[3] = {m_stopEvent, m_pauseEvent, m_commandEvent};
        const DWORD woke = ::WaitForMultipleObjects(3, waits, FALSE, interval);
        if (m_stopRequested.load() != 0)
            return;
        if (woke == WAIT_TIMEOUT) {
            ShowNext();
        } else if (woke == WAIT_OBJECT_0 + 2) {
            ::SetEvent(m_acknowledged);
            ExecuteCommand();
        } else if (woke == WAIT_OBJECT_0 + 1) {
            // A pause given up by the main thread is not taken.
            if (!m_pauseRequest.Take())
                continue;
            ::SetEvent(m_acknowledged);
            if (!WaitWhilePaused())
                return;
        } else {
            return;
        }
    }
}

bool CWallpaperSlider::WaitWhilePaused()
{
    for (;;) {
        HANDLE waits[3] = {m_stopEvent, m_resumeEvent, m_commandEvent};
        const DWORD woke = ::WaitForMultipleObjects(3, waits, FALSE, INFINITE);
        if (m_stopRequested.load() != 0)
            return false;
        if (woke == WAIT_OBJECT_0 + 1) {
            if (!m_resumeRequest.Take())
                continue;
            ::SetEvent(m_acknowledged);
            return true;
        }
        if (woke != WAIT_OBJECT_0 + 2)
            return false;
        // Commands change the wallpaper while paused too.
        ::SetEvent(m_acknowledged);
        ExecuteCommand();
    }
}

void CWallpaperSlider::ExecuteCommand()
{
    int command = 0;
    {
        CScopedLock lock(m_lock);
        command = m_context.GetCommand();
        m_context.SetCommand(CWallpaperSliderContext::kCommandNone);
        if (command == CWallpaperSliderContext::kCommandPrevious) {
            if (m_list.GetCount() < 2)
                return;
            m_context.SetPosition(m_context.GetCurrentPosition() - 1);
        } else if (command == CWallpaperSliderContext::kCommandNext) {
            m_context.SetPosition(m_context.GetCurrentPosition() + 1);
        } else if (command != CWallpaperSliderContext::kCommandShowPosition) {
            return;
        }
    }
    ShowNext();
}

void CWallpaperSlider::ShowNext()
{
    int index = 0;
    int count = 0;
    CString uri;
    CString type;
    {
        CScopedLock lock(m_lock);
        count = m_list.GetCount();
        if (count < 1)
            return;
        index = m_context.GetPosition();
        if (index < 0)
            index = count - 1;
        else if (index > count - 1)
            index = 0;
    }
    if (!GetItem(index, uri, type))
        return;
    const int result = ApplyWallpaper(uri, type);
    // A stop in the middle leaves the position where it was: the next start
    // shows this image again.
    if (result == -3 && m_stopRequested.load() != 0)
        return;
    CString status;
    if (result >= 0) {
        status = LoadStatusText(kStatusSucceeded, kStatusSucceededText);
    } else {
        const CString reason = GetResultMessage(result);
        status.Format(LoadStatusText(kStatusFailed, kStatusFailedText).GetText(), reason.GetText());
    }
    // A broken entry still becomes the current one, so sliding goes on.
    SetCurrent(index, count, uri, status);
}

void CWallpaperSlider::SetCurrent(int index, int count, const CString& uri, const CString& status)
{
    {
        // The next position moves with the current one, so whoever hears of
        // the change reads both as they now are.
        CScopedLock lock(m_lock);
        m_context.SetCurrentPosition(index);
        m_context.SetCurrentAddress(uri.GetText());
        m_context.SetCurrentStatus(status.GetText());
        const int random = m_context.GetRandom();
        m_context.SetPosition(random != 0 ? m_random.NextInt(count - 1) : index + m_context.GetDirection());
    }
    Post(CurrentChanged(), index);
}

int CWallpaperSlider::ApplyWallpaper(const CString& uri, const CString& type)
{
    CString prepared;
    if (!System().GetPreparedWallpaperPath(prepared) || prepared.IsEmpty())
        return -1;
    IServiceManager* manager = System().GetServiceManager();
    if (manager == nullptr)
        return -1;
    int style = 3;
    {
        CScopedLock lock(m_lock);
        style = m_context.GetStyle();
    }
    // A stored style the slider does not know takes the default.
    if (style < 0 || style > 4)
        style = 3;
    IImage* loaded = nullptr;
    const int result = manager->LoadImage(m_loadController.get(), m_loadController.get(), uri.GetText(),
                                          nullptr, type.GetText(), nullptr, &loaded);
    CKnownPtr<IImage> image(loaded);
    if (m_stopRequested.load() != 0)
        return -3;
    if (result < 0)
        return result;
    if (!image)
        return -1;
    int transform = kWriteAsIs;
    if (style == 3)
        transform = kWriteFillDesktop;
    else if (style == 4)
        transform = kWriteFitDesktop;
    const int written = WriteImageToFile(image.Get(), prepared.GetText(), transform);
    image.Reset();
    if (written < 0)
        return written;
    // A picture already scaled to the desktop is centred.
    const int windowsStyle = style >= 3 ? 0 : style;
    return System().SetWallpaper(prepared, windowsStyle) < 0 ? -1 : 0;
}

#include "base/core/Platform.h"

#include "sources/common/SourceServiceSearcher.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/threads/ScopedLock.h"
#include "services/model/ServiceManager.h"

#include <new>
#include <vector>

namespace {

// Answered by a searcher only, so that a nested owner finds the searcher it
// runs under among its controllers.
constexpr GUID IID_CSourceServiceSearcher = MakeGuid("{DE9F728D-7391-4368-9DD2-1ACFF1E72BD7}");

// One spelling per file: the full path in lower case, so that a relative
// line, another case or "." and ".." parts name the same entry.
std::wstring EntryKey(const wchar_t* path)
{
    std::wstring key;
    const DWORD needed = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed > 0) {
        std::vector<wchar_t> buffer(needed);
        const DWORD written = ::GetFullPathNameW(path, needed, buffer.data(), nullptr);
        if (written > 0 && written < needed)
            key.assign(buffer.data(), written);
    }
    if (key.empty())
        key = path;
    ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

} // namespace

CSourceServiceSearcher::CSourceServiceSearcher() = default;

CSourceServiceSearcher::~CSourceServiceSearcher() = default;

bool CSourceServiceSearcher::Enter(IKnown* outer, const wchar_t* path)
{
    if (path == nullptr || *path == L'\0')
        return false;
    void* found = nullptr;
    if (outer != nullptr && outer->QueryInterface(IID_CSourceServiceSearcher, &found) == 1 &&
        found != nullptr) {
        const auto* parent = static_cast<CSourceServiceSearcher*>(found);
        m_record = parent->m_record;
        m_depth = parent->m_depth + 1;
    }
    try {
        if (!m_record) {
            m_record = std::make_shared<CRecord>();
            m_depth = 0;
        }
        if (m_depth > kMaxDepth)
            return false;
        return m_record->entered.insert(EntryKey(path)).second;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int CSourceServiceSearcher::Search(const wchar_t* location)
{
    IServiceManager* manager = m_handler != nullptr ? m_handler->GetServiceManager() : nullptr;
    if (manager == nullptr || location == nullptr)
        return kResultFail;
    ISourceProvider* provider = manager->FindSourceProvider(location);
    if (provider == nullptr)
        return kResultNotFound;
    if (provider->IsInteractive() != 0)
        return kResultNotSupported;
    ISourceService* raw = nullptr;
    if (provider->CreateService(&raw) == 0 || raw == nullptr)
        return kResultNoWorker;
    CKnownPtr<ISourceService> worker(raw);
    worker->SetController(this);
    const int result = worker->Search(location);
    // A worker that forgot to take its cancel function back must not be
    // called once it is gone.
    SetCancelCallback(nullptr, nullptr);
    return result;
}

int CSourceServiceSearcher::Cancel()
{
    CScopedLock lock(m_lock);
    return m_callback != nullptr ? m_callback(m_callbackContext) : 0;
}

int CSourceServiceSearcher::CancelCallbackOf(void* context)
{
    if (context == nullptr)
        return kResultFail;
    return static_cast<CSourceServiceSearcher*>(context)->Cancel();
}

int CSourceServiceSearcher::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IController) ||
        SameGuid(iid, IID_IInteractiveController) || SameGuid(iid, IID_ISourceServiceController))
        part = static_cast<ISourceServiceController*>(this);
    else if (SameGuid(iid, IID_CSourceServiceSearcher))
        part = this;
    if (part == nullptr)
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CSourceServiceSearcher::IsCancelled()
{
    return m_handler != nullptr ? m_handler->IsCancelled() : 0;
}

int CSourceServiceSearcher::SetCancelCallback(CancelCallback callback, void* context)
{
    CScopedLock lock(m_lock);
    m_callback = callback;
    m_callbackContext = callback != nullptr ? context : nullptr;
    return 1;
}

int CSourceServiceSearcher::IsSilent()
{
    return m_handler != nullptr ? m_handler->IsSilent() : 1;
}

HWND CSourceServiceSearcher::GetOwnerWindow()
{
    return m_handler != nullptr ? m_handler->GetOwnerWindow() : nullptr;
}

int CSourceServiceSearcher::InsertItem(IImageSource* source)
{
    if (m_handler == nullptr)
        return kResultFail;
    const int result = m_handler->InsertItem(source);
    return result < 0 ? result : kResultOk;
}

int CSourceServiceSearcher::AddItem(IImageSource* source)
{
    if (m_handler == nullptr)
        return kResultFail;
    const int result = m_handler->AddItem(source);
    return result < 0 ? result : kResultOk;
}

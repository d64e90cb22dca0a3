#include "base/core/Platform.h"

#include "sources/shortcut/ServiceShellLink.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/net/Uri.h"
#include "base/shell/ShellFiles.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/SourceServiceBasic.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"

#include <objbase.h>

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace {

// Enters COM for the shell's shortcut object on a thread that has not, and
// leaves it again.
class CComScope
{
public:
    CComScope() : m_entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~CComScope()
    {
        if (m_entered)
            CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    bool m_entered;
};

// The shortcuts this thread is testing, innermost last: testing a target
// asks every source whether it opens it, which tests an inner shortcut, so a
// ring of shortcuts would never end without it. The keys live in the scopes
// on this thread's stack and the thread keeps plain pointers to them: a
// thread_local with a destructor hangs or crashes the program's exit under
// the MinGW threads library.
constexpr int kMaxResolving = CSourceServiceSearcher::kMaxDepth + 1;
thread_local const std::wstring* t_resolving[kMaxResolving] = {};
thread_local int t_resolvingCount = 0;

class CResolvingScope
{
public:
    CResolvingScope() = default;
    CResolvingScope(const CResolvingScope&) = delete;
    CResolvingScope& operator=(const CResolvingScope&) = delete;

    // False when the shortcut is already being tested or the chain is too
    // deep.
    bool Enter(const CString& shortcut)
    {
        if (t_resolvingCount >= kMaxResolving)
            return false;
        try {
            m_key.assign(shortcut.GetText(), static_cast<size_t>(shortcut.GetLength()));
        } catch (const std::bad_alloc&) {
            return false;
        }
        ::CharLowerBuffW(m_key.data(), static_cast<DWORD>(m_key.size()));
        for (int i = 0; i < t_resolvingCount; ++i) {
            if (*t_resolving[i] == m_key)
                return false;
        }
        t_resolving[t_resolvingCount++] = &m_key;
        m_entered = true;
        return true;
    }
    ~CResolvingScope()
    {
        if (m_entered)
            --t_resolvingCount;
    }

private:
    std::wstring m_key;
    bool m_entered = false;
};

bool HasLinkExtension(const CString& path)
{
    CString extension;
    GetPathExtension(path, extension);
    return _wcsicmp(extension, L".lnk") == 0 || _wcsicmp(extension, L"lnk") == 0;
}

bool TargetQualifies(IServiceManager* manager, const CString& target)
{
    if (FolderExists(target))
        return true;
    if (manager == nullptr)
        return false;
    int kind = 0;
    if (manager->FindSourceProviderEx(target, &kind) != nullptr)
        return true;
    return manager->HasSourceProvider(target) != 0 &&
           CSourceServiceBasic::IsDecodableFile(manager, target) == 1;
}

} // namespace

bool ResolveLinkUri(IServiceManager* manager, const wchar_t* text, CString* shortcut, CString* target)
{
    if (text == nullptr || *text == L'\0')
        return false;
    const size_t length = std::wcslen(text);
    if (_wcsnicmp(text, L"link", 4) != 0 && (length < 3 || _wcsicmp(text + length - 3, L"lnk") != 0))
        return false;
    CUri uri;
    if (!uri.Parse(text))
        return false;
    CString file;
    if (_wcsicmp(uri.GetScheme(), L"link") == 0) {
        if (!uri.GetAuthority().IsEmpty())
            return false;
        file = uri.GetPath();
        if (!file.IsEmpty() && file[file.GetLength() - 1] == L'/')
            file.Delete(file.GetLength() - 1, 1);
    } else {
        file = text;
    }
    if (!HasLinkExtension(file) || !FileExists(file))
        return false;
    CResolvingScope resolving;
    if (!resolving.Enter(file))
        return false;
    CString linked;
    {
        CComScope com;
        if (!ResolveShortcut(file, linked))
            return false;
    }
    if (!PathExists(linked) || !TargetQualifies(manager, linked))
        return false;
    if (shortcut != nullptr)
        *shortcut = file;
    if (target != nullptr)
        *target = linked;
    return true;
}

CServiceShellLink::CServiceShellLink()
    : CContainerService(L"ShellLink", kTextShellLinkService, kTextShellLinkServiceDescription)
{
    if (CProviderList* providers = GetProviders()) {
        providers->Add(new (std::nothrow) CSourceProviderShellLink(this));
        providers->Add(new (std::nothrow) CDataProviderShellLink(this));
    }
}

CSourceProviderShellLink::CSourceProviderShellLink(IService* service)
    : CContainerProvider(service, L"SourceProvider", kTextShellLinkSourceProvider,
                         kTextShellLinkSourceProviderDescription)
{}

HICON CSourceProviderShellLink::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(214), IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderShellLink::CanSearch(const wchar_t* uri)
{
    return ResolveLinkUri(GetManager(), uri, nullptr, nullptr) ? 1 : 0;
}

int CSourceProviderShellLink::IsContainer(const wchar_t* uri, int* kind)
{
    if (!ResolveLinkUri(GetManager(), uri, nullptr, nullptr))
        return 0;
    if (kind != nullptr)
        *kind = 1;
    return 1;
}

int CSourceProviderShellLink::GetParentUri(const wchar_t* uri, IString* parent)
{
    CString target;
    if (!ResolveLinkUri(GetManager(), uri, nullptr, &target))
        return 0;
    return GetFolderSourceUri(target, parent) ? 1 : 0;
}

int CSourceProviderShellLink::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    CSourceServiceShellLink* search = new (std::nothrow) CSourceServiceShellLink(this);
    if (search == nullptr)
        return 0;
    *worker = search;
    return 1;
}

int CSourceProviderShellLink::ResolveUri(const wchar_t* uri, IString* resolved)
{
    CString target;
    if (resolved == nullptr || !ResolveLinkUri(GetManager(), uri, nullptr, &target))
        return 0;
    return resolved->SetString(target) == 0 ? 1 : 0;
}

CDataProviderShellLink::CDataProviderShellLink(IService* service)
    : CContainerProvider(service, L"DataProvider", kTextShellLinkDataProvider,
                         kTextShellLinkDataProviderDescription)
{}

int CDataProviderShellLink::CanRead(const wchar_t* uri)
{
    return ResolveLinkUri(GetManager(), uri, nullptr, nullptr) ? 1 : 0;
}

int CDataProviderShellLink::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    CDataServiceShellLink* read = new (std::nothrow) CDataServiceShellLink(this);
    if (read == nullptr)
        return 0;
    *worker = read;
    return 1;
}

CSourceServiceShellLink::CSourceServiceShellLink(CSourceProviderShellLink* provider)
    : CNestingSourceService(provider)
{}

int CSourceServiceShellLink::OnSearch(const wchar_t* uri)
{
    ISourceServiceController* controller = GetController();
    if (*uri == L'\0' || controller == nullptr)
        return kResultFail;
    CString shortcut;
    CString target;
    if (!ResolveLinkUri(GetServiceManager(), uri, &shortcut, &target))
        return kResultFail;
    if (!GetSearcher().Enter(controller, shortcut))
        return kResultSkipped;
    CComScope com;
    controller->SetCancelCallback(&CSourceServiceSearcher::CancelCallbackOf, &GetSearcher());
    const int result = GetSearcher().Search(target);
    controller->SetCancelCallback(nullptr, nullptr);
    return result;
}

CDataServiceShellLink::CDataServiceShellLink(CDataProviderShellLink* provider)
    : CDataServiceBase(provider), m_linkProvider(provider)
{}

int CDataServiceShellLink::OnExecute(CDataServiceParam& param)
{
    if (param.uri == nullptr || *param.uri == L'\0' || param.data == nullptr)
        return kResultFail;
    IServiceManager* manager = m_linkProvider != nullptr ? m_linkProvider->GetManager() : nullptr;
    CString target;
    if (manager == nullptr || !ResolveLinkUri(manager, param.uri, nullptr, &target))
        return kResultNotSupported;
    CKnownPtr<CImageUpdate> read(CImageUpdate::Create());
    if (!read)
        return kResultOutOfMemory;
    const int result = manager->ReadData(GetController(), target, nullptr, read.Get(), param.data);
    if (param.update != nullptr) {
        param.update->CopyFrom(read.Get());
        if ((param.update->GetMask() & kUpdateFormat) == 0) {
            CString extension;
            GetPathExtension(target, extension);
            if (!extension.IsEmpty() && extension[0] == L'.')
                extension.Delete(0, 1);
            param.update->SetFormat(extension);
            param.update->SetMask(param.update->GetMask() | kUpdateFormat);
        }
    }
    return result;
}

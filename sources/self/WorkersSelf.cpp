#include "base/core/Platform.h"

#include "sources/self/WorkersSelf.h"

#include "base/archive/SelfExtractor.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/text/StringImpl.h"
#include "image/data/ImageDataMemory.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/PasswordInterfaces.h"
#include "services/model/ServiceManager.h"
#include "sources/self/ServiceSelf.h"

#include <cwchar>
#include <new>
#include <string>

namespace {

constexpr wchar_t kDefaultFormat[] = L"jpg";

uint64_t LastWriteTime(const wchar_t* path)
{
    FILETIME time{};
    if (!GetFileLastWriteTime(path, time))
        return 0;
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool SamePath(const wchar_t* a, size_t lengthA, const CString& b)
{
    return lengthA == b.GetLength() && lengthA > 0 && _wcsnicmp(a, b.GetText(), lengthA) == 0;
}

// The format an entry is decoded as: the extension of its name, which the
// package writer always makes "jpg".
CString EntryFormat(const CString& name)
{
    const wchar_t* dot = wcsrchr(name.GetText(), L'.');
    if (dot == nullptr || dot[1] == 0)
        return CString(kDefaultFormat);
    std::wstring format(dot + 1);
    CharLowerBuffW(format.data(), static_cast<DWORD>(format.size()));
    return CString(format.c_str());
}

// The item of one entry, owned by the caller; null when memory runs out.
IImageSource* MakeEntrySource(ISourceProvider* owner, const CString& uri, const CSelfExtractor::CEntry& entry,
                              const CString& format, uint64_t time)
{
    auto* source = new (std::nothrow) CImageSourceVirtualFile(owner);
    if (source == nullptr)
        return nullptr;
    source->SetUri(uri);
    source->SetName(entry.name);
    source->SetFormat(format);
    source->SetExtension(format);
    source->SetFileSize(static_cast<int64_t>(entry.size));
    source->SetModifiedTime(&time);
    return source;
}

// A password's text on the worker's stack.
class CPasswordText final : public CStringImpl
{
public:
    ~CPasswordText() override = default;
};

} // namespace

bool SplitSelfUri(const wchar_t* uri, const CString& package, CString& entry)
{
    if (uri == nullptr || uri[0] == 0 || package.IsEmpty())
        return false;
    const wchar_t* last = wcsrchr(uri, L'\\');
    if (last == nullptr || last[1] == 0)
        return false;
    // The folder part without its trailing separators.
    const wchar_t* end = last;
    while (end > uri && end[-1] == L'\\')
        --end;
    if (!SamePath(uri, static_cast<size_t>(end - uri), package))
        return false;
    entry = last + 1;
    return true;
}

// ---- Passwords ----

bool CSelfPasswordHandler::IsCancelled()
{
    return m_controller != nullptr && m_controller->IsCancelled() != 0;
}

bool CSelfPasswordHandler::GetKnownPassword(const wchar_t*, CString& password)
{
    IPasswordProvider* passwords = m_manager != nullptr ? m_manager->GetPasswordProvider() : nullptr;
    if (passwords == nullptr)
        return false;
    CPasswordText text;
    if (passwords->LookupPassword(m_package, &text) != 1)
        return false;
    password = text.GetString();
    return !password.IsEmpty();
}

bool CSelfPasswordHandler::AskPassword(const wchar_t*, CString& password)
{
    if (m_controller != nullptr && m_controller->IsSilent() != 0)
        return false;
    IPasswordProvider* passwords = m_manager != nullptr ? m_manager->GetPasswordProvider() : nullptr;
    if (passwords == nullptr)
        return false;
    CPasswordText text;
    const HWND owner = m_controller != nullptr ? m_controller->GetOwnerWindow() : nullptr;
    if (passwords->AskPassword(owner, m_package, &text) != 1)
        return false;
    password = text.GetString();
    return true;
}

// ---- Listing ----

int CSourceServiceSelf::OnSearch(const wchar_t* uri)
{
    try {
        return ListEntries(uri);
    } catch (const std::bad_alloc&) {
        return kResultFail;
    }
}

int CSourceServiceSelf::ListEntries(const wchar_t* uri)
{
    ISourceServiceController* controller = GetController();
    if (uri == nullptr || uri[0] == 0 || controller == nullptr)
        return kResultFail;
    // Only the own executable is ever opened as a package.
    if (!SamePath(uri, wcslen(uri), m_package))
        return kResultNotSupported;
    m_location = uri;

    IServiceManager* manager = m_service->GetServiceManager();
    CSelfPasswordHandler handler(manager, controller, m_package);
    CSelfExtractor reader;
    reader.SetHandler(&handler);
    if (reader.OpenPackage(m_package) != kResultOk)
        return kResultFail;
    int result = reader.ReadDirectory();
    if (result == kResultCancelled)
        return kResultCancelled;
    if (result != kResultOk)
        return kResultFail;

    const uint64_t time = LastWriteTime(m_package);
    for (int i = 0; i < reader.GetEntryCount(); ++i) {
        if (controller->IsCancelled() != 0)
            return kResultCancelled;
        const CSelfExtractor::CEntry* entry = reader.GetEntry(i);
        if (entry == nullptr || entry->name.IsEmpty())
            continue;
        const CString format = EntryFormat(entry->name);
        // An entry no decoder reads could not be shown.
        if (manager == nullptr || manager->HasDecodeProvider(format) == 0)
            continue;
        CString itemUri = m_location;
        itemUri.AppendChar(L'\\');
        itemUri += entry->name;
        // The controller takes each item it accepts.
        CKnownPtr<IImageSource> source(MakeEntrySource(GetProvider(), itemUri, *entry, format, time));
        if (source && controller->AddItem(source.Get()) >= 0)
            source.Detach();
    }
    return kResultOk;
}

// ---- Reading ----

int CDataServiceSelf::OnExecute(CDataServiceParam& param)
{
    try {
        return ReadEntry(param);
    } catch (const std::bad_alloc&) {
        return kResultFail;
    }
}

int CDataServiceSelf::ReadEntry(CDataServiceParam& param)
{
    if (param.data == nullptr)
        return kResultFail;
    CString name;
    if (!SplitSelfUri(param.uri, m_package, name))
        return kResultNotSupported;

    CKnownPtr<CImageDataMemory> memory(new (std::nothrow) CImageDataMemory());
    if (!memory)
        return kResultFail;
    CSelfPasswordHandler handler(m_service->GetServiceManager(), GetController(), m_package);
    CSelfExtractor reader;
    reader.SetHandler(&handler);
    int result = reader.OpenPackage(m_package);
    if (result != kResultOk)
        return kResultFail;
    result = reader.ReadDirectory();
    if (result != kResultOk)
        return result == kResultNotFound ? kResultFail : result;
    const int index = reader.FindEntry(name);
    if (index < 0)
        return kResultNotFound;
    result = reader.ExtractEntry(index, memory.Get());
    if (result != kResultOk)
        return result;
    if (param.update != nullptr) {
        param.update->SetFileSize(memory->GetSize());
        param.update->SetMask(param.update->GetMask() | kUpdateFileSize);
    }
    if (!memory->Seek(0, 0, nullptr))
        return kResultFail;
    *param.data = memory.Detach();
    return kResultOk;
}

#include "base/core/Platform.h"

#include "program/slider/WallpaperSliderSearcher.h"

#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/files/TextFile.h"
#include "base/threads/ScopedLock.h"
#include "services/model/ImageSourceLocalFile.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/ServiceManager.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

// The extension of the last name of a path, without its dot; empty when it
// has none.
std::wstring ExtensionOf(const wchar_t* path)
{
    const std::wstring text(path);
    const size_t slash = text.find_last_of(L"\\/");
    const size_t dot = text.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || dot + 1 == text.size())
        return std::wstring();
    return text.substr(dot + 1);
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

CWallpaperSliderSearcher::CWallpaperSliderSearcher(const std::atomic<int>* cancelFlag)
    : m_cancelFlag(cancelFlag)
{}

CWallpaperSliderSearcher::~CWallpaperSliderSearcher() = default;

bool CWallpaperSliderSearcher::IsListFile(const wchar_t* uri)
{
    if (uri == nullptr)
        return false;
    const std::wstring extension = ExtensionOf(uri);
    return _wcsicmp(extension.c_str(), L"lst") == 0;
}

int CWallpaperSliderSearcher::Search(IServiceManager* manager, const wchar_t* uri)
{
    m_results.ReleaseAll();
    if (manager == nullptr || uri == nullptr || *uri == 0)
        return -1;
    if (IsListFile(uri) && IsDirectory(uri) == 0)
        return SearchList(manager, uri);
    return SearchAddress(manager, uri);
}

int CWallpaperSliderSearcher::SearchAddress(IServiceManager* manager, const wchar_t* uri)
{
    if (IsCancelled())
        return -3;
    ISourceProvider* provider = manager->FindSourceProvider(uri);
    // An image file of its own is one wallpaper; an archive or another file
    // that holds images is searched by its provider.
    if (IsDirectory(uri) == 0) {
        int kind = 0;
        if (provider == nullptr || provider->IsContainer(uri, &kind) != 1)
            return AddFile(manager, uri);
    }
    if (provider == nullptr)
        return -5;
    if (provider->IsInteractive() == 1)
        return -7;
    ISourceService* created = nullptr;
    if (provider->CreateService(&created) < 0 || created == nullptr)
        return -18;
    CKnownPtr<ISourceService> worker(created);
    worker->SetController(this);
    const int result = worker->Search(uri);
    worker->SetController(nullptr);
    return IsCancelled() ? -3 : result;
}

int CWallpaperSliderSearcher::SearchList(IServiceManager* manager, const wchar_t* path)
{
    const int64_t length = GetFileLength(path);
    if (length < 0 || length > kMaxListBytes)
        return -1;
    CTextFile file;
    if (!file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                   FILE_ATTRIBUTE_NORMAL, CTextFile::kEncodingUtf16LE))
        return -1;
    // A list is text: a NUL says the file is something else, and its
    // "lines" would only be searched in vain. The byte texts are looked at
    // before decoding, which would end them at the first NUL.
    const uint32_t encoding = file.GetEncoding();
    if (encoding == CTextFile::kEncodingAnsi || encoding == CTextFile::kEncodingUtf8) {
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        DWORD got = 0;
        if (!file.Seek(0, FILE_BEGIN, nullptr) ||
            !file.Read(bytes.data(), static_cast<DWORD>(bytes.size()), &got))
            return -1;
        if (std::find(bytes.begin(), bytes.begin() + got, uint8_t(0)) != bytes.begin() + got)
            return -1;
    }
    CString text;
    if (!file.ReadText(text))
        return -1;
    file.Close();
    const wchar_t* begin = text.GetText();
    const wchar_t* end = begin + text.GetLength();
    for (const wchar_t* c = begin; c != end; ++c) {
        if (*c == 0)
            return -1;
    }
    const wchar_t* line = begin;
    while (line < end) {
        const wchar_t* stop = line;
        while (stop < end && *stop != L'\r' && *stop != L'\n')
            ++stop;
        // Anything after a tab is a note, not part of the address.
        const wchar_t* last = line;
        while (last < stop && *last != L'\t')
            ++last;
        const wchar_t* first = line;
        while (first < last && IsBlank(*first))
            ++first;
        while (last > first && IsBlank(last[-1]))
            --last;
        const size_t size = static_cast<size_t>(last - first);
        if (size > 0 && size <= kMaxLineLength) {
            const std::wstring address(first, size);
            // A list naming a list is not followed: two lists naming each
            // other would never end.
            if (!IsListFile(address.c_str()) && SearchAddress(manager, address.c_str()) == -3)
                return -3;
        }
        line = stop;
        while (line < end && (*line == L'\r' || *line == L'\n'))
            ++line;
    }
    return IsCancelled() ? -3 : 0;
}

int CWallpaperSliderSearcher::AddFile(IServiceManager* manager, const wchar_t* path)
{
    if (!FileExists(path))
        return -5;
    const std::wstring extension = ExtensionOf(path);
    if (extension.empty())
        return -5;
    CKnownPtr<CImageSourceLocalFile> source(new (std::nothrow) CImageSourceLocalFile(nullptr));
    if (!source)
        return -20;
    source->SetUri(path);
    const wchar_t* name = wcsrchr(path, L'\\');
    source->SetName(name != nullptr ? name + 1 : path);
    source->SetExtension(extension.c_str());
    source->SetFormat(extension.c_str());
    if (AddItem(source.Get()) < 0)
        return -1;
    source.Detach();
    return 0;
}

bool CWallpaperSliderSearcher::IsUsable(IImageSource* source)
{
    if (source == nullptr)
        return false;
    const wchar_t* uri = source->GetUri();
    const wchar_t* format = source->GetFormat();
    // Sources answer an empty text for what they were never given.
    return uri != nullptr && *uri != 0 && format != nullptr && *format != 0;
}

int CWallpaperSliderSearcher::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
        !SameGuid(iid, IID_IInteractiveController) && !SameGuid(iid, IID_ISourceServiceController))
        return 0;
    if (object != nullptr)
        *object = static_cast<ISourceServiceController*>(this);
    return 1;
}

int CWallpaperSliderSearcher::IsCancelled()
{
    return m_cancelFlag != nullptr && m_cancelFlag->load() != 0 ? 1 : 0;
}

int CWallpaperSliderSearcher::SetCancelCallback(CancelCallback callback, void* context)
{
    CScopedLock lock(m_lock);
    m_cancelCallback = callback;
    m_cancelData = callback != nullptr ? context : nullptr;
    return 0;
}

void CWallpaperSliderSearcher::CallCancelCallback()
{
    CScopedLock lock(m_lock);
    if (m_cancelCallback != nullptr)
        m_cancelCallback(m_cancelData);
}

int CWallpaperSliderSearcher::InsertItem(IImageSource* source)
{
    if (!IsUsable(source))
        return -1;
    return m_results.InsertAt(0, source) ? 0 : -1;
}

int CWallpaperSliderSearcher::AddItem(IImageSource* source)
{
    if (!IsUsable(source))
        return -1;
    return m_results.Add(source) ? 0 : -1;
}

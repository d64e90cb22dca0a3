#include "base/core/Platform.h"

#include "plugins/Archive/browse/SourceServiceArchive.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "plugins/Archive/model/ArchiveExtractor.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/model/ExtractorChoice.h"
#include "plugins/Archive/model/OpenEncryptedArchive.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/ServiceManager.h"

#include <memory>
#include <new>

namespace archive {

namespace {

// "archive:///" + archive path + "?" + the entry's name as the archive
// stores it: the location the data worker reads the item from.
CString MakeArchiveItemUri(const CString& archivePath, const CString& entryName)
{
    CString uri(L"archive:///");
    uri += archivePath;
    uri.AppendChar(L'?');
    uri += entryName;
    return uri;
}

uint64_t FileTimeValue(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Closes the archive however the listing ends.
class CArchiveCloser
{
public:
    explicit CArchiveCloser(CArchiveExtractor& extractor) noexcept : m_extractor(extractor) {}
    ~CArchiveCloser() { m_extractor.Close(); }
    CArchiveCloser(const CArchiveCloser&) = delete;
    CArchiveCloser& operator=(const CArchiveCloser&) = delete;

private:
    CArchiveExtractor& m_extractor;
};

} // namespace

CSourceServiceArchive::CSourceServiceArchive(ISourceProvider* provider, CArchiveServiceContext* context)
    : CSourceServiceBase(provider), m_context(context),
      m_recursive(context != nullptr ? context->GetRecursive() : 1)
{}

CSourceServiceArchive::~CSourceServiceArchive() = default;

int CSourceServiceArchive::OnSearch(const wchar_t* uri)
{
    if (GetController() == nullptr || m_context == nullptr)
        return kResultFail;
    CString archivePath;
    CString innerPath;
    if (ParseArchiveLocation(uri, &archivePath, &innerPath, false) != 1)
        return kResultNotSupported;
    m_archivePath = archivePath;
    m_location = uri;

    std::unique_ptr<CArchiveExtractor> extractor;
    const int chosen = CreateArchiveExtractor(m_archivePath, m_context->GetMaxEntrySize(), extractor);
    if (chosen < 0)
        return chosen;

    if (m_context->IsEncryptedEnabled()) {
        const int encrypted = OpenEncryptedArchive(*extractor, m_archivePath, *this);
        if (encrypted < 0)
            return encrypted;
        // A question the user declined before is shown again for this listing.
        m_context->ResetPasswordDeclined();
    }

    const int opened = extractor->SetArchivePath(m_archivePath, 0);
    if (opened < 0)
        return opened;
    CArchiveCloser closer(*extractor);
    return extractor->Enumerate(innerPath, m_recursive != 0, this);
}

int CSourceServiceArchive::OnEntry(const CString& name, bool folder, uint64_t size, const FILETIME* created,
                                   const FILETIME* modified)
{
    if (name.IsEmpty())
        return kResultSkipped;
    IServiceManager* manager = m_context != nullptr ? m_context->GetServiceManager() : nullptr;
    if (manager == nullptr)
        return kResultSkipped;
    if (!folder) {
        CString extension;
        GetPathExtension(name, extension);
        if (extension.IsEmpty() || manager->HasDecodeProvider(extension) == 0)
            return kResultSkipped;
        return ReportItem(name, false, size, created, modified, extension);
    }
    // A recursive listing reports the images of every depth and no folders.
    if (m_recursive != 0)
        return kResultSkipped;
    // Folder items are shown as composed pictures, which the host decodes as
    // bitmaps.
    if (manager->HasDecodeProvider(L"bmp") == 0)
        return kResultSkipped;
    return ReportItem(name, true, size, created, modified, L"bmp");
}

int CSourceServiceArchive::ReportItem(const CString& name, bool folder, uint64_t size,
                                      const FILETIME* created, const FILETIME* modified,
                                      const wchar_t* format)
{
    CKnownPtr<CImageSourceVirtualFile> source(new (std::nothrow) CImageSourceVirtualFile(GetProvider()));
    if (!source)
        return kResultOutOfMemory;
    CString uri = MakeArchiveItemUri(m_archivePath, name);
    CString leaf = name;
    if (folder) {
        AddTrailingSlash(uri);
        RemoveTrailingSlash(leaf);
    }
    CString itemName;
    GetPathFileName(leaf, itemName);
    source->SetUri(uri);
    source->SetName(itemName);
    source->SetFormat(format);
    source->SetExtension(format);
    source->SetFileSize(static_cast<int64_t>(size > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : size));
    if (modified != nullptr) {
        const uint64_t time = FileTimeValue(*modified);
        source->SetModifiedTime(&time);
    }
    if (created != nullptr) {
        const uint64_t time = FileTimeValue(*created);
        source->SetCreatedTime(&time);
    }
    if (folder)
        source->SetItemFlag(kItemFlagContainer, true);
    const int result = GetController()->AddItem(source.Get());
    if (result < 0)
        return result;
    // The controller owns the item now.
    source.Detach();
    return kResultOk;
}

bool CSourceServiceArchive::IsCancelled()
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr && controller->IsCancelled() == 1;
}

bool CSourceServiceArchive::GetKnownPassword(const wchar_t* key, CString& password)
{
    return m_context != nullptr && m_context->GetKnownPassword(key, password);
}

bool CSourceServiceArchive::AskPassword(const wchar_t* key, CString& password)
{
    // Without a controller there is neither a silent flag to respect nor an
    // owner window for the question: nothing is asked.
    ISourceServiceController* controller = GetController();
    if (m_context == nullptr || controller == nullptr || controller->IsSilent() == 1)
        return false;
    return m_context->AskPassword(controller->GetOwnerWindow(), key, password);
}

} // namespace archive

#include "base/core/Platform.h"

#include "plugins/Archive/browse/DataServiceArchive.h"

#include "base/core/ComScope.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Archive/model/ArchiveExtractor.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/model/ExtractorChoice.h"
#include "plugins/Archive/model/OpenEncryptedArchive.h"
#include "plugins/Archive/preview/ArchiveFolderImageComposer.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "services/model/ItemInterfaces.h"

#include <exception>
#include <memory>
#include <new>

namespace archive {

namespace {

// The host keeps no thumbnail of an item read out of an encrypted file.
constexpr uint32_t kEncryptedItemState = kItemFlagNoCache;

// Closes the archive however the read ends.
class CArchiveReadCloser
{
public:
    explicit CArchiveReadCloser(CArchiveExtractor& extractor) noexcept : m_extractor(extractor) {}
    ~CArchiveReadCloser() { m_extractor.Close(); }
    CArchiveReadCloser(const CArchiveReadCloser&) = delete;
    CArchiveReadCloser& operator=(const CArchiveReadCloser&) = delete;

private:
    CArchiveExtractor& m_extractor;
};

bool EndsWithSeparator(const CString& text)
{
    const size_t length = text.GetLength();
    return length > 0 && (text[length - 1] == L'\\' || text[length - 1] == L'/');
}

// A location that names no archive at all (another extension, as for a 7z
// file) is not supported; one with an archive extension that cannot be
// parsed (a file that is missing, a malformed URI) is a plain failure.
int RefusedLocationCode(const CString& uri)
{
    CString path = uri;
    for (size_t i = 0; i < path.GetLength(); ++i) {
        if (path[i] == L'?') {
            path.Delete(i, path.GetLength() - i);
            break;
        }
    }
    while (EndsWithSeparator(path))
        path.Delete(path.GetLength() - 1, 1);
    return GetArchiveFormat(path) == EArchiveFormat::None ? kResultNotSupported : kResultFail;
}

} // namespace

CDataServiceArchive::CDataServiceArchive(IDataProvider* provider, CArchiveServiceContext* context)
    : CDataServiceBase(provider), m_context(context)
{}

CDataServiceArchive::~CDataServiceArchive() = default;

int CDataServiceArchive::OnExecute(CDataServiceParam& param)
{
    if (param.uri == nullptr || *param.uri == L'\0' || param.data == nullptr || m_context == nullptr)
        return kResultFail;
    // Nothing thrown below may reach the host, which is another library; the
    // owners on the way release what the read held.
    try {
        const CString uri(param.uri);
        return ReadItem(uri, param);
    } catch (...) {
        return kResultFail;
    }
}

int CDataServiceArchive::ReadItem(const CString& uri, CDataServiceParam& param)
{
    CString archivePath;
    CString innerPath;
    if (ParseArchiveLocation(uri, &archivePath, &innerPath, false) != 1)
        return RefusedLocationCode(uri);
    std::unique_ptr<CArchiveExtractor> extractor;
    const int chosen = CreateArchiveExtractor(archivePath, m_context->GetMaxEntrySize(), extractor);
    if (chosen < 0)
        return chosen;
    if (innerPath.IsEmpty() || EndsWithSeparator(innerPath))
        return ComposePreview(*extractor, archivePath, innerPath, param);
    return ExtractEntry(*extractor, archivePath, innerPath, param.data, param.update);
}

int CDataServiceArchive::OpenEncrypted(CArchiveExtractor& extractor, const CString& archivePath,
                                       IImageUpdate* update)
{
    if (!m_context->IsEncryptedEnabled())
        return 0;
    const int encrypted = OpenEncryptedArchive(extractor, archivePath, *this);
    if (encrypted == 1 && update != nullptr) {
        update->SetMask(update->GetMask() | kUpdateItemFlags);
        update->SetItemFlags(kEncryptedItemState, kEncryptedItemState);
    }
    return encrypted;
}

int CDataServiceArchive::ComposePreview(CArchiveExtractor& extractor, const CString& archivePath,
                                        const CString& innerPath, CDataServiceParam& param)
{
    const int encrypted = OpenEncrypted(extractor, archivePath, param.update);
    if (encrypted < 0)
        return encrypted;
    // The composer takes shell icons; a loader thread may not have entered
    // COM yet.
    CComScope com;
    CArchiveFolderImageComposer composer(archivePath, innerPath, m_context->GetServiceManager(),
                                         GetController(), this, &extractor, m_context->GetInformationLevel());
    CString format;
    IImageData* composed = nullptr;
    const int result = composer.Compose(&composed, format);
    CKnownPtr<IImageData> owner(composed);
    if (result < 0)
        return result;
    if (!owner)
        return kResultFail;
    if (param.update != nullptr) {
        param.update->SetFormat(format);
        param.update->SetMask(param.update->GetMask() | kUpdateFormat);
    }
    *param.data = owner.Detach();
    return kResultOk;
}

int CDataServiceArchive::ExtractEntry(CArchiveExtractor& extractor, const CString& archivePath,
                                      const CString& innerPath, IImageData** output, IImageUpdate* update)
{
    const int encrypted = OpenEncrypted(extractor, archivePath, update);
    if (encrypted < 0)
        return encrypted;
    const int opened = extractor.SetArchivePath(archivePath, 1);
    if (opened < 0)
        return opened;
    CArchiveReadCloser closer(extractor);
    extractor.Reserved4();

    // The whole entry is held in memory; the extractor refuses entries above
    // the "MaxEntrySize" setting before they fill it.
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    if (!data)
        return kResultFail;
    const int extracted = extractor.Extract(innerPath, data.Get(), this);
    extractor.Reserved6();
    if (extracted < 0)
        return extracted;
    if (!data->Seek(0, 0, nullptr))
        return kResultFail;
    *output = data.Detach();
    return kResultOk;
}

bool CDataServiceArchive::GetKnownPassword(const wchar_t* key, CString& password)
{
    return m_context != nullptr && m_context->GetKnownPassword(key, password);
}

bool CDataServiceArchive::AskPassword(const wchar_t* key, CString& password)
{
    // Without a controller there is neither a silent flag to respect nor an
    // owner window for the question: nothing is asked.
    IDataServiceController* controller = GetController();
    if (m_context == nullptr || controller == nullptr || controller->IsSilent() == 1)
        return false;
    return m_context->AskPassword(controller->GetOwnerWindow(), key, password);
}

bool CDataServiceArchive::IsCancelled()
{
    IDataServiceController* controller = GetController();
    return controller != nullptr && controller->IsCancelled() == 1;
}

} // namespace archive

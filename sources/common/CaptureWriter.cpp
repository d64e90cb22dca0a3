#include "base/core/Platform.h"

#include "sources/common/CaptureWriter.h"

#include "appcore/resources/ResourcePictures.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "base/streams/LinkedMemoryStream.h"
#include "services/basic/ImageSourceFile.h"
#include "services/model/ImageSourceCachedFile.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"
#include "sources/common/CaptureTempFiles.h"

#include <ctime>
#include <cwchar>
#include <new>

namespace {

// How many other names are tried when a rendered name is taken, besides the
// free-name search of MakeUniqueFileName each time: a file that appears
// between the search and the creation moves the capture on once more.
constexpr int kNameAttempts = 16;

bool IsDotsAndBlanks(const CString& name)
{
    for (size_t i = 0; i < name.GetLength(); ++i) {
        if (name[i] != L'.' && name[i] != L' ')
            return false;
    }
    return true;
}

int WriteBmp(const CCaptureImage& image, Stream* out)
{
    if (image.bitmap != nullptr)
        return WriteBitmapAsBmp(out, image.bitmap);
    if (image.dib != nullptr)
        return WriteDibAsBmp(out, image.dib);
    if (image.bmp != nullptr) {
        // A BMP stream is copied as it is.
        uint8_t buffer[4096];
        for (;;) {
            const uint32_t read = image.bmp->Read(buffer, sizeof(buffer));
            if (read == 0)
                return 0;
            if (out->Write(buffer, read) != read)
                return kResultFail;
        }
    }
    return kResultMissingArgument;
}

int Encode(const CCaptureImage& image, int format, bool alpha, Stream* out)
{
    if (format == kCaptureBmp)
        return WriteBmp(image, out);
    CLinkedMemoryStream bmp(0, 4096);
    const int written = WriteBmp(image, &bmp);
    if (written < 0)
        return written;
    if (!bmp.Seek(0, 0, nullptr))
        return kResultFail;
    return format == kCapturePng ? ConvertBmpToPng(out, &bmp, alpha) : ConvertBmpToJpeg(out, &bmp);
}

} // namespace

CCaptureWriter::CCaptureWriter(const COutputFormatSetting& settings)
    : m_settings(settings), m_fallbackBase(settings.GetProfile().fallbackBase)
{
    CString text;
    m_settings.GetFileNameTemplate(text);
    SetFileNameTemplate(text);
    RenderFolderName();
}

void CCaptureWriter::SetFileNameTemplate(const wchar_t* text)
{
    CString pattern;
    if (text != nullptr && *text != L'\0')
        pattern = text;
    else
        m_settings.GetFileNameTemplate(pattern);
    m_fileTemplate = CRenamingTemplate::CTemplate();
    m_fileTemplate.SetSerialCharacter(L'0');
    m_fileTemplate.SetPattern(pattern);
}

void CCaptureWriter::SetFallbackBase(const wchar_t* base)
{
    if (base != nullptr && *base != L'\0')
        m_fallbackBase = base;
}

int CCaptureWriter::GetCaptureFormat() const
{
    const int format = m_formatOverride != -1 ? m_formatOverride : m_settings.GetOutputFormat();
    return format == kCaptureBmp || format == kCapturePng ? format : kCaptureJpeg;
}

const wchar_t* CCaptureWriter::GetCaptureExtension() const
{
    switch (GetCaptureFormat()) {
    case kCaptureBmp:
        return L"bmp";
    case kCapturePng:
        return L"png";
    default:
        return L"jpg";
    }
}

bool CCaptureWriter::GetCaptureAlpha() const
{
    if (m_alphaOverride == 0 || m_alphaOverride == 1)
        return m_alphaOverride == 1;
    return m_settings.GetProfile().keepsTransparentBitmap && m_settings.GetTransparentBitmap() != 0;
}

void CCaptureWriter::MakeCaptureFileName(CString& name)
{
    if (name.IsEmpty())
        return;
    name.MakeValidFileName();
    // Control characters cannot stand in a name either.
    CString clean;
    for (size_t i = 0; i < name.GetLength(); ++i)
        clean += name[i] < L' ' ? L'_' : name[i];
    // "." and ".." would name the folder itself or its parent, and the
    // system drops trailing dots and blanks, so such a name is none; a
    // device name would send the capture to the device.
    if (IsDotsAndBlanks(clean) || IsDeviceName(clean, clean.GetLength()))
        clean = L"";
    name = clean;
}

void CCaptureWriter::RenderFolderName()
{
    CString pattern;
    m_settings.GetFolderNameTemplate(pattern);
    CRenamingTemplate::CTemplate folderTemplate;
    folderTemplate.SetSerialCharacter(L'0');
    CString name;
    if (folderTemplate.SetPattern(pattern)) {
        if (folderTemplate.Evaluate(nullptr, name))
            MakeCaptureFileName(name);
        else
            name = L"";
    } else {
        wchar_t date[32] = {};
        const time_t now = time(nullptr);
        const tm* local = localtime(&now);
        if (local != nullptr && wcsftime(date, 32, L"%Y-%m-%d", local) > 0)
            name = date;
    }
    m_folderName = name;
}

void CCaptureWriter::BuildCaptureName(CString& fileName)
{
    ++m_counter;
    CString name;
    if (m_fileTemplate.IsValid()) {
        if (m_fileTemplate.Evaluate(nullptr, name))
            MakeCaptureFileName(name);
        else
            name = L"";
    }
    if (name.IsEmpty()) {
        name = m_fallbackBase;
        name += CString(m_counter);
    }
    name += L'.';
    name += GetCaptureExtension();
    fileName = name;
}

int CCaptureWriter::MakeCapturePath(const CString& fileName, CString& path)
{
    if (m_settings.GetFileLocation() != 0) {
        CString temp;
        if (!CreateCaptureTempFile(m_settings.GetProfile().tempPrefix, temp))
            return kResultFileSystem;
        path = temp;
        return 0;
    }
    CString folder;
    if (!m_settings.GetOutputFolder(folder))
        return kResultFileSystem;
    RemoveTrailingSlash(folder);
    if (!m_folderName.IsEmpty()) {
        CString sub;
        MakePath(folder, m_folderName, sub);
        folder = sub;
    }
    if (!FolderExists(folder) && !CreateDirectoryTree(folder) && !FolderExists(folder))
        return kResultFileSystem;
    MakePath(folder, fileName, path);
    return 0;
}

int CCaptureWriter::WriteCaptureImage(const CCaptureImage& image, CString& path)
{
    const bool temporary = m_settings.GetFileLocation() != 0;
    CFileStream file;
    if (temporary) {
        // The temporary file was just made empty for this capture.
        if (!file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {
            ForceDeleteFile(path);
            return kResultCannotOpen;
        }
    } else {
        // CREATE_NEW, never CREATE_ALWAYS: a template that renders a name
        // again (a fixed name, serials starting over in a later run) must
        // not overwrite an earlier capture or the user's file.
        const int opened = OpenUnderFreeName(path, [&file](const CString& candidate) {
            return file.Open(candidate, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        });
        if (opened < 0)
            return opened;
    }
    int result = Encode(image, GetCaptureFormat(), GetCaptureAlpha(), &file);
    if (result >= 0 && !file.Close())
        result = kResultFileSystem;
    if (result < 0) {
        // Nothing half-written stays behind, and nothing is reported.
        file.Close();
        ForceDeleteFile(path);
        return result;
    }
    return 0;
}

int CCaptureWriter::OpenUnderFreeName(CString& path, const std::function<bool(const CString&)>& open)
{
    CString candidate = path;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        if (open(candidate)) {
            path = candidate;
            return 0;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return kResultCannotOpen;
        CString unique;
        if (!MakeUniqueFileName(candidate, unique))
            return kResultFileSystem;
        candidate = unique;
    }
    return kResultFileSystem;
}

int CCaptureWriter::AddCapturedItem(ISourceServiceController* controller, ISourceProvider* provider,
                                    const wchar_t* baseSegment, const CString& path,
                                    const CString& displayName)
{
    if (controller == nullptr)
        return kResultFail;
    const wchar_t* extension = GetCaptureExtension();
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    IServiceManager* manager = service != nullptr ? service->GetServiceManager() : nullptr;
    if (manager == nullptr || GetFileLength(path) <= 0 || manager->HasDataProvider(path) == 0 ||
        manager->HasDecodeProvider(extension) == 0)
        return kResultNotSupported;

    CKnownPtr<IImageSource> item;
    if (m_settings.GetFileLocation() == 0) {
        CImageSourceFile* file = new (std::nothrow) CImageSourceFile(provider);
        if (file == nullptr)
            return kResultOutOfMemory;
        item.Attach(file);
        file->SetUri(path);
        file->SetName(displayName);
        file->SetFormat(extension);
        file->SetExtension(extension);
        file->UpdateFromFileSystem();
    } else {
        CImageSourceCachedFile* cached = new (std::nothrow) CImageSourceCachedFile(provider, 1);
        if (cached == nullptr)
            return kResultOutOfMemory;
        item.Attach(cached);
        if (cached->GetLocation() == nullptr)
            return kResultOutOfMemory;
        CString uri;
        MakeCachedUri(m_settings.GetProfile().scheme, baseSegment, m_folderName, displayName, uri);
        cached->SetUri(uri);
        cached->SetCachedPath(path);
        cached->SetName(displayName);
        cached->SetFormat(extension);
        cached->SetExtension(extension);
        cached->UpdateFromCachedFile();
    }
    const int added = controller->AddItem(item.Get());
    if (added < 0)
        return added;
    item.Detach();
    return 0;
}

int CCaptureWriter::Capture(const CCaptureImage& image, ISourceServiceController* controller,
                            ISourceProvider* provider, const wchar_t* baseSegment)
{
    CString fileName;
    BuildCaptureName(fileName);
    CString path;
    int result = MakeCapturePath(fileName, path);
    if (result < 0)
        return result;
    result = WriteCaptureImage(image, path);
    if (result < 0)
        return result;
    // In the output folder the item is named after the file it got; a
    // temporary file keeps the rendered name.
    CString displayName = fileName;
    if (m_settings.GetFileLocation() == 0)
        GetPathFileName(path, displayName);
    return AddCapturedItem(controller, provider, baseSegment, path, displayName);
}

void CCaptureWriter::MakeCachedUri(const wchar_t* scheme, const wchar_t* baseSegment,
                                   const wchar_t* folderName, const wchar_t* fileName, CString& uri)
{
    CString text = scheme != nullptr ? scheme : L"";
    text += L":///";
    if (baseSegment != nullptr)
        text += baseSegment;
    if (folderName != nullptr && *folderName != L'\0') {
        text += L'/';
        text += folderName;
    }
    text += L'/';
    if (fileName != nullptr)
        text += fileName;
    uri = text;
}

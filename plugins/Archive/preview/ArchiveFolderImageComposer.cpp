#include "base/core/Platform.h"

#include "plugins/Archive/preview/ArchiveFolderImageComposer.h"

#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellIcons.h"
#include "image/raster/Image.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/model/ArchiveExtractor.h"
#include "plugins/Kit/Application.h"
#include "services/model/ServiceManager.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>
#include <shlwapi.h>

namespace archive {
namespace {

// The string of each label the base asks for, in the base's label order.
constexpr UINT kLabelStrings[] = {
    IDS_ARCHIVE_LABEL_LOCATION, IDS_ARCHIVE_LABEL_STATUS,      IDS_ARCHIVE_LABEL_ACCESS_FAILED,
    IDS_ARCHIVE_LABEL_SIZE,     IDS_ARCHIVE_LABEL_UNKNOWN,     IDS_ARCHIVE_LABEL_CREATED,
    IDS_ARCHIVE_LABEL_COUNTS,   IDS_ARCHIVE_LABEL_COUNTS_MORE,
};

bool IsNameSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// Where the last component of an archive entry's name starts. Entry names
// use "/" but some archivers wrote "\", so both end a component.
size_t LastComponentStart(const CString& name)
{
    size_t start = name.GetLength();
    while (start > 0 && !IsNameSeparator(name[start - 1]))
        --start;
    return start;
}

// The extension of an entry's last component without its dot ("png"),
// empty when it has none. Not PathFindExtensionW: it gives up at a space
// after the dot and knows only "\" as a separator.
CString EntryExtension(const CString& name)
{
    const size_t start = LastComponentStart(name);
    const size_t length = name.GetLength();
    for (size_t at = length; at > start; --at) {
        if (name[at - 1] == L'.')
            return CString(name.GetText() + at);
    }
    return CString();
}

// Closes the extractor on every way out of the listing, a failed open
// included (closing an extractor that is not open does nothing).
class CExtractorCloser
{
public:
    explicit CExtractorCloser(CArchiveExtractor& extractor) : m_extractor(extractor) {}
    ~CExtractorCloser() { m_extractor.Close(); }
    CExtractorCloser(const CExtractorCloser&) = delete;
    CExtractorCloser& operator=(const CExtractorCloser&) = delete;

private:
    CArchiveExtractor& m_extractor;
};

} // namespace

CArchiveFolderImageComposer::CArchiveFolderImageComposer(const CString& archivePath, const CString& innerPath,
                                                         IServiceManager* manager, IController* controller,
                                                         CArchiveExtractHandler* handler,
                                                         CArchiveExtractor* extractor, int informationLevel,
                                                         int lineHeight)
    : CFolderImageComposer(archivePath, manager, controller, lineHeight), m_handler(handler),
      m_extractor(extractor), m_innerPath(innerPath)
{
    // A stored level out of range (an edited store) is taken as the default.
    if (informationLevel < kLevelLeast || informationLevel > kLevelFirstImage)
        informationLevel = kLevelOptimized;
    // A folder inside an archive has no shell icon of its own.
    if (!m_innerPath.IsEmpty() && informationLevel == kLevelIcon)
        informationLevel = kLevelOptimized;
    m_level = informationLevel;
}

CArchiveFolderImageComposer::~CArchiveFolderImageComposer() = default;

CString CArchiveFolderImageComposer::MakeEntryUri(const CString& archivePath, const CString& entryName)
{
    CString uri(L"archive:///");
    uri += archivePath;
    uri += L"?";
    uri += entryName;
    return uri;
}

bool CArchiveFolderImageComposer::Gather()
{
    if (m_extractor == nullptr)
        return false;

    m_name = PathFindFileNameW(m_address);
    if (!m_innerPath.IsEmpty()) {
        m_name += L"?";
        m_name += m_innerPath;
    }
    const wchar_t* fileName = PathFindFileNameW(m_address);
    m_folder = CString(m_address, 0, static_cast<size_t>(fileName - m_address.GetText()));
    // The archive file's own date; its entries' dates are not looked at.
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (GetFileAttributesExW(m_address, GetFileExInfoStandard, &attributes))
        m_created = attributes.ftLastWriteTime;

    if (m_level == kLevelLeast)
        return true;

    m_totalSize = 0;
    m_fileCount = 0;
    m_folderCount = 0;
    m_truncated = 0;
    m_thumbnailEntries.RemoveAll();
    m_listEntries.RemoveAll();
    m_entriesSeen = 0;
    m_thumbnailBytes = 0;
    if (IsCancelled())
        return false;

    CExtractorCloser closer(*m_extractor);
    if (m_extractor->SetArchivePath(m_address, 0) < 0)
        return false;
    // A listing cut short by a damaged directory answers a failure after
    // offering the entries before the damage: the picture then says the
    // archive could not be read rather than showing counts that are wrong,
    // and asks the host for no thumbnail of the damaged archive.
    if (m_extractor->Enumerate(m_innerPath, true, &m_enumPart) >= 0)
        return true;
    m_thumbnailEntries.RemoveAll();
    m_listEntries.RemoveAll();
    return false;
}

int CArchiveFolderImageComposer::OnEntry(const CString& name, bool folder, uint64_t size)
{
    if (name.IsEmpty())
        return kResultSkipped;
    ++m_entriesSeen;
    if (m_level == kLevelOptimized && m_entriesSeen > kOptimizedEntryLimit) {
        m_truncated = 1;
        return kArchiveEntryStop;
    }
    if (folder) {
        ++m_folderCount;
        return kResultSkipped;
    }
    ++m_fileCount;
    // The list keeps no more names than the picture has rows, however many
    // entries the archive holds.
    if (m_listEntries.GetSize() < m_listSlots)
        m_listEntries.Add(name);
    if (size > 0)
        m_totalSize += size;

    if (m_level == kLevelList || m_thumbnailEntries.GetSize() >= kMaxSamples)
        return kArchiveEntryContinue;
    if (m_level == kLevelOptimized && m_thumbnailBytes >= kOptimizedThumbnailBytes)
        return kArchiveEntryContinue;
    const CString extension = EntryExtension(name);
    if (extension.IsEmpty() || m_manager == nullptr || m_manager->HasDecodeProvider(extension) != 1)
        return kArchiveEntryContinue;
    m_thumbnailEntries.Add(name);
    m_thumbnailBytes += size;
    // The first image is all that level 5 shows: the rest of a large archive
    // is not listed for it. Counts stop here too, which the "or more" line
    // says if the image cannot be read and the picture is drawn instead.
    if (m_level == kLevelFirstImage) {
        m_truncated = 1;
        return kArchiveEntryStop;
    }
    return kArchiveEntryContinue;
}

bool CArchiveFolderImageComposer::GetIconImage(CImage& image)
{
    return GetShellIconImage(image);
}

int CArchiveFolderImageComposer::DrawIcon(HDC dc, POINT point)
{
    int width = 32;
    int height = 32;
    GetSystemIconSize(false, false, width, height);
    HIMAGELIST large = GetSystemImageList(false);
    // By the archive's file type alone: a picture is no reason to touch the
    // file again.
    const int index = GetShellIconIndex(m_address, false, false);
    if (large != nullptr && index >= 0)
        ImageList_Draw(large, index, dc, point.x, point.y, ILD_TRANSPARENT);
    return height > 0 ? height : 32;
}

int CArchiveFolderImageComposer::LoadSample(int index, IImage** image)
{
    if (image == nullptr || index < 0 || index >= m_thumbnailEntries.GetSize() || m_manager == nullptr)
        return kResultFail;
    const CString& entry = m_thumbnailEntries[index];
    const SIZE wanted{kSampleBox, kSampleBox};
    return m_manager->LoadThumbnail(this, GetDecodeController(), MakeEntryUri(m_address, entry), nullptr,
                                    EntryExtension(entry), &wanted, nullptr, image);
}

int CArchiveFolderImageComposer::ReadSampleData(int index, IImageData** data, CString& format)
{
    if (data == nullptr || index < 0 || index >= m_thumbnailEntries.GetSize() || m_manager == nullptr)
        return kResultFail;
    const CString& entry = m_thumbnailEntries[index];
    const CString extension = EntryExtension(entry);
    if (extension.IsEmpty())
        return kResultFail;
    const int result = m_manager->ReadData(this, MakeEntryUri(m_address, entry), nullptr, nullptr, data);
    if (result >= 0)
        format = extension;
    return result;
}

int CArchiveFolderImageComposer::GetListIcon(int index)
{
    if (index < 0 || index >= m_listEntries.GetSize())
        return -1;
    // By the type alone: the entry exists only inside the archive, and a
    // file of the same name on disk must not lend it its icon.
    CString type(L".");
    type += EntryExtension(m_listEntries[index]);
    return GetShellIconIndex(type, true, false);
}

bool CArchiveFolderImageComposer::GetListName(int index, CString& name)
{
    if (index < 0 || index >= m_listEntries.GetSize())
        return false;
    const CString& entry = m_listEntries[index];
    name = CString(entry.GetText() + LastComponentStart(entry));
    return true;
}

bool CArchiveFolderImageComposer::GetLabel(int code, CString& label)
{
    if (code < 0 || code >= static_cast<int>(sizeof kLabelStrings / sizeof kLabelStrings[0]))
        return false;
    const kit::CApplication* application = kit::GetApplication();
    return application != nullptr && application->LoadString(kLabelStrings[code], label);
}

bool CArchiveFolderImageComposer::GetColors(COLORREF& top, COLORREF& bottom)
{
    // Light cyan shading to teal, where plain folders are yellow.
    top = RGB(0x80, 0xFF, 0xFF);
    bottom = RGB(0x00, 0xBA, 0xBA);
    return true;
}

bool CArchiveFolderImageComposer::CEnumPart::GetKnownPassword(const wchar_t* key, CString& password)
{
    return m_owner.m_handler != nullptr && m_owner.m_handler->GetKnownPassword(key, password);
}

bool CArchiveFolderImageComposer::CEnumPart::IsCancelled()
{
    return m_owner.IsCancelled() == 1 || (m_owner.m_handler != nullptr && m_owner.m_handler->IsCancelled());
}

int CArchiveFolderImageComposer::CEnumPart::OnEntry(const CString& name, bool folder, uint64_t size,
                                                    const FILETIME*, const FILETIME*)
{
    return m_owner.OnEntry(name, folder, size);
}

} // namespace archive

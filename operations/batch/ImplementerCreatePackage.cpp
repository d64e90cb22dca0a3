#include "base/core/Platform.h"

#include "operations/batch/ImplementerCreatePackage.h"

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupBuilder.h"
#include "base/archive/SelfExtractor.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/metadata/JpegSegments.h"
#include "image/raster/Image.h"
#include "mainwindow/icons/IconReplacer.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/LimitedFileStream.h"
#include "services/processors/ProcessorServiceArray.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr wchar_t kPackingLabel[] = L"Packing";
// Tries at a free name when another file takes the chosen one meanwhile.
constexpr int kNameTries = 16;

std::atomic<uint64_t> g_packageWriteLimit{UINT64_MAX};

// The package under construction: a file beside the package's name that is
// deleted unless it was given that name.
class CPendingFile
{
public:
    CPendingFile() = default;
    CPendingFile(const CPendingFile&) = delete;
    CPendingFile& operator=(const CPendingFile&) = delete;
    ~CPendingFile()
    {
        if (!m_path.IsEmpty())
            ::DeleteFileW(m_path);
    }

    // Makes an empty file of a new name in the folder.
    bool Make(const wchar_t* folder)
    {
        wchar_t path[MAX_PATH] = {};
        if (::GetTempFileNameW(folder, L"pkg", 0, path) == 0)
            return false;
        m_path = path;
        return true;
    }
    const CString& GetPath() const { return m_path; }
    // The file now lives under another name and is kept.
    void Release() { m_path.Assign(nullptr); }

private:
    CString m_path;
};

// Photographs below this many pixels get no EXIF block, as from the
// program's own JPEG writer.
constexpr int64_t kExifMinimumPixels = 160000;

// The stored transparency colour is a colour reference (0x00BBGGRR); the
// codec composites on opaque 0xAARRGGBB.
uint32_t OpaqueBackground(uint32_t reference)
{
    return 0xFF000000u | ((reference & 0xFFu) << 16) | (reference & 0xFF00u) | ((reference >> 16) & 0xFFu);
}

// A JPEG's EXIF block goes with its picture, as the program's reader keeps
// it, so that the packed copy can carry it again. Other files have none.
void TakeExifBlock(Stream* file, CImage& image)
{
    CJpegSegments segments;
    if (!file->Seek(0, 0, nullptr) || !segments.Read(file, CJpegSegments::kReadExif) || !segments.HasExif())
        return;
    const CJpegSegments::Segment* app1 = segments.FindSegment(0xE1);
    if (app1 == nullptr || app1->size < 2 || !image.SetExtraBlock(app1->data))
        return;
    // The parse blanked the orientation entry; the pixels were read as
    // stored, so the packed copy must name the same orientation again.
    const int orientation = segments.GetExifInfo()->orientation;
    if (orientation >= 1)
        SetExifOrientation(image.GetExtraBlock() + 2, image.GetExtraBlockSize() - 2, orientation);
}

// The JPEG of the entry. With keepExif a photograph's EXIF block is put
// before the pixels; when the block cannot be put in, the plain JPEG stands.
int EncodePackedJpeg(const CImageJPG& image, CMemoryStream& output, int quality, uint32_t background,
                     bool keepExif)
{
    CMemoryStream plain;
    const int result = image.Encode(&plain, quality, background);
    if (result < 0)
        return result;
    const int64_t pixels = int64_t(image.GetWidth()) * std::abs(int64_t(image.GetHeight()));
    if (keepExif && image.GetExtraBlock() != nullptr && pixels >= kExifMinimumPixels) {
        CJpegSegments segments;
        if (segments.SetExifSegmentFromBlock(image.GetExtraBlock(), image.GetExtraBlockSize()) &&
            plain.Seek(0, 0, nullptr) && segments.Read(&plain, CJpegSegments::kReadCompressedData)) {
            if (!segments.Write(&output))
                return kResultOutOfMemory;
            return kResultOk;
        }
    }
    const uint32_t size = plain.GetSize();
    if (output.Write(plain.GetBuffer(), size) != size)
        return kResultOutOfMemory;
    return kResultOk;
}

} // namespace

uint64_t SetPackageWriteLimit(uint64_t bytes)
{
    return g_packageWriteLimit.exchange(bytes);
}

void CImplementerCreatePackage::SetProtection(int protection, const wchar_t* password)
{
    m_protection = protection;
    m_password = password;
}

int CImplementerCreatePackage::AddImage(CSelfExtractor& writer, const CString& source)
{
    std::unique_ptr<CImage> image;
    int result = kResultOk;
    {
        CFileStream file;
        if (!file.Open(source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
            return kResultCannotOpen;
        result = DecodeImageStream(&file, source, false, image);
        if (result < 0)
            return result;
        if (!image || !image->IsValid())
            return kResultUnreadable;
        TakeExifBlock(&file, *image);
    }
    result = TransformImage(m_option.transformation, m_chain, *image);
    if (result < 0)
        return result;
    if (!image->IsValid())
        return kResultUnreadable;
    const int width = image->GetWidth();
    const int height = std::abs(image->GetHeight());

    CAppContext* settings = GetAppContext();
    CImageJPG jpeg;
    if (!jpeg.Copy(*image, true, true))
        return kResultOutOfMemory;
    image.reset();
    CMemoryStream data;
    result = EncodePackedJpeg(jpeg, data, settings->GetEncodingQuality(),
                              OpaqueBackground(static_cast<uint32_t>(settings->GetEncodingTransColor())),
                              settings->GetEncodingExif() != 0);
    if (result < 0)
        return result;
    if (!data.Seek(0, 0, nullptr))
        return kResultFail;

    CString name;
    name.Format(L"%d.jpg", m_entryNumber);
    const uint32_t kind = m_protection == 2   ? CSelfExtractor::kEncipheredEntry
                          : m_protection == 1 ? CSelfExtractor::kCheckedEntry
                                              : CSelfExtractor::kStoredEntry;
    if (writer.AddStream(name, &data, kind,
                         kind != CSelfExtractor::kStoredEntry ? m_password.GetText() : nullptr) != kResultOk)
        return kResultTooLarge;
    ++m_entryNumber;
    m_largestWidth = std::max(m_largestWidth, width);
    m_largestHeight = std::max(m_largestHeight, height);
    return kResultOk;
}

int CImplementerCreatePackage::Execute()
{
    std::vector<CString> sources;
    if (m_option.itemSource == CPackageJobOption::kSourceList) {
        sources = m_option.listFiles;
    } else {
        for (const CItemReference& item : m_items)
            sources.push_back(GetItemPath(item));
    }
    const int total = static_cast<int>(sources.size());
    SetItemCount(total);
    m_entryNumber = 1;
    m_packed = 0;
    m_largestWidth = 0;
    m_largestHeight = 0;
    if (m_option.outputFolder.IsEmpty() || !FolderExists(m_option.outputFolder))
        return kResultNotFound;
    // The name is the user's text: one file inside the output folder.
    if (!CCryptoStreamHelper::IsSafeFileName(m_option.outputName))
        return kResultUnsafeName;
    if (m_protection < 0 || m_protection > 2 || (m_protection != 0 && m_password.IsEmpty()))
        return kResultFail;
    CString executable = m_option.executablePath;
    if (executable.IsEmpty() && !GetAppFilePath(executable))
        return kResultNotFound;
    const bool screenSaver = m_option.outputKind == CPackageJobOption::kOutputScreenSaver;
    const wchar_t* extension = screenSaver ? L"scr" : L"exe";
    CString target;
    if (!MakeFreeFilePath(m_option.outputFolder, m_option.outputName, extension, target))
        return kResultUnknownValue;
    m_outputPath = target;

    // Declared in this order so the writer lets go of the stream, the stream
    // closes the file and only then an unfinished file is deleted.
    CPendingFile pending;
    if (!pending.Make(m_option.outputFolder) || !::CopyFileW(executable, pending.GetPath(), FALSE))
        return kResultCreateFailed;
    // The icon changes in the copy only; a file that does not fit the
    // program's icon sizes leaves the program's own icon.
    if (!m_iconFile.IsEmpty())
        ReplaceIconGroupFromFile(pending.GetPath(), kProgramIconGroup, m_iconFile);
    CLimitedFileStream stream(g_packageWriteLimit.load());
    if (!stream.Open(pending.GetPath(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL))
        return kResultCreateFailed;
    CSelfExtractor writer;
    if (writer.CreateOnStream(&stream) != kResultOk)
        return kResultCreateFailed;
    // Clones made here belong to this thread; the option's stay the caller's.
    m_chain = m_option.transformation.processors;
    if (m_chain.GetCount() != m_option.transformation.processors.GetCount())
        return kResultOutOfMemory;

    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CString& source = sources[static_cast<size_t>(i)];
        CString name;
        GetPathFileName(source, name);
        // The position counts from the start of the range, whatever the
        // items' places in the browse.
        ReportItemName(total, i, kPackingLabel, name.IsEmpty() ? source.GetText() : name.GetText());
        const int result = source.IsEmpty() ? kResultNotFound : AddImage(writer, source);
        if (result == kResultTooLarge)
            return kResultFail;
        if (result < 0) {
            CountFailure();
            AddError(name.IsEmpty() ? source : name, result);
            continue;
        }
        ++m_packed;
    }
    SetProgress(total, total, nullptr);
    // A screen saver that shows the images its configuration names may carry
    // none of its own; any other package needs at least one.
    const bool fromConfiguration = total == 0 && m_option.package.GetUsesListFile() != 0;
    if (m_packed == 0 && !fromConfiguration)
        return kResultNotFound;
    if (writer.FinishWrite() != kResultOk)
        return kResultFail;

    CCreatePackageOption package = m_option.package;
    package.SetScreenSaver(screenSaver ? 1 : 0);
    if (package.GetTitle().IsEmpty())
        package.SetTitle(m_option.outputName);
    CStartupStyle& style = package.GetStyle();
    if (style.GetWindowSizeMode() == CStartupStyle::kSizeFromImages)
        style.SetWindowSize(m_largestWidth, m_largestHeight);
    style.SetImageCount(m_packed);
    CStartupBuilder builder;
    if (builder.BuildPackageBlock(package) != 1)
        return kResultOutOfMemory;
    uint32_t blockSize = 0;
    const uint8_t* block = builder.GetBlock(&blockSize);
    if (block == nullptr || writer.WriteStartupBlock(block, blockSize) != kResultOk ||
        writer.WriteTrailer() != kResultOk || stream.HasFailed() || !stream.Flush())
        return kResultFail;
    stream.Close();

    // Never over a file: one that took the name meanwhile keeps it and the
    // package takes the next free name.
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(pending.GetPath(), target, MOVEFILE_WRITE_THROUGH)) {
            pending.Release();
            m_outputPath = target;
            return kResultOk;
        }
        if (attempt + 1 >= kNameTries || !PathExists(target) ||
            !MakeFreeFilePath(m_option.outputFolder, m_option.outputName, extension, target))
            return kResultFileSystem;
    }
}

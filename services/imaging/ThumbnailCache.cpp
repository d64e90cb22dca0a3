#include "base/core/Platform.h"

#include "services/imaging/ThumbnailCache.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/diagnostics/StageClock.h"
#include "base/files/Path.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/EncodeRoutines.h"
#include "services/imaging/ImageRoutines.h"
#include "services/imaging/ImagingSettings.h"
#include "services/imaging/ThumbnailCacheWriter.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kPlainThumbnailEdge = 96;
constexpr int kCacheAboveEdge = 200;

// The program's own folder under the temporary folder: the temporary
// files clean-up empties the cache folder of every "thumbnail*.tmp", which
// must not reach other programs' files of that pattern.
constexpr const wchar_t* kOwnFolderName = L"PixavonThumbnails";

// The label of the stored key: the JPEG comment starts with it and a zero,
// the PNG international text chunk has it as its keyword.
constexpr char kKeyLabel[] = "Pixavon thumbnail key";
constexpr size_t kKeyLabelLength = sizeof(kKeyLabel) - 1;
// A JPEG segment's length field is 16 bits and counts itself.
constexpr size_t kLongestSegment = 65533;
// The key lies right after the JPEG's application segments or the PNG's
// header chunk; more than this before it is no file of ours.
constexpr uint32_t kKeySearchLimit = 256 * 1024;
// Cache files are thumbnails of tens of kilobytes; one past this is no file
// of ours, and it is not read into memory.
constexpr int64_t kLargestCacheFile = 16 * 1024 * 1024;
// Neither side of a thumbnail comes near this; a file claiming more is
// refused before its pixels are allocated.
constexpr int kLargestEdge = 8192;

using Bytes = std::vector<uint8_t>;

// The full key, which the hashed name cannot tell apart: URI, time and the
// thumbnail square, in UTF-8. A missing size is the plain 96 square, as the
// thumbnail made for it is.
std::string MakeStoredKey(const wchar_t* uri, uint64_t modifiedTime, const SIZE* size)
{
    std::string key;
    const int wideLength = static_cast<int>(wcslen(uri));
    if (wideLength > 0) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, uri, wideLength, nullptr, 0, nullptr, nullptr);
        if (length <= 0)
            return std::string();
        key.resize(static_cast<size_t>(length));
        WideCharToMultiByte(CP_UTF8, 0, uri, wideLength, key.data(), length, nullptr, nullptr);
    }
    int width = size != nullptr ? size->cx : 0;
    int height = size != nullptr ? size->cy : 0;
    if (width < 1)
        width = kPlainThumbnailEdge;
    if (height < 1)
        height = kPlainThumbnailEdge;
    // std::to_string, not a printf format: the C runtime's printf family
    // does not take "%llu" everywhere.
    key += '\n';
    key += std::to_string(modifiedTime);
    key += '\n';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    return key;
}

uint32_t ReadBigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void AppendBigEndian32(Bytes& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t Crc32(const uint8_t* data, size_t length)
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> made(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const uint8_t* bytes, size_t size)
{
    return size >= 8 && memcmp(bytes, kPngSignature, 8) == 0;
}

bool IsJpeg(const uint8_t* bytes, size_t size)
{
    return size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// The comment goes after the application segments, where readers that want
// a JFIF or EXIF segment first still find it first.
bool InsertJpegKey(Bytes& file, const std::string& key)
{
    const size_t payload = kKeyLabelLength + 1 + key.size();
    if (payload > kLongestSegment)
        return false;
    size_t pos = 2;
    while (pos + 4 <= file.size() && file[pos] == 0xFF && file[pos + 1] >= 0xE0 && file[pos + 1] <= 0xEF) {
        const size_t length = (size_t(file[pos + 2]) << 8) | file[pos + 3];
        if (length < 2)
            return false;
        pos += 2 + length;
    }
    if (pos > file.size())
        return false;
    Bytes segment;
    segment.reserve(payload + 4);
    segment.push_back(0xFF);
    segment.push_back(0xFE);
    segment.push_back(static_cast<uint8_t>((payload + 2) >> 8));
    segment.push_back(static_cast<uint8_t>((payload + 2) & 0xFF));
    segment.insert(segment.end(), kKeyLabel, kKeyLabel + kKeyLabelLength);
    segment.push_back(0);
    segment.insert(segment.end(), key.begin(), key.end());
    file.insert(file.begin() + static_cast<ptrdiff_t>(pos), segment.begin(), segment.end());
    return true;
}

// An international text chunk (UTF-8, uncompressed) right after the header
// chunk, which must come first.
bool InsertPngKey(Bytes& file, const std::string& key)
{
    if (file.size() < 8 + 12 || memcmp(file.data() + 12, "IHDR", 4) != 0)
        return false;
    const size_t pos = 8 + 12 + ReadBigEndian32(file.data() + 8);
    if (pos > file.size() || key.size() > kLongestSegment)
        return false;
    // Type, keyword, its end, no compression, method 0, no language, no
    // translated keyword, then the text.
    Bytes body(4 + kKeyLabelLength + 5 + key.size(), 0);
    memcpy(body.data(), "iTXt", 4);
    memcpy(body.data() + 4, kKeyLabel, kKeyLabelLength);
    if (!key.empty())
        memcpy(body.data() + 4 + kKeyLabelLength + 5, key.data(), key.size());
    Bytes chunk;
    AppendBigEndian32(chunk, static_cast<uint32_t>(body.size() - 4));
    chunk.insert(chunk.end(), body.begin(), body.end());
    AppendBigEndian32(chunk, Crc32(body.data(), body.size()));
    file.insert(file.begin() + static_cast<ptrdiff_t>(pos), chunk.begin(), chunk.end());
    return true;
}

bool SameText(const uint8_t* bytes, size_t length, const char* text, size_t textLength)
{
    return length == textLength && (length == 0 || memcmp(bytes, text, length) == 0);
}

// key null: any key, for telling the cache's files from others.
bool JpegHoldsKey(const uint8_t* file, size_t size, const std::string* key)
{
    size_t pos = 2;
    while (pos + 4 <= size) {
        if (file[pos] != 0xFF)
            return false;
        const uint8_t marker = file[pos + 1];
        // The image data starts, or the file ends: the comment was not there.
        if (marker == 0xDA || marker == 0xD9)
            return false;
        const size_t length = (size_t(file[pos + 2]) << 8) | file[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            return false;
        const uint8_t* payload = file + pos + 4;
        const size_t payloadLength = length - 2;
        if (marker == 0xFE && payloadLength > kKeyLabelLength &&
            memcmp(payload, kKeyLabel, kKeyLabelLength) == 0 && payload[kKeyLabelLength] == 0)
            return key == nullptr || SameText(payload + kKeyLabelLength + 1,
                                              payloadLength - kKeyLabelLength - 1, key->data(), key->size());
        pos += 2 + length;
    }
    return false;
}

bool PngHoldsKey(const uint8_t* file, size_t size, const std::string* key)
{
    size_t pos = 8;
    while (pos + 12 <= size) {
        const size_t length = ReadBigEndian32(file + pos);
        const uint8_t* type = file + pos + 4;
        if (memcmp(type, "IDAT", 4) == 0 || memcmp(type, "IEND", 4) == 0)
            return false;
        if (length > size - pos - 12)
            return false;
        const uint8_t* body = file + pos + 8;
        const size_t prefix = kKeyLabelLength + 5;
        if (memcmp(type, "iTXt", 4) == 0 && length >= prefix &&
            memcmp(body, kKeyLabel, kKeyLabelLength) == 0 &&
            memcmp(body + kKeyLabelLength, "\0\0\0\0\0", 5) == 0)
            return key == nullptr || SameText(body + prefix, length - prefix, key->data(), key->size());
        pos += 12 + length;
    }
    return false;
}

// Whether the file's bytes are a cache file made for this key (null: for any
// key). The key lies near the start, so only that much is searched.
bool HoldsKey(const uint8_t* file, size_t size, const std::string* key)
{
    const size_t head = size < kKeySearchLimit ? size : kKeySearchLimit;
    if (IsJpeg(file, head))
        return JpegHoldsKey(file, head, key);
    if (IsPng(file, head))
        return PngHoldsKey(file, head, key);
    return false;
}

// 0, or the system's error of the open or the write.
DWORD WriteWholeFile(const wchar_t* path, const uint8_t* bytes, size_t size)
{
    // No sharing: a second writer of the same name, or a reader, fails here
    // instead of seeing half a file. That failure is ignored like any other
    // failed write.
    CKernelHandle file(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return GetLastError();
    DWORD written = 0;
    const bool whole = size <= 0xFFFFFFFFu &&
                       WriteFile(file.Get(), bytes, static_cast<DWORD>(size), &written, nullptr) &&
                       written == size;
    DWORD error = 0;
    if (!whole) {
        error = GetLastError();
        if (error == 0)
            error = ERROR_WRITE_FAULT; // a short write sets no error
    }
    file.Close();
    if (!whole)
        DeleteFileW(path);
    return error;
}

// The whole file in one read. One open and no existence probe before it:
// under Wine a name missing from a large folder costs a scan of the whole
// folder (its lookup ignores case), and a failed open is the miss.
int ReadWholeFile(const wchar_t* path, Bytes& bytes)
{
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return kResultCannotOpen;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size))
        return kResultTransferFailed;
    if (size.QuadPart > kLargestCacheFile)
        return kResultTooLarge;
    try {
        bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        return kResultTransferFailed;
    return kResultOk;
}

// Whether the file at path starts as a cache file of this program: a JPEG
// or PNG carrying the key label. Only the head is read.
bool CarriesKeyLabel(const wchar_t* path)
{
    CKernelHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    Bytes head(kKeySearchLimit);
    DWORD read = 0;
    if (!ReadFile(file.Get(), head.data(), static_cast<DWORD>(head.size()), &read, nullptr))
        return false;
    return HoldsKey(head.data(), read, nullptr);
}

// Folders this process has seen or made, so a write costs no lookup of its
// folder. A write that fails because the folder went away forgets it.
std::mutex g_knownFoldersLock;
std::set<std::wstring> g_knownFolders;

bool IsKnownFolder(const wchar_t* folder)
{
    std::lock_guard<std::mutex> lock(g_knownFoldersLock);
    return g_knownFolders.count(folder) != 0;
}

void SetKnownFolder(const wchar_t* folder, bool known)
{
    std::lock_guard<std::mutex> lock(g_knownFoldersLock);
    if (known)
        g_knownFolders.insert(folder);
    else
        g_knownFolders.erase(folder);
}

// Makes the folder when it is missing; true when it stands afterwards.
bool MakeFolder(const CString& folder)
{
    if (!FolderExists(folder) && !CreateDirectoryW(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    SetKnownFolder(folder, true);
    return true;
}

bool MakeCachePathIn(const CString& folder, const wchar_t* uri, uint64_t modifiedTime, const SIZE* size,
                     CString& path)
{
    CString key;
    MakeThumbnailCacheKey(uri, modifiedTime, size, key);
    wchar_t title[32];
    swprintf(title, 32, L"thumbnail%lu", static_cast<unsigned long>(HashCacheKey(key)));
    MakePath(folder, title, L"tmp", path);
    return !path.IsEmpty();
}

// Wraps a decoded picture as the image the callers own.
int WrapImage(std::unique_ptr<CImage> pixels, IImage** image)
{
    CImageImpl* wrapper = new (std::nothrow) CImageImpl;
    if (wrapper == nullptr)
        return kResultOutOfMemory;
    wrapper->SetImage(pixels.release());
    *image = wrapper;
    return kResultOk;
}

// Decodes the file with the codec its signature names: the key check has
// already told JPEG from PNG, so there is no format detection and no second
// try. The header is read first and a thumbnail-sized picture required.
int DecodeCacheFile(const uint8_t* bytes, size_t size, IImage** image)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes), static_cast<uint32_t>(size));
    if (IsPng(bytes, size)) {
        // Width and height are the header chunk's first fields, which the
        // key check has found to be there.
        if (size < 24 || ReadBigEndian32(bytes + 16) > uint32_t(kLargestEdge) ||
            ReadBigEndian32(bytes + 20) > uint32_t(kLargestEdge))
            return kResultTooLarge;
        std::unique_ptr<CImagePNG> png(new (std::nothrow) CImagePNG);
        if (!png)
            return kResultOutOfMemory;
        const int result = png->Decode(&stream, 0);
        if (result < 0)
            return result;
        return WrapImage(std::move(png), image);
    }
    std::unique_ptr<CImageJPG> jpeg(new (std::nothrow) CImageJPG);
    if (!jpeg)
        return kResultOutOfMemory;
    int result = jpeg->Read(&stream, 1, 0, 0);
    if (result < 0)
        return result;
    if (jpeg->GetDeclaredWidth() > kLargestEdge || jpeg->GetDeclaredHeight() > kLargestEdge)
        return kResultTooLarge;
    if (!stream.Seek(0, 0, nullptr))
        return kResultFail;
    result = jpeg->Read(&stream, 0, 0, 0);
    if (result < 0)
        return result;
    return WrapImage(std::move(jpeg), image);
}

// The image saved as a frame container and encoded by the manager's
// provider for the format, with the program's settings: the cache stays a
// product of the program's encoders (a plug-in's encoder for the format
// included), and a manager without one for the format caches nothing.
// Encoding a thumbnail is a small part of a write; making the file is most
// of it.
int EncodeThumbnail(IServiceManager* manager, IImage* thumbnail, bool png, Bytes& file)
{
    if (manager == nullptr)
        return kResultFail;
    if (manager->FindEncodeProvider(png ? L"png" : L"jpg") == nullptr)
        return kResultNoEncodeProvider;
    CKnownPtr<CImageDataMemory> source(new (std::nothrow) CImageDataMemory);
    CKnownPtr<CImageDataMemory> encoded(new (std::nothrow) CImageDataMemory);
    if (!source || !encoded || thumbnail->Save(source.Get()) < 0 || !source->Seek(0, 0, nullptr))
        return kResultFail;
    const int result =
        EncodeImageDataDefault(manager, nullptr, source.Get(), png ? L"png" : L"jpg", encoded.Get());
    if (result < 0)
        return result;
    file.assign(encoded->GetBuffer(), encoded->GetBuffer() + encoded->GetSize());
    return kResultOk;
}

} // namespace

bool GetDefaultThumbnailCacheFolder(CString& folder)
{
    wchar_t temp[520];
    const DWORD length = GetTempPathW(520, temp);
    if (length == 0 || length >= 520) {
        folder = L"";
        return false;
    }
    folder = temp;
    if (folder[folder.GetLength() - 1] != L'\\')
        folder += L'\\';
    folder += kOwnFolderName;
    folder += L'\\';
    return true;
}

void MakeThumbnailCacheKey(const wchar_t* uri, uint64_t modifiedTime, const SIZE* size, CString& key)
{
    key = uri != nullptr ? uri : L"";
    wchar_t number[48];
    if (modifiedTime != 0) {
        swprintf(number, 48, L"%u%u", static_cast<unsigned>(modifiedTime & 0xFFFFFFFFu),
                 static_cast<unsigned>(modifiedTime >> 32));
        key += number;
    }
    if (size != nullptr && (size->cx > kPlainThumbnailEdge || size->cy > kPlainThumbnailEdge)) {
        swprintf(number, 48, L"%x", static_cast<unsigned>(size->cx));
        key += number;
        if (size->cy != size->cx) {
            swprintf(number, 48, L"%x", static_cast<unsigned>(size->cy));
            key += number;
        }
    }
}

uint32_t HashCacheKey(const wchar_t* key)
{
    if (key == nullptr || *key == 0)
        return 1;
    uint32_t hash = 0;
    for (const wchar_t* c = key; *c != 0; ++c) {
        if (*c != L'/')
            hash = 43u * hash + static_cast<uint32_t>(*c) - 48u;
    }
    return hash != 0 ? hash : 1;
}

bool GetThumbnailCacheFolder(IServiceManager* manager, CString& folder)
{
    ReadImagingSetting(manager, L"CachePath", folder);
    if (!folder.IsEmpty() && FolderExists(folder)) {
        if (folder[folder.GetLength() - 1] != L'\\')
            folder += L'\\';
        return true;
    }
    return GetDefaultThumbnailCacheFolder(folder);
}

bool MakeThumbnailCachePath(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, CString& path)
{
    CString folder;
    if (uri == nullptr || !GetThumbnailCacheFolder(manager, folder))
        return false;
    return MakeCachePathIn(folder, uri, modifiedTime, size, path);
}

bool ThumbnailCacheFileExists(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                              const SIZE* size)
{
    CStageClock::CScope timer(EStage::kCacheRead);
    CString path;
    return MakeThumbnailCachePath(manager, uri, modifiedTime, size, path) && FileExists(path);
}

int ReadThumbnailCacheFile(IServiceManager* manager, IDataServiceController* dataController,
                           IDecodeServiceController* decodeController, const wchar_t* uri,
                           uint64_t modifiedTime, const SIZE* size, IImage** image)
{
    // The file is ours and small: it is read and decoded here, not through
    // the data and decode providers, whose format detection and retries a
    // thumbnail does not need.
    (void)dataController;
    (void)decodeController;
    CStageClock::CScope timer(EStage::kCacheRead);
    CString path;
    if (image == nullptr || !MakeThumbnailCachePath(manager, uri, modifiedTime, size, path))
        return kResultFail;
    Bytes file;
    const int read = ReadWholeFile(path, file);
    if (read < 0)
        return read;
    // Names are hashes and collide: the file must say it was made for this
    // very item, time and size, else it is another item's thumbnail.
    const std::string key = MakeStoredKey(uri, modifiedTime, size);
    if (key.empty() || !HoldsKey(file.data(), file.size(), &key))
        return kResultNotFound;
    return DecodeCacheFile(file.data(), file.size(), image);
}

int WriteThumbnailCacheFile(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, IImage* thumbnail)
{
    CStageClock::CScope timer(EStage::kCacheWrite);
    CString folder;
    CString path;
    if (thumbnail == nullptr || uri == nullptr || !GetThumbnailCacheFolder(manager, folder) ||
        !MakeCachePathIn(folder, uri, modifiedTime, size, path))
        return kResultFail;
    const std::string key = MakeStoredKey(uri, modifiedTime, size);
    if (key.empty())
        return kResultFail;
    const bool png = thumbnail->HasTransparency() != 0;
    Bytes file;
    const int result = EncodeThumbnail(manager, thumbnail, png, file);
    if (result < 0)
        return result;
    const bool stored = png ? IsPng(file.data(), file.size()) && InsertPngKey(file, key)
                            : IsJpeg(file.data(), file.size()) && InsertJpegKey(file, key);
    if (!stored)
        return kResultFail;
    // A loader worker hands the bytes on and goes back to its thumbnails.
    CThumbnailCacheWriter* writer = CThumbnailCacheWriter::ForThisThread();
    if (writer != nullptr && writer->Queue(folder, path, file))
        return kResultOk;
    return StoreThumbnailCacheFile(folder, path, file.data(), file.size());
}

int StoreThumbnailCacheFile(const CString& folder, const CString& path, const uint8_t* bytes, size_t size)
{
    if (folder.IsEmpty() || path.IsEmpty() || bytes == nullptr || size == 0)
        return kResultFail;
    // The program's own default folder is made on the first write; after
    // that the folder is taken to stand until a write finds it gone.
    if (!IsKnownFolder(folder) && !MakeFolder(folder))
        return kResultFail;
    DWORD error = WriteWholeFile(path, bytes, size);
    if (error == ERROR_PATH_NOT_FOUND) {
        SetKnownFolder(folder, false);
        if (MakeFolder(folder))
            error = WriteWholeFile(path, bytes, size);
    }
    return error == 0 ? kResultOk : kResultFail;
}

bool ShouldCacheThumbnail(IServiceManager* manager, IImage* decoded, IImageUpdate* update,
                          uint32_t sourceFlags)
{
    if (ReadImagingSetting(manager, L"CacheThumbnail", 1) == 0)
        return false;
    constexpr uint32_t kNever = kItemFlagNoCache | kItemFlagEncrypted;
    if ((sourceFlags & kNever) != 0)
        return false;
    if (update != nullptr && (update->GetMask() & kUpdateItemFlags) != 0) {
        uint32_t mask = 0;
        const uint32_t flags = update->GetItemFlags(&mask) & mask;
        if ((flags & kNever) != 0)
            return false;
        if ((flags & kItemFlagAlwaysCache) != 0)
            return true;
    }
    int size[2] = {};
    if (decoded == nullptr || decoded->GetSize(size) == 0)
        return false;
    return size[0] > kCacheAboveEdge || size[1] > kCacheAboveEdge;
}

int ClearThumbnailCacheFolder(const CString& folder, bool everyCacheName)
{
    if (folder.IsEmpty())
        return 0;
    CString base(folder);
    if (base[base.GetLength() - 1] != L'\\')
        base += L'\\';
    CString pattern(base);
    pattern += L"thumbnail*.tmp";
    WIN32_FIND_DATAW found{};
    CFindHandle search(FindFirstFileW(pattern, &found));
    if (!search)
        return 0;
    // Names are gathered first: deleting while the search runs may make it
    // skip or repeat entries.
    std::vector<CString> names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(found.cFileName);
    } while (FindNextFileW(search.Get(), &found));
    search.Close();
    int deleted = 0;
    for (const CString& name : names) {
        CString path(base);
        path += name;
        if (!everyCacheName && !CarriesKeyLabel(path))
            continue;
        if (ForceDeleteFile(path))
            ++deleted;
    }
    return deleted;
}

int ClearThumbnailCache(const wchar_t* cachePath)
{
    CString folder(cachePath != nullptr ? cachePath : L"");
    if (!folder.IsEmpty() && FolderExists(folder)) {
        // A folder the user named may hold other programs' files of the
        // same pattern: only labelled files are the cache's.
        ClearThumbnailCacheFolder(folder, false);
        return kResultOk;
    }
    if (GetDefaultThumbnailCacheFolder(folder))
        ClearThumbnailCacheFolder(folder, true);
    return kResultOk;
}

#include "base/core/Platform.h"

#include "plugins/Quillset/storage/BrushSetStorage.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/storage/BrushSetContents.h"
#include "plugins/Quillset/storage/BrushSetLock.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

#include <cstring>
#include <new>

namespace quillset {

namespace {

BrushTempFileFunction g_makeTempFile = &::GetTempFileNameW;

// A temporary file made beside a set, removed again unless it was moved
// into place.
class CBrushTempFile
{
public:
    CBrushTempFile() = default;
    ~CBrushTempFile()
    {
        if (!m_path.IsEmpty())
            ForceDeleteFile(m_path);
    }

    CBrushTempFile(const CBrushTempFile&) = delete;
    CBrushTempFile& operator=(const CBrushTempFile&) = delete;

    // Makes a new empty file with the "abr" prefix in folder. False when the
    // system refuses (a full or read-only folder, a folder path too long for
    // a temporary name).
    bool Create(const wchar_t* folder)
    {
        wchar_t name[MAX_PATH + 1] = {};
        if (g_makeTempFile(folder, L"abr", 0, name) == 0)
            return false;
        name[MAX_PATH] = L'\0';
        m_path = name;
        return true;
    }
    const CString& GetPath() const { return m_path; }
    // The file moved to target: nothing is left to remove.
    bool MoveTo(const wchar_t* target, DWORD flags)
    {
        if (!::MoveFileExW(m_path, target, flags))
            return false;
        m_path = CString();
        return true;
    }

private:
    CString m_path;
};

// Writes a new file with write(stream) in the folder of path and moves it
// onto target (path itself, or its backup) with flags. Target is either
// untouched or replaced whole.
template <class TWrite>
int WriteThroughTempFile(const wchar_t* path, const wchar_t* target, DWORD moveFlags, TWrite write)
{
    if (path == nullptr || path[0] == L'\0')
        return kResultFail;
    CString folder;
    GetPathFolder(path, folder);
    if (folder.IsEmpty())
        return kResultFail;
    // A set the user made read-only stays as it is. Windows refuses to
    // replace it anyway; some file systems would let the move through.
    const DWORD attributes = ::GetFileAttributesW(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return kResultFileSystem;
    CBrushTempFile temp;
    if (!temp.Create(folder))
        return kResultFail;
    {
        CFileStream stream;
        if (!stream.Open(temp.GetPath(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
            return kResultCannotOpen;
        if (!write(stream))
            return kResultFail;
        // A write the system only reports on closing (a full disk) must not
        // replace the set.
        if (!stream.Flush() || !stream.Close())
            return kResultFail;
    }
    if (!temp.MoveTo(target, moveFlags))
        return kResultFileSystem;
    return kResultOk;
}

// The file's bytes equal bytes; false when it cannot be read.
bool FileHoldsBytes(const wchar_t* path, const std::vector<uint8_t>& bytes)
{
    CFileStream stream;
    if (!stream.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return false;
    if (static_cast<uint64_t>(GetFileLength(path)) != bytes.size())
        return false;
    uint8_t block[4096];
    size_t done = 0;
    while (done < bytes.size()) {
        const uint32_t wanted =
            static_cast<uint32_t>(bytes.size() - done < sizeof(block) ? bytes.size() - done : sizeof(block));
        if (stream.Read(block, wanted) != wanted || std::memcmp(block, bytes.data() + done, wanted) != 0)
            return false;
        done += wanted;
    }
    return true;
}

IDataServiceController* AsDataController(IController* controller)
{
    void* part = nullptr;
    if (controller != nullptr && controller->QueryInterface(IID_IDataServiceController, &part) != 0)
        return static_cast<IDataServiceController*>(part);
    return nullptr;
}

IDecodeServiceController* AsDecodeController(IController* controller)
{
    void* part = nullptr;
    if (controller != nullptr && controller->QueryInterface(IID_IDecodeServiceController, &part) != 0)
        return static_cast<IDecodeServiceController*>(part);
    return nullptr;
}

} // namespace

void SetBrushTempFileFunction(BrushTempFileFunction function)
{
    g_makeTempFile = function != nullptr ? function : &::GetTempFileNameW;
}

int WriteBrushFile(const wchar_t* setPath, const CImageArray* list)
{
    if (list == nullptr || list->GetSize() > kMaxSetRecords)
        return kResultFail;
    return WriteThroughTempFile(setPath, setPath, MOVEFILE_REPLACE_EXISTING, [list](CFileStream& stream) {
        // A set whose last brush was deleted stays a set, of none.
        if (list->IsEmpty())
            return CImageQuillset::WriteHeader(&stream, 0);
        CImageQuillset writer;
        return writer.SaveSetStatus(&stream, list) == kResultOk;
    });
}

int WriteBrushRecordFile(const wchar_t* setPath, const BrushRecordSet& records)
{
    if (records.records.size() > static_cast<size_t>(kMaxSetRecords))
        return kResultFail;
    return WriteThroughTempFile(setPath, setPath, MOVEFILE_REPLACE_EXISTING, [&records](CFileStream& stream) {
        CImageQuillset writer;
        return writer.WriteRecords(&stream, records);
    });
}

int WriteBrushSetBackup(const wchar_t* setPath, const std::vector<uint8_t>& bytes)
{
    if (setPath == nullptr || setPath[0] == L'\0')
        return kResultFail;
    CString backup(setPath);
    backup += L".bak";
    // A backup already there is the user's or an earlier one of this set:
    // it is never replaced. Holding this very set it will do; anything else
    // would leave the set flattened with no copy of what it was.
    if (PathExists(backup))
        return FileHoldsBytes(backup, bytes) ? kResultOk : kResultFail;
    // Moved into place without replacing, so a backup that appears meanwhile
    // is kept and a half-written one never carries the name.
    const int result = WriteThroughTempFile(setPath, backup, 0, [&bytes](CFileStream& stream) {
        return bytes.empty() ||
               stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
    });
    return result < 0 ? kResultFail : kResultOk;
}

int DecodeBrushesToAdd(IServiceManager* manager, IController* controller, IImageData* data,
                       const wchar_t* extension, CImageArray* list)
{
    if (data == nullptr || extension == nullptr || extension[0] == L'\0' || list == nullptr)
        return kResultFail;
    CKnownPtr<IImageData> converted;
    IImageData* brushes = data;
    data->Seek(0, 0, nullptr);
    if (!IsBrushExtension(extension)) {
        if (manager == nullptr)
            return kResultFail;
        converted.Attach(new (std::nothrow) CImageDataMemory());
        if (!converted)
            return kResultOutOfMemory;
        const int result =
            manager->ConvertImageData(AsDecodeController(controller), AsDataController(controller), data,
                                      extension, L"abr", converted.Get());
        if (result < 0)
            return result;
        brushes = converted.Get();
    }
    if (!brushes->Seek(0, 0, nullptr))
        return kResultFail;
    CImageQuillset codec;
    const int result = codec.ReadAllBrushes(brushes, 0, list, kDefaultBrushColor);
    if (result < 0) {
        list->Clear();
        return result;
    }
    return kResultOk;
}

namespace {

// Reads the set under its lock, lets change(contents) alter it and writes it
// back; the first negative result ends it with the set untouched.
template <class TChange>
int ChangeBrushSet(IServiceManager* manager, IController* controller, const wchar_t* setPath, TChange change)
{
    CBrushSetLock lock(setPath);
    if (!lock.IsHeld())
        return kResultOutOfMemory;
    CBrushSetContents contents;
    int result = contents.Read(manager, controller, setPath);
    if (result < 0)
        return result;
    result = change(contents);
    if (result < 0)
        return result;
    return contents.Write(setPath);
}

} // namespace

int InsertBrushes(IServiceManager* manager, IController* controller, const wchar_t* setPath,
                  CImageArray* list, int* total)
{
    if (list == nullptr || list->IsEmpty() || setPath == nullptr || setPath[0] == L'\0')
        return kResultFail;
    int first = 0;
    int count = 0;
    const int result = ChangeBrushSet(manager, controller, setPath, [&](CBrushSetContents& contents) {
        first = contents.GetCount();
        const int appended = contents.Append(list);
        count = contents.GetCount();
        return appended;
    });
    if (result < 0)
        return result;
    if (total != nullptr)
        *total = count;
    return first;
}

int RemoveBrush(IServiceManager* manager, IController* controller, const wchar_t* setPath, int index,
                int* totalBefore)
{
    if (setPath == nullptr || setPath[0] == L'\0')
        return kResultFail;
    int before = 0;
    const int result = ChangeBrushSet(manager, controller, setPath, [&](CBrushSetContents& contents) {
        before = contents.GetCount();
        return contents.Remove(index);
    });
    if (result < 0)
        return result;
    if (totalBefore != nullptr)
        *totalBefore = before;
    return kResultOk;
}

int ReplaceBrush(IServiceManager* manager, IController* controller, const wchar_t* setPath, int index,
                 CImageArray* list)
{
    if (setPath == nullptr || setPath[0] == L'\0' || list == nullptr || list->GetSize() != 1 ||
        list->GetAt(0) == nullptr)
        return kResultFail;
    return ChangeBrushSet(manager, controller, setPath, [&](CBrushSetContents& contents) {
        return contents.Replace(index, list->DetachAt(0));
    });
}

} // namespace quillset

#include "base/core/Platform.h"

#include "plugins/Quillset/uri/BrushItems.h"

#include "base/files/Path.h"
#include "base/text/String.h"
#include "plugins/Quillset/uri/BrushUri.h"

#include <new>

namespace quillset {

namespace {

uint64_t FileTimeValue(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

SBrushSetTimes ReadBrushSetTimes(const wchar_t* setPath)
{
    SBrushSetTimes times;
    FILETIME time = {};
    if (GetFileLastWriteTime(setPath, time))
        times.modified = FileTimeValue(time);
    time = {};
    if (GetFileCreationTime(setPath, time))
        times.created = FileTimeValue(time);
    return times;
}

CKnownPtr<CImageSourceVirtualFile> CreateBrushSource(const wchar_t* uri, const wchar_t* name,
                                                     const wchar_t* extension, const SBrushSetTimes& times,
                                                     ISourceProvider* provider)
{
    CKnownPtr<CImageSourceVirtualFile> source(new (std::nothrow) CImageSourceVirtualFile(provider));
    if (!source)
        return source;
    source->SetUri(uri);
    source->SetFileSize(-1);
    source->SetWidth(0);
    source->SetHeight(0);
    source->SetName(name);
    source->SetFormat(extension);
    source->SetExtension(extension);
    source->SetModifiedTime(&times.modified);
    source->SetCreatedTime(&times.created);
    return source;
}

CKnownPtr<CImageUpdate> MakeBrushUpdate(const wchar_t* setPath, int oldIndex, int newIndex)
{
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return update;
    CString title;
    CString extension;
    SplitBrushSetPath(setPath, title, extension);
    CString oldUri;
    MakeBrushNames(setPath, title, oldIndex, extension, &oldUri, nullptr);
    CString newUri;
    CString newName;
    MakeBrushNames(setPath, title, newIndex, extension, &newUri, &newName);
    update->SetSourceUri(oldUri);
    update->SetUri(newUri);
    update->SetName(newName);
    update->SetMask(update->GetMask() | kUpdateUri | kUpdateName);
    return update;
}

void FillBrushUpdate(IImageUpdate* update, const wchar_t* setPath, int index, bool wholeFile)
{
    if (update == nullptr)
        return;
    const SBrushSetTimes times = ReadBrushSetTimes(setPath);
    uint32_t mask = 0;
    if (!wholeFile) {
        CString title;
        CString extension;
        SplitBrushSetPath(setPath, title, extension);
        CString uri;
        CString name;
        MakeBrushNames(setPath, title, index, extension, &uri, &name);
        update->SetUri(uri);
        update->SetName(name);
        update->SetFormat(extension);
        update->SetExtension(extension);
        update->SetFileSize(-1);
        mask = kUpdateUri | kUpdateFormat | kUpdateFileSize | kUpdateName | kUpdateExtension;
    }
    update->SetModifiedTime(&times.modified);
    update->SetMask(mask | kUpdateModifiedTime | kUpdateReloadImage | kUpdateReloadThumbnail);
}

} // namespace quillset

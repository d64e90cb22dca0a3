#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchConvert.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "services/model/ImageUpdate.h"

int CImplementerBatchConvert::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    if (!IsBatchOutputFormat(m_option.format))
        return kResultNoEncodeProvider;
    if (!m_option.targetFolder.IsEmpty() && !FolderExists(m_option.targetFolder))
        return kResultNotFound;
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        const int result = ConvertItem(item);
        if (result == kResultCancelled)
            return kResultCancelled;
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
        }
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}

int CImplementerBatchConvert::ConvertItem(const CItemReference& item)
{
    const CString source = GetItemPath(item);
    if (source.IsEmpty() || !FileExists(source))
        return kResultCannotOpen;
    std::unique_ptr<CImage> image;
    const int decoded = DecodeImageFile(source, false, image);
    if (decoded < 0)
        return decoded;

    CString folder = m_option.targetFolder;
    if (folder.IsEmpty())
        GetPathFolder(source, folder);
    CString title;
    GetPathTitle(source, title);
    CString target;
    MakePath(folder, title, m_option.format, target);
    const bool ontoItself = _wcsicmp(target, source) == 0;
    bool replace = false;
    if (PathExists(target)) {
        switch (m_option.conflictAction) {
        case kConflictActionReplace:
            replace = true;
            break;
        case kConflictActionFreeName:
            if (!MakeFreeFilePath(folder, title, m_option.format, target))
                return kResultUnknownValue;
            break;
        default:
            return kResultSkipped;
        }
    }
    const int written = EncodeImageFile(*image, target, m_option.format, m_option.quality, replace);
    if (written < 0)
        return written;
    m_written.push_back(target);
    if (ontoItself && replace) {
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        if (update) {
            update->SetIndex(item.index);
            update->SetSourceUri(item.uri);
            update->SetMask(kUpdateReloadImage | kUpdateReloadThumbnail);
            AddUpdate(update.Detach());
        }
    }
    return kResultOk;
}

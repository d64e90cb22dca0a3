#include "base/core/Platform.h"

#include "operations/batch/ImplementerSearchByImageSize.h"

#include "base/core/Result.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"

bool CImplementerSearchByImageSize::Matches(const CSearchByImageSizeOption& option, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (option.minWidth > 0 && width < option.minWidth)
        return false;
    if (option.minHeight > 0 && height < option.minHeight)
        return false;
    if (option.maxWidth > 0 && width > option.maxWidth)
        return false;
    if (option.maxHeight > 0 && height > option.maxHeight)
        return false;
    return true;
}

int CImplementerSearchByImageSize::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CItemReference& item = m_items[static_cast<size_t>(i)];
        SetProgress(total, i, item.name);
        std::unique_ptr<CImage> image;
        const CString path = GetItemPath(item);
        const int result = path.IsEmpty() ? kResultCannotOpen : DecodeImageFile(path, false, image);
        if (result < 0) {
            CountFailure();
            AddError(item.name, result);
            continue;
        }
        // A height stored negative (top-down rows) is the same size.
        const int height = image->GetHeight() < 0 ? -image->GetHeight() : image->GetHeight();
        if (Matches(m_option, image->GetWidth(), height))
            m_matches.push_back(item.index);
    }
    SetProgress(total, total, nullptr);
    return kResultOk;
}

#include "base/core/Platform.h"

#include "browser/listview/ImageListLoading.h"

#include "browser/controller/ImageController.h"

void CControllerListLoading::SetThumbnailSize(int size) {}

int CControllerListLoading::SetThumbnailAnchor(int anchor, int first, int last, bool force)
{
    return -1;
}

int CControllerListLoading::CancelThumbnailLoading()
{
    return -1;
}

void CControllerListLoading::ClearThumbnailAnchor() {}

int CControllerListLoading::LoadThumbnail(int index)
{
    return -1;
}

int CControllerListLoading::LoadThumbnailIfNeeded(int index)
{
    return -1;
}

bool CControllerListLoading::NeedsThumbnail(int index)
{
    return false;
}

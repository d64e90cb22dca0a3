#pragma once

#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/listview/ImageListLoading.h"

namespace test {

// A controller whose browses run no search thread: the tests and benchmarks
// put the items in themselves.
class CQuietController : public CImageController
{
protected:
    int StartSearch() override { return 0; }
    int StopAndResetSearch() override { return 0; }
};

// Thumbnail loading that loads nothing, for views whose pictures do not
// matter.
class CNoLoading final : public IImageListLoading
{
public:
    void SetThumbnailSize(int) override {}
    int SetThumbnailAnchor(int, int, int, bool) override { return 0; }
    int CancelThumbnailLoading() override { return 0; }
    void ClearThumbnailAnchor() override {}
    void ShiftThumbnailAnchor(int) override {}
    int LoadThumbnail(int) override { return 0; }
    int LoadThumbnailIfNeeded(int) override { return 0; }
    bool NeedsThumbnail(int) override { return false; }
};

} // namespace test

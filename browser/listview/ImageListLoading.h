#pragma once

#include "base/core/Platform.h"

class CImageController;

// The controller's loading operations the list view drives, behind one seam
// so that a test can record what the view asks for without a loader. The
// view's default forwards each call to its CImageController.
//
// Window thread only.
class IImageListLoading
{
public:
    virtual ~IImageListLoading() = default;

    // The edge the controller decodes thumbnails at.
    virtual void SetThumbnailSize(int size) = 0;
    // The item around which thumbnails are prefetched and the visible range
    // [first, last] outside of which pending ones are cancelled.
    virtual int SetThumbnailAnchor(int anchor, int first, int last, bool force) = 0;
    // Clears the anchor and cancels every thumbnail job.
    virtual int CancelThumbnailLoading() = 0;
    // Forgets the anchor only; jobs already queued go on.
    virtual void ClearThumbnailAnchor() = 0;
    // An item was inserted at position: an anchor at or above it moves up
    // with its item. Seams without an anchor of their own ignore it.
    virtual void ShiftThumbnailAnchor(int position) {}
    virtual int LoadThumbnail(int index) = 0;
    virtual int LoadThumbnailIfNeeded(int index) = 0;
    virtual bool NeedsThumbnail(int index) = 0;
    // Every loaded thumbnail is decoded again (after the size grew).
    virtual void RefreshThumbnails() {}
};

// Forwards to the controller's own operations; lent the controller, never
// owns it.
class CControllerListLoading : public IImageListLoading
{
public:
    explicit CControllerListLoading(CImageController* controller) : m_controller(controller) {}

    void SetThumbnailSize(int size) override;
    int SetThumbnailAnchor(int anchor, int first, int last, bool force) override;
    int CancelThumbnailLoading() override;
    void ClearThumbnailAnchor() override;
    void ShiftThumbnailAnchor(int position) override;
    int LoadThumbnail(int index) override;
    int LoadThumbnailIfNeeded(int index) override;
    bool NeedsThumbnail(int index) override;
    void RefreshThumbnails() override;

private:
    CImageController* m_controller;
};

#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

// What the owner of a preview view hears from it; both answer 0 here.
// Called on the view's window thread while the view handles the message.
class CImagePreviewObserver : public CObserver
{
public:
    virtual ~CImagePreviewObserver() = default;

    // A left click. With an image, rect is the image's bounds (0, 0, width,
    // height) and point the clicked pixel (column, row from the top), which
    // may lie outside the image when the click hit the margin; without one,
    // rect is the view's client rectangle and point is in client
    // coordinates.
    virtual int OnPreviewClick(const RECT& rect, const POINT& point) { return 0; }
    // The zoom factor became zoom.
    virtual int OnPreviewZoom(float zoom) { return 0; }
};

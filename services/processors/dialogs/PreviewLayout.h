#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPreviewable.h"
#include "window/dialogs/ResizeLayout.h"

// The anchors of the items every options dialog with a preview has: the
// preview's box and the preview (when it has a window) stretch both ways, OK
// and Cancel follow the lower right corner and the status line stretches
// along the bottom.
inline void AnchorPreviewItems(CResizeLayout& layout, HWND preview)
{
    layout.SetAnchorById(CDialogPreviewable::kPreviewBoxId, CResizeLayout::kStretch, CResizeLayout::kStretch);
    if (preview != nullptr)
        layout.SetAnchor(preview, CResizeLayout::kStretch, CResizeLayout::kStretch);
    layout.SetAnchorById(IDOK, CResizeLayout::kMove, CResizeLayout::kMove);
    layout.SetAnchorById(IDCANCEL, CResizeLayout::kMove, CResizeLayout::kMove);
    layout.SetAnchorById(CDialogPreviewable::kStatusId, CResizeLayout::kStretch, CResizeLayout::kMove);
}

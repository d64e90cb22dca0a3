#include "base/core/Platform.h"

#include "plugins/Paint/transform/ImageTool.h"

#include "image/raster/Image.h"
#include "plugins/Paint/editor/ImageService.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ViewContext.h"

namespace paint {

CImageTool::CImageTool()
{
    SetToolRow(kToolImage);
}

bool CImageTool::AcceptPress(POINT viewPoint)
{
    if (IsLifted() && HitTest(viewPoint) != kHitNone)
        return true;
    if (IsLifted())
        CommitTransform();
    InsertImageAt(viewPoint);
    return false;
}

bool CImageTool::InsertImageAt(POINT viewPoint)
{
    CPaintToolFrame* frame = GetFrame();
    CPaintPaper* paper = GetPaper();
    CImageService* service = frame != nullptr ? frame->GetImageService() : nullptr;
    if (service == nullptr || paper == nullptr)
        return false;
    CViewContext* view = GetViewContext();
    CString path;
    if (!service->ShowOpenDialog(view != nullptr ? view->GetWindow() : nullptr, path) || path.IsEmpty())
        return false;
    CImage image;
    if (!service->LoadImage(path, image))
        return false;
    CSurface surface;
    if (!surface.CopyFromAs32(image))
        return false;
    const POINT corner = paper->ViewToCanvas(viewPoint);
    const RECT rect{corner.x, corner.y, corner.x + surface.GetWidth(), corner.y + surface.GetHeight()};
    return PlaceFloating(surface, rect, rect);
}

void CImageTool::CommitTransform()
{
    const RECT rect = GetCurrentRect();
    if (!IsRectEmpty(&rect))
        CommitRegion(rect);
    ResetTransform();
}

void CImageTool::CancelTransform()
{
    ResetTransform();
    ForwardToCanvas();
}

} // namespace paint

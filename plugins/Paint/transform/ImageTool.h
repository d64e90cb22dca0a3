#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/transform/RegionMoveTool.h"

namespace paint {

// "Image Tool": a click opens an image file through the editor's image
// service and floats it with its top-left corner at the click; the floating
// image is dragged and resized like a moved region and committed as one
// region change (when the tool is left or at the next click off it).
//
// Window thread only.
class CImageTool : public CRegionMoveTool
{
public:
    CImageTool();
    ~CImageTool() override = default;

    bool AcceptPress(POINT viewPoint) override;
    bool Lift() override { return IsLifted(); }
    bool CanNudge() override { return IsLifted(); }
    void CommitTransform() override;
    void CancelTransform() override;
    // The chosen file floated at a view point; false when nothing was chosen
    // or it could not be read.
    bool InsertImageAt(POINT viewPoint);

protected:
};

} // namespace paint

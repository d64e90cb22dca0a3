#pragma once

#include "base/core/Platform.h"

#include "browser/listview/ImageListOperations.h"

// The list view's item operations that this library carries: rename, delete,
// copy or move into a folder and the properties sheet, each with its
// dialogs, reports and change records. The clipboard, the wallpaper, the
// confirmation box, the categories and the print options belong to other
// libraries; the program derives from this object to add them. Main thread
// only.
class CListViewOperations : public IImageListOperations
{
public:
    int RenameItem(CImageController* controller, int index, HWND owner, const CString& name) override;
    int DeleteItems(CImageController* controller, const CPositionSet& positions, bool permanent) override;
    int MoveItems(CImageController* controller, const CString& folder, const CPositionSet& positions,
                  bool copy, HWND owner) override;
    int ShowProperties(CImageController* controller, const CPositionSet& positions) override;
};

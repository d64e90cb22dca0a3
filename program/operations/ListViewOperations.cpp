#include "base/core/Platform.h"

#include "program/operations/ListViewOperations.h"

#include "program/operations/BrowserItemOperations.h"
#include "program/operations/ItemFileOperations.h"

int CListViewOperations::RenameItem(CImageController* controller, int index, HWND owner, const CString& name)
{
    return ::RenameItem(controller, index, owner, name);
}

int CListViewOperations::DeleteItems(CImageController* controller, const CPositionSet& positions,
                                     bool permanent)
{
    return DeleteBrowsedItems(controller, positions, permanent);
}

int CListViewOperations::MoveItems(CImageController* controller, const CString& folder,
                                   const CPositionSet& positions, bool copy, HWND)
{
    return CopyOrMoveItems(controller, folder, positions, 0, copy, false);
}

int CListViewOperations::ShowProperties(CImageController* controller, const CPositionSet& positions)
{
    if (positions.GetSize() == 1)
        return ShowPropertiesOfItem(controller, positions.GetAt(0), 0);
    return ShowPropertiesOfPositions(controller, positions);
}

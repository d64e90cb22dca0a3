#include "base/core/Platform.h"

#include "operations/implementers/SelectionItems.h"

#include "browser/controller/ImageController.h"

std::vector<CItemReference> TakeSelectionItems(CImageController* controller, const CItemSelection& selection)
{
    std::vector<CItemReference> items;
    if (controller == nullptr)
        return items;
    auto take = [&](int index) {
        CItemReference item;
        if (TakeItemReference(controller, index, item))
            items.push_back(std::move(item));
    };
    const int count = controller->GetCount();
    switch (selection.GetKind()) {
    case CItemSelection::kKindSelected: {
        const CPositionSet& positions = selection.GetPositions();
        for (int i = 0; i < positions.GetSize(); ++i)
            take(positions.GetAt(i));
        break;
    }
    case CItemSelection::kKindRange: {
        const int first = selection.GetRange().GetFirst() < 0 ? 0 : selection.GetRange().GetFirst();
        const int last = selection.GetRange().GetLast() < 0 || selection.GetRange().GetLast() >= count
                             ? count - 1
                             : selection.GetRange().GetLast();
        for (int i = first; i <= last; ++i)
            take(i);
        break;
    }
    default:
        for (int i = 0; i < count; ++i)
            take(i);
        break;
    }
    return items;
}

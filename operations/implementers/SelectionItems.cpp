#include "base/core/Platform.h"

#include "operations/implementers/SelectionItems.h"

#include "browser/controller/ImageController.h"

void ResolveSelectionRange(const CItemSelection& selection, int itemCount, int& count, int& first)
{
    first = 0;
    count = 0;
    if (itemCount < 0)
        itemCount = 0;
    switch (selection.GetKind()) {
    case CItemSelection::kKindSelected:
        count = selection.GetPositions().GetSize();
        break;
    case CItemSelection::kKindRange: {
        // A range reaching past the items, or turned round, must not give
        // a negative count that a loop would read as a huge one.
        const CIndexRange& range = selection.GetRange();
        first = range.GetFirst() < 0 ? 0 : range.GetFirst();
        const int last =
            range.GetLast() < 0 || range.GetLast() >= itemCount ? itemCount - 1 : range.GetLast();
        count = last >= first ? last - first + 1 : 0;
        if (count == 0)
            first = 0;
        break;
    }
    default:
        count = itemCount;
        break;
    }
}

void ResolveSortedSelection(CItemSelection& selection, int itemCount, int& count, int& first)
{
    if (selection.GetKind() == CItemSelection::kKindSelected)
        selection.GetPositions().Sort();
    ResolveSelectionRange(selection, itemCount, count, first);
}

std::vector<CItemReference> TakeSelectionItems(CImageController* controller, const CItemSelection& selection)
{
    std::vector<CItemReference> items;
    if (controller == nullptr)
        return items;
    int count = 0;
    int first = 0;
    ResolveSelectionRange(selection, controller->GetCount(), count, first);
    const bool positions = selection.GetKind() == CItemSelection::kKindSelected;
    for (int i = first; i < first + count; ++i) {
        const int index = positions ? selection.GetPositions().GetAt(i) : i;
        CItemReference item;
        if (TakeItemReference(controller, index, item))
            items.push_back(std::move(item));
    }
    return items;
}

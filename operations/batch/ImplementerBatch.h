#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"
#include "operations/storage/StorageRoutines.h"

#include <vector>

class CImageController;
class CItemSelection;

// The common part of the batch implementers: the items of the job, taken on
// the main thread before it runs (the worker never reads the controller).
class CImplementerBatch : public CImplementerBase
{
public:
    // The worker reads the items: it must be gone before they are.
    ~CImplementerBatch() override
    {
        Cancel();
        Join();
    }

    void SetItems(std::vector<CItemReference> items) { m_items = std::move(items); }
    // The items the selection names in the controller's browse.
    void TakeItems(CImageController* controller, const CItemSelection& selection);
    const std::vector<CItemReference>& GetItems() const { return m_items; }

protected:
    // The file an item's bytes are in; empty when it has none.
    static CString GetItemPath(const CItemReference& item);

    std::vector<CItemReference> m_items;
};

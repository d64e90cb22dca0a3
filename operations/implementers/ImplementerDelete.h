#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"
#include "operations/selection/ItemSelection.h"
#include "operations/storage/StorageRoutines.h"

#include <vector>

class CImageController;
class IServiceManager;

// Deletes the items of a selection (kind 1: the selected positions, taken
// in ascending order) through their storage services on the worker thread,
// to the Recycle Bin or for good. The items are taken from the controller
// when the operation is made, on the main thread. A failing item is counted
// with its address and reason and the rest go on; a change record is kept
// for each item deleted.
class CImplementerDelete : public CImplementerBase
{
public:
    static constexpr const wchar_t* kLabel = L"Deleting";

    // Null manager: the program's.
    CImplementerDelete(CImageController* controller, const CItemSelection& selection, bool permanent,
                       IServiceManager* manager = nullptr, HWND owner = nullptr);
    // The worker reads the items: it must be gone before they are.
    ~CImplementerDelete() override
    {
        Cancel();
        Join();
    }

    bool IsPermanent() const { return m_permanent; }

protected:
    int Execute() override;

private:
    std::vector<CItemReference> m_items;
    bool m_permanent;
    IServiceManager* m_manager;
    HWND m_owner;
};

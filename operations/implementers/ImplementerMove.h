#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"
#include "operations/options/MoveOption.h"
#include "operations/storage/StorageRoutines.h"

#include <vector>

class CImageController;
class IServiceManager;

// Copies or moves the items of a move option into its target folder through
// their storage services on the worker thread. With the conflict action 3 a
// taken name is asked about through the dialog (yes, no, yes to all, no to
// all, cancel); "no" skips the item without counting it as failed.
class CImplementerMove : public CImplementerBase
{
public:
    // Null manager: the program's.
    CImplementerMove(CImageController* controller, const CMoveOption& option,
                     IServiceManager* manager = nullptr, HWND owner = nullptr);

    const CMoveOption& GetOption() const { return m_option; }
    bool IsCopy() const { return m_option.IsCopy(); }
    // The worker reads the items: it must be gone before they are.
    ~CImplementerMove() override
    {
        Cancel();
        Join();
    }

protected:
    int Execute() override;

private:
    CMoveOption m_option;
    std::vector<CItemReference> m_items;
    IServiceManager* m_manager;
    HWND m_owner;
};

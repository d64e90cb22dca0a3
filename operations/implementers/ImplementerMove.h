#pragma once

#include "base/core/Platform.h"

#include "operations/implementers/ImplementerBase.h"
#include "operations/options/MoveOption.h"
#include "operations/storage/StorageRoutines.h"

#include <vector>

class CImageController;
class IServiceManager;

// Copies or moves items into the option's target folder through their
// storage services on the worker thread (directly where one storage moves
// between the two places, else by reading, creating and, for a move, then
// deleting the source): the browsed items of the option's selection, or
// (the asynchronous copy) descriptors taken when the operation is set up, so
// later changes of the browsed folder do not change what is copied. With the conflict action 3 a taken name
// is asked about (yes, no, new name and their to-all forms, cancel); a to-all answer is kept as the option's
// action for the items that follow. "No" fails the item as skipped; cancel ends the run. Change records are
// kept for browsed items only.
class CImplementerMove : public CImplementerBase
{
public:
    // Null manager: the program's.
    CImplementerMove(CImageController* controller, const CMoveOption& option,
                     IServiceManager* manager = nullptr, HWND owner = nullptr);
    // The worker reads the items: it must be gone before they are.
    ~CImplementerMove() override
    {
        Cancel();
        Join();
    }

    // Main thread, before the run: the option's selected items become
    // descriptors of their own (address, name, extension, location copy).
    // False, with no descriptor kept, when a selected position has no item.
    bool SetOptionsWithDescriptors(CImageController* controller, const CMoveOption& option);
    bool HasDescriptors() const { return m_descriptors; }

    const CMoveOption& GetOption() const { return m_option; }
    bool IsCopy() const { return m_option.IsCopy(); }
    const wchar_t* GetLabel() const { return m_option.IsCopy() ? L"Copying" : L"Moving"; }

    void RememberAnswer(int action) override { m_option.SetConflictAction(action); }

protected:
    int Execute() override;

private:
    // One item through the storage, asking while the target name is taken
    // and the action is 3: the item's result.
    int TransferOne(const CItemReference& item, IImageUpdate* update);

    CMoveOption m_option;
    std::vector<CItemReference> m_items;
    bool m_descriptors = false;
    IServiceManager* m_manager;
    HWND m_owner;
};

#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "operations/implementers/ImplementerBase.h"

#include <vector>

class CImageController;
class IImage;
class IServiceManager;

// Saves the edited images at a set of positions: mode 0 writes each image
// back over its own item, mode 1 writes a copy of each into a target folder,
// named as the item with its format's extension, with the conflict action
// (3 asks; a to-all answer is kept for the items that follow). The images
// are taken from the items when the operation is made (main thread), so the
// worker never reads the controller. Positions without an item are passed
// over without a count or an error; a failure, a cancelled question
// included, fails only its item.
//
// Without progress (the non-interactive form, run with RunDirect) nothing
// is posted and a question is answered in place by the question handler,
// nothing remembered.
class CImplementerSave : public CImplementerBase
{
public:
    static constexpr int kModeInPlace = 0;
    static constexpr int kModeToFolder = 1;
    static constexpr const wchar_t* kLabel = L"Saving";

    // Null manager: the program's.
    CImplementerSave(CImageController* controller, const CPositionSet& positions, int mode,
                     const CString& folder, int conflictAction, bool withProgress,
                     IServiceManager* manager = nullptr);
    ~CImplementerSave() override;

    int GetMode() const { return m_mode; }
    const CString& GetFolder() const { return m_folder; }
    bool HasProgress() const { return m_withProgress; }
    int GetConflictAction() const { return m_conflictAction; }

    void RememberAnswer(int action) override { m_conflictAction = action; }
    // The positions whose image was written over its own item, in order;
    // read once the run has ended.
    const std::vector<int>& GetWrittenPositions() const { return m_written; }

protected:
    int Execute() override;

private:
    struct CEntry;
    int SaveToFolder(const CEntry& entry);
    // The non-interactive question: its answer as an action and a result,
    // nothing remembered.
    int AskInPlace(const wchar_t* name, int& action);

    std::vector<CEntry> m_entries;
    std::vector<int> m_written;
    int m_mode;
    CString m_folder;
    int m_conflictAction;
    bool m_withProgress;
    IServiceManager* m_manager;
};

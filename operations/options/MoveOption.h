#pragma once

#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/text/String.h"
#include "operations/selection/ItemSelection.h"

// Conflict actions of the copy, move and save operations: what happens when
// the target name is taken. 0, 1 and 2 are also the storage requests'
// conflict modes; 3 asks the user for each item.
enum : int
{
    kConflictActionSkip = 0,
    kConflictActionReplace = 1,
    kConflictActionFreeName = 2,
    kConflictActionAsk = 3,
};

// The conflict action a replace question's answer chooses: 1 and 4 (to all)
// replace, 2 and 5 skip, 3 and 6 store under a new name. Answers the item's
// result so far: 0, -4 for a skip, and -3 (action untouched) for a cancel, a
// closed box or any other answer.
inline int ConflictActionFromAnswer(int answer, int& action)
{
    switch (answer) {
    case 1:
    case 4:
        action = kConflictActionReplace;
        return kResultOk;
    case 2:
    case 5:
        action = kConflictActionSkip;
        return kResultSkipped;
    case 3:
    case 6:
        action = kConflictActionFreeName;
        return kResultOk;
    default:
        return kResultCancelled;
    }
}

// Options of a copy or move of browsed items: where they go, which items,
// whether they are copied (set) or moved (clear, the default), and the
// conflict action (ask by default). Copies are deep.
class CMoveOption
{
public:
    CMoveOption() = default;
    CMoveOption(const CMoveOption&) = default;
    CMoveOption& operator=(const CMoveOption&) = default;
    virtual ~CMoveOption() = default;

    const CString& GetTargetFolder() const noexcept { return m_targetFolder; }
    void SetTargetFolder(const CString& folder) { m_targetFolder = folder; }
    const CItemSelection& GetSelection() const noexcept { return m_selection; }
    CItemSelection& GetSelection() noexcept { return m_selection; }
    void SetSelection(const CItemSelection& selection) { m_selection = selection; }
    bool IsCopy() const noexcept { return m_copy; }
    void SetCopy(bool copy) noexcept { m_copy = copy; }
    int GetConflictAction() const noexcept { return m_conflictAction; }
    void SetConflictAction(int action) noexcept { m_conflictAction = action; }

private:
    CString m_targetFolder;
    CItemSelection m_selection;
    bool m_copy = false;
    int m_conflictAction = kConflictActionAsk;
};

#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"

#include <unordered_set>
#include <vector>

class CImageItem;
class CImageTask;

// The loader's jobs that are queued or running, in submission order. It owns
// them: DeleteAt, DeleteAll and its destructor release them. Window thread.
class CImageTaskArray
{
public:
    CImageTaskArray() = default;
    ~CImageTaskArray();

    CImageTaskArray(const CImageTaskArray&) = delete;
    CImageTaskArray& operator=(const CImageTaskArray&) = delete;

    // Appends and takes the task over; false for null or when memory runs
    // out (the task stays the caller's).
    bool Add(CImageTask* task);
    // Null out of range.
    CImageTask* GetAt(int position) const;
    int GetCount() const { return static_cast<int>(m_tasks.size()); }
    // Erases and releases; false out of range.
    bool DeleteAt(int position);
    void DeleteAll();
    // The position of the task with that id, -1 when none.
    int FindById(int taskId) const;
    // The position of that very task, -1 when none.
    int Find(const CImageTask* task) const;
    // Whether that very task is here; constant time, for a start report of
    // every job in a queue of thousands.
    bool Contains(const CImageTask* task) const { return m_present.count(task) != 0; }
    // Appends the positions of the item's tasks, ascending; their number, -1
    // for a null item or when memory runs out.
    int FindItemTasks(const CImageItem* item, std::vector<int>& positions) const;

private:
    std::vector<CKnownPtr<CImageTask>> m_tasks;
    std::unordered_set<const CImageTask*> m_present;
};

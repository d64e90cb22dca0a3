#include "base/core/Platform.h"

#include "browser/loader/ImageTaskArray.h"

#include "browser/loader/ImageTask.h"

#include <utility>

CImageTaskArray::~CImageTaskArray()
{
    DeleteAll();
}

bool CImageTaskArray::Add(CImageTask* task)
{
    if (task == nullptr)
        return false;
    // Room first: the owner is made only once it can no longer fail, so a
    // refused task stays the caller's.
    try {
        if (m_tasks.size() == m_tasks.capacity())
            m_tasks.reserve(m_tasks.empty() ? 16 : m_tasks.size() * 2);
        m_present.insert(task);
    } catch (...) {
        return false;
    }
    m_tasks.emplace_back(task);
    return true;
}

CImageTask* CImageTaskArray::GetAt(int position) const
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_tasks[static_cast<size_t>(position)].Get();
}

bool CImageTaskArray::DeleteAt(int position)
{
    if (position < 0 || position >= GetCount())
        return false;
    // Out of the array before it goes, so that whatever its release runs
    // sees the array without it.
    CKnownPtr<CImageTask> task = std::move(m_tasks[static_cast<size_t>(position)]);
    m_tasks.erase(m_tasks.begin() + position);
    m_present.erase(task.Get());
    return true;
}

void CImageTaskArray::DeleteAll()
{
    std::vector<CKnownPtr<CImageTask>> tasks;
    tasks.swap(m_tasks);
    m_present.clear();
}

int CImageTaskArray::FindById(int taskId) const
{
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i]->GetTaskId() == taskId)
            return static_cast<int>(i);
    }
    return -1;
}

int CImageTaskArray::Find(const CImageTask* task) const
{
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i].Get() == task)
            return static_cast<int>(i);
    }
    return -1;
}

int CImageTaskArray::FindItemTasks(const CImageItem* item, std::vector<int>& positions) const
{
    if (item == nullptr)
        return -1;
    int found = 0;
    try {
        for (size_t i = 0; i < m_tasks.size(); ++i) {
            if (m_tasks[i]->GetItem() == item) {
                positions.push_back(static_cast<int>(i));
                ++found;
            }
        }
    } catch (...) {
        return -1;
    }
    return found;
}

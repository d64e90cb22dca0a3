#include "base/core/Platform.h"

#include "browser/loader/ImageTaskArray.h"

#include "browser/loader/ImageTask.h"

CImageTaskArray::~CImageTaskArray()
{
    DeleteAll();
}

bool CImageTaskArray::Add(CImageTask* task)
{
    if (task == nullptr)
        return false;
    try {
        m_tasks.push_back(task);
    } catch (...) {
        return false;
    }
    return true;
}

CImageTask* CImageTaskArray::GetAt(int position) const
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_tasks[static_cast<size_t>(position)];
}

bool CImageTaskArray::DeleteAt(int position)
{
    CImageTask* task = GetAt(position);
    if (task == nullptr)
        return false;
    m_tasks.erase(m_tasks.begin() + position);
    task->Release();
    return true;
}

void CImageTaskArray::DeleteAll()
{
    std::vector<CImageTask*> tasks;
    tasks.swap(m_tasks);
    for (CImageTask* task : tasks)
        task->Release();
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
        if (m_tasks[i] == task)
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

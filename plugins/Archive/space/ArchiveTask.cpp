#include "base/core/Platform.h"

#include "plugins/Archive/space/ArchiveTask.h"

namespace archive {

CArchiveTask::~CArchiveTask() = default;

int CArchiveTask::Cancel() noexcept
{
    m_cancel.store(1, std::memory_order_release);
    return 0;
}

bool CArchiveTask::SetReveal(const CStringArray& path, HTREEITEM item, bool expand, bool select)
{
    m_revealPath.RemoveAll();
    for (int i = 0; i < path.GetSize(); ++i) {
        if (!m_revealPath.Add(path[i])) {
            m_revealPath.RemoveAll();
            return false;
        }
    }
    m_item = item;
    m_expand = expand;
    m_select = select;
    return true;
}

} // namespace archive

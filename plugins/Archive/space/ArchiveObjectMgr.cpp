#include "base/core/Platform.h"

#include "plugins/Archive/space/ArchiveObjectMgr.h"

#include "plugins/Archive/space/ArchiveExplorerSpace.h"

#include <new>

namespace archive {

CArchiveObjectMgr::CArchiveObjectMgr() = default;

CArchiveObjectMgr::~CArchiveObjectMgr() = default;

int CArchiveObjectMgr::SetService(CArchiveServiceContext* service)
{
    m_service = service;
    return 1;
}

CArchiveExplorerSpace* CArchiveObjectMgr::GetSpace()
{
    if (!m_space) {
        std::unique_ptr<CArchiveExplorerSpace> space(new (std::nothrow) CArchiveExplorerSpace(*this));
        if (!space || !space->CreateRoot())
            return nullptr;
        m_space = std::move(space);
    }
    return m_space.get();
}

} // namespace archive

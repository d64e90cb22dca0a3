#pragma once

#include "base/core/Platform.h"

#include <memory>

namespace archive {

class CArchiveExplorerSpace;
class CArchiveServiceContext;

// The archive service's keeper of the archive space: the service creates it
// with itself, lends it the service when initialised, and destroys it with
// itself, which destroys the space (saving the recent archives).
//
// Threads: main (window) thread only.
class CArchiveObjectMgr
{
public:
    CArchiveObjectMgr();
    ~CArchiveObjectMgr();

    CArchiveObjectMgr(const CArchiveObjectMgr&) = delete;
    CArchiveObjectMgr& operator=(const CArchiveObjectMgr&) = delete;

    // Keeps the pointer (not owned); answers 1.
    int SetService(CArchiveServiceContext* service);
    CArchiveServiceContext* GetService() const noexcept { return m_service; }

    // The space, made with its root on the first call; null only when memory
    // ran out.
    CArchiveExplorerSpace* GetSpace();

private:
    CArchiveServiceContext* m_service = nullptr;
    std::unique_ptr<CArchiveExplorerSpace> m_space;
};

} // namespace archive

#include "base/core/Platform.h"

#include "plugins/Archive/model/ArchiveFolderObserver.h"

namespace archive {

void CArchiveFolderObserver::OnFolderAdded(void*, int, CArchiveFolder*) {}

void CArchiveFolderObserver::OnFolderRemoved(void*, int) {}

void CArchiveFolderObserver::OnFolderChanged(void*, int) {}

void CArchiveFolderObserver::OnLoadResult(void*, int, int) {}

void CArchiveFolderObserver::OnFolderClearing(void*, int) {}

} // namespace archive

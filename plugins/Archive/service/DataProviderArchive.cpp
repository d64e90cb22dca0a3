#include "base/core/Platform.h"

#include "plugins/Archive/service/DataProviderArchive.h"

#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/browse/DataServiceArchive.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/service/ServiceArchive.h"

#include <new>

namespace archive {

CDataProviderArchive::CDataProviderArchive(CServiceArchive* service)
    : CProviderBase(service, kEnabledKey, IDS_ARCHIVE_DATA_NAME, IDS_ARCHIVE_DATA_DESCRIPTION),
      m_archive(service)
{}

int CDataProviderArchive::CanRead(const wchar_t* uri)
{
    return ParseArchiveLocation(uri, nullptr, nullptr, true) != 0 ? 1 : 0;
}

int CDataProviderArchive::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    CDataServiceArchive* reader = new (std::nothrow) CDataServiceArchive(this, m_archive);
    if (reader == nullptr)
        return 0;
    *worker = reader;
    return 1;
}

} // namespace archive

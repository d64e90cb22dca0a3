#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ProviderBase.h"

namespace archive {

class CServiceArchive;

// The archive service's data provider: answers for archive locations and
// makes the worker that reads one entry into memory or composes the preview
// picture of an archive or a folder inside one (CDataServiceArchive). It
// reads no plain files. Made by the service's provider list; the host may ask
// its tests from the loader threads.
class CDataProviderArchive final : public kit::CProviderBase<IDataProvider, IID_IDataProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"DataProvider";

    explicit CDataProviderArchive(CServiceArchive* service);

    // Any "archive" URI, or the path of an existing archive file.
    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;

private:
    ~CDataProviderArchive() override = default;

    CServiceArchive* m_archive;
};

} // namespace archive

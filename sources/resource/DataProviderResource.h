#pragma once

#include "base/core/Platform.h"

#include "sources/common/SourceProviderBase.h"

class CServiceResource;

// Reads one resource of a module as an image file, or a module's folder
// picture.
class CDataProviderResource final : public CSourceProviderBase<IDataProvider, IID_IDataProvider>
{
public:
    explicit CDataProviderResource(CServiceResource* service);

    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;

protected:
    ~CDataProviderResource() override = default;

private:
    CServiceResource* m_serviceResource;
};

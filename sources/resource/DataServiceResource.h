#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

class IServiceManager;

// Reads one resource as a stand-alone image file (BMP, ICO, CUR or the
// resource's own bytes), or, for a module without a query, the module's
// folder picture as BMP data. Runs on the caller's thread.
class CDataServiceResource final : public CDataServiceBase
{
public:
    CDataServiceResource(IDataProvider* provider, IServiceManager* manager);

protected:
    ~CDataServiceResource() override = default;
    int OnExecute(CDataServiceParam& param) override;

private:
    IServiceManager* m_manager;
};

#include "base/core/Platform.h"

#include "services/imaging/TempFileCleanup.h"

#include "services/model/ServiceManager.h"

int ClearServiceTempFiles(IServiceManager* manager)
{
    if (manager == nullptr)
        return 0;
    const int count = manager->GetServiceCount();
    for (int i = 0; i < count; ++i) {
        IService* service = manager->GetService(i);
        // The part is lent: QueryInterface takes no reference.
        void* part = nullptr;
        if (service == nullptr || !service->QueryInterface(IID_ITempFileService, &part) || part == nullptr)
            continue;
        ITempFileService* tempFiles = static_cast<ITempFileService*>(part);
        if (tempFiles->HasTempFiles() != 0)
            tempFiles->ClearTempFiles();
    }
    return 1;
}

#include "base/core/Platform.h"

#include "sources/common/NestingSourceService.h"

#include "base/core/Result.h"

CNestingSourceService::CNestingSourceService(ISourceProvider* provider) : CSourceServiceBase(provider)
{
    m_searcher.SetHandler(this);
}

int CNestingSourceService::IsCancelled()
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr ? controller->IsCancelled() : 0;
}

int CNestingSourceService::InsertItem(IImageSource* source)
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr ? controller->InsertItem(source) : kResultFail;
}

int CNestingSourceService::AddItem(IImageSource* source)
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr ? controller->AddItem(source) : kResultFail;
}

int CNestingSourceService::IsSilent()
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr ? controller->IsSilent() : 1;
}

HWND CNestingSourceService::GetOwnerWindow()
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr ? controller->GetOwnerWindow() : nullptr;
}

IServiceManager* CNestingSourceService::GetServiceManager()
{
    ISourceProvider* provider = GetProvider();
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

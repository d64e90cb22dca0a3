#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

#include "base/core/Result.h"
#include "image/raster/Image.h"

namespace {

// Runs on the cancelling thread while the codec runs on the worker's: it
// only sets the flag that the codec polls.
int CancelImage(void* context)
{
    if (context == nullptr)
        return kResultFail;
    static_cast<CImage*>(context)->SetCancelled(true);
    return kResultOk;
}

} // namespace

void TieCancelToImage(IController* controller, CImage* image)
{
    if (controller != nullptr)
        controller->SetCancelCallback(&CancelImage, image);
}

void UntieCancel(IController* controller)
{
    if (controller != nullptr)
        controller->SetCancelCallback(nullptr, nullptr);
}

int CSourceServiceBase::Search(const wchar_t* uri)
{
    if (uri == nullptr)
        return kResultFail;
    return OnSearch(uri);
}

int CDataServiceBase::Execute(CDataServiceParam* param)
{
    const int result = CheckRequest(param);
    return result < 0 ? result : OnExecute(*param);
}

int CDecodeServiceBase::Decode(CDecodeServiceParam* param)
{
    const int result = CheckRequest(param);
    return result < 0 ? result : OnDecode(*param);
}

int CEncodeServiceBase::Encode(CEncodeServiceParam* param)
{
    const int result = CheckRequest(param);
    return result < 0 ? result : OnEncode(*param);
}

int CAttributeServiceBase::Execute(CAttributeServiceParam* param)
{
    const int result = CheckRequest(param);
    return result < 0 ? result : OnExecute(*param);
}

int CMonitorServiceBase::Start(const wchar_t* uri)
{
    if (uri == nullptr)
        return kResultFail;
    return OnStart(uri);
}

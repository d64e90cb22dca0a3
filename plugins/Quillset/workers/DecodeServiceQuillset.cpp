#include "base/core/Platform.h"

#include "plugins/Quillset/workers/DecodeServiceQuillset.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "base/streams/Stream.h"
#include "base/text/String.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/DecodeFlags.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"

#include <memory>
#include <new>

namespace quillset {

namespace {

// The brush index the request asks for: 0 for data that holds the brush
// alone, else the one its URI names. -1 when there is none.
int RequestedBrushIndex(const CDecodeServiceParam& param)
{
    if ((param.flags & kDecodeFlagWholeContainer) == 0)
        return 0;
    CString setPath;
    CString brushPart;
    if (param.uri == nullptr || param.uri[0] == L'\0' ||
        SplitBrushUri(param.uri, &setPath, &brushPart, false) == 0)
        return -1;
    if (brushPart.IsEmpty())
        return 0;
    const int number = ParseBrushNumber(brushPart);
    return number < 1 ? -1 : number - 1;
}

} // namespace

int CDecodeServiceQuillset::OnDecode(CDecodeServiceParam& param)
{
    if (param.data == nullptr || param.image == nullptr || param.extension == nullptr)
        return kResultFail;
    IDecodeServiceController* controller = GetController();
    if (controller != nullptr && controller->IsCancelled() != 0)
        return kResultCancelled;
    if (!IsBrushExtension(param.extension))
        return kResultNotSupported;
    const int index = RequestedBrushIndex(param);
    if (index < 0)
        return kResultFail;

    std::unique_ptr<CImageQuillset> brush(new (std::nothrow) CImageQuillset());
    if (!brush)
        return kResultFail;
    const uint32_t flags = (param.flags & kDecodeFlagInfoOnly) != 0 ? kDecodeHeaderOnly : 0;
    TieCancelToImage(brush.get());
    const int result =
        brush->LoadBrush(static_cast<Stream*>(param.data), flags, index, m_service->GetBrushPixel());
    UntieCancel();
    if (result < 0)
        return result;

    if (param.update != nullptr) {
        param.update->SetFrameCount(brush->GetFrameCount());
        param.update->SetMask(param.update->GetMask() | kUpdateFrameCount);
    }
    CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl());
    if (!wrapper)
        return kResultOutOfMemory;
    wrapper->SetImage(brush.release());
    *param.image = wrapper.Detach();
    return kResultOk;
}

} // namespace quillset

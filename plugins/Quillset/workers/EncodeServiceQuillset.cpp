#include "base/core/Platform.h"

#include "plugins/Quillset/workers/EncodeServiceQuillset.h"

#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "base/streams/Stream.h"
#include "image/layered/FrameContainerReader.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"

namespace quillset {

int CEncodeServiceQuillset::OnEncode(CEncodeServiceParam& param)
{
    if (param.source == nullptr || param.extension == nullptr || param.destination == nullptr)
        return kResultFail;
    if (!IsBrushExtension(param.extension))
        return kResultNotSupported;
    Stream* source = param.source;
    CFrameContainerReader reader;
    if (!reader.Open(source) || reader.GetFrameCount() < 1 || !reader.SeekFrame(0))
        return kResultFail;
    reader.Detach();
    CImageQuillset brush;
    if (!brush.ReadRawFrame(source))
        return kResultFail;
    TieCancelToImage(&brush);
    const int result = brush.SaveSingleStatus(param.destination);
    UntieCancel();
    return result == kResultOk ? kResultOk : kResultFail;
}

} // namespace quillset

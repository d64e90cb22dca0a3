#include "base/core/Platform.h"

#include "plugins/Quillset/workers/DataServiceQuillset.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "base/streams/Stream.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "plugins/Quillset/workers/BrushSetFile.h"

#include <new>

namespace quillset {

int CDataServiceQuillset::OnExecute(CDataServiceParam& param)
{
    // Nothing thrown may leave the library: the host is built apart.
    try {
        return Run(param);
    } catch (...) {
        return kResultFail;
    }
}

int CDataServiceQuillset::Run(CDataServiceParam& param)
{
    if (param.uri == nullptr || param.uri[0] == L'\0' || param.data == nullptr)
        return kResultFail;
    CString setPath;
    CString brushPart;
    if (!HasBrushScheme(param.uri) || SplitBrushUri(param.uri, &setPath, &brushPart, false) == 0)
        return kResultFail;
    if (!brushPart.IsEmpty()) {
        if ((param.flags & kDataFlagWholeContainer) == 0)
            return ReadBrush(setPath, brushPart, param);
        param.outFlags |= kDataOutWholeContainer;
    }
    return ReadBrushSetData(m_service->GetServiceManager(), GetController(), GetProvider(), setPath,
                            param.update, param.data);
}

int CDataServiceQuillset::ReadBrush(const CString& setPath, const CString& brushPart,
                                    CDataServiceParam& param)
{
    const int number = ParseBrushNumber(brushPart);
    if (number < 1)
        return kResultFail;
    CImageQuillset brush;
    {
        CKnownPtr<IImageData> data;
        const int read = ReadBrushSetData(m_service->GetServiceManager(), GetController(), GetProvider(),
                                          setPath, nullptr, data.Out());
        if (read < 0)
            return read;
        TieCancelToImage(&brush);
        const int result =
            brush.LoadBrush(static_cast<Stream*>(data.Get()), 0, number - 1, m_service->GetBrushPixel());
        UntieCancel();
        if (result < 0)
            return result;
    }
    IDataServiceController* controller = GetController();
    if (controller != nullptr && controller->IsCancelled() != 0)
        return kResultCancelled;

    CKnownPtr<CImageDataMemory> memory(new (std::nothrow) CImageDataMemory());
    if (!memory)
        return kResultOutOfMemory;
    if (brush.SaveSingleStatus(memory.Get()) != kResultOk)
        return kResultFail;
    const uint32_t size = memory->GetSize();
    if (param.update != nullptr && size != 0) {
        param.update->SetFileSize(size);
        param.update->SetMask(param.update->GetMask() | kUpdateFileSize);
    }
    if (!memory->Seek(0, 0, nullptr))
        return kResultFail;
    *param.data = memory.Detach();
    return kResultOk;
}

} // namespace quillset

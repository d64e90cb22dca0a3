#include "base/core/Platform.h"

#include "plugins/Quillset/workers/SourceServiceQuillset.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "base/streams/Stream.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "plugins/Quillset/workers/BrushSetFile.h"
#include "services/model/ServiceManager.h"

namespace quillset {

int CSourceServiceQuillset::OnSearch(const wchar_t* uri)
{
    ISourceServiceController* controller = GetController();
    if (controller == nullptr)
        return kResultFail;
    CString setPath;
    CString brushPart;
    if (SplitBrushUri(uri, &setPath, &brushPart, false) == 0)
        return kResultNotSupported;
    m_uri = uri;
    m_setPath = setPath;

    const SBrushSetTimes times = ReadBrushSetTimes(setPath);
    int count = 0;
    {
        CKnownPtr<IImageData> data;
        if (ReadBrushSetData(m_service->GetServiceManager(), controller, nullptr, setPath, nullptr,
                             data.Out()) < 0)
            return kResultFail;
        CImageQuillset counter;
        count = counter.GetBrushCount(static_cast<Stream*>(data.Get()));
    }
    // A file that is no brush set lists as an empty folder.
    if (count < 1)
        return kResultOk;

    CString title;
    CString extension;
    SplitBrushSetPath(setPath, title, extension);
    if (!brushPart.IsEmpty()) {
        const int number = ParseBrushNumber(brushPart);
        if (number < 1)
            return kResultFail;
        if (number > count)
            return kResultNotFound;
        ReportBrush(title, extension, number - 1, times);
        return kResultOk;
    }
    for (int index = 0; index < count; ++index) {
        if (controller->IsCancelled() != 0)
            return kResultCancelled;
        // One brush that cannot be listed does not hide the others.
        ReportBrush(title, extension, index, times);
    }
    return kResultOk;
}

int CSourceServiceQuillset::ReportBrush(const CString& title, const CString& extension, int index,
                                        const SBrushSetTimes& times)
{
    CString brushUri;
    CString name;
    MakeBrushNames(m_setPath, title, index, extension, &brushUri, &name);
    IServiceManager* manager = m_service->GetServiceManager();
    if (manager == nullptr || manager->HasDecodeProvider(extension) == 0)
        return kResultSkipped;
    CKnownPtr<CImageSourceVirtualFile> source =
        CreateBrushSource(brushUri, name, extension, times, GetProvider());
    if (!source)
        return kResultFail;
    const int result = GetController()->AddItem(source.Get());
    if (result < 0)
        return result;
    // The controller took the item.
    source.Detach();
    return kResultOk;
}

} // namespace quillset

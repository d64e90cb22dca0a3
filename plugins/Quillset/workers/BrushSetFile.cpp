#include "base/core/Platform.h"

#include "plugins/Quillset/workers/BrushSetFile.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "services/bases/FileDataServiceBridge.h"
#include "services/model/WorkerInterfaces.h"

namespace quillset {

namespace {

// A storage worker's controller is a bare IController: only a data
// controller can stand as the bridge's outer controller.
IDataServiceController* AsBrushDataController(IController* controller)
{
    void* data = nullptr;
    if (controller != nullptr && controller->QueryInterface(IID_IDataServiceController, &data) != 0)
        return static_cast<IDataServiceController*>(data);
    return nullptr;
}

} // namespace

int ReadBrushSetData(IServiceManager* manager, IController* controller, IDataProvider* excluded,
                     const wchar_t* path, IImageUpdate* update, IImageData** data)
{
    if (path == nullptr || path[0] == L'\0' || data == nullptr)
        return kResultFail;
    CFileDataServiceBridge bridge(manager, AsBrushDataController(controller), excluded);
    CKnownPtr<IImageData> read;
    const int result = bridge.ReadData(path, nullptr, update, read.Out());
    if (result < 0)
        return result;
    if (!read)
        return kResultFail;
    // Bridges leave the data where its writer stopped.
    if (!read->Seek(0, 0, nullptr))
        return kResultFail;
    *data = read.Detach();
    return kResultOk;
}

} // namespace quillset

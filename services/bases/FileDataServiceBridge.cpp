#include "base/core/Platform.h"

#include "services/bases/FileDataServiceBridge.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataFile.h"

#include <new>

int CFileDataServiceBridge::ReadData(const wchar_t* uri, ILocation* location, IImageUpdate* update,
                                     IImageData** data)
{
    const int result = CDataServiceBridge::ReadData(uri, location, update, data);
    if (result >= 0 || uri == nullptr || uri[0] == L'\0' || data == nullptr)
        return result;
    CKnownPtr<CImageDataFile> file(new (std::nothrow) CImageDataFile());
    // Others may go on reading, writing or deleting the file while it is read.
    if (!file || !file->Open(uri, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultFail;
    *data = file.Detach();
    return kResultOk;
}

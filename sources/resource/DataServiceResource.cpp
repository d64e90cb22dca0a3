#include "base/core/Platform.h"

#include "sources/resource/DataServiceResource.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageDataMemory.h"
#include "services/model/ItemInterfaces.h"
#include "sources/resource/ResourceEnumerator.h"
#include "sources/resource/ResourceFolderImageComposer.h"
#include "sources/resource/ResourceUri.h"

#include <new>

CDataServiceResource::CDataServiceResource(IDataProvider* provider, IServiceManager* manager)
    : CDataServiceBase(provider), m_manager(manager)
{}

int CDataServiceResource::OnExecute(CDataServiceParam& param)
{
    if (param.uri == nullptr || param.data == nullptr)
        return kResultFail;
    CString path;
    CString query;
    if (!ParseResourceUri(param.uri, &path, &query, false))
        return kResultFail;

    if (!query.IsEmpty()) {
        CString type;
        CString kind;
        CString value;
        if (!ParseResourceQuery(query, type, kind, value))
            return kResultFail;
        CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
        if (!data)
            return kResultFail;
        const int result = ReadResourceImage(path, type, kind, value, data.Get());
        if (result != kResultOk)
            return result;
        data->Seek(0, 0, nullptr);
        *param.data = data.Detach();
        return kResultOk;
    }

    CResourceFolderImageComposer composer(path, m_manager, GetController());
    IImageData* data = nullptr;
    CString format;
    const int result = composer.Compose(&data, format);
    if (result < 0)
        return result;
    *param.data = data;
    if (param.update != nullptr) {
        param.update->SetFormat(format);
        param.update->SetMask(param.update->GetMask() | kUpdateFormat);
    }
    return result;
}

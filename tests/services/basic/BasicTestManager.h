#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageData.h"
#include "services/basic/DataProviderBasic.h"
#include "services/basic/DecodeProviderBasic.h"
#include "support/FakeServiceManager.h"

#include <shlwapi.h>

namespace test {

// A service manager whose reading and thumbnail loading go through the
// Basic data and decode workers, as the real manager's conveniences do, so a
// folder picture's samples come the way they will in the program.
class CBasicTestManager : public CFakeServiceManager
{
public:
    explicit CBasicTestManager(CBasicServiceAccess* access)
        : m_data(new CDataProviderBasic(nullptr, access)), m_decode(new CDecodeProviderBasic(nullptr, access))
    {
        dataProvider = m_data.Get();
    }

    int HasDecodeProvider(const wchar_t* extension) override { return m_decode->IsSupported(extension); }
    IDecodeProvider* FindDecodeProvider(const wchar_t* extension) override
    {
        return m_decode->IsSupported(extension) ? m_decode.Get() : nullptr;
    }

    int LoadThumbnail(IDataServiceController* dataController, IDecodeServiceController* decodeController,
                      const wchar_t* uri, ILocation*, const wchar_t* extension, const SIZE* wanted,
                      IImageUpdate* update, IImage** image) override
    {
        ++thumbnailCount;
        lastDataController = dataController;
        lastDecodeController = decodeController;
        if (uri == nullptr || extension == nullptr || image == nullptr)
            return -1;
        IImageData* rawData = nullptr;
        const int read = Read(dataController, uri, update, true, wanted, &rawData);
        if (read < 0)
            return read;
        CKnownPtr<IImageData> data(rawData);
        IDecodeService* rawWorker = nullptr;
        if (m_decode->HasCapability(kDecodeCapabilityThumbnail, extension))
            m_decode->CreateThumbnailService(&rawWorker);
        else
            m_decode->CreateService(&rawWorker);
        CKnownPtr<IDecodeService> worker(rawWorker);
        if (!worker)
            return -18;
        worker->SetController(decodeController);
        CDecodeServiceParam param;
        param.data = data.Get();
        param.extension = extension;
        param.wantedWidth = wanted != nullptr ? wanted->cx : 0;
        param.wantedHeight = wanted != nullptr ? wanted->cy : 0;
        param.update = update;
        param.image = image;
        return worker->Decode(&param);
    }

    int ReadData(IDataServiceController* controller, const wchar_t* uri, ILocation*, IImageUpdate* update,
                 IImageData** data) override
    {
        ++readCount;
        lastReadController = controller;
        return Read(controller, uri, update, false, nullptr, data);
    }

    int thumbnailCount = 0;
    IDataServiceController* lastDataController = nullptr;
    IDecodeServiceController* lastDecodeController = nullptr;

private:
    int Read(IDataServiceController* controller, const wchar_t* uri, IImageUpdate* update, bool thumbnail,
             const SIZE* wanted, IImageData** data)
    {
        IDataService* rawWorker = nullptr;
        m_data->CreateService(&rawWorker);
        CKnownPtr<IDataService> worker(rawWorker);
        if (!worker)
            return -18;
        worker->SetController(controller);
        CDataServiceParam param;
        param.uri = uri;
        param.data = data;
        param.update = update;
        param.flags = thumbnail ? kDataFlagThumbnail : 0u;
        param.wantedWidth = wanted != nullptr ? wanted->cx : 0;
        param.wantedHeight = wanted != nullptr ? wanted->cy : 0;
        return worker->Execute(&param);
    }

    CKnownPtr<CDataProviderBasic> m_data;
    CKnownPtr<CDecodeProviderBasic> m_decode;
};

} // namespace test

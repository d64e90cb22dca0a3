#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceManager.h"

#include <functional>

namespace test {

// A service manager that answers every lookup with nothing, except the data
// lookup and ReadData, which a test sets. It records the controller that
// ReadData was given. The settings facade and the password provider are the
// test's, lent through the setters (none by default), as the host lends its
// own to a service that never releases them.
class CFakeServiceManager : public IServiceManager
{
public:
    IDataProvider* dataProvider = nullptr;
    std::function<int(const wchar_t*, IImageData**)> readData;
    IDataServiceController* lastReadController = nullptr;
    int readCount = 0;

    CFakeServiceManager() = default;
    virtual ~CFakeServiceManager() = default;

    void SetSettings(IPersistentKeyService* settings) { m_settings = settings; }
    void SetPasswordProvider(IPasswordProvider* passwords) { m_passwords = passwords; }

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IServiceManager))
            return 0;
        if (object != nullptr)
            *object = static_cast<IServiceManager*>(this);
        return 1;
    }
    void Release() override {}
    int GetServiceCount() override { return 0; }
    IService* GetService(int) override { return nullptr; }
    int HasSourceProvider(const wchar_t*) override { return 0; }
    int HasSourceProviderEx(const wchar_t*, int*) override { return 0; }
    int HasDataProvider(const wchar_t* uri) override { return FindDataProvider(uri) != nullptr ? 1 : 0; }
    int HasDecodeProvider(const wchar_t*) override { return 0; }
    int HasEncodeProvider(const wchar_t*) override { return 0; }
    int HasReservedKindProvider(const wchar_t*) override { return 0; }
    int HasAttributeProvider(const wchar_t*, const wchar_t*) override { return 0; }
    ISourceProvider* FindSourceProvider(const wchar_t*) override { return nullptr; }
    ISourceProvider* FindSourceProviderEx(const wchar_t*, int*) override { return nullptr; }
    IDataProvider* FindDataProvider(const wchar_t*) override { return dataProvider; }
    IDecodeProvider* FindDecodeProvider(const wchar_t*) override { return nullptr; }
    IEncodeProvider* FindEncodeProvider(const wchar_t*) override { return nullptr; }
    IProvider* FindReservedKindProvider(const wchar_t*) override { return nullptr; }
    IAttributeProvider* FindAttributeProvider(const wchar_t*, const wchar_t*) override { return nullptr; }
    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID*) override
    {
        return nullptr;
    }
    IOffSiteViewer* FindViewer(const wchar_t*) override { return nullptr; }
    int LoadImage(IDataServiceController*, IDecodeServiceController*, const wchar_t*, ILocation*,
                  const wchar_t*, IImageUpdate*, IImage**) override
    {
        return -14;
    }
    int LoadThumbnail(IDataServiceController*, IDecodeServiceController*, const wchar_t*, ILocation*,
                      const wchar_t*, const SIZE*, IImageUpdate*, IImage**) override
    {
        return -14;
    }
    int ReadData(IDataServiceController* controller, const wchar_t* uri, ILocation*, IImageUpdate*,
                 IImageData** data) override
    {
        ++readCount;
        lastReadController = controller;
        return readData ? readData(uri, data) : -12;
    }
    int EncodeImage(IDataServiceController*, IImageData*, const wchar_t*, uint32_t, uint32_t, int,
                    IImageData*) override
    {
        return -13;
    }
    int EncodeImageDefault(IDataServiceController*, IImageData*, const wchar_t*, IImageData*) override
    {
        return -13;
    }
    int DecodeImageData(IDecodeServiceController*, IImageData*, const wchar_t*, const SIZE*, uint32_t,
                        IImageUpdate*, IImage**) override
    {
        return -14;
    }
    int ConvertImageData(IDecodeServiceController*, IDataServiceController*, IImageData*, const wchar_t*,
                         const wchar_t*, IImageData*) override
    {
        return -14;
    }
    int StoreImageData(HWND, const wchar_t*, IImageData*, const wchar_t*, const wchar_t*, const wchar_t*,
                       const uint64_t*, int, IImageUpdate*, ProgressObserver*) override
    {
        return -15;
    }
    IPersistentKeyService* GetSettings() override { return m_settings; }
    IProgressTaskService* CreateProgressTaskService() override { return nullptr; }
    int GetOpenFilter(IString*) override { return 0; }
    int GetSaveFilter(IString*) override { return 0; }
    IPasswordProvider* GetPasswordProvider() override { return m_passwords; }
    int OpenLocation(const wchar_t*) override { return -1; }
    HWND GetMainWindow() override { return nullptr; }
    int GetDpi() override { return 0; }

private:
    IPersistentKeyService* m_settings = nullptr;
    IPasswordProvider* m_passwords = nullptr;
};

} // namespace test

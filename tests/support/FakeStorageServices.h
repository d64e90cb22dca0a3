#pragma once

// A service manager whose storage provider answers every storage request
// through a test's script, so the item operations run against scripted
// results: the script sees the operation's identity and its request record
// and answers the worker's result. Encoding answers through a second script.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "services/model/ImageSourceLocalFile.h"
#include "support/FakeServiceManager.h"

#include <functional>
#include <new>

namespace test {

using StorageScript = std::function<int(const GUID& kind, void* request)>;

// One worker object carrying all five storage parts, as the real providers'
// do.
class CFakeStorageWorker : public ICreateStorageService,
                           public IDeleteStorageService,
                           public IRenameStorageService,
                           public IUpdateStorageService,
                           public IMoveStorageService
{
public:
    CFakeStorageWorker(IStorageProvider* provider, const StorageScript& script)
        : m_provider(provider), m_script(script)
    {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IStorageProvider* GetProvider() override { return m_provider; }
    void SetController(IController*) override {}
    int CreateItem(CCreateStorageParam* param) override { return m_script(IID_ICreateStorageService, param); }
    int DeleteItem(CDeleteStorageParam* param) override { return m_script(IID_IDeleteStorageService, param); }
    int RenameItem(CRenameStorageParam* param) override { return m_script(IID_IRenameStorageService, param); }
    int UpdateItem(CUpdateStorageParam* param) override { return m_script(IID_IUpdateStorageService, param); }
    int MoveItem(CMoveStorageParam* param) override { return m_script(IID_IMoveStorageService, param); }

    ~CFakeStorageWorker() override = default;

private:
    IStorageProvider* m_provider;
    StorageScript m_script;
};

class CFakeStorageServiceProvider : public IStorageProvider
{
public:
    StorageScript script;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"Fake storage"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IStorageProvider;
        return 1;
    }
    IService* GetService() override { return nullptr; }
    int CanStore(const wchar_t*, const wchar_t*, const GUID*) override { return 1; }
    int SupportsOperation(const GUID*) override { return 1; }
    int GetStorageLevel() override { return 0; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID* operation, void** worker) override
    {
        if (operation == nullptr || worker == nullptr)
            return 0;
        auto* object = new (std::nothrow) CFakeStorageWorker(this, script);
        if (object == nullptr)
            return 0;
        if (SameGuid(*operation, IID_ICreateStorageService))
            *worker = static_cast<ICreateStorageService*>(object);
        else if (SameGuid(*operation, IID_IDeleteStorageService))
            *worker = static_cast<IDeleteStorageService*>(object);
        else if (SameGuid(*operation, IID_IRenameStorageService))
            *worker = static_cast<IRenameStorageService*>(object);
        else if (SameGuid(*operation, IID_IUpdateStorageService))
            *worker = static_cast<IUpdateStorageService*>(object);
        else
            *worker = static_cast<IMoveStorageService*>(object);
        return 1;
    }
    ~CFakeStorageServiceProvider() override = default;
};

class CFakeStorageManager : public CFakeServiceManager
{
public:
    CFakeStorageServiceProvider storage;
    // Null: no storage provider serves anything.
    bool hasStorage = true;
    bool hasEncoder = true;
    std::function<int(const wchar_t* extension, IImageData* destination)> encode;

    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID*) override
    {
        return hasStorage ? &storage : nullptr;
    }
    int HasEncodeProvider(const wchar_t*) override { return hasEncoder ? 1 : 0; }
    int EncodeImageDefault(IDataServiceController*, IImageData*, const wchar_t* extension,
                           IImageData* destination) override
    {
        return encode ? encode(extension, destination) : kResultOk;
    }
};

// Appends an item of the local file system with that address and name.
inline void AddTestItem(CImageController& controller, const wchar_t* uri, const wchar_t* name,
                        const wchar_t* extension = L"jpg")
{
    auto* source = new CImageSourceLocalFile(nullptr);
    source->SetUri(uri);
    source->SetName(name);
    source->SetExtension(extension);
    controller.AddItem(new CImageItem(source));
}

} // namespace test

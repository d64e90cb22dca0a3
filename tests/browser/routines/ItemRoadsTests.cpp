// The roads of the item routines through scripted providers: which worker
// runs with which size and flags for each capability, the retries, and the
// codes when a provider fails; every worker and data object is released.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "browser/items/ImageItem.h"
#include "browser/routines/ItemRoutines.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "services/model/ImageSourceBase.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

int g_liveObjects = 0;

class CCountedData : public CImageDataMemory
{
public:
    CCountedData() { ++g_liveObjects; }
    ~CCountedData() override { --g_liveObjects; }
};

IImage* Picture(int width, int height)
{
    auto* image = new CImageImpl;
    auto* raster = new CImage;
    raster->Create(width, height, 24);
    image->SetImage(raster);
    return image;
}

template <class T> class CProviderBase : public T
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"scripted"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
};

// What a scripted decoder answers: a result, and on success an image of
// the size asked for (or this size without one).
struct DecodeScript
{
    int result = 0;
    const wchar_t* reportType = nullptr; // with -25: the type the bytes have
    int width = 800;
    int height = 600;
};

std::wstring Describe(const wchar_t* who, const CDecodeServiceParam& param)
{
    return std::wstring(who) + L"(" + param.extension + L" " + std::to_wstring(param.wantedWidth) + L"x" +
           std::to_wstring(param.wantedHeight) + L" f" + std::to_wstring(param.flags) +
           (param.data != nullptr ? L" data" : L" nodata") + L")";
}

class CScriptedDecoder;

class CScriptedDecodeProvider : public CProviderBase<IDecodeProvider>
{
public:
    CScriptedDecodeProvider(const wchar_t* type, std::vector<std::wstring>& journal)
        : m_type(type), m_journal(journal)
    {}
    int IsSupported(const wchar_t* extension) override { return m_type == extension ? 1 : 0; }
    int HasCapability(int capability, const wchar_t*) override
    {
        return capability >= 0 && capability < 4 && capabilities[capability] ? 1 : 0;
    }
    int CreateService(IDecodeService** worker) override;
    int CreateThumbnailService(IDecodeService** worker) override;

    bool capabilities[4] = {};
    bool makesWorkers = true;
    DecodeScript normal;
    DecodeScript thumbnail;

private:
    friend class CScriptedDecoder;
    std::wstring m_type;
    std::vector<std::wstring>& m_journal;
};

class CScriptedDecoder : public IDecodeService
{
public:
    CScriptedDecoder(CScriptedDecodeProvider* provider, bool thumbnail)
        : m_provider(provider), m_thumbnail(thumbnail)
    {
        ++g_liveObjects;
    }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override
    {
        --g_liveObjects;
        delete this;
    }
    IDecodeProvider* GetProvider() override { return m_provider; }
    void SetController(IDecodeServiceController*) override {}
    int Decode(CDecodeServiceParam* param) override
    {
        m_provider->m_journal.push_back(Describe(m_thumbnail ? L"thumbnail" : L"normal", *param));
        const DecodeScript& script = m_thumbnail ? m_provider->thumbnail : m_provider->normal;
        if (script.result < 0) {
            if (script.reportType != nullptr && param->update != nullptr) {
                param->update->SetFormat(script.reportType);
                param->update->SetMask(param->update->GetMask() | kUpdateFormat);
            }
            return script.result;
        }
        const bool sized = param->wantedWidth > 0 && param->wantedHeight > 0;
        *param->image = Picture(sized ? param->wantedWidth * 2 : script.width,
                                sized ? param->wantedHeight * 2 : script.height);
        return kResultOk;
    }

private:
    CScriptedDecodeProvider* m_provider;
    bool m_thumbnail;
};

int CScriptedDecodeProvider::CreateService(IDecodeService** worker)
{
    if (!makesWorkers)
        return 0;
    *worker = new CScriptedDecoder(this, false);
    return 1;
}

int CScriptedDecodeProvider::CreateThumbnailService(IDecodeService** worker)
{
    if (!makesWorkers)
        return 0;
    *worker = new CScriptedDecoder(this, true);
    return 1;
}

class CScriptedReader;

class CScriptedDataProvider : public CProviderBase<IDataProvider>
{
public:
    explicit CScriptedDataProvider(std::vector<std::wstring>& journal) : m_journal(journal) {}
    int CanRead(const wchar_t*) override { return 1; }
    int CanReadFile(const wchar_t*) override { return 1; }
    int CreateService(IDataService** worker) override;

    // The out flags the read answers with (bit 1: the data is a thumbnail).
    uint32_t outFlags = 0;
    // The data is a thumbnail only the first time.
    bool thumbnailOnce = false;

private:
    friend class CScriptedReader;
    std::vector<std::wstring>& m_journal;
};

class CScriptedReader : public IDataService
{
public:
    explicit CScriptedReader(CScriptedDataProvider* provider) : m_provider(provider) { ++g_liveObjects; }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override
    {
        --g_liveObjects;
        delete this;
    }
    IDataProvider* GetProvider() override { return m_provider; }
    void SetController(IDataServiceController*) override {}
    int Execute(CDataServiceParam* param) override
    {
        m_provider->m_journal.push_back(L"read(f" + std::to_wstring(param->flags) + L")");
        auto* data = new CCountedData;
        const uint8_t bytes[16] = {1, 2, 3};
        data->Write(bytes, sizeof bytes);
        data->Seek(0, 0, nullptr);
        *param->data = data;
        param->outFlags = m_provider->outFlags;
        if (m_provider->thumbnailOnce)
            m_provider->outFlags &= ~uint32_t(kDataOutThumbnail);
        return kResultOk;
    }

private:
    CScriptedDataProvider* m_provider;
};

int CScriptedDataProvider::CreateService(IDataService** worker)
{
    *worker = new CScriptedReader(this);
    return 1;
}

class CScriptedManager : public test::CFakeServiceManager
{
public:
    CScriptedManager() : data(journal), aaa(L"aaa", journal), bbb(L"bbb", journal) { dataProvider = &data; }
    IDecodeProvider* FindDecodeProvider(const wchar_t* extension) override
    {
        if (aaa.IsSupported(extension))
            return &aaa;
        if (bbb.IsSupported(extension))
            return &bbb;
        return nullptr;
    }
    IPersistentKeyService* GetSettings() override { return &settings; }

    std::vector<std::wstring> journal;
    CScriptedDataProvider data;
    CScriptedDecodeProvider aaa;
    CScriptedDecodeProvider bbb;
    test::CFakeSettings settings;
};

struct RoadCase
{
    const char* what;
    std::function<void(CScriptedManager&)> script;
    const wchar_t* type;
    int result;
    std::vector<std::wstring> journal;
    int width; // of the thumbnail, 0: none
};

class ItemRoads : public ::testing::Test
{
protected:
    void SetUp() override { g_liveObjects = 0; }

    CImageItem* Item(const wchar_t* type)
    {
        auto* source = new CImageSourceBase(nullptr);
        source->SetUri(L"scripted://item");
        source->SetFormat(type);
        m_items.push_back(std::make_unique<CImageItem>(source));
        return m_items.back().get();
    }

    test::CTempFolder m_cache;
    std::vector<std::unique_ptr<CImageItem>> m_items;
};

TEST_F(ItemRoads, ThumbnailsTakeTheRoadTheCapabilitiesAndTheReadChoose)
{
    const RoadCase cases[] = {
        {"the data is a thumbnail: the normal decoder takes the size",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.data.outFlags = kDataOutThumbnail;
         },
         L"aaa",
         0,
         {L"read(f2)", L"normal(aaa 96x96 f0 data)"},
         96},
        {"plain data: the thumbnail decoder",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.aaa.capabilities[kDecodeCapabilityThumbnail] = true;
         },
         L"aaa",
         0,
         {L"read(f2)", L"thumbnail(aaa 96x96 f0 data)"},
         96},
        {"no capability 1: the size-taking road is not asked for",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityThumbnail] = true;
             m.data.outFlags = kDataOutThumbnail;
         },
         L"aaa",
         0,
         {L"read(f0)", L"thumbnail(aaa 96x96 f0 data)"},
         96},
        {"no thumbnail decoder: the full decode",
         [](CScriptedManager&) {},
         L"aaa",
         0,
         {L"read(f0)", L"normal(aaa 0x0 f0 data)"},
         96},
        {"the thumbnail decoder fails: the full decode of the same data",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityThumbnail] = true;
             m.aaa.thumbnail.result = kResultUnreadable;
         },
         L"aaa",
         0,
         {L"read(f0)", L"thumbnail(aaa 96x96 f0 data)", L"normal(aaa 0x0 f0 data)"},
         96},
        {"a cancelled thumbnail decoder is not followed by a full decode",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityThumbnail] = true;
             m.aaa.thumbnail.result = kResultCancelled;
         },
         L"aaa",
         kResultCancelled,
         {L"read(f0)", L"thumbnail(aaa 96x96 f0 data)"},
         0},
        {"a handed thumbnail that does not decode: start over without it",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.aaa.capabilities[kDecodeCapabilityThumbnail] = true;
             m.aaa.normal.result = kResultUnreadable;
             m.data.outFlags = kDataOutThumbnail;
             m.data.thumbnailOnce = true;
         },
         L"aaa",
         0,
         {L"read(f2)", L"normal(aaa 96x96 f0 data)", L"read(f0)", L"thumbnail(aaa 96x96 f0 data)"},
         96},
        {"capability 2: the decoder reads the item itself",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.aaa.capabilities[kDecodeCapabilityReadsItself] = true;
         },
         L"aaa",
         0,
         {L"normal(aaa 96x96 f0 nodata)"},
         96},
        {"capability 3: the whole container is asked for and decoded with flag 4",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.aaa.capabilities[kDecodeCapabilityWholeContainer] = true;
             m.data.outFlags = kDataOutThumbnail | kDataOutWholeContainer;
         },
         L"aaa",
         0,
         {L"read(f6)", L"normal(aaa 96x96 f4 data)"},
         96},
        {"the bytes are of another type: once more as that type",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.aaa.normal = {kResultUnreadable, L"bbb"};
             m.data.outFlags = kDataOutThumbnail;
         },
         L"aaa",
         0,
         {L"read(f2)", L"normal(aaa 96x96 f0 data)", L"normal(bbb 96x96 f0 data)"},
         96},
        {"the reported type has no decoder",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityColorManagement] = true;
             m.aaa.normal = {kResultUnreadable, L"zzz"};
             m.data.outFlags = kDataOutThumbnail;
         },
         // Started over without the handed thumbnail, the full decode meets
         // the same report.
         L"aaa",
         kResultNoDecodeProvider,
         {L"read(f2)", L"normal(aaa 96x96 f0 data)", L"read(f0)", L"normal(aaa 0x0 f0 data)"},
         0},
        {"a provider that makes no worker",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityThumbnail] = true;
             m.aaa.makesWorkers = false;
         },
         L"aaa",
         kResultNoWorker,
         {L"read(f0)"},
         0},
        {"a type nobody decodes",
         [](CScriptedManager&) {},
         L"zzz",
         kResultNoDecodeProvider,
         {L"read(f0)"},
         0},
    };
    for (const RoadCase& c : cases) {
        CScriptedManager manager;
        manager.settings.strings[L"CachePath"] = m_cache.Path().GetText();
        c.script(manager);
        ItemRoutineContext context;
        context.manager = &manager;
        CImageItem* item = Item(c.type);
        const SIZE size{96, 96};
        IImage* raw = nullptr;
        EXPECT_EQ(LoadThumbnailImage(context, item, &size, nullptr, &raw), c.result) << c.what;
        CKnownPtr<IImage> thumbnail(raw);
        EXPECT_EQ(manager.journal, c.journal) << c.what;
        if (c.width != 0) {
            int measured[2] = {};
            ASSERT_TRUE(thumbnail) << c.what;
            ASSERT_EQ(thumbnail->GetSize(measured), 1);
            EXPECT_EQ(measured[0], c.width) << c.what;
        } else {
            EXPECT_FALSE(thumbnail) << c.what;
        }
        thumbnail.Reset();
        EXPECT_EQ(g_liveObjects, 0) << c.what;
    }
}

TEST_F(ItemRoads, FullImagesReadOnceAndRetryAsTheReportedType)
{
    const RoadCase cases[] = {
        {"the plain road",
         [](CScriptedManager&) {},
         L"aaa",
         0,
         {L"read(f0)", L"normal(aaa 0x0 f0 data)"},
         800},
        {"capability 2: no read",
         [](CScriptedManager& m) { m.aaa.capabilities[kDecodeCapabilityReadsItself] = true; },
         L"aaa",
         0,
         {L"normal(aaa 0x0 f0 nodata)"},
         800},
        {"capability 3 answered by the read: decode flag 4",
         [](CScriptedManager& m) {
             m.aaa.capabilities[kDecodeCapabilityWholeContainer] = true;
             m.data.outFlags = kDataOutWholeContainer;
         },
         L"aaa",
         0,
         {L"read(f4)", L"normal(aaa 0x0 f4 data)"},
         800},
        {"capability 3 declined by the read: no flag",
         [](CScriptedManager& m) { m.aaa.capabilities[kDecodeCapabilityWholeContainer] = true; },
         L"aaa",
         0,
         {L"read(f4)", L"normal(aaa 0x0 f0 data)"},
         800},
        {"the retry as the reported type, on the same data",
         [](CScriptedManager& m) {
             m.aaa.normal = {kResultUnreadable, L"bbb"};
         },
         L"aaa",
         0,
         {L"read(f0)", L"normal(aaa 0x0 f0 data)", L"normal(bbb 0x0 f0 data)"},
         800},
        {"a refusal without a reported type is passed on",
         [](CScriptedManager& m) { m.aaa.normal.result = kResultUnreadable; },
         L"aaa",
         kResultUnreadable,
         {L"read(f0)", L"normal(aaa 0x0 f0 data)"},
         0},
        {"no worker",
         [](CScriptedManager& m) { m.aaa.makesWorkers = false; },
         L"aaa",
         kResultNoWorker,
         {L"read(f0)"},
         0},
    };
    for (const RoadCase& c : cases) {
        CScriptedManager manager;
        c.script(manager);
        ItemRoutineContext context;
        context.manager = &manager;
        CImageItem* item = Item(c.type);
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        IImage* raw = nullptr;
        EXPECT_EQ(LoadFullImage(context, item, nullptr, 0, update.Get(), &raw), c.result) << c.what;
        CKnownPtr<IImage> image(raw);
        EXPECT_EQ(manager.journal, c.journal) << c.what;
        EXPECT_EQ(static_cast<bool>(image), c.width != 0) << c.what;
        if (c.journal.size() == 3 && c.result == 0) {
            // The record learns the type the item really has.
            EXPECT_NE(update->GetMask() & kUpdateFormat, 0u) << c.what;
            EXPECT_STREQ(update->GetFormat(), L"bbb") << c.what;
        }
        image.Reset();
        EXPECT_EQ(g_liveObjects, 0) << c.what;
    }
}

} // namespace

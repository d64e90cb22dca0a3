#include "base/core/Platform.h"

#include "services/bases/ServiceFactory.h"

#include <gtest/gtest.h>

namespace {

int g_liveServices = 0;

class CCountedService final : public IService
{
public:
    CCountedService() { ++g_liveServices; }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return L"Counted"; }
    const wchar_t* GetName() override { return L""; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return nullptr; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

private:
    ~CCountedService() override { --g_liveServices; }
};

} // namespace

TEST(ServiceFactory, AnswersTheLoadersCodesAndMakesOneServicePerRequest)
{
    IInterfaceFactory* factory = nullptr;
    EXPECT_EQ(GetServiceFactory<CCountedService>(&IID_IService, nullptr), -17);
    EXPECT_EQ(GetServiceFactory<CCountedService>(nullptr, &factory), -7);
    EXPECT_EQ(GetServiceFactory<CCountedService>(&IID_IInterfaceFactory, &factory), -7);
    EXPECT_EQ(factory, nullptr);
    ASSERT_EQ(GetServiceFactory<CCountedService>(&IID_IService, &factory), 0);
    ASSERT_NE(factory, nullptr);

    void* object = nullptr;
    EXPECT_EQ(factory->CreateInterface(&IID_IService, nullptr), -17);
    for (const GUID* refused : {&IID_IInterfaceFactory, &IID_IKnown, static_cast<const GUID*>(nullptr)})
        EXPECT_EQ(factory->CreateInterface(refused, &object), -7);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(factory->CreateInterface(&IID_IService, &object), 0);
    EXPECT_EQ(g_liveServices, 1);
    static_cast<IService*>(object)->Release();
    EXPECT_EQ(g_liveServices, 0);

    void* same = nullptr;
    EXPECT_EQ(factory->QueryInterface(IID_IInterfaceFactory, &same), 1);
    EXPECT_EQ(same, static_cast<void*>(factory));
    EXPECT_EQ(factory->QueryInterface(IID_IService, &same), 0);
    factory->Release();
}

#include "base/core/Platform.h"

#include "sources/common/CaptureServiceBase.h"

#include "sources/common/MonitorProviderCachedFile.h"
#include "sources/common/ProviderList.h"
#include "sources/common/StorageProviderCachedFile.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <new>

namespace {

int IsWindowUri(const wchar_t* uri)
{
    return _wcsnicmp(uri, L"window:", 7) == 0 ? 1 : 0;
}

// A capture service as the Window, Clipboard and Acquire services build
// theirs: the base with a profile and texts, and its providers in a list.
class CServiceUnderTest final : public CCaptureServiceBase
{
public:
    CServiceUnderTest() : CCaptureServiceBase(kWindowCaptureProfile, kTexts, 1, 2)
    {
        IService* self = static_cast<IService*>(this);
        CProviderList* list = new (std::nothrow) CProviderList(self);
        CMonitorProviderCachedFile* monitor =
            new (std::nothrow) CMonitorProviderCachedFile(self, &IsWindowUri);
        list->Add(monitor);
        list->Add(new (std::nothrow) CStorageProviderCachedFile(self, monitor, L"window", &IsWindowUri));
        list->Add(nullptr);
        SetProviders(list);
    }

private:
    static constexpr CTextEntry kTexts[] = {{1, L"Window Service"}, {2, L"Captures windows."}};
};

TEST(CaptureServiceBase, AnswersForItsThreePartsWithTheProfilesKey)
{
    CServiceUnderTest service;
    EXPECT_STREQ(service.GetKey(), L"Window");
    EXPECT_STREQ(service.GetName(), L"Window Service");
    EXPECT_STREQ(service.GetDescription(), L"Captures windows.");
    EXPECT_EQ(&service.GetProfile(), &kWindowCaptureProfile);
    EXPECT_EQ(service.GetOutputSetting().GetOutputFormat(), kCapturePng);

    void* part = nullptr;
    ASSERT_EQ(service.QueryInterface(IID_ITempFileService, &part), 1);
    EXPECT_EQ(static_cast<ITempFileService*>(part)->HasTempFiles(), 1);
    ASSERT_EQ(service.QueryInterface(IID_ISettingService, &part), 1);
    EXPECT_EQ(static_cast<ISettingService*>(part)->HasSettings(), 1);
    ASSERT_EQ(service.QueryInterface(IID_IService, &part), 1);
    EXPECT_EQ(part, static_cast<IService*>(&service));
    EXPECT_EQ(service.QueryInterface(IID_IKnown, &part), 1);
    EXPECT_EQ(service.QueryInterface(IID_IFileTypeService, &part), 0);
}

TEST(CaptureServiceBase, FindsProvidersOfAKindFromWhereTheListStands)
{
    CServiceUnderTest service;
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    int count = 0;
    while (providers->Next(nullptr) != 0)
        ++count;
    EXPECT_EQ(count, 2); // the provider that could not be made is left out

    ASSERT_EQ(service.EnumProviders(&providers), 1);
    IProvider* found = nullptr;
    ASSERT_EQ(service.FindProvider(&IID_IStorageProvider, &found), 1);
    GUID kind = {};
    found->GetKind(&kind);
    EXPECT_TRUE(SameGuid(kind, IID_IStorageProvider));
    // The monitor came before: walking on finds none.
    EXPECT_EQ(service.FindProvider(&IID_IMonitorProvider, &found), 0);
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    EXPECT_EQ(service.FindProvider(&IID_IMonitorProvider, &found), 1);
    EXPECT_EQ(found->GetService(), static_cast<IService*>(&service));
    EXPECT_EQ(service.EnumProviders(nullptr), 0);
    EXPECT_EQ(service.FindProvider(nullptr, &found), 0);
}

} // namespace

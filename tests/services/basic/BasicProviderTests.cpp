#include "base/core/Platform.h"

#include "services/basic/DataProviderBasic.h"
#include "services/basic/DecodeProviderBasic.h"

#include "base/core/KnownPtr.h"
#include "services/model/WorkerInterfaces.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// The provider slots every kind shares, for both Basic providers.
template <class TProvider> void ExpectProviderSlots(const GUID& kindIid, const wchar_t* name)
{
    CKnownPtr<TProvider> provider(new TProvider(nullptr));
    EXPECT_STREQ(provider->GetName(), name);
    EXPECT_GT(std::wcslen(provider->GetDescription()), 0u);
    GUID kind{};
    ASSERT_EQ(provider->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, kindIid));
    EXPECT_EQ(provider->GetKind(nullptr), 0);
    EXPECT_EQ(provider->GetService(), nullptr);
    EXPECT_EQ(provider->IsEnabled(), 1);
    EXPECT_EQ(provider->SetEnabled(0), 1);
    EXPECT_EQ(provider->IsEnabled(), 0);
    provider->SetEnabled(1);

    void* part = nullptr;
    for (const GUID* iid : {&IID_IKnown, &IID_IProvider, &kindIid}) {
        ASSERT_EQ(provider->QueryInterface(*iid, &part), 1);
        EXPECT_EQ(part, static_cast<IProvider*>(provider.Get()));
    }
    EXPECT_EQ(provider->QueryInterface(IID_IEncodeProvider, &part), 0);
}

TEST(BasicProviderTest, TheDataProviderAnswersItsSlots)
{
    ExpectProviderSlots<CDataProviderBasic>(IID_IDataProvider, L"Basic Data Provider");
}

TEST(BasicProviderTest, TheDecodeProviderAnswersItsSlots)
{
    ExpectProviderSlots<CDecodeProviderBasic>(IID_IDecodeProvider, L"Basic Decode Provider");
}

TEST(BasicProviderTest, EveryBuiltInExtensionIsSupported)
{
    CKnownPtr<CDecodeProviderBasic> provider(new CDecodeProviderBasic(nullptr));
    for (const wchar_t* extension :
         {L"jpg", L"jpeg", L"jpe", L"jfif", L"bmp", L"dib", L"png", L"gif", L"ico", L"cur", L"pcx", L"psd",
          L"wmf", L"emf", L"tga", L"vqd", L"webp", L"WEBP", L"Jfif"})
        EXPECT_EQ(provider->IsSupported(extension), 1) << static_cast<const void*>(extension);
    for (const wchar_t* extension : {L"tif", L"jp", L"jpgx", L".jpg", L""})
        EXPECT_EQ(provider->IsSupported(extension), 0) << static_cast<const void*>(extension);
}

TEST(BasicProviderTest, WorkersBelongToTheirProvider)
{
    CKnownPtr<CDataProviderBasic> data(new CDataProviderBasic(nullptr));
    IDataService* dataWorker = nullptr;
    ASSERT_EQ(data->CreateService(&dataWorker), 1);
    CKnownPtr<IDataService> ownedData(dataWorker);
    EXPECT_EQ(ownedData->GetProvider(), data.Get());
    EXPECT_EQ(data->CreateService(nullptr), 0);

    CKnownPtr<CDecodeProviderBasic> decode(new CDecodeProviderBasic(nullptr));
    IDecodeService* full = nullptr;
    IDecodeService* thumbnail = nullptr;
    ASSERT_EQ(decode->CreateService(&full), 1);
    ASSERT_EQ(decode->CreateThumbnailService(&thumbnail), 1);
    CKnownPtr<IDecodeService> ownedFull(full);
    CKnownPtr<IDecodeService> ownedThumbnail(thumbnail);
    EXPECT_NE(full, thumbnail);
    EXPECT_EQ(ownedFull->GetProvider(), decode.Get());
    EXPECT_EQ(ownedThumbnail->GetProvider(), decode.Get());
    EXPECT_EQ(decode->CreateThumbnailService(nullptr), 0);
}

} // namespace

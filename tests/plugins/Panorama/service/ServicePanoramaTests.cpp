// The panorama service as the host drives it: made, initialised with a
// service manager that lends a settings facade over maps, walked down to its
// viewer provider and its one viewer, and released. The viewer's runs need a
// desktop and are in the window tests.
#include "base/core/Platform.h"

#include "plugins/Panorama/service/ServicePanorama.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/PluginServiceFixture.h"

#include <gtest/gtest.h>

namespace {

using panorama::CServicePanorama;

class ServicePanoramaTest : public test::CPluginServiceFixture<CServicePanorama>
{
protected:
    ServicePanoramaTest() : CPluginServiceFixture(L"Panorama") {}
};

TEST_F(ServicePanoramaTest, ServiceAnswersItsKeyTextsAndIdentity)
{
    CServicePanorama& service = Start();
    EXPECT_STREQ(service.GetKey(), L"Panorama");
    EXPECT_STREQ(service.GetName(), L"Panorama Service");
    EXPECT_STREQ(service.GetDescription(), L"Provide services to view panorama images.");
    ExpectServiceParts();
}

TEST_F(ServicePanoramaTest, EnumProvidersRewindsAndLendsTheSameEnumerator)
{
    CServicePanorama& service = Start();
    EXPECT_EQ(service.EnumProviders(nullptr), 0);
    IEnumProviders* first = nullptr;
    ASSERT_EQ(service.EnumProviders(&first), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(first->Next(&provider), 1);
    GUID kind = {};
    EXPECT_EQ(provider->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, IID_IViewerProvider));
    EXPECT_EQ(first->Next(&provider), 0);

    IEnumProviders* second = nullptr;
    ASSERT_EQ(service.EnumProviders(&second), 1);
    EXPECT_EQ(second, first);
    IProvider* again = nullptr;
    EXPECT_EQ(second->Next(&again), 1);
    EXPECT_EQ(again, provider);
}

// Looking a provider up must not depend on where the host's last walk left
// the shared enumerator, nor move it.
TEST_F(ServicePanoramaTest, FindProviderAfterAFinishedWalkStillFindsTheProvider)
{
    CServicePanorama& service = Start();
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    IProvider* walked = nullptr;
    ASSERT_EQ(providers->Next(&walked), 1);
    ASSERT_EQ(providers->Next(nullptr), 0);

    IProvider* found = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_IViewerProvider, &found), 1);
    EXPECT_EQ(found, walked);
    EXPECT_EQ(providers->Next(nullptr), 0);

    IProvider* none = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_IEditorProvider, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServicePanoramaTest, ProviderAnswersItsTextsKindAndService)
{
    Start();
    IViewerProvider* provider = ViewerProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_STREQ(provider->GetName(), L"Panorama Viewer Provider");
    EXPECT_STREQ(provider->GetDescription(), L"Provide panorama view of images for the system.");
    ExpectProviderParts(provider, IID_IViewerProvider, {&IID_IEditorProvider, &IID_IOffSiteViewer});
}

TEST_F(ServicePanoramaTest, EnabledFlagsAreStoredUnderTheirKeys)
{
    CServicePanorama& service = Start();
    IViewerProvider* provider = ViewerProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(service.IsEnabled(), 1);
    EXPECT_EQ(provider->IsEnabled(), 1);

    EXPECT_EQ(service.SetEnabled(0), 1);
    EXPECT_EQ(service.IsEnabled(), 0);
    EXPECT_EQ(Ints()[L"ServiceEnabled"], 0);
    EXPECT_EQ(provider->SetEnabled(0), 1);
    EXPECT_EQ(provider->IsEnabled(), 0);
    EXPECT_EQ(Ints()[L"ViewerProvider"], 0);
    EXPECT_EQ(provider->SetEnabled(1), 1);
    EXPECT_EQ(Ints()[L"ViewerProvider"], 1);
}

TEST_F(ServicePanoramaTest, AProviderStoredOffStartsOff)
{
    Ints()[L"ViewerProvider"] = 0;
    Start();
    IViewerProvider* provider = ViewerProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->IsEnabled(), 0);
}

TEST_F(ServicePanoramaTest, ProviderListsThePanoramaViewerOnceOnEveryRequest)
{
    Start();
    IViewerProvider* provider = ViewerProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->EnumViewers(nullptr), 0);
    IEnumViewers* first = nullptr;
    ASSERT_EQ(provider->EnumViewers(&first), 1);
    IViewer* viewer = nullptr;
    ASSERT_EQ(first->Next(&viewer), 1);
    EXPECT_EQ(first->Next(nullptr), 0);
    EXPECT_EQ(first->QueryInterface(IID_IEnumViewers, nullptr), 1);

    IEnumViewers* second = nullptr;
    ASSERT_EQ(provider->EnumViewers(&second), 1);
    EXPECT_EQ(second, first);
    IViewer* again = nullptr;
    ASSERT_EQ(second->Next(&again), 1);
    EXPECT_EQ(again, viewer);
    // An off-site viewer only: the host files it in that list alone.
    EXPECT_EQ(viewer->QueryInterface(IID_IOffSiteViewer, nullptr), 1);
    EXPECT_EQ(viewer->QueryInterface(IID_IViewHandler, nullptr), 0);
    EXPECT_EQ(viewer->QueryInterface(IID_IOnSiteViewer, nullptr), 0);
}

TEST_F(ServicePanoramaTest, ViewerIsOfferedButNeverChosenByItself)
{
    Start();
    IOffSiteViewer* viewer = OffSiteViewer(0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_STREQ(viewer->GetName(), L"Panorama Viewer");
    EXPECT_STREQ(viewer->GetDescription(),
                 L"View images in panorama. It is especially useful for panorama images.");
    EXPECT_EQ(viewer->GetProvider(), ViewerProvider());
    EXPECT_EQ(viewer->GetInputMode(), kInputCurrentImage);
    EXPECT_EQ(viewer->CanReuseSession(), 0);
    EXPECT_EQ(viewer->Reserved9(), 0);
    EXPECT_EQ(viewer->CanViewLocation(L"C:\\wide.jpg", nullptr), 0);
    EXPECT_EQ(viewer->CreateService(nullptr), 0);
    for (int size : {16, 32}) {
        HICON icon = viewer->GetIcon(0, size);
        EXPECT_NE(icon, nullptr) << size;
    }
    // The host enables the viewer command when GetScore answers 1, and picks
    // a viewer by itself only for a score other than 0.
    for (const wchar_t* extension : {L"jpg", L"png", L"", static_cast<const wchar_t*>(nullptr)}) {
        int score = 7;
        EXPECT_EQ(viewer->GetScore(extension, &score), 1);
        EXPECT_EQ(score, 0);
    }
    EXPECT_EQ(viewer->GetScore(L"jpg", nullptr), 1);
}

} // namespace

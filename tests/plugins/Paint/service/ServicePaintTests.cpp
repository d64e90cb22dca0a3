// The paint service as the host drives it: made, initialised with a service
// manager that lends a settings facade over maps, walked down to its two
// providers, the editor and the two viewers, and released. The workers' runs
// need a desktop and are in the window tests.
#include "base/core/Platform.h"

#include "plugins/Paint/service/ServicePaint.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/PluginServiceFixture.h"

#include <gtest/gtest.h>

namespace {

using paint::CServicePaint;

class ServicePaintTest : public test::CPluginServiceFixture<CServicePaint>
{
protected:
    ServicePaintTest() : CPluginServiceFixture(L"Paint") {}
};

TEST_F(ServicePaintTest, ServiceAnswersItsKeyTextsAndIdentity)
{
    CServicePaint& service = Start();
    EXPECT_STREQ(service.GetKey(), L"Paint");
    EXPECT_STREQ(service.GetName(), L"Paint Service");
    EXPECT_STREQ(service.GetDescription(), L"Provide advanced image editing service.");
    ExpectServiceParts({&IID_IEditorProvider});
}

TEST_F(ServicePaintTest, ProvidersComeEditorFirstThenViewerAndTheWalkRewinds)
{
    CServicePaint& service = Start();
    EXPECT_EQ(service.EnumProviders(nullptr), 0);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    const GUID* kinds[] = {&IID_IEditorProvider, &IID_IViewerProvider};
    IProvider* first = nullptr;
    for (const GUID* kind : kinds) {
        IProvider* provider = nullptr;
        ASSERT_EQ(providers->Next(&provider), 1);
        if (first == nullptr)
            first = provider;
        GUID answered = {};
        EXPECT_EQ(provider->GetKind(&answered), 1);
        EXPECT_TRUE(SameGuid(answered, *kind));
    }
    EXPECT_EQ(providers->Next(nullptr), 0);

    IEnumProviders* again = nullptr;
    ASSERT_EQ(service.EnumProviders(&again), 1);
    EXPECT_EQ(again, providers);
    IProvider* rewound = nullptr;
    EXPECT_EQ(again->Next(&rewound), 1);
    EXPECT_EQ(rewound, first);
}

TEST_F(ServicePaintTest, FindProviderAnswersEachKindItHasAndNoOther)
{
    Start();
    struct FindRow
    {
        const GUID* kind;
        int answer;
    };
    const FindRow rows[] = {{&IID_IEditorProvider, 1},
                            {&IID_IViewerProvider, 1},
                            {&IID_ISourceProvider, 0},
                            {&IID_IProcessorProvider, 0}};
    for (const FindRow& row : rows) {
        IProvider* provider = nullptr;
        EXPECT_EQ(m_service->FindProvider(row.kind, &provider), row.answer);
        if (row.answer == 0) {
            EXPECT_EQ(provider, nullptr);
            continue;
        }
        ASSERT_NE(provider, nullptr);
        GUID kind = {};
        provider->GetKind(&kind);
        EXPECT_TRUE(SameGuid(kind, *row.kind));
    }
}

TEST_F(ServicePaintTest, ProvidersAnswerTheirTextsKindsServiceAndParts)
{
    Start();
    struct ProviderRow
    {
        IProvider* provider;
        const wchar_t* name;
        const wchar_t* description;
        const GUID* kind;
        const GUID* otherKind;
    };
    const ProviderRow rows[] = {
        {EditorProvider(), L"Paint Editor Provider", L"Provide the ability of doing advanced image editing.",
         &IID_IEditorProvider, &IID_IViewerProvider},
        {ViewerProvider(), L"Paint Viewer Provider",
         L"Provide the ability to advanced image viewing and selection.", &IID_IViewerProvider,
         &IID_IEditorProvider},
    };
    for (const ProviderRow& row : rows) {
        ASSERT_NE(row.provider, nullptr);
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.provider->GetName(), row.name);
        EXPECT_STREQ(row.provider->GetDescription(), row.description);
        ExpectProviderParts(row.provider, *row.kind, {row.otherKind});
    }
}

TEST_F(ServicePaintTest, EnabledFlagsAreStoredUnderTheirKeys)
{
    CServicePaint& service = Start();
    ASSERT_NE(EditorProvider(), nullptr);
    ASSERT_NE(ViewerProvider(), nullptr);
    EXPECT_EQ(service.SetEnabled(0), 1);
    EXPECT_EQ(service.IsEnabled(), 0);
    EXPECT_EQ(Ints()[L"ServiceEnabled"], 0);

    struct KeyRow
    {
        IProvider* provider;
        const wchar_t* key;
    };
    const KeyRow rows[] = {{EditorProvider(), L"EditorProvider"}, {ViewerProvider(), L"ViewerProvider"}};
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.provider->IsEnabled(), 1);
        EXPECT_EQ(row.provider->SetEnabled(0), 1);
        EXPECT_EQ(row.provider->IsEnabled(), 0);
        EXPECT_EQ(Ints()[row.key], 0);
        // Any non-zero value is on, stored as 1.
        EXPECT_EQ(row.provider->SetEnabled(7), 1);
        EXPECT_EQ(Ints()[row.key], 1);
    }
}

TEST_F(ServicePaintTest, ProvidersStoredOffStartOff)
{
    Ints()[L"EditorProvider"] = 0;
    Ints()[L"ViewerProvider"] = 0;
    Start();
    ASSERT_NE(EditorProvider(), nullptr);
    ASSERT_NE(ViewerProvider(), nullptr);
    EXPECT_EQ(EditorProvider()->IsEnabled(), 0);
    EXPECT_EQ(ViewerProvider()->IsEnabled(), 0);
}

TEST_F(ServicePaintTest, EditorEnumeratorListsTheEditorOnceAndAgainAfterReset)
{
    Start();
    IEditorProvider* provider = EditorProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->EnumEditors(nullptr), 0);
    IEnumEditors* editors = nullptr;
    ASSERT_EQ(provider->EnumEditors(&editors), 1);
    IEditor* editor = nullptr;
    ASSERT_EQ(editors->Next(&editor), 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editors->Next(nullptr), 0);
    EXPECT_EQ(editors->Next(nullptr), 0);
    editors->Reset();
    IEditor* again = nullptr;
    ASSERT_EQ(editors->Next(&again), 1);
    EXPECT_EQ(again, editor);
    EXPECT_EQ(editors->QueryInterface(IID_IEnumEditors, nullptr), 1);

    IEnumEditors* lentAgain = nullptr;
    ASSERT_EQ(provider->EnumEditors(&lentAgain), 1);
    EXPECT_EQ(lentAgain, editors);
    EXPECT_EQ(lentAgain->Next(&again), 1);
    EXPECT_EQ(again, editor);
}

TEST_F(ServicePaintTest, EditorHasCommandTwoAndTakesTheCurrentImage)
{
    Start();
    IEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetName(), L"Paint");
    EXPECT_STREQ(editor->GetDescription(), L"Editor to provide advanced image editing.");
    EXPECT_EQ(editor->GetCommandStyle(), 2);
    // The host's editor command 47251 + 2.
    EXPECT_EQ(editor->GetCommandIndex(), 2);
    EXPECT_EQ(editor->CanEditFormat(L"png"), 1);
    EXPECT_EQ(editor->CanEditFormat(nullptr), 1);
    EXPECT_EQ(editor->GetInputMode(), kInputCurrentImage);
    EXPECT_EQ(editor->CanEditUri(L"C:\\a.png", nullptr), 0);
    EXPECT_EQ(editor->GetProvider(), EditorProvider());
    ExpectEditorParts(editor);
}

TEST_F(ServicePaintTest, ViewerEnumeratorListsTheOffSiteThenTheOnSiteViewer)
{
    Start();
    IViewerProvider* provider = ViewerProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->EnumViewers(nullptr), 0);
    IEnumViewers* viewers = nullptr;
    ASSERT_EQ(provider->EnumViewers(&viewers), 1);
    IViewer* first = nullptr;
    IViewer* second = nullptr;
    ASSERT_EQ(viewers->Next(&first), 1);
    ASSERT_EQ(viewers->Next(&second), 1);
    EXPECT_EQ(viewers->Next(nullptr), 0);

    struct PartRow
    {
        IViewer* viewer;
        const GUID* iid;
        int answer;
    };
    const PartRow rows[] = {{first, &IID_IViewer, 1},        {first, &IID_IOffSiteViewer, 1},
                            {first, &IID_IOnSiteViewer, 0},  {second, &IID_IViewer, 1},
                            {second, &IID_IOnSiteViewer, 1}, {second, &IID_IOffSiteViewer, 0}};
    for (const PartRow& row : rows) {
        void* part = nullptr;
        EXPECT_EQ(row.viewer->QueryInterface(*row.iid, &part), row.answer);
        EXPECT_EQ(part != nullptr, row.answer != 0);
    }
    ASSERT_EQ(provider->EnumViewers(&viewers), 1);
    IViewer* rewound = nullptr;
    EXPECT_EQ(viewers->Next(&rewound), 1);
    EXPECT_EQ(rewound, first);
}

TEST_F(ServicePaintTest, OffSiteViewerScoresZeroForEveryItemAndReusesNoWorker)
{
    Start();
    IOffSiteViewer* viewer = OffSiteViewer(0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_STREQ(viewer->GetName(), L"Paint Viewer");
    EXPECT_STREQ(viewer->GetDescription(), L"Viewer to provide advanced image viewing and selection.");
    EXPECT_EQ(viewer->GetProvider(), ViewerProvider());
    for (const wchar_t* extension : {L"png", L"jpg", L""}) {
        int score = 42;
        EXPECT_EQ(viewer->GetScore(extension, &score), 1);
        EXPECT_EQ(score, 0) << extension;
    }
    EXPECT_EQ(viewer->GetScore(L"png", nullptr), 1);
    EXPECT_EQ(viewer->GetInputMode(), kInputCurrentImage);
    EXPECT_EQ(viewer->CanReuseSession(), 0);
    EXPECT_EQ(viewer->Reserved9(), 0);
    EXPECT_EQ(viewer->CanViewLocation(L"C:\\a.png", nullptr), 0);
    EXPECT_NE(viewer->GetIcon(0, 16), nullptr);
    EXPECT_EQ(viewer->CreateService(nullptr), 0);
}

TEST_F(ServicePaintTest, OnSiteViewerHasItsKeyAndScoresZero)
{
    Start();
    IOnSiteViewer* viewer = OnSiteViewer(1);
    ASSERT_NE(viewer, nullptr);
    EXPECT_STREQ(viewer->GetKey(), L"PaintOnSiteViewer");
    EXPECT_STREQ(viewer->GetName(), L"Paint Viewer");
    EXPECT_EQ(viewer->GetProvider(), ViewerProvider());
    int score = 42;
    EXPECT_EQ(viewer->GetScore(L"png", &score), 1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(viewer->GetInputMode(), kInputCurrentImage);
    EXPECT_EQ(viewer->Reserved9(), 0);
    EXPECT_NE(viewer->GetIcon(0, 32), nullptr);
    EXPECT_EQ(viewer->CreateService(nullptr), 0);
}

TEST_F(ServicePaintTest, TextsFollowTheLanguageSetOnTheService)
{
    CServicePaint& service = Start();
    IEditor* editor = Editor();
    IOffSiteViewer* viewer = OffSiteViewer(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(viewer, nullptr);
    struct LanguageRow
    {
        LANGID language;
        const wchar_t* serviceName;
        const wchar_t* editorName;
        const wchar_t* viewerName;
    };
    const LanguageRow rows[] = {{0x0804, L"绘图", L"绘图", L"绘图查看器"},
                                {0x0404, L"繪圖", L"繪圖", L"繪圖檢視器"},
                                {0x0409, L"Paint Service", L"Paint", L"Paint Viewer"}};
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.language);
        service.SetLanguage(row.language);
        EXPECT_STREQ(service.GetName(), row.serviceName);
        EXPECT_STREQ(editor->GetName(), row.editorName);
        EXPECT_STREQ(viewer->GetName(), row.viewerName);
    }
}

// A second Initialize (a host that reloads settings) must not list the
// providers twice.
TEST_F(ServicePaintTest, InitializingAgainKeepsTwoProviders)
{
    CServicePaint& service = Start();
    EXPECT_EQ(service.Initialize(&m_manager), 1);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    int count = 0;
    while (providers->Next(nullptr) == 1)
        ++count;
    EXPECT_EQ(count, 2);
}

} // namespace

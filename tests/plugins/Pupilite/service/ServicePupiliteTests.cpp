// The red-eye service as the host drives it: made, initialised with a service
// manager that lends a settings facade over maps, walked down to its editor
// provider and its one editor, and released. The editor's runs need a desktop
// and are in the window tests.
#include "base/core/Platform.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/service/ServicePupilite.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/PluginServiceFixture.h"

#include <gtest/gtest.h>

namespace {

using pupilite::CServicePupilite;

class ServicePupiliteTest : public test::CPluginServiceFixture<CServicePupilite>
{
protected:
    ServicePupiliteTest() : CPluginServiceFixture(L"Pupilite") {}
};

TEST_F(ServicePupiliteTest, ServiceAnswersItsKeyTextsAndIdentity)
{
    CServicePupilite& service = Start();
    EXPECT_STREQ(service.GetKey(), L"Pupilite");
    EXPECT_STREQ(service.GetName(), L"Pupilite Service");
    EXPECT_STREQ(service.GetDescription(), L"Provide service to remove the red eyes in digital photos.");
    ExpectServiceParts({&IID_IEditorProvider});
}

TEST_F(ServicePupiliteTest, EnumProvidersRewindsAndLendsTheSameEnumerator)
{
    CServicePupilite& service = Start();
    EXPECT_EQ(service.EnumProviders(nullptr), 0);
    IEnumProviders* first = nullptr;
    ASSERT_EQ(service.EnumProviders(&first), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(first->Next(&provider), 1);
    GUID kind = {};
    EXPECT_EQ(provider->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, IID_IEditorProvider));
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
TEST_F(ServicePupiliteTest, FindProviderAfterAFinishedWalkStillFindsTheProvider)
{
    CServicePupilite& service = Start();
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    IProvider* walked = nullptr;
    ASSERT_EQ(providers->Next(&walked), 1);
    ASSERT_EQ(providers->Next(nullptr), 0);

    IProvider* found = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_IEditorProvider, &found), 1);
    EXPECT_EQ(found, walked);
    EXPECT_EQ(service.FindProvider(&IID_IEditorProvider, &found), 1);
    EXPECT_EQ(providers->Next(nullptr), 0);

    IProvider* none = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_IViewerProvider, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServicePupiliteTest, ProviderAnswersItsTextsKindAndService)
{
    Start();
    IEditorProvider* provider = EditorProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_STREQ(provider->GetName(), L"Pupilite Editor Provider");
    EXPECT_STREQ(provider->GetDescription(), L"Provide the ability of removing red eyes in digital photos.");
    ExpectProviderParts(provider, IID_IEditorProvider, {&IID_IViewerProvider, &IID_IEditor});
}

TEST_F(ServicePupiliteTest, EnabledFlagsAreStoredUnderTheirKeys)
{
    CServicePupilite& service = Start();
    IEditorProvider* provider = EditorProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(service.IsEnabled(), 1);
    EXPECT_EQ(provider->IsEnabled(), 1);

    EXPECT_EQ(service.SetEnabled(0), 1);
    EXPECT_EQ(service.IsEnabled(), 0);
    EXPECT_EQ(Ints()[L"ServiceEnabled"], 0);
    EXPECT_EQ(provider->SetEnabled(0), 1);
    EXPECT_EQ(provider->IsEnabled(), 0);
    EXPECT_EQ(Ints()[L"EditorProvider"], 0);
    // Any non-zero value is on, stored as 1.
    EXPECT_EQ(provider->SetEnabled(5), 1);
    EXPECT_EQ(provider->IsEnabled(), 1);
    EXPECT_EQ(Ints()[L"EditorProvider"], 1);
}

TEST_F(ServicePupiliteTest, AProviderStoredOffStartsOff)
{
    Ints()[L"EditorProvider"] = 0;
    Start();
    IEditorProvider* provider = EditorProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->IsEnabled(), 0);
}

TEST_F(ServicePupiliteTest, ProviderListsTheRedEyeEditorOnceOnEveryRequest)
{
    Start();
    IEditorProvider* provider = EditorProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->EnumEditors(nullptr), 0);
    IEnumEditors* first = nullptr;
    ASSERT_EQ(provider->EnumEditors(&first), 1);
    IEditor* editor = nullptr;
    ASSERT_EQ(first->Next(&editor), 1);
    EXPECT_EQ(first->Next(nullptr), 0);
    EXPECT_EQ(first->QueryInterface(IID_IEnumEditors, nullptr), 1);

    IEnumEditors* second = nullptr;
    ASSERT_EQ(provider->EnumEditors(&second), 1);
    EXPECT_EQ(second, first);
    IEditor* again = nullptr;
    ASSERT_EQ(second->Next(&again), 1);
    EXPECT_EQ(again, editor);
}

TEST_F(ServicePupiliteTest, EditorHasItsOwnCommandAndTakesTheCurrentImage)
{
    Start();
    IEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetName(), L"Pupilite");
    EXPECT_STREQ(editor->GetDescription(), L"Editor to provide red eye removing ability.");
    EXPECT_EQ(editor->GetCommandStyle(), 1);
    // The host's editor command 47251 + 3.
    EXPECT_EQ(editor->GetCommandIndex(), 3);
    EXPECT_EQ(editor->GetInputMode(), kInputCurrentImage);
    EXPECT_EQ(editor->CanEditFormat(L"jpg"), 1);
    EXPECT_EQ(editor->CanEditFormat(nullptr), 1);
    EXPECT_EQ(editor->CanEditUri(L"C:\\a.jpg", nullptr), 0);
    EXPECT_EQ(editor->GetProvider(), EditorProvider());
    ExpectEditorParts(editor);
}

TEST_F(ServicePupiliteTest, TextsFollowTheLanguageSetOnTheService)
{
    CServicePupilite& service = Start();
    IEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    struct LanguageRow
    {
        LANGID language;
        const wchar_t* serviceName;
        const wchar_t* editorName;
    };
    const LanguageRow rows[] = {{0x0804, L"红眼修正", L"红眼修正"},
                                {0x0404, L"紅眼修正", L"紅眼修正"},
                                {0x0409, L"Pupilite Service", L"Pupilite"}};
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.language);
        service.SetLanguage(row.language);
        EXPECT_STREQ(service.GetName(), row.serviceName);
        EXPECT_STREQ(editor->GetName(), row.editorName);
    }
}

// The texts and icons come from the library's resources; an id the library
// lacks gives an empty text and no icon, never a null text for the host.
TEST_F(ServicePupiliteTest, AMissingResourceGivesAnEmptyTextAndNoIcon)
{
    Start();
    CString text(L"left over");
    EXPECT_FALSE(kit::LoadLibraryText(9999, text));
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(kit::LoadLibraryIcon(9999, 16), nullptr);
    EXPECT_TRUE(kit::LoadLibraryText(IDS_PUPILITE_EDITOR_NAME, text));
    EXPECT_STREQ(text, L"Pupilite");
}

} // namespace

// The "New Brush" explorer as the host sees it: the one explorer of the
// explorer provider, its slots and texts, and the locations it applies to.
// Running it needs windows (QuillsetNewExplorerWindowTests.cpp).
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/explorer/QuillsetNewExplorerQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/AbrWriter.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillset_new_explorer_tests {

using quillset::CServiceQuillset;

constexpr LANGID kNewExplorerEnglish = 0x0409;

// A version-2 set of one 2 x 2 brush: only its name and existence matter here.
test::Bytes NewExplorerTinySet()
{
    return test::AbrSet(2, {test::AbrSampledRecord(2, test::AbrSized(2, 2, test::AbrRaw({1, 2, 3, 4})))});
}

class QuillsetNewExplorerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(kNewExplorerEnglish);
        }
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceQuillset());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_IExplorerProvider, &provider), 1);
        m_provider = static_cast<IExplorerProvider*>(provider);
    }
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

    // The explorer as the host finds it: the first element of the provider's
    // enumerator.
    IContextMenuExplorer* Explorer()
    {
        IEnumExplorers* explorers = nullptr;
        if (m_provider->EnumExplorers(&explorers) != 1 || explorers == nullptr)
            return nullptr;
        explorers->Reset();
        IExplorer* explorer = nullptr;
        if (explorers->Next(&explorer) != 1 || explorer == nullptr)
            return nullptr;
        void* part = nullptr;
        if (explorer->QueryInterface(IID_IContextMenuExplorer, &part) != 1)
            return nullptr;
        return static_cast<IContextMenuExplorer*>(part);
    }

    test::CFakeSettings m_settings;
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceQuillset> m_service;
    IExplorerProvider* m_provider = nullptr;
    LANGID m_language = 0;
};

TEST_F(QuillsetNewExplorerTest, TheProviderLendsOneEnumeratorOfTheOneExplorerAndKeepsIt)
{
    EXPECT_EQ(m_provider->EnumExplorers(nullptr), 0);
    IEnumExplorers* first = nullptr;
    ASSERT_EQ(m_provider->EnumExplorers(&first), 1);
    ASSERT_NE(first, nullptr);
    IExplorer* explorer = nullptr;
    ASSERT_EQ(first->Next(&explorer), 1);
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(first->Next(nullptr), 0) << "one explorer only";

    // The same enumerator again, where the last walk left it: the host
    // resets it itself.
    IEnumExplorers* second = nullptr;
    ASSERT_EQ(m_provider->EnumExplorers(&second), 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Next(nullptr), 0);
    second->Reset();
    IExplorer* again = nullptr;
    ASSERT_EQ(second->Next(&again), 1);
    EXPECT_EQ(again, explorer);
}

TEST_F(QuillsetNewExplorerTest, AnswersItsSlotsAsAContextMenuCommandThatOpensADialog)
{
    IContextMenuExplorer* explorer = Explorer();
    ASSERT_NE(explorer, nullptr);
    for (const GUID* iid : {&IID_IKnown, &IID_IExplorer, &IID_IOffSiteExplorer, &IID_IContextMenuExplorer}) {
        void* part = nullptr;
        EXPECT_EQ(explorer->QueryInterface(*iid, &part), 1);
        EXPECT_EQ(part, static_cast<void*>(explorer));
    }
    void* untouched = explorer;
    EXPECT_EQ(explorer->QueryInterface(IID_IOpenExplorer, &untouched), 0);
    EXPECT_EQ(untouched, static_cast<void*>(explorer));

    EXPECT_STREQ(explorer->GetKey(), L"QuillsetNewExplorer");
    EXPECT_STREQ(explorer->GetName(), L"New Brush");
    EXPECT_STREQ(explorer->GetDescription(), L"Provide context menu for creating new brush.");
    EXPECT_EQ(explorer->GetOrder(), 0);
    GUID kind{};
    EXPECT_EQ(explorer->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, IID_IContextMenuExplorer));
    EXPECT_EQ(explorer->GetKind(nullptr), 0);
    EXPECT_EQ(explorer->GetProvider(), m_provider);
    EXPECT_EQ(explorer->OpensDialog(), 1);
    EXPECT_EQ(explorer->UsesSelection(), 0);
    EXPECT_EQ(explorer->Reserved11(), 1);
    // Shared from the library's resources: the caller never destroys it.
    HICON icon = explorer->GetIcon(0, 16);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    // GetIconInfo hands out copies of the icon's bitmaps.
    CGdiObject<HBITMAP> colour(info.hbmColor);
    CGdiObject<HBITMAP> mask(info.hbmMask);
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
}

TEST_F(QuillsetNewExplorerTest, MakesAWorkerBoundToItselfForEachRun)
{
    IContextMenuExplorer* explorer = Explorer();
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->CreateService(nullptr), 0);
    IContextMenuExplorerService* made = nullptr;
    ASSERT_EQ(explorer->CreateService(&made), 1);
    CKnownPtr<IContextMenuExplorerService> worker(made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(worker->GetExplorer(), static_cast<IExplorer*>(explorer));
    for (const GUID* iid : {&IID_IKnown, &IID_IContextMenuExplorerService}) {
        void* part = nullptr;
        EXPECT_EQ(worker->QueryInterface(*iid, &part), 1);
        EXPECT_EQ(part, static_cast<void*>(made));
    }
    EXPECT_EQ(worker->QueryInterface(IID_IOpenExplorerService, nullptr), 0);
}

struct NewExplorerLocationCase
{
    const char* name;
    // "<set>" stands for the set file's path, "<folder>" for its folder.
    const wchar_t* location;
    int applies;
};

const NewExplorerLocationCase kNewExplorerLocations[] = {
    {"set URI", L"quillset:///<set>", 1},
    {"set URI with the scheme in capitals", L"QUILLSET:///<set>", 1},
    {"set URI with a trailing slash", L"quillset:///<set>/", 1},
    {"plain set path", L"<set>", 1},
    {"plain path of a JBR set", L"<folder>Other.JBR", 1},
    {"brush URI", L"quillset:///<set>?1.abr", 0},
    {"brush URI of a brush past the end", L"quillset:///<set>?9.abr", 0},
    {"set URI with a host", L"quillset://host/<set>", 0},
    {"set that does not exist", L"quillset:///<folder>Missing.abr", 0},
    {"plain path that does not exist", L"<folder>Missing.abr", 0},
    {"other file", L"<folder>picture.png", 0},
    {"file named like a set with another extension", L"<folder>Soft.abr.txt", 0},
    {"folder named like a set", L"<folder>Folder.abr", 0},
    {"the set's folder", L"<folder>", 0},
    {"empty", L"", 0},
};

std::wstring NewExplorerExpand(const wchar_t* pattern, const std::wstring& set, const std::wstring& folder)
{
    std::wstring text(pattern);
    for (const auto& [token, value] :
         {std::pair<std::wstring, std::wstring>{L"<set>", set}, {L"<folder>", folder}}) {
        for (size_t at = text.find(token); at != std::wstring::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

TEST_F(QuillsetNewExplorerTest, AppliesToAWholeBrushSetByURIOrPathAndToNothingElse)
{
    test::CTempFolder folder;
    const CString set = folder / L"Soft.abr";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(set, NewExplorerTinySet()));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"Other.JBR", NewExplorerTinySet()));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"picture.png", {1, 2, 3}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / L"Soft.abr.txt", NewExplorerTinySet()));
    ASSERT_TRUE(::CreateDirectoryW(folder / L"Folder.abr", nullptr));

    IContextMenuExplorer* explorer = Explorer();
    ASSERT_NE(explorer, nullptr);
    for (const NewExplorerLocationCase& c : kNewExplorerLocations) {
        SCOPED_TRACE(c.name);
        const std::wstring location = NewExplorerExpand(c.location, set.GetText(), folder.Path().GetText());
        EXPECT_EQ(explorer->IsApplicable(location.c_str(), 0, nullptr), c.applies) << location;
    }
    EXPECT_EQ(explorer->IsApplicable(nullptr, 0, nullptr), 0);

    // A location it does not apply to is not run either: no dialog, 0.
    IContextMenuExplorerService* made = nullptr;
    ASSERT_EQ(explorer->CreateService(&made), 1);
    CKnownPtr<IContextMenuExplorerService> worker(made);
    const std::wstring brush = NewExplorerExpand(L"quillset:///<set>?1.abr", set.GetText(), L"");
    EXPECT_EQ(worker->Run(nullptr, brush.c_str(), 0, nullptr), 0);
    EXPECT_EQ(worker->Run(nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(test::CTempFolder::ReadBytes(set), NewExplorerTinySet());
}

} // namespace quillset_new_explorer_tests

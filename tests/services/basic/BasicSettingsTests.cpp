// What the Basic service keeps in the settings store: the enabled flags of
// the service and of each provider, and the password handler's two options
// with the saved passwords. Each value is written through the program's
// settings facade, committed to its file, and read back by new objects from
// a store loaded afresh from that file, so only what reached the file counts.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "services/basic/MasterPasswordPrompter.h"
#include "services/basic/PasswordHandler.h"
#include "services/basic/PasswordPrompter.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/BasicTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using CServicePtr = CKnownPtr<CServiceBasic>;

class CText final : public CStringImpl
{
public:
    ~CText() override = default;
};

// The facade the Basic service reaches (GetAppContext) gets an XML store in
// the test program's own settings file ("<program>.xml" beside it), empty at
// the start of each test and removed after it.
class BasicSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CAppContext* settings = GetAppContext();
        m_file = settings->GetSettingsFilePath();
        DeleteFileW(m_file);
        ASSERT_EQ(settings->CreateStore(kSettingModeLocal), 1);
        ASSERT_EQ(settings->ClearStore(), 1);
    }
    void TearDown() override
    {
        GetAppContext()->ClearStore();
        DeleteFileW(m_file);
    }

    // Commits the store to its file and replaces it by a store loaded from
    // that file.
    void Reopen()
    {
        ASSERT_EQ(GetAppContext()->Save(), 1);
        ASSERT_EQ(GetAppContext()->CreateStore(kSettingModeLocal), 1);
    }

    // A value of the file as a facade of its own reads it; fallback when the
    // file does not hold it.
    int ReadFromFile(const wchar_t* section, const wchar_t* name, int fallback)
    {
        CAppContext reader(m_file);
        EXPECT_EQ(reader.OpenStore(), 1);
        int value = fallback;
        reader.ReadInt(section, name, &value);
        return value;
    }
    std::wstring ReadTextFromFile(const wchar_t* name)
    {
        CAppContext reader(m_file);
        EXPECT_EQ(reader.OpenStore(), 1);
        CString value(L"<absent>");
        reader.ReadString(nullptr, name, value);
        return value.GetText();
    }

    CServicePtr MakeService()
    {
        CServicePtr service(new CServiceBasic());
        EXPECT_EQ(service->Initialize(&m_manager), 1);
        return service;
    }

    static std::vector<IProvider*> Providers(CServiceBasic& service)
    {
        std::vector<IProvider*> providers;
        IEnumProviders* list = nullptr;
        EXPECT_EQ(service.EnumProviders(&list), 1);
        IProvider* provider = nullptr;
        while (list != nullptr && list->Next(&provider) == 1)
            providers.push_back(provider);
        return providers;
    }

    CString m_file;
    test::CSearchManager m_manager;
};

TEST_F(BasicSettings, TheServiceEnabledFlagReachesTheFileAndANewServiceStartsWithIt)
{
    for (int enabled : {0, 1}) {
        {
            CServicePtr service = MakeService();
            EXPECT_EQ(service->SetEnabled(enabled), 1);
            EXPECT_EQ(service->IsEnabled(), enabled);
        }
        Reopen();
        EXPECT_EQ(ReadFromFile(L"Services\\Basic", L"ServiceEnabled", -1), enabled);
        CServicePtr fresh = MakeService();
        EXPECT_EQ(fresh->IsEnabled(), enabled);
    }
}

// The value each provider keeps its flag under, in the enumerator's order.
// Two providers of one kind (the storage ones) must not share a value.
const wchar_t* const kProviderValues[] = {
    L"SourceProvider",  L"DataProvider",     L"DecodeProvider",    L"EncodeProvider",
    L"StorageProvider", L"ExplorerProvider", L"ProcessorProvider", L"EditorProvider",
    L"ViewerProvider",  L"MonitorProvider",  L"AttributeProvider", L"MailStorageProvider",
};

TEST_F(BasicSettings, EachProviderFlagIsKeptUnderItsOwnValueAndOnlyThatProviderOfANewServiceIsDisabled)
{
    const size_t count = std::size(kProviderValues);
    for (size_t disabled = 0; disabled < count; ++disabled) {
        SCOPED_TRACE(kProviderValues[disabled]);
        {
            CServicePtr service = MakeService();
            std::vector<IProvider*> providers = Providers(*service);
            ASSERT_EQ(providers.size(), count);
            EXPECT_EQ(providers[disabled]->SetEnabled(0), 1);
            EXPECT_EQ(providers[disabled]->IsEnabled(), 0);
        }
        Reopen();
        EXPECT_EQ(ReadFromFile(L"Services\\Basic", kProviderValues[disabled], -1), 0);
        {
            CServicePtr fresh = MakeService();
            std::vector<IProvider*> providers = Providers(*fresh);
            ASSERT_EQ(providers.size(), count);
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(providers[i]->IsEnabled(), i == disabled ? 0 : 1) << kProviderValues[i];
            // The service itself stays on.
            EXPECT_EQ(fresh->IsEnabled(), 1);
            // Enabling again is written too, not only left at the default.
            EXPECT_EQ(providers[disabled]->SetEnabled(1), 1);
        }
        Reopen();
        EXPECT_EQ(ReadFromFile(L"Services\\Basic", kProviderValues[disabled], -1), 1);
        CServicePtr again = MakeService();
        EXPECT_EQ(Providers(*again)[disabled]->IsEnabled(), 1);
    }
}

// Answers the dialog with fixed values.
class CAnsweringPrompter : public CPasswordPrompter
{
public:
    std::wstring password = L"open sesame";
    int show = 0;
    int save = 0;
    CPasswordPrompt offered;

    bool Prompt(HWND, CPasswordPrompt& prompt) override
    {
        offered = prompt;
        prompt.password.Assign(password.c_str());
        prompt.show = show;
        prompt.save = save;
        return true;
    }
};

// A settings file keeps passwords only under a master password: this one
// chooses it and gives it again.
class CMasterAnswer : public CMasterPasswordPrompter
{
public:
    int asked = 0;

    bool PromptMaster(HWND, CMasterPasswordPrompt& prompt) override
    {
        ++asked;
        prompt.password.Assign(L"master words");
        return true;
    }
};

TEST_F(BasicSettings, DialogOptionsAndASavedPasswordAreStoredAndANewHandlerLoadsThem)
{
    {
        CAnsweringPrompter prompter;
        prompter.show = 1;
        prompter.save = 1;
        CMasterAnswer master;
        CPasswordHandler handler;
        handler.SetPrompter(&prompter);
        handler.SetMasterPrompter(&master);
        EXPECT_EQ(handler.Load(), 1);
        CText answer;
        ASSERT_EQ(handler.AskPassword(nullptr, L"C:\\pictures\\locked.jpg", &answer), 1);
    }
    Reopen();
    EXPECT_EQ(ReadFromFile(nullptr, L"ShowPassword", -1), 1);
    EXPECT_EQ(ReadFromFile(nullptr, L"SavePassword", -1), 1);
    const std::wstring stored = ReadTextFromFile(L"Password");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(L"open sesame"), std::wstring::npos) << "the password is stored in clear";

    CAnsweringPrompter next;
    CMasterAnswer master;
    CPasswordHandler fresh;
    fresh.SetPrompter(&next);
    fresh.SetMasterPrompter(&master);
    ASSERT_EQ(fresh.Load(), 1);
    int show = -1;
    int save = -1;
    CString text;
    fresh.GetOptions(show, save, text);
    EXPECT_EQ(show, 1);
    EXPECT_EQ(save, 1);
    // The first ask opens the saved passwords and answers from them.
    CText opened;
    ASSERT_EQ(fresh.AskPassword(nullptr, L"C:\\pictures\\locked.jpg", &opened), 1);
    EXPECT_STREQ(opened.GetString(), L"open sesame");
    EXPECT_EQ(master.asked, 1);
    CText found;
    ASSERT_EQ(fresh.LookupPassword(L"C:\\pictures\\locked.jpg", &found), 1);
    EXPECT_STREQ(found.GetString(), L"open sesame");
    // The next dialog starts from the loaded options and the key's password.
    CText answer;
    ASSERT_EQ(fresh.AskPassword(nullptr, L"C:\\pictures\\locked.jpg", &answer), 1);
    EXPECT_EQ(next.offered.show, 1);
    EXPECT_EQ(next.offered.save, 1);
    EXPECT_STREQ(next.offered.password, L"open sesame");
}

TEST_F(BasicSettings, TurningSavingOffInTheDialogEmptiesTheStoredPasswordsAndANewHandlerLoadsNone)
{
    {
        CAnsweringPrompter prompter;
        prompter.save = 1;
        CMasterAnswer master;
        CPasswordHandler handler;
        handler.SetPrompter(&prompter);
        handler.SetMasterPrompter(&master);
        CText answer;
        ASSERT_EQ(handler.AskPassword(nullptr, L"C:\\a.jpg", &answer), 1);
        Reopen();
        ASSERT_FALSE(ReadTextFromFile(L"Password").empty());

        prompter.save = 0;
        prompter.password = L"second";
        ASSERT_EQ(handler.AskPassword(nullptr, L"C:\\b.jpg", &answer), 1);
    }
    Reopen();
    EXPECT_EQ(ReadFromFile(nullptr, L"SavePassword", -1), 0);
    EXPECT_EQ(ReadTextFromFile(L"Password"), L"");

    CPasswordHandler fresh;
    ASSERT_EQ(fresh.Load(), 1);
    int show = -1;
    int save = -1;
    CString text;
    fresh.GetOptions(show, save, text);
    EXPECT_EQ(save, 0);
    CString password;
    EXPECT_FALSE(fresh.Lookup(CString(L"C:\\a.jpg"), password));
    EXPECT_FALSE(fresh.Lookup(CString(L"C:\\b.jpg"), password));
}

TEST_F(BasicSettings, TheSettingsPageOptionsAreStoredAndANewHandlerLoadsThem)
{
    {
        CPasswordHandler handler;
        handler.SetPassword(CString(L"C:\\page.jpg"), CString(L"from the page"));
        ASSERT_TRUE(handler.SetMasterPassword(CString(L"master words")));
        int oldShow = -1;
        int oldSave = -1;
        CString text;
        handler.GetOptions(oldShow, oldSave, text);
        ASSERT_EQ(handler.SetOptions(1, 1, text), 1);
        handler.SaveOptions(oldShow, 1, oldSave, 1, text);
    }
    Reopen();
    CMasterAnswer master;
    CPasswordHandler fresh;
    fresh.SetMasterPrompter(&master);
    ASSERT_EQ(fresh.Load(), 1);
    int show = -1;
    int save = -1;
    CString text;
    fresh.GetOptions(show, save, text);
    EXPECT_EQ(show, 1);
    EXPECT_EQ(save, 1);
    CText answer;
    ASSERT_EQ(fresh.AskPassword(nullptr, L"C:\\page.jpg", &answer), 1);
    EXPECT_STREQ(answer.GetString(), L"from the page");
}

TEST_F(BasicSettings, OldSavedPasswordsAreLoadedUnderTheStoredCipherKeyAndNotUnderAnother)
{
    ASSERT_EQ(GetAppContext()->WriteString(nullptr, L"PasswordCipherKey", L"OurOwnKey42"), 1);
    {
        // The form earlier versions saved: enciphered under the key text.
        CPasswordHandler maker;
        maker.SetPassword(CString(L"C:\\k.jpg"), CString(L"keyed"));
        CString text;
        ASSERT_TRUE(
            maker.ExportPasswords(CPasswordHandler::kSavedPasswordCount, CString(L"OurOwnKey42"), text));
        ASSERT_EQ(GetAppContext()->WriteInt(nullptr, L"SavePassword", 1), 1);
        ASSERT_EQ(GetAppContext()->WriteString(nullptr, L"Password", text), 1);
    }
    Reopen();
    {
        CPasswordHandler fresh;
        ASSERT_EQ(fresh.Load(), 1);
        CString password;
        ASSERT_TRUE(fresh.Lookup(CString(L"C:\\k.jpg"), password));
        EXPECT_STREQ(password, L"keyed");
    }
    // Under the built-in key the same text opens nothing.
    ASSERT_EQ(GetAppContext()->DeleteValue(nullptr, L"PasswordCipherKey"), 1);
    CPasswordHandler other;
    ASSERT_EQ(other.Load(), 1);
    CString password;
    EXPECT_FALSE(other.Lookup(CString(L"C:\\k.jpg"), password));
}

} // namespace

#include "base/core/Platform.h"

#include "base/system/AppModule.h"
#include "base/system/LanguageModule.h"
#include "base/streams/MemoryStream.h"
#include "base/files/Path.h"
#include "base/system/ResourceManager.h"

#include "LanguageTestResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr LANGID kSimplifiedChinese = 0x0804;
constexpr LANGID kTraditionalChinese = 0x0404;
constexpr LANGID kEnglish = 0x0409;
constexpr LANGID kGerman = 0x0407;
constexpr LANGID kHongKongChinese = 0x0C04;
constexpr LANGID kFrench = 0x040C;

const LANGID kProgramLanguages[] = {kSimplifiedChinese, kTraditionalChinese, kEnglish};

LanguageInfo ProgramInfo()
{
    LanguageInfo info = {};
    info.size = sizeof(info);
    info.version = kLanguageInterfaceVersion;
    info.nameId = IDS_LANGUAGE_NAME;
    info.languageCount = 3;
    info.languages = kProgramLanguages;
    return info;
}

HMODULE Program()
{
    return GetModuleHandleW(nullptr);
}

// The full path of a file beside the test program, where the build puts the
// language libraries.
CString BesideProgram(const wchar_t* name)
{
    CString folder;
    EXPECT_TRUE(GetAppFolder(folder));
    folder += name;
    return folder;
}

// Every test library sets this variable when it is loaded.
bool WasEverLoaded(const wchar_t* tag)
{
    std::wstring name = L"PIXAVON_TEST_LOADED_";
    name += tag;
    wchar_t value[8];
    return GetEnvironmentVariableW(name.c_str(), value, 8) != 0;
}

bool IsLoadedNow(const wchar_t* fileName)
{
    return GetModuleHandleW(BesideProgram(fileName)) != nullptr;
}

int IndexOf(const CResourceManager& manager, LANGID language)
{
    for (int i = 0; i < manager.GetModuleCount(); ++i) {
        if (manager.GetModule(i)->GetLanguage() == language)
            return i;
    }
    return -1;
}

TEST(LanguageModuleFileName, FollowsTheProgramsTitle)
{
    struct Case
    {
        const wchar_t* title;
        const wchar_t* fileName;
        bool expected;
    };
    const Case cases[] = {
        {L"Pixavon", L"Pixavon.English.dll", true},
        {L"Pixavon", L"pixavon.de.DLL", true},
        {L"Pixavon", L"Pixavon.a.b.dll", true},
        {L"Pixavon", L"Pixavon..dll", true},
        {L"Pixavon", L"Pixavon.dll.dll", true},
        {L"Pixavon.2", L"Pixavon.2.en.dll", true},
        {L"Pixavon", L"Pixavon.dll", false},
        {L"Pixavon", L"Other.de.dll", false},
        {L"Pixavon", L"Paint.dll", false},
        {L"Pixavon", L"PixavonX.de.dll", false},
        {L"Pixavon", L"Pix.de.dll", false},
        {L"Pixavon", L"Pixavon.de.exe", false},
        {L"Pixavon", L"Pixavon.de.dl", false},
        {L"Pixavon", L"Pixavon.de.dll.bak", false},
        {L"Pixavon", L"Pixavon.de", false},
        {L"Pixavon.2", L"Pixavon.en.dll", false},
        {L"Pixavon", L".dll", false},
        {L"", L".x.dll", false},
        {nullptr, L"Pixavon.de.dll", false},
        {L"Pixavon", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.title ? c.title : L"(null)") << " / " << (c.fileName ? c.fileName : L"(null)"));
        EXPECT_EQ(IsLanguageModuleFileName(c.title, c.fileName), c.expected);
    }
}

TEST(LanguageInfoRecord, HasTheSharedLayout)
{
    EXPECT_EQ(sizeof(LanguageInfo), 24u);
    EXPECT_EQ(kLanguageInterfaceVersion, 0x0A000000u);
    EXPECT_STREQ(kGetLanguageInfoExport, "DllGetLanguageInfo");
}

TEST(ResourceManager, InitializeRegistersTheProgramsLanguagesInOrder)
{
    CResourceManager manager;
    ASSERT_TRUE(manager.Initialize(Program(), ProgramInfo()));

    const struct
    {
        LANGID language;
        const wchar_t* name;
    } expected[] = {
        {kSimplifiedChinese, L"简体中文"}, {kTraditionalChinese, L"繁體中文"}, {kEnglish, L"English"}};
    ASSERT_EQ(manager.GetModuleCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CLanguageModule* module = manager.GetModule(i);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetLanguage(), expected[i].language);
        EXPECT_EQ(std::wstring(module->GetName().GetText()), expected[i].name);
        EXPECT_EQ(module->GetInstance(), Program());
        EXPECT_FALSE(module->OwnsLibrary());
    }
    EXPECT_EQ(manager.GetModule(3), nullptr);
    EXPECT_EQ(manager.GetModule(-1), nullptr);

    EXPECT_EQ(manager.GetCurrentIndex(), 0);
    EXPECT_EQ(manager.GetSelectedIndex(), -1);
    EXPECT_EQ(manager.GetSelectedLanguage(), 0);
    EXPECT_EQ(manager.GetLanguage(), kSimplifiedChinese);
    EXPECT_EQ(manager.GetCurrentInstance(), Program());

    CString programPath;
    ASSERT_TRUE(GetAppFilePath(programPath));
    EXPECT_EQ(manager.GetModulePath(), programPath);
}

TEST(ResourceManager, RecordWithACountButNoLanguagesRegistersNothing)
{
    LanguageInfo info = ProgramInfo();
    info.languages = nullptr;
    CResourceManager manager;
    EXPECT_FALSE(manager.Initialize(Program(), info));
    EXPECT_EQ(manager.GetModuleCount(), 0);
    EXPECT_EQ(manager.GetLanguage(), 0);

    // Without modules a locale choice has nothing to pick.
    manager.SelectByLocale(0x0409);
    EXPECT_EQ(manager.GetCurrentIndex(), 0);
    EXPECT_EQ(manager.GetLanguage(), 0);
}

struct LocaleCase
{
    LCID locale;
    LANGID expected;
    const char* why;
};

TEST(ResourceManager, LocaleRuleWithoutLibraries)
{
    const LocaleCase cases[] = {
        {0x0C04, kSimplifiedChinese, "Hong Kong: the first module of primary language Chinese"},
        {0x1004, kSimplifiedChinese, "Singapore: the first module of primary language Chinese"},
        {0x0404, kTraditionalChinese, "exact match"},
        {MAKELCID(0x0404, SORT_CHINESE_BOPOMOFO), kTraditionalChinese, "sort order bits do not matter"},
        {0x0409, kEnglish, "exact match"},
        {0x0809, kEnglish, "British English: primary language"},
        {0x0407, kSimplifiedChinese, "German: the program's first language"},
        {0x0411, kSimplifiedChinese, "Japanese: the program's first language"},
    };
    CResourceManager manager;
    ASSERT_TRUE(manager.Initialize(Program(), ProgramInfo()));
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.why);
        manager.SelectIndex(2);
        manager.SelectByLocale(c.locale);
        EXPECT_EQ(manager.GetLanguage(), c.expected);
        EXPECT_EQ(manager.GetCurrentIndex(), IndexOf(manager, c.expected));
        EXPECT_EQ(manager.GetSelectedIndex(), -1);
        EXPECT_EQ(manager.GetSelectedLanguage(), 0);
        EXPECT_EQ(manager.GetCurrentInstance(), Program());
    }
}

TEST(ResourceManager, WithoutAModulePathNothingIsScannedOrSelected)
{
    CResourceManager manager;
    EXPECT_FALSE(manager.LoadModules(kLanguageInterfaceVersion, kGerman));
    EXPECT_EQ(manager.GetModuleCount(), 0);
    EXPECT_EQ(manager.GetSelectedIndex(), -1);
    EXPECT_EQ(manager.GetCurrentInstance(), nullptr);
    EXPECT_EQ(manager.GetExpectedVersion(), kLanguageInterfaceVersion);
}

// The program's languages and the libraries beside the test program.
class ResourceManagerWithLibraries : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.Initialize(Program(), ProgramInfo()));
        ASSERT_TRUE(manager.LoadModules(kLanguageInterfaceVersion, 0));
    }

    CResourceManager manager;
};

TEST_F(ResourceManagerWithLibraries, ListsTheLibrariesThatFit)
{
    struct Listed
    {
        LANGID language;
        const wchar_t* fileName;
        const wchar_t* name;
    };
    const Listed listed[] = {
        {kGerman, L"language_tests.Deutsch.dll", L"Deutsch"},
        {kHongKongChinese, L"language_tests.zh-HK.dll", L"繁體中文（香港）"},
        {kFrench, L"LANGUAGE_TESTS.Francais.DLL", L"Français"},
    };
    ASSERT_EQ(manager.GetModuleCount(), 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.GetModule(i)->GetLanguage(), kProgramLanguages[i]);
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.language);
        const int index = IndexOf(manager, l.language);
        ASSERT_GE(index, 3);
        const CLanguageModule* module = manager.GetModule(index);
        EXPECT_EQ(std::wstring(module->GetName().GetText()), l.name);
        EXPECT_TRUE(module->OwnsLibrary());
        HMODULE library = GetModuleHandleW(BesideProgram(l.fileName));
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(module->GetInstance(), library);
        EXPECT_EQ(manager.GetInstanceForLanguage(l.language), library);
    }
}

TEST_F(ResourceManagerWithLibraries, FreesTheLibrariesThatDoNotFit)
{
    struct Refused
    {
        const wchar_t* tag;
        const wchar_t* fileName;
        LANGID language;
    };
    const Refused refused[] = {
        {L"OldVersion", L"language_tests.old.dll", 0x0410},
        {L"Refusing", L"language_tests.refusing.dll", 0x0411},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(testing::Message() << r.tag);
        EXPECT_TRUE(WasEverLoaded(r.tag));
        EXPECT_FALSE(IsLoadedNow(r.fileName));
        EXPECT_EQ(IndexOf(manager, r.language), -1);
        EXPECT_EQ(manager.GetInstanceForLanguage(r.language), nullptr);
    }

    // English comes from the program; the library that only repeats it adds
    // nothing and is not kept.
    EXPECT_TRUE(WasEverLoaded(L"English"));
    EXPECT_FALSE(IsLoadedNow(L"language_tests.en.dll"));
    EXPECT_EQ(IndexOf(manager, kEnglish), 2);
    EXPECT_EQ(manager.GetInstanceForLanguage(kEnglish), Program());
    EXPECT_FALSE(manager.GetModule(2)->OwnsLibrary());
}

TEST_F(ResourceManagerWithLibraries, NeverLoadsFilesOutsideTheNamingRule)
{
    EXPECT_FALSE(WasEverLoaded(L"Bare"));
    EXPECT_FALSE(WasEverLoaded(L"Other"));
    // Named by the rule, but read as data first: without the export its
    // start-up code never runs.
    EXPECT_FALSE(WasEverLoaded(L"NoExport"));
    EXPECT_FALSE(IsLoadedNow(L"language_tests.noexport.dll"));
    EXPECT_EQ(IndexOf(manager, 0x0412), -1);
    EXPECT_EQ(IndexOf(manager, 0x0413), -1);
    EXPECT_EQ(IndexOf(manager, 0x0414), -1);
    for (int i = 0; i < manager.GetModuleCount(); ++i)
        EXPECT_NE(std::wstring(manager.GetModule(i)->GetName().GetText()), L"Never listed");
}

TEST_F(ResourceManagerWithLibraries, LocaleRule)
{
    const LocaleCase cases[] = {
        {0x0C04, kHongKongChinese, "exact match in a library"},
        {0x1004, kSimplifiedChinese, "primary language: the program's Chinese comes first"},
        {0x0407, kGerman, "exact match in a library"},
        {0x0807, kGerman, "Swiss German: primary language"},
        {0x080C, kFrench, "Belgian French: primary language"},
        {0x0404, kTraditionalChinese, "exact match in the program"},
        {0x0411, kSimplifiedChinese, "no match: the program's first language"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.why);
        manager.SelectByLocale(c.locale);
        EXPECT_EQ(manager.GetLanguage(), c.expected);
        EXPECT_EQ(manager.GetSelectedIndex(), -1);
        EXPECT_EQ(manager.GetCurrentInstance(), manager.GetInstanceForLanguage(c.expected));
    }
}

TEST_F(ResourceManagerWithLibraries, SavedLanguageWinsOverTheLocale)
{
    CResourceManager saved;
    ASSERT_TRUE(saved.Initialize(Program(), ProgramInfo()));
    ASSERT_TRUE(saved.LoadModules(kLanguageInterfaceVersion, kGerman));
    EXPECT_EQ(saved.GetLanguage(), kGerman);
    EXPECT_EQ(saved.GetSelectedLanguage(), kGerman);
    EXPECT_EQ(saved.GetSelectedIndex(), IndexOf(saved, kGerman));
    EXPECT_EQ(saved.GetCurrentIndex(), saved.GetSelectedIndex());
    EXPECT_EQ(saved.GetCurrentInstance(), GetModuleHandleW(BesideProgram(L"language_tests.Deutsch.dll")));
}

TEST_F(ResourceManagerWithLibraries, SavedLanguageThatNoModuleHasFollowsTheLocale)
{
    manager.SelectByLocale(GetUserDefaultLCID());
    const LANGID localeLanguage = manager.GetLanguage();

    // Italian only comes in the library of another version, Korean in none.
    for (LANGID saved : {LANGID(0x0410), LANGID(0x0412), LANGID(0)}) {
        SCOPED_TRACE(saved);
        CResourceManager other;
        ASSERT_TRUE(other.Initialize(Program(), ProgramInfo()));
        ASSERT_TRUE(other.LoadModules(kLanguageInterfaceVersion, saved));
        EXPECT_EQ(other.GetSelectedIndex(), -1);
        EXPECT_EQ(other.GetSelectedLanguage(), 0);
        EXPECT_EQ(other.GetLanguage(), localeLanguage);

        other.Select(kGerman);
        other.Select(saved);
        EXPECT_EQ(other.GetSelectedIndex(), -1);
        EXPECT_EQ(other.GetLanguage(), localeLanguage);
    }
}

TEST_F(ResourceManagerWithLibraries, ExplicitChoiceAndBackToTheLocale)
{
    const int french = IndexOf(manager, kFrench);
    ASSERT_GE(french, 0);
    manager.SelectIndex(french);
    EXPECT_EQ(manager.GetSelectedIndex(), french);
    EXPECT_EQ(manager.GetCurrentIndex(), french);
    EXPECT_EQ(manager.GetSelectedLanguage(), kFrench);
    EXPECT_EQ(manager.GetLanguage(), kFrench);

    manager.Select(kTraditionalChinese);
    EXPECT_EQ(manager.GetSelectedIndex(), 1);
    EXPECT_EQ(manager.GetCurrentInstance(), Program());

    for (int invalid : {-1, manager.GetModuleCount(), 1000}) {
        SCOPED_TRACE(invalid);
        manager.Select(kTraditionalChinese);
        manager.SelectIndex(invalid);
        EXPECT_EQ(manager.GetSelectedIndex(), -1);
        EXPECT_EQ(manager.GetSelectedLanguage(), 0);
        EXPECT_GE(manager.GetCurrentIndex(), 0);
        EXPECT_LT(manager.GetCurrentIndex(), manager.GetModuleCount());
    }

    manager.Select(kGerman);
    manager.SelectDefault();
    EXPECT_EQ(manager.GetSelectedIndex(), -1);
}

TEST_F(ResourceManagerWithLibraries, LoadingAgainAddsNothing)
{
    ASSERT_TRUE(manager.LoadModules(kLanguageInterfaceVersion, kFrench));
    EXPECT_EQ(manager.GetModuleCount(), 6);
    EXPECT_EQ(manager.GetLanguage(), kFrench);
}

TEST_F(ResourceManagerWithLibraries, OnlyLibrariesOfTheExpectedVersionAreListed)
{
    CResourceManager old;
    ASSERT_TRUE(old.Initialize(Program(), ProgramInfo()));
    ASSERT_TRUE(old.LoadModules(0x09000000, 0));
    EXPECT_EQ(old.GetExpectedVersion(), 0x09000000u);
    // Only the library that reports 0x09000000 fits; Italian is its one
    // language.
    EXPECT_EQ(old.GetModuleCount(), 4);
    EXPECT_EQ(IndexOf(old, kGerman), -1);
    ASSERT_EQ(IndexOf(old, 0x0410), 3);
    HMODULE library = old.GetModule(3)->GetInstance();
    EXPECT_EQ(library, GetModuleHandleW(BesideProgram(L"language_tests.old.dll")));
    // The manager keeps its libraries for the life of the process; the other
    // tests expect this one not to be loaded.
    FreeLibrary(library);
}

// The application object's shape: the module part answers the resource
// manager's current module and language.
class CTestApplication : public CAppModule
{
public:
    HINSTANCE GetResourceInstance() const override { return m_resources.GetCurrentInstance(); }
    LANGID GetLanguage() const override { return m_resources.GetLanguage(); }
    bool Initialize(HMODULE module) override
    {
        CAppModule::Initialize(module);
        return m_resources.Initialize(module, ProgramInfo());
    }

    CResourceManager& Resources() { return m_resources; }

private:
    CResourceManager m_resources;
};

class ApplicationResources : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(application.Initialize(Program()));
        ASSERT_TRUE(application.Resources().LoadModules(kLanguageInterfaceVersion, 0));
    }

    std::wstring Greeting()
    {
        CString text;
        EXPECT_TRUE(application.LoadString(IDS_GREETING, text));
        return text.GetText();
    }

    CTestApplication application;
};

TEST_F(ApplicationResources, TextsComeFromTheChosenModule)
{
    const struct
    {
        LANGID language;
        const wchar_t* greeting;
        const wchar_t* name;
    } cases[] = {
        {kSimplifiedChinese, L"你好，世界", L"简体中文"},
        {kTraditionalChinese, L"你好，世界（繁體）", L"繁體中文"},
        {kEnglish, L"Hello, world", L"English"},
        {kGerman, L"Hallo, Welt \u2013 Grüße", L"Deutsch"},
        // U+1F600 as its surrogate pair.
        {kHongKongChinese, L"香港：你好，世界 \xD83D\xDE00", L"繁體中文（香港）"},
        {kFrench, L"Bonjour, le monde", L"Français"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        application.Resources().Select(c.language);
        ASSERT_EQ(application.GetLanguage(), c.language);
        EXPECT_EQ(Greeting(), c.greeting);
        CString name;
        EXPECT_TRUE(application.LoadString(IDS_LANGUAGE_NAME, name));
        EXPECT_EQ(std::wstring(name.GetText()), c.name);
        EXPECT_EQ(std::wstring(application.Resources()
                                   .GetModule(application.Resources().GetCurrentIndex())
                                   ->GetName()
                                   .GetText()),
                  c.name);
    }
}

TEST_F(ApplicationResources, MenuDialogAndBinaryFollowTheChoice)
{
    wchar_t text[64] = {};

    application.Resources().Select(kGerman);
    HMENU menu = application.LoadMenu(IDM_MAIN);
    ASSERT_NE(menu, nullptr);
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"&Datei");
    GetMenuStringW(menu, IDM_OPEN, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), L"Ö&ffnen");
    DestroyMenu(menu);

    const DLGTEMPLATE* dialog = application.LoadDialogTemplate(IDD_ABOUT);
    ASSERT_NE(dialog, nullptr);
    // DLGTEMPLATEEX: 26 bytes of fixed fields, an empty menu and class, then
    // the caption.
    const auto* words = reinterpret_cast<const WORD*>(dialog);
    ASSERT_EQ(words[1], 0xFFFF);
    ASSERT_EQ(words[13], 0);
    ASSERT_EQ(words[14], 0);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(words + 15)), L"Über");

    CMemoryStream stream;
    ASSERT_TRUE(application.LoadBinaryResource(IDB_DATA, &stream));
    ASSERT_EQ(stream.GetSize(), 5u);
    EXPECT_EQ(std::memcmp(stream.GetBuffer(), "Daten", 5), 0);

    // The program's English has no binary resource of its own in English;
    // the neutral one is found.
    application.Resources().Select(kEnglish);
    CMemoryStream programStream;
    ASSERT_TRUE(application.LoadBinaryResource(IDB_DATA, &programStream));
    EXPECT_EQ(programStream.GetSize(), 11u);
    menu = application.LoadMenu(IDM_MAIN);
    ASSERT_NE(menu, nullptr);
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"&File");
    DestroyMenu(menu);
}

} // namespace

#include "base/core/Platform.h"

#include "AssociationTestSupport.h"

#include "operations/associations/FileTypeRegisterHelper.h"
#include "appcore/settings/KeyGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace test;

class AssociationPassTest : public AssociationFixture
{
protected:
    void SetUp() override
    {
        AssociationFixture::SetUp();
        // A built-in service with two types (one with an icon, its verb the
        // default) and a plug-in with a third.
        m_services.Add(L"Basic",
                       {{m_ext1, L"First", kFileTypeDefaultMenuByDefault | kFileTypeDefaultIconByDefault, 4},
                        {m_ext2, L"Second", 0, -1}});
        m_services.Add(L"Plugin", {{m_ext3, L"Third", 0, -1}, {m_ext1, L"Shadowed", 0, 9}},
                       L"C:\\Program Files\\Pixavon\\Plugin.dll");
    }
    std::wstring ProgId(const std::wstring& ext) const { return ext.substr(1) + L"file"; }
    bool Registered(const std::wstring& ext) const { return KeyExists(HKEY_CURRENT_USER, Verb(ProgId(ext))); }
    bool Pass()
    {
        CFileTypeRegisterHelper helper(Env());
        return helper.RegisterChanged();
    }
};

TEST_F(AssociationPassTest, TheFirstPassRegistersEverySupportedTypeAndStampsTheState)
{
    ASSERT_TRUE(Pass());
    EXPECT_TRUE(Registered(m_ext1));
    EXPECT_TRUE(Registered(m_ext2));
    EXPECT_TRUE(Registered(m_ext3));
    // The first service's record wins: its icon index, its library (the
    // program's path for a built-in service), its default verb.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(ProgId(m_ext1)) + L"\\DefaultIcon"),
              std::wstring(kAppPath) + L",4");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(ProgId(m_ext1)) + L"\\shell"), L"Pixavon.ContextMenu");
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"ShowContextMenu"), 1u);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"DefaultMenu"), 1u);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext3), L"DefaultIcon"), 0u);
    CFileTypeRegisterHelper helper(Env());
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Text(m_root.Path()), L"AppCommand"), Text(helper.GetOpenCommand()));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Text(m_root.Path()), L"AssociatesFailure"), 0u);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Text(m_root.Path()), L"LanguageId"), 0u);
    EXPECT_EQ(m_shell.notifications, 1);
}

TEST_F(AssociationPassTest, APassWhenNothingChangedTouchesNothingAndDoesNotNotify)
{
    ASSERT_TRUE(Pass());
    StampUpToDate();
    m_shell.notifications = 0;
    CFileTypeRegisterHelper helper(Env());
    CFileTypeRegisterArray removed, changed, added;
    ASSERT_TRUE(helper.Prepare(removed, changed, added));
    EXPECT_EQ(removed.GetCount() + changed.GetCount() + added.GetCount(), 0);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(m_shell.notifications, 0);
}

TEST_F(AssociationPassTest, EachForcingReasonReappliesEverySavedRegistration)
{
    struct Case
    {
        const wchar_t* name;
        void (*change)(CAppContext& settings);
    };
    const Case cases[] = {
        {L"failure", [](CAppContext& s) { s.WriteInt(nullptr, L"AssociatesFailure", 1); }},
        {L"moved", [](CAppContext& s) { s.WriteString(nullptr, L"AppPath", L"D:\\Elsewhere\\Pixavon.exe"); }},
        {L"moved to nothing", [](CAppContext& s) { s.WriteString(nullptr, L"AppPath", L""); }},
        {L"upgraded", [](CAppContext& s) { s.WriteString(nullptr, L"AppVersionStr", L"1.2.3.3"); }},
        {L"language", [](CAppContext& s) { s.WriteInt(nullptr, L"LanguageId", 1033); }},
        {L"command", [](CAppContext& s) { s.WriteString(nullptr, L"AppCommand", L"\"old.exe\" \"/g\""); }},
    };
    ASSERT_TRUE(Pass());
    for (const Case& c : cases) {
        StampUpToDate();
        c.change(*m_settings);
        CFileTypeRegisterHelper helper(Env());
        CFileTypeRegisterArray removed, changed, added;
        ASSERT_TRUE(helper.Prepare(removed, changed, added));
        EXPECT_EQ(changed.GetCount(), 3) << c.name;
        EXPECT_EQ(removed.GetCount() + added.GetCount(), 0) << c.name;
    }
    // The letter case of the stored path does not make a move.
    StampUpToDate();
    m_settings->WriteString(nullptr, L"AppPath", L"c:\\program files\\pixavon\\PIXAVON.EXE");
    CFileTypeRegisterHelper helper(Env());
    CFileTypeRegisterArray removed, changed, added;
    ASSERT_TRUE(helper.Prepare(removed, changed, added));
    EXPECT_EQ(changed.GetCount(), 0);
}

TEST_F(AssociationPassTest, AChangedAppCommandRewritesTheCommandsWithThePath)
{
    m_dde = true;
    ASSERT_TRUE(Pass());
    StampUpToDate();
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(ProgId(m_ext2)) + L"\\command"),
              L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"/g\" \"/n\" ");
    // This time the DDE server did not start.
    m_dde = false;
    ASSERT_TRUE(Pass());
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(ProgId(m_ext2)) + L"\\command"),
              L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"%1\" \"/g\" \"/n\" ");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(ProgId(m_ext2)) + L"\\ddeexec"));
}

TEST_F(AssociationPassTest, APluginGoneSinceTheLastStartLosesItsRegistrationsBackupsAndChoices)
{
    ASSERT_TRUE(Pass());
    StampUpToDate();
    m_services.Clear();
    m_services.Add(L"Basic", {{m_ext1, L"First", 0x3, 4}, {m_ext2, L"Second", 0, -1}});
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(Registered(m_ext3));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Backup(m_ext3)));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Saved(m_ext3)));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(L"SystemFileAssociations\\" + m_ext3)));
    EXPECT_TRUE(Registered(m_ext1));
    EXPECT_EQ(m_shell.notifications, 2);
}

TEST_F(AssociationPassTest, WithoutAutoCreateNewTypesComeWithoutTheVerbAndOnlyWantedIconsAreRegistered)
{
    m_settings->WriteInt(nullptr, L"RegisterContextMenu", 0);
    ASSERT_TRUE(Pass());
    EXPECT_FALSE(Registered(m_ext1));
    EXPECT_FALSE(Registered(m_ext2));
    // Its icon is wanted, so the type is registered for it.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(ProgId(m_ext1)) + L"\\DefaultIcon"),
              std::wstring(kAppPath) + L",4");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext2)));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext2), L"ShowContextMenu"), 0u);
}

TEST_F(AssociationPassTest, AFailedPassReportsFailureAndStampsNothing)
{
    m_faults.Fail(IRegistryFaults::kWrite, m_ext2.c_str());
    EXPECT_FALSE(Pass());
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Text(m_root.Path()), L"AppCommand"), L"<missing>");
    // The other types were still done.
    EXPECT_TRUE(Registered(m_ext1));
    EXPECT_TRUE(Registered(m_ext3));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Saved(m_ext2)));
    m_faults.Clear();
    // A backup area that cannot be made fails before any type is touched.
    RemoveEverything();
    m_settings = std::make_unique<CAppContext>(nullptr, m_root.Path());
    ASSERT_EQ(m_settings->CreateStore(kSettingModeRegistry), 1);
    m_faults.Fail(IRegistryFaults::kCreate, L"FileAssociations");
    EXPECT_FALSE(Pass());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext1)));
}

TEST_F(AssociationPassTest, SavedChoicesWithMissingOrMistypedValuesAreDropped)
{
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext1), L"ShowContextMenu", 0));
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Saved(m_ext2), L"ShowContextMenu", L"1"));
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext2), L"DefaultMenu", 0));
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext3), L"ShowContextMenu", 0));
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext3), L"DefaultMenu", 0));
    CFileTypeRegisterHelper helper(Env());
    ASSERT_TRUE(helper.LoadSavedRegistrations());
    ASSERT_EQ(helper.GetSavedRegistrations().GetCount(), 1);
    const CFileTypeRegister& kept = *helper.GetSavedRegistrations()[0];
    EXPECT_EQ(Text(kept.GetExtension()), m_ext3);
    EXPECT_EQ(kept.GetDefaultIcon(), 0);
    EXPECT_EQ(kept.GetIconIndex(), -1);
}

TEST_F(AssociationPassTest, ThePortablePassWritesOnlyTheChoicesAndTheStamps)
{
    CTempFolder folder;
    m_settings = std::make_unique<CAppContext>(folder / L"Pixavon.xml", m_root.Path());
    ASSERT_EQ(m_settings->CreateStore(kSettingModePortable), 1);
    m_settings->WriteInt(nullptr, L"AssociatesFailure", 1);
    CFileTypeRegisterHelper helper(Env());
    ASSERT_TRUE(helper.SyncPortable());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext1)));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Text(m_root.Path()) + L"\\FileAssociations"));
    EXPECT_EQ(m_shell.notifications, 0);
    int value = -1;
    IPersistentKey* key = nullptr;
    ASSERT_EQ(m_settings->OpenKey(L"FileTypeRegs", kKeyAccessRead, 0, &key), 1);
    {
        CKeyGuard guard(*m_settings, key);
        EXPECT_EQ(guard->GetSubKeyCount(), 3);
    }
    CString command;
    m_settings->ReadString(nullptr, L"AppCommand", command);
    EXPECT_EQ(Text(command), Text(helper.GetOpenCommand()));
    // The failure flag is not the portable pass's to reset.
    m_settings->ReadInt(nullptr, L"AssociatesFailure", &value);
    EXPECT_EQ(value, 1);
}

TEST_F(AssociationPassTest, TheWorkingListCarriesTheSavedChoicesAndAppliesThem)
{
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext2), L"ShowContextMenu", 0));
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext2), L"DefaultMenu", 0));
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Saved(m_ext2), L"DefaultIcon", 0));
    CFileTypeRegisterHelper helper(Env());
    ASSERT_TRUE(helper.BuildWorkingList());
    CFileTypeRegisterArray& list = helper.GetWorkingList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[list.Find(m_ext2.c_str())]->GetShowContextMenu(), 0);
    EXPECT_EQ(list[list.Find(m_ext1.c_str())]->GetShowContextMenu(), 1);
    list[list.Find(m_ext3.c_str())]->SetShowContextMenu(0);
    ASSERT_TRUE(helper.ApplyWorkingList());
    EXPECT_TRUE(Registered(m_ext1));
    EXPECT_FALSE(Registered(m_ext2));
    EXPECT_FALSE(Registered(m_ext3));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext3), L"ShowContextMenu"), 0u);

    helper.ResetWorkingList();
    EXPECT_EQ(list[list.Find(m_ext2.c_str())]->GetShowContextMenu(), 1);
    ASSERT_TRUE(helper.SaveWorkingListOnly());
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext2), L"ShowContextMenu"), 1u);
    EXPECT_FALSE(Registered(m_ext2));

    ASSERT_TRUE(helper.RemoveWorkingList());
    EXPECT_FALSE(Registered(m_ext1));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Text(m_root.Path()) + L"\\FileAssociations"));
}

TEST_F(AssociationPassTest, UninstallRemovesEverythingButKeepsTheUsersSettings)
{
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(m_ext1), nullptr, m_progId));
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell", nullptr, L"open"));
    ASSERT_TRUE(
        WriteText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell\\open\\command", nullptr, L"v.exe"));
    ASSERT_TRUE(Pass());
    m_settings->WriteInt(nullptr, L"ZoomModeAll", 3);
    CFileTypeRegisterHelper helper(Env());
    ASSERT_TRUE(helper.UnregisterAll());
    for (const std::wstring& ext : {m_ext1, m_ext2, m_ext3})
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Saved(ext))) << ext;
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(m_progId)));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell"), L"open");
    EXPECT_FALSE(Registered(m_ext2));
    // On the current user's root the program's key is the settings store:
    // only the empty backup area goes.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Text(m_root.Path()) + L"\\FileAssociations"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Text(m_root.Path())));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Text(m_root.Path()), L"ZoomModeAll"), 3u);
}

TEST_F(AssociationPassTest, OnTheMachineRootTheEmptyBackupAreaTakesTheProgramKeyWithIt)
{
    CFileTypeRegisterHelper helper(Env(4));
    ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, Text(m_root.Path()), L"Leftover", 1));
    ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, Text(m_root.Path()) + L"\\FileAssociations", L"x", 1));
    EXPECT_TRUE(helper.CleanupBackupKey());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Text(m_root.Path())));
    // A backup area that still holds a type keeps everything.
    ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, Backup(m_ext1), L"ShowContextMenu", 1));
    EXPECT_TRUE(helper.CleanupBackupKey());
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, Backup(m_ext1)));
    // The settings store on the user's root is never the machine's to take.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Text(m_root.Path())));
}

TEST_F(AssociationPassTest, NothingOutsideTheProgramsOwnKeysIsTouched)
{
    // A neighbour type of another program, and a backup naming a verb that
    // no longer exists.
    const std::wstring neighbour = Classes(m_progId);
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, neighbour + L"\\shell", nullptr, L"open"));
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, neighbour + L"\\shell\\open\\command", nullptr, L"other.exe"));
    ASSERT_TRUE(Pass());
    CFileTypeRegisterHelper helper(Env());
    ASSERT_TRUE(helper.UnregisterAll());
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, neighbour + L"\\shell"), L"open");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, neighbour + L"\\shell\\open\\command"), L"other.exe");
    for (const std::wstring& ext : {m_ext1, m_ext2, m_ext3}) {
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(ProgId(ext))));
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(L"SystemFileAssociations\\" + ext)));
    }
}

} // namespace

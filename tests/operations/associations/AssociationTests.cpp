#include "base/core/Platform.h"

#include "AssociationTestSupport.h"

#include "operations/associations/AssociationKey.h"
#include "operations/associations/FileTypeRegisterHelper.h"

#include <gtest/gtest.h>

namespace {

using namespace test;

class AssociationTest : public AssociationFixture
{
protected:
    // A record that wants the verb, and the icon when iconIndex >= 0.
    CFileTypeRegister Record(const std::wstring& extension, int defaultMenu, int iconIndex, int defaultIcon,
                             int flags = 0)
    {
        return CFileTypeRegister(L"Test Type", extension.c_str(), flags, 1, defaultMenu, iconIndex,
                                 defaultIcon, L"C:\\Icons\\types.dll");
    }
    bool Apply(CFileTypeRegisterHelper& helper, CFileTypeRegister& record)
    {
        CAssociationKey backups;
        if (!backups.Open(helper.GetRootKey(), helper.GetBackupKeyPath(), KEY_ALL_ACCESS, true, nullptr))
            return false;
        return helper.ApplyRecord(&backups, record);
    }
    bool Remove(CFileTypeRegisterHelper& helper, CFileTypeRegister& record)
    {
        CAssociationKey backups;
        backups.Open(helper.GetRootKey(), helper.GetBackupKeyPath(), KEY_ALL_ACCESS, false, nullptr);
        return helper.RemoveRecord(backups.IsOpen() ? &backups : nullptr, record);
    }
    // An existing ProgID with its own default verb "open" and its own icon.
    void MakeExistingType(const std::wstring& extension)
    {
        ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(extension), nullptr, m_progId));
        ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell", nullptr, L"open"));
        ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell\\open\\command", nullptr,
                              L"viewer.exe \"%1\""));
        ASSERT_TRUE(
            WriteText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\DefaultIcon", nullptr, L"viewer.exe,2"));
    }
};

TEST_F(AssociationTest, AnExtensionWithoutProgIdGetsOneAndTheVerbSeenThroughClassesRoot)
{
    CFileTypeRegisterHelper helper(Env());
    CFileTypeRegister record = Record(m_ext1, 0, -1, 0);
    ASSERT_TRUE(Apply(helper, record));

    const std::wstring progId = m_ext1.substr(1) + L"file";
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_ext1)), progId);
    // Wine's HKEY_CLASSES_ROOT shows only the machine's classes; the
    // engine's own lookup sees the user's as Windows' merged view does.
    CString resolved;
    ASSERT_TRUE(helper.ResolveProgId(record, resolved));
    EXPECT_EQ(Text(resolved), progId);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId)), L"Open with Pixavon");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId) + L"\\command"),
              L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"%1\" \"/g\" \"/n\" ");
    // Vista and later also get the per-extension place.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(L"SystemFileAssociations\\" + m_ext1)), L"Open with Pixavon");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(progId) + L"\\ddeexec"));
    // The backup records the choices.
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Backup(m_ext1), L"ShowContextMenu"), 1u);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Backup(m_ext1), L"DefaultMenu"), 0u);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Backup(m_ext1), L"DefaultIcon"), 0xDEADu);
}

TEST_F(AssociationTest, TheDdeServerDecidesTheCommandAndTheDdeExecKey)
{
    struct Case
    {
        bool dde;
        const wchar_t* fileCommand;
        const wchar_t* openCommand;
    };
    const Case cases[] = {
        {true, L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"/g\" \"/n\" ",
         L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"/g\""},
        {false, L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"%1\" \"/g\" \"/n\" ",
         L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"%1\" \"/g\""},
    };
    for (const Case& c : cases) {
        m_dde = c.dde;
        CFileTypeRegisterHelper helper(Env());
        CFileTypeRegister file = Record(m_ext1, 0, -1, 0);
        CFileTypeRegister folder(L"Folder", m_class.c_str(), kFileTypeFolderClass, 1, 0, -1, 0, L"");
        ASSERT_TRUE(Apply(helper, file));
        ASSERT_TRUE(Apply(helper, folder));
        const std::wstring progId = m_ext1.substr(1) + L"file";
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId) + L"\\command"), c.fileCommand);
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(m_class) + L"\\command"), c.openCommand);
        EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, Verb(progId) + L"\\ddeexec"), c.dde);
        if (c.dde) {
            EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId) + L"\\ddeexec"), L"%1");
            EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId) + L"\\ddeexec\\Application"), L"Pixavon");
            EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId) + L"\\ddeexec\\IfExec"), L"%1");
            EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(progId) + L"\\ddeexec\\Topic"), L"Open");
        }
    }
}

TEST_F(AssociationTest, TheDefaultVerbAndIconAreBackedUpAndPutBack)
{
    MakeExistingType(m_ext1);
    CFileTypeRegisterHelper helper(Env());
    CFileTypeRegister record = Record(m_ext1, 1, 3, 1);
    ASSERT_TRUE(Apply(helper, record));

    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell"), L"Pixavon.ContextMenu");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(m_progId), L"OldDefaultMenu"), L"open");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\DefaultIcon"), L"C:\\Icons\\types.dll,3");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\DefaultIcon", L"OldDefaultIcon"),
              L"viewer.exe,2");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Backup(m_ext1)), L"open");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Backup(m_ext1), L"OldDefaultIcon"), L"viewer.exe,2");
    EXPECT_GT(helper.GetIconChanges(), 0);

    CFileTypeRegisterHelper remover(Env());
    ASSERT_TRUE(Remove(remover, record));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell"), L"open");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\DefaultIcon"), L"viewer.exe,2");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\DefaultIcon", L"OldDefaultIcon"),
              L"<missing>");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(m_progId)));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell\\open\\command"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Backup(m_ext1)));
}

TEST_F(AssociationTest, RegisteringTheSameTypeTwiceChangesNoIcon)
{
    MakeExistingType(m_ext1);
    CFileTypeRegister record = Record(m_ext1, 1, 3, 1);
    {
        CFileTypeRegisterHelper helper(Env());
        ASSERT_TRUE(Apply(helper, record));
    }
    CFileTypeRegisterHelper again(Env());
    CFileTypeRegister second = Record(m_ext1, 1, 3, 1);
    ASSERT_TRUE(Apply(again, second));
    EXPECT_EQ(again.GetIconChanges(), 0);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\DefaultIcon", L"OldDefaultIcon"),
              L"viewer.exe,2");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Verb(m_progId), L"OldDefaultMenu"), L"open");
    EXPECT_EQ(Text(second.GetOldDefaultMenu()), L"open");
}

TEST_F(AssociationTest, AnotherProgramsLaterDefaultIsLeftAlone)
{
    MakeExistingType(m_ext1);
    CFileTypeRegister record = Record(m_ext1, 1, -1, 0);
    {
        CFileTypeRegisterHelper helper(Env());
        ASSERT_TRUE(Apply(helper, record));
    }
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell", nullptr, L"edit"));
    CFileTypeRegisterHelper remover(Env());
    ASSERT_TRUE(Remove(remover, record));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell"), L"edit");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Verb(m_progId)));
}

TEST_F(AssociationTest, AVanishedOldVerbRestoresNoneForAClassAndEmptyForAnExtension)
{
    // Backups naming verbs that no longer exist.
    struct Case
    {
        bool classRecord;
        const wchar_t* restored;
    };
    const Case cases[] = {{true, L"none"}, {false, L""}};
    for (const Case& c : cases) {
        const std::wstring typeKey = c.classRecord ? m_class : m_progId;
        if (!c.classRecord) {
            ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(m_ext1), nullptr, m_progId));
        }
        ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Classes(typeKey) + L"\\shell", nullptr, L"gone"));
        ASSERT_TRUE(
            WriteText(HKEY_CURRENT_USER, Classes(typeKey) + L"\\shell\\gone\\command", nullptr, L"x"));
        CFileTypeRegister record = c.classRecord ? CFileTypeRegister(L"Folder", m_class.c_str(),
                                                                     kFileTypeFolderClass, 1, 1, -1, 0, L"")
                                                 : Record(m_ext1, 1, -1, 0);
        {
            CFileTypeRegisterHelper helper(Env());
            ASSERT_TRUE(Apply(helper, record));
        }
        DeleteTree(HKEY_CURRENT_USER, Classes(typeKey) + L"\\shell\\gone");
        CFileTypeRegisterHelper remover(Env());
        ASSERT_TRUE(Remove(remover, record));
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(typeKey) + L"\\shell"), c.restored);
        RemoveEverything();
    }
}

TEST_F(AssociationTest, BeforeVistaTheMachineRootIsUsedWithoutSystemFileAssociations)
{
    CFileTypeRegisterHelper xp(Env(4));
    EXPECT_EQ(xp.GetRootKey(), HKEY_LOCAL_MACHINE);
    CFileTypeRegister record = Record(m_ext1, 0, -1, 0);
    ASSERT_TRUE(Apply(xp, record));
    const std::wstring progId = m_ext1.substr(1) + L"file";
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, Verb(progId)), L"Open with Pixavon");
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Classes(L"SystemFileAssociations\\" + m_ext1)));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(L"SystemFileAssociations\\" + m_ext1)));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Classes(m_ext1)));
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, Backup(m_ext1), L"ShowContextMenu"), 1u);
    // The lookup through the merged view sees the machine's registration.
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, progId + L"\\shell\\Pixavon.ContextMenu"), L"Open with Pixavon");

    struct Case
    {
        int os;
        HKEY root;
    };
    const Case cases[] = {{0, HKEY_LOCAL_MACHINE},
                          {3, HKEY_LOCAL_MACHINE},
                          {5, HKEY_CURRENT_USER},
                          {8, HKEY_CURRENT_USER},
                          {9, HKEY_LOCAL_MACHINE}};
    for (const Case& c : cases)
        EXPECT_EQ(CFileTypeRegisterHelper(Env(c.os)).GetRootKey(), c.root) << c.os;
}

TEST_F(AssociationTest, TheShellIsNotifiedOnlyAfterAChange)
{
    CFileTypeRegisterHelper idle(Env());
    EXPECT_FALSE(idle.NotifyShell());
    EXPECT_EQ(m_shell.notifications, 0);
    CFileTypeRegister record = Record(m_ext1, 0, -1, 0);
    ASSERT_TRUE(Apply(idle, record));
    EXPECT_TRUE(idle.NotifyShell());
    EXPECT_EQ(m_shell.notifications, 1);
}

TEST_F(AssociationTest, RegistryFailuresFailTheTypeAndKeepItsBackup)
{
    struct Case
    {
        IRegistryFaults::Operation operation;
        const wchar_t* pattern;
    };
    const Case cases[] = {
        {IRegistryFaults::kWrite, L"\\command"},
        {IRegistryFaults::kCreate, L"Pixavon.ContextMenu"},
        {IRegistryFaults::kWrite, L"DefaultIcon"},
        {IRegistryFaults::kWrite, L"FileAssociations"},
        {IRegistryFaults::kOpen, L"Software\\Classes"},
        // The shell key's default: a default verb that could not be made is
        // not recorded as made.
        {IRegistryFaults::kWrite, L"\\shell$"},
    };
    for (const Case& c : cases) {
        m_faults.Clear();
        m_faults.Fail(c.operation, c.pattern);
        CFileTypeRegisterHelper helper(Env());
        CFileTypeRegister record = Record(m_ext1, 1, 2, 1);
        EXPECT_FALSE(Apply(helper, record)) << c.pattern;
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Backup(m_ext1))) << c.pattern;
        m_faults.Clear();
        RemoveEverything();
    }
}

TEST_F(AssociationTest, ARemovalThatCannotRestoreKeepsTheBackupForTheNextTry)
{
    MakeExistingType(m_ext1);
    CFileTypeRegister record = Record(m_ext1, 1, 3, 1);
    {
        CFileTypeRegisterHelper helper(Env());
        ASSERT_TRUE(Apply(helper, record));
    }
    m_faults.Fail(IRegistryFaults::kWrite, L"\\shell");
    CFileTypeRegisterHelper remover(Env());
    EXPECT_FALSE(Remove(remover, record));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Backup(m_ext1)));
    m_faults.Clear();
    CFileTypeRegisterHelper retry(Env());
    EXPECT_TRUE(Remove(retry, record));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, Classes(m_progId) + L"\\shell"), L"open");
}

TEST_F(AssociationTest, BackupValuesOfUnexpectedTypesCountAsNoBackup)
{
    CFileTypeRegisterHelper helper(Env());
    CAssociationKey backups;
    ASSERT_TRUE(backups.Open(HKEY_CURRENT_USER, helper.GetBackupKeyPath(), KEY_ALL_ACCESS, true, nullptr));
    // "1" as text is four bytes, the size of a number.
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, Backup(m_ext1), L"ShowContextMenu", L"1"));
    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Backup(m_ext1), L"DefaultMenu", 1));
    CFileTypeRegister backup;
    EXPECT_FALSE(helper.ReadBackup(backups, m_ext1.c_str(), backup));

    ASSERT_TRUE(WriteDword(HKEY_CURRENT_USER, Backup(m_ext1), L"ShowContextMenu", 1));
    const DWORD number = 7;
    ASSERT_TRUE(WriteRaw(HKEY_CURRENT_USER, Backup(m_ext1), nullptr, REG_DWORD, &number, sizeof(number)));
    ASSERT_TRUE(WriteRaw(HKEY_CURRENT_USER, Backup(m_ext1), L"DefaultIcon", REG_BINARY, "\1\0\0\0", 4));
    ASSERT_TRUE(helper.ReadBackup(backups, m_ext1.c_str(), backup));
    EXPECT_TRUE(backup.GetOldDefaultMenu().IsEmpty());
    EXPECT_EQ(backup.GetDefaultIcon(), 0);
    EXPECT_EQ(backup.GetIconIndex(), -1);

    // A ProgID that is not text is no ProgID: the program makes its own.
    ASSERT_TRUE(WriteRaw(HKEY_CURRENT_USER, Classes(m_ext2), nullptr, REG_DWORD, &number, sizeof(number)));
    CString progId;
    EXPECT_FALSE(helper.ResolveProgId(Record(m_ext2, 0, -1, 0), progId));
}

} // namespace

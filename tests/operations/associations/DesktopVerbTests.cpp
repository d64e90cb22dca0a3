#include "base/core/Platform.h"

#include "AssociationTestSupport.h"

#include "operations/associations/FileTypeRegisterHelper.h"

#include <gtest/gtest.h>

namespace {

using namespace test;

class DesktopVerbTest : public AssociationFixture
{
protected:
    void SetUp() override
    {
        AssociationFixture::SetUp();
        m_clipboard = &m_services.Add(L"Clipboard", {});
        m_window = &m_services.Add(L"Window", {});
    }
    std::wstring VerbKey(int verb) const
    {
        return Classes(Text(CFileTypeRegisterHelper::GetDesktopVerbKeyPath(verb)));
    }
    std::vector<int> States()
    {
        CFileTypeRegisterHelper helper(Env());
        std::vector<int> states;
        for (int verb = 0; verb < kDesktopVerbCount; ++verb)
            states.push_back(helper.GetDesktopVerbState(verb));
        return states;
    }
    bool ApplyVerbs(const CAssociationEnvironment& environment)
    {
        CFileTypeRegisterHelper helper(environment);
        return helper.ApplyDesktopVerbs();
    }
    CFakeAssociationService* m_clipboard = nullptr;
    CFakeAssociationService* m_window = nullptr;
};

TEST_F(DesktopVerbTest, TheDefaultChoiceCreatesTheProgramsVerbOnceAndThenChangesNothing)
{
    EXPECT_EQ(States(), (std::vector<int>{kDesktopVerbToCreate, kDesktopVerbUpToDate, kDesktopVerbUpToDate}));
    ASSERT_TRUE(ApplyVerbs(Env()));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbProgram)), L"Pixavon");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbProgram) + L"\\command"),
              L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\"");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, VerbKey(kDesktopVerbClipboard)));
    EXPECT_EQ(States(), (std::vector<int>{kDesktopVerbUpToDate, kDesktopVerbUpToDate, kDesktopVerbUpToDate}));
}

TEST_F(DesktopVerbTest, EveryBitWritesItsVerbWithItsArguments)
{
    CFileTypeRegisterHelper chooser(Env());
    ASSERT_TRUE(chooser.SetDesktopVerbChoice(7));
    ASSERT_TRUE(ApplyVerbs(Env()));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbClipboard)), L"Pixavon - Capture Clipboard");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbClipboard) + L"\\command"),
              L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"/o\" \"clipboard:///\" \"/z\" \"/h\"");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbWindow) + L"\\command"),
              L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" \"/o\" \"window:///\" \"/z\" \"/h\"");
}

TEST_F(DesktopVerbTest, ADisabledServiceLosesItsVerbEvenWithItsBitSet)
{
    m_settings->WriteInt(nullptr, L"DesktopContextMenu", 7);
    ASSERT_TRUE(ApplyVerbs(Env()));
    m_clipboard->SetEnabled(0);
    EXPECT_EQ(States()[kDesktopVerbClipboard], kDesktopVerbToDelete);
    ASSERT_TRUE(ApplyVerbs(Env()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, VerbKey(kDesktopVerbClipboard)));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, VerbKey(kDesktopVerbWindow)));
    // Without the service at all the verb is not offered either.
    m_services.Clear();
    EXPECT_EQ(States()[kDesktopVerbWindow], kDesktopVerbToDelete);
}

TEST_F(DesktopVerbTest, AMovedProgramOrAnotherTextUpdatesTheVerbs)
{
    m_settings->WriteInt(nullptr, L"DesktopContextMenu", 3);
    ASSERT_TRUE(ApplyVerbs(Env()));
    CAssociationEnvironment moved = Env();
    moved.appPath = L"D:\\Pixavon\\Pixavon.exe";
    CFileTypeRegisterHelper helper(moved);
    EXPECT_EQ(helper.GetDesktopVerbState(kDesktopVerbProgram), kDesktopVerbToUpdate);
    EXPECT_EQ(helper.GetDesktopVerbState(kDesktopVerbClipboard), kDesktopVerbToUpdate);
    ASSERT_TRUE(
        WriteText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbProgram), nullptr, L"Pixavon (old language)"));
    EXPECT_EQ(States()[kDesktopVerbProgram], kDesktopVerbToUpdate);
    ASSERT_TRUE(ApplyVerbs(moved));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbProgram) + L"\\command"),
              L"\"D:\\Pixavon\\Pixavon.exe\"");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, VerbKey(kDesktopVerbProgram)), L"Pixavon");
}

TEST_F(DesktopVerbTest, AVerbThatFailsFailsTheResultButTheOthersAreStillDone)
{
    m_settings->WriteInt(nullptr, L"DesktopContextMenu", 7);
    m_faults.Fail(IRegistryFaults::kCreate, L"Pixavon.ContextMenu.Clipboard");
    EXPECT_FALSE(ApplyVerbs(Env()));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, VerbKey(kDesktopVerbProgram)));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, VerbKey(kDesktopVerbWindow)));
    m_faults.Clear();
    CFileTypeRegisterHelper remover(Env());
    ASSERT_TRUE(remover.RemoveDesktopVerbs());
    for (int verb = 0; verb < kDesktopVerbCount; ++verb)
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, VerbKey(verb))) << verb;
    // The shell's own background menu stays.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Classes(L"Directory\\Background\\shell")) ||
                !KeyExists(HKEY_CURRENT_USER, Classes(L"Directory\\Background")));
}

} // namespace

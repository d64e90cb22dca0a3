// The editor window's resources in each of the library's languages: the
// caption, the status texts, the tips, the menu and the help page, so that no
// language falls back to another or to nothing; and the language-neutral keys
// and tool-bar strip.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "plugins/Kit/Application.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/editor/MainBar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pupilite_editor_resources_tests {

using CResourceMenu = CMenuOwner;
using CKeyTable = CHandleOwner<NullHandleTraits<HACCEL, &::DestroyAcceleratorTable>>;

// Puts the library's language back after each test.
class EditorResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(kit::GetApplication(), nullptr);
        m_language = kit::GetApplication()->GetLanguage();
    }
    void TearDown() override { kit::GetApplication()->SetLanguage(m_language); }

    LANGID m_language = 0;
};

TEST_F(EditorResources, EveryLanguageHasTheTextsTheMenuAndTheHelpPage)
{
    const UINT strings[] = {IDS_PUPILITE_CAPTION,
                            IDS_PUPILITE_RED_EYE_STATUS,
                            IDS_PUPILITE_TIP_ZOOM_OUT,
                            IDS_PUPILITE_TIP_ZOOM_IN,
                            IDS_PUPILITE_TIP_FIT_PICTURE,
                            IDS_PUPILITE_TIP_ACTUAL_SIZE,
                            IDS_PUPILITE_TIP_REMOVE_RED_EYE,
                            IDS_PUPILITE_TIP_OK,
                            IDS_PUPILITE_HELP_TITLE,
                            IDS_PUPILITE_PRESS_F1,
                            IDS_PUPILITE_TIP_OK_AND_SAVE};
    kit::CApplication& application = *kit::GetApplication();
    const LANGID* languages = kit::GetBuiltinLanguages();
    for (int index = 0; index < kit::GetBuiltinLanguageCount(); ++index) {
        SCOPED_TRACE(languages[index]);
        application.SetLanguage(languages[index]);
        ASSERT_EQ(application.GetLanguage(), languages[index]);
        CString english;
        for (UINT id : strings) {
            CString text;
            EXPECT_TRUE(application.LoadString(id, text)) << id;
            EXPECT_FALSE(text.IsEmpty()) << id;
        }
        // The rectangle's status text takes the six numbers the view gives.
        CString format;
        ASSERT_TRUE(application.LoadString(IDS_PUPILITE_RED_EYE_STATUS, format));
        int conversions = 0;
        for (const wchar_t* at = format; (at = std::wcsstr(at, L"%d")) != nullptr; at += 2)
            ++conversions;
        EXPECT_EQ(conversions, 6);

        const CResourceMenu owned(application.LoadMenu(IDR_PUPILITE_MENU));
        HMENU menu = owned.Get();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(GetMenuItemCount(menu), 4);
        EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 1), static_cast<UINT>(ID_PUPILITE_OK_AND_SAVE));
        EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 3), 0), static_cast<UINT>(ID_PUPILITE_HELP));

        CMemoryStream page(nullptr, 4096);
        ASSERT_TRUE(application.LoadBinaryResource(IDR_PUPILITE_HELP, &page));
        const std::string text(static_cast<const char*>(page.GetBuffer()), page.GetSize());
        EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u);
        // Plain ASCII, every other character escaped, whatever code page reads it.
        for (char c : text)
            ASSERT_GT(static_cast<unsigned char>(c), 0u);
        for (char c : text)
            ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
        // Every key the view and the frame take is named on the page.
        for (const char* key :
             {"Ctrl+X", "Ctrl+Z", "Ctrl+S", "Ctrl+Shift+S", "Esc", "F1", "Shift+", "Ctrl+M"})
            EXPECT_NE(text.find(key), std::string::npos) << key;
    }
}

TEST_F(EditorResources, TheKeysAndTheStripComeFromTheLibraryItself)
{
    HINSTANCE library = kit::GetApplication()->GetInstance();
    const CKeyTable keys(LoadAcceleratorsW(library, MAKEINTRESOURCEW(IDR_PUPILITE_ACCELERATORS)));
    ASSERT_TRUE(keys);
    ACCEL table[64] = {};
    const int count = CopyAcceleratorTableW(keys.Get(), table, 64);
    EXPECT_EQ(count, 29);
    const struct
    {
        WORD key;
        BYTE modifiers;
        WORD command;
    } expected[] = {
        {'S', FCONTROL, ID_PUPILITE_OK},
        {'S', FCONTROL | FSHIFT, ID_PUPILITE_OK_AND_SAVE},
        {VK_ESCAPE, 0, ID_PUPILITE_EXIT},
        {VK_F1, 0, ID_PUPILITE_HELP},
        {VK_OEM_PLUS, 0, ID_PUPILITE_ZOOM_IN},
        {VK_MULTIPLY, 0, ID_PUPILITE_FIT_PICTURE},
        {VK_LEFT, FSHIFT, ID_PUPILITE_LEFT_EDGE_LEFT},
        {VK_DOWN, FCONTROL, ID_PUPILITE_BOTTOM_EDGE_DOWN},
    };
    for (const auto& e : expected) {
        bool found = false;
        for (int index = 0; index < count; ++index)
            if (table[index].key == e.key && (table[index].fVirt & (FCONTROL | FSHIFT | FALT)) == e.modifiers)
                found = found || table[index].cmd == e.command;
        EXPECT_TRUE(found) << e.command;
    }

    // One 24 x 24 picture for each button that is not a separator.
    const CGdiObject<HBITMAP> strip(static_cast<HBITMAP>(LoadImageW(
        library, MAKEINTRESOURCEW(IDB_PUPILITE_TOOLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_TRUE(strip);
    BITMAP info{};
    GetObjectW(strip.Get(), sizeof(info), &info);
    int buttons = 0;
    for (int index = 0; index < pupilite::CMainBar::kToolButtonCount; ++index)
        buttons += pupilite::CMainBar::GetToolButtonIds()[index] != 0 ? 1 : 0;
    EXPECT_EQ(info.bmWidth, 24 * buttons);
    EXPECT_EQ(info.bmHeight, 24);
    EXPECT_EQ(info.bmBitsPixel, 32);
}

} // namespace pupilite_editor_resources_tests

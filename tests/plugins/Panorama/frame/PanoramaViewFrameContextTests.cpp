// The panorama window's show flags as the plug-in's settings keep them, and
// the window's resources in each of the library's languages: its menu, its
// tool-tip and caption texts and its keys.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/system/Module.h"
#include "base/text/String.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/frame/PanoramaViewFrameContext.h"
#include "support/FakeSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace panorama_frame_context_tests {

using panorama::CPanoramaViewFrameContext;

class PanoramaViewFrameContext : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = Plugin().GetStore();
        Plugin().SetStore(&m_settings);
    }
    void TearDown() override { Plugin().SetStore(m_previous); }

    static kit::CPluginSettings& Plugin() { return *kit::CPluginSettings::GetInstance(); }
    std::map<std::wstring, int>& Stored() { return m_settings.sections[L"Panorama"].ints; }

    test::CFakeSettings m_settings;
    IPersistentKeyService* m_previous = nullptr;
};

TEST_F(PanoramaViewFrameContext, ANewContextShowsEverythingOutsideFullScreen)
{
    const CPanoramaViewFrameContext context;
    EXPECT_EQ(context.GetFullScreen(), 0);
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    EXPECT_EQ(context.GetShowStatus(), 1);
}

TEST_F(PanoramaViewFrameContext, LoadTakesWhatIsStoredAndShowsWhatNeverWas)
{
    struct SCase
    {
        const char* name;
        std::vector<std::pair<std::wstring, int>> stored;
        int menu;
        int toolBar;
        int status;
    };
    const SCase cases[] = {
        {"nothing stored", {}, 1, 1, 1},
        {"all off", {{L"ShowMenu", 0}, {L"ShowToolBar", 0}, {L"ShowStatus", 0}}, 0, 0, 0},
        {"tool bar off", {{L"ShowToolBar", 0}}, 1, 0, 1},
        {"other values count as on", {{L"ShowMenu", 7}, {L"ShowStatus", -1}}, 1, 1, 1},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        Stored().clear();
        for (const auto& [key, value] : entry.stored)
            Stored()[key] = value;
        CPanoramaViewFrameContext context;
        // Flags switched before loading do not survive it.
        context.SetShowMenu(0);
        context.SetShowToolBar(0);
        context.SetShowStatus(0);
        context.Load();
        EXPECT_EQ(context.GetShowMenu(), entry.menu);
        EXPECT_EQ(context.GetShowToolBar(), entry.toolBar);
        EXPECT_EQ(context.GetShowStatus(), entry.status);
    }
}

TEST_F(PanoramaViewFrameContext, SaveWritesTheThreeFlagsInOrderEvenAfterAFailedWrite)
{
    CPanoramaViewFrameContext context;
    context.SetShowMenu(0);
    context.SetShowStatus(0);
    context.SetFullScreen(1);
    m_settings.writesBeforeFailure = 0;
    context.Save();
    const std::vector<std::wstring> order = {L"Panorama\\ShowMenu", L"Panorama\\ShowToolBar",
                                             L"Panorama\\ShowStatus"};
    EXPECT_EQ(m_settings.writes, order);

    m_settings.writes.clear();
    m_settings.writesBeforeFailure = -1;
    context.Save();
    EXPECT_EQ(m_settings.writes, order);
    EXPECT_EQ(Stored()[L"ShowMenu"], 0);
    EXPECT_EQ(Stored()[L"ShowToolBar"], 1);
    EXPECT_EQ(Stored()[L"ShowStatus"], 0);
    // Full screen is never kept.
    EXPECT_EQ(Stored().count(L"FullScreen"), 0u);
}

TEST_F(PanoramaViewFrameContext, FullScreenHidesTheBarsWithoutChangingTheirFlags)
{
    CPanoramaViewFrameContext context;
    context.SetShowStatus(0);
    EXPECT_TRUE(context.IsMenuShown());
    EXPECT_TRUE(context.IsToolBarShown());
    EXPECT_FALSE(context.IsStatusShown());
    context.SetFullScreen(5);
    EXPECT_EQ(context.GetFullScreen(), 1);
    EXPECT_FALSE(context.IsMenuShown());
    EXPECT_FALSE(context.IsToolBarShown());
    EXPECT_FALSE(context.IsStatusShown());
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    const CPanoramaViewFrameContext copy = context;
    EXPECT_EQ(copy.GetFullScreen(), 1);
    EXPECT_EQ(copy.GetShowStatus(), 0);
    context.SetFullScreen(0);
    EXPECT_TRUE(context.IsMenuShown());
}

// The ids of a popup's items in order, 0 for a separator, and whether every
// item that is not one has a text.
std::pair<std::vector<UINT>, bool> PopupItems(HMENU popup)
{
    std::vector<UINT> ids;
    bool texts = true;
    const int count = GetMenuItemCount(popup);
    for (int index = 0; index < count; ++index) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        wchar_t text[80] = {};
        info.dwTypeData = text;
        info.cch = 80;
        GetMenuItemInfoW(popup, index, TRUE, &info);
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        ids.push_back(separator ? 0 : info.wID);
        if (!separator && text[0] == L'\0')
            texts = false;
    }
    return {ids, texts};
}

TEST(PanoramaFrameResources, EveryLanguageHasTheMenuCaptionAndTips)
{
    const HMODULE module = kit::GetApplication()->GetInstance();
    const std::vector<UINT> file = {
        ID_PANORAMA_PLAY_BACKWARD, ID_PANORAMA_PLAY_FORWARD, 0, ID_PANORAMA_STOP, 0,
        ID_PANORAMA_SLOWER,        ID_PANORAMA_FASTER,       0, ID_PANORAMA_EXIT};
    const std::vector<UINT> view = {ID_PANORAMA_MENU,       ID_PANORAMA_TOOLBAR, 0, ID_PANORAMA_STATUS, 0,
                                    ID_PANORAMA_FULL_SCREEN};
    const int languages = kit::GetBuiltinLanguageCount();
    ASSERT_EQ(languages, 3);
    for (int index = 0; index < languages; ++index) {
        const LANGID language = kit::GetBuiltinLanguages()[index];
        SCOPED_TRACE(language);
        const CMenuOwner menu(LoadModuleMenu(module, language, IDR_PANORAMA_MENU));
        ASSERT_NE(menu.Get(), nullptr);
        EXPECT_EQ(GetMenuItemCount(menu), 2);
        EXPECT_EQ(PopupItems(GetSubMenu(menu, 0)), std::make_pair(file, true));
        EXPECT_EQ(PopupItems(GetSubMenu(menu, 1)), std::make_pair(view, true));
        for (UINT id : {IDS_PANORAMA_TIP_PLAY_BACKWARD, IDS_PANORAMA_TIP_PLAY_FORWARD, IDS_PANORAMA_TIP_STOP,
                        IDS_PANORAMA_TIP_FULL_SCREEN, IDS_PANORAMA_CAPTION}) {
            CString text;
            EXPECT_TRUE(LoadModuleString(module, language, id, text)) << id;
        }
    }
    CString english;
    ASSERT_TRUE(LoadModuleString(module, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), IDS_PANORAMA_CAPTION,
                                 english));
    EXPECT_STREQ(english, L"Pixavon Panorama View");
}

TEST(PanoramaFrameResources, TheKeysAreTheViewersCommands)
{
    HACCEL table =
        LoadAcceleratorsW(kit::GetApplication()->GetInstance(), MAKEINTRESOURCEW(IDR_PANORAMA_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> keys(static_cast<size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
    CopyAcceleratorTableW(table, keys.data(), static_cast<int>(keys.size()));
    std::vector<std::tuple<int, int, int>> found;
    for (const ACCEL& key : keys)
        found.emplace_back(key.fVirt & (FCONTROL | FSHIFT | FALT), key.key, key.cmd);
    const std::vector<std::tuple<int, int, int>> expected = {
        {FCONTROL, 'B', ID_PANORAMA_STATUS},
        {FCONTROL, 'M', ID_PANORAMA_MENU},
        {FCONTROL, 'T', ID_PANORAMA_TOOLBAR},
        {FCONTROL, VK_DOWN, ID_PANORAMA_SLOWER},
        {FCONTROL, VK_UP, ID_PANORAMA_FASTER},
        {FCONTROL, VK_LEFT, ID_PANORAMA_PLAY_BACKWARD},
        {FCONTROL, VK_RIGHT, ID_PANORAMA_PLAY_FORWARD},
        {FCONTROL, VK_RETURN, ID_PANORAMA_FULL_SCREEN},
        {0, VK_ESCAPE, ID_PANORAMA_EXIT},
        {0, VK_F10, ID_PANORAMA_STOP},
    };
    EXPECT_EQ(found, expected);
    for (const ACCEL& key : keys)
        EXPECT_NE(key.fVirt & FVIRTKEY, 0) << key.key;
}

} // namespace panorama_frame_context_tests

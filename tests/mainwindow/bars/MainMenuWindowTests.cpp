// The main menu as the program loads it: eight top-level menus, every command
// under its text and shortcut hint, and the places the generated menus, the
// frame's tool-bar drop-downs and the main bar's context menu find by first
// command or by position.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/shell/ShellMenus.h"
#include "mainwindow/bars/MainBar.h"
#include "support/ProgramModule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::wstring ItemText(HMENU menu, int position)
{
    wchar_t text[256]{};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return text;
}

bool IsSeparator(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) &&
           (info.fType & MFT_SEPARATOR) != 0;
}

// Every command item under menu, at any depth, with its text.
void CollectCommands(HMENU menu, std::vector<std::pair<UINT, std::wstring>>& commands)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            CollectCommands(sub, commands);
        else if (!IsSeparator(menu, i))
            commands.emplace_back(GetMenuItemID(menu, i), ItemText(menu, i));
    }
}

// The sub-menu of popup whose first item is command; null when none.
HMENU Holding(HMENU popup, UINT command)
{
    const int position = FindSubMenuByFirstCommand(popup, command);
    return position >= 0 ? GetSubMenu(popup, position) : nullptr;
}

class MainMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_menu = CMenuOwner(test::ProgramModule().LoadMenu(CMainBar::kMenuId));
        ASSERT_TRUE(m_menu);
    }
    HMENU Popup(int position) const { return GetSubMenu(m_menu.Get(), position); }

    CMenuOwner m_menu;
};

TEST_F(MainMenu, HasEightTopLevelMenusInOrder)
{
    const wchar_t* names[] = {L"&File", L"&Edit",      L"&View",  L"&Zoom",
                              L"&Go",   L"F&avorites", L"&Tools", L"&Help"};
    ASSERT_EQ(GetMenuItemCount(m_menu.Get()), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ItemText(m_menu.Get(), i), names[i]) << i;
        EXPECT_NE(Popup(i), nullptr) << i;
    }
}

TEST_F(MainMenu, EveryCommandHasItsTextAndHintOnce)
{
    // The texts are the program's own, odd spellings included.
    const std::map<UINT, std::wstring> expected = {
        // File
        {30181, L"Window\tCtrl+N"},
        {30104, L"Open...\tCtrl+F1"},
        {30134, L"Close\tF12"},
        {30139, L"Stop Search"},
        {30245, L"Save\tCtrl+S"},
        {30166, L"..."},
        {30246, L"Save All"},
        {30367, L"..."},
        {30214, L"Cut"},
        {30165, L"Copy\tCtrl+C"},
        {30215, L"Paste"},
        {30172, L"Delete"},
        {30346, L"Rename"},
        {30182, L"..."},
        {30183, L"..."},
        {30285, L"Choose Program..."},
        {30267, L"..."},
        {30376, L"Explorer..."},
        {30173, L"Close Image\tCtrl+R"},
        {30177, L"Properties..."},
        {30168, L"Print..."},
        {30184, L"Print Preview"},
        {30167, L"Print Setup..."},
        {30202, L"Exit"},
        // Edit
        {30417, L"Undo\tCtrl+Z"},
        {30418, L"Redo\tCtrl+Y"},
        {30242, L"Undo All"},
        {30146, L"Rotate Left\tCtrl+Left"},
        {30147, L"Rotate Right\tCtrl+Right"},
        {30148, L"Rotate 180\tCtrl+Down"},
        {30153, L"Flip Vertical\tCtrl+Up"},
        {30152, L"Flip Horizontal\tCtrl+End"},
        {30284, L"Basic Properties..."},
        {30241, L"Advanced..."},
        // View
        {30160, L"Menu Bar\tCtrl+M"},
        {30207, L"Tool Bar\tCtrl+T"},
        {30254, L"Address Bar"},
        {30186, L"Status Bar\tCtrl+B"},
        {30431, L"Small Icon"},
        {30504, L"Medium Icon"},
        {30432, L"Large Icon"},
        {30478, L"Extra Large"},
        {30372, L"Customize..."},
        {30206, L"Explorer\tCtrl+D"},
        {30256, L"Image\tCtrl+I"},
        {30175, L"Thumbnail\tCtrl+K"},
        {30443, L"Properties\tCtrl+L"},
        {30277, L"Style - Image"},
        {30278, L"Style - Thumbnail"},
        {30282, L"Style - Explorer + Image"},
        {30281, L"Style - Explorer + Thumbnail"},
        {30356, L"Style - Image Classic"},
        {30358, L"Style - Thumbnail Classic"},
        {30357, L"Style - Widescreen Classic"},
        {30210, L"Thumbnail View Top"},
        {30212, L"Thumbnail View Bottom"},
        {30209, L"Thumbnail View Left"},
        {30211, L"Thumbnail View Right"},
        {30352, L"Explorer View Top"},
        {30351, L"Explorer View Bottom"},
        {30353, L"Explorer View Left"},
        {30354, L"Explorer View Right"},
        {30324, L"..."},
        {30444, L"Classic Style"},
        {30445, L"Modern Style"},
        {30289, L"Auto Select"},
        {30113, L"Slide\tF6"},
        {30400, L"Scroll Vertical\tF7"},
        {30402, L"Scroll Horizontal\tF8"},
        {30247, L"Details"},
        {30223, L"Thumbnails"},
        {30224, L"Large Icons"},
        {30225, L"Small Icons"},
        {30258, L"Tiles"},
        {30375, L"Hide All Folders"},
        {30408, L"Auto Rebuild"},
        {30294, L"..."},
        {30381, L"Search Image\tCtrl+Q"},
        {30382, L"Organize Image\tCtrl+O"},
        {30395, L"Vertical Image View"},
        {30396, L"Horizontal Image View"},
        {30397, L"Vertical Thumbnail View"},
        {30398, L"Horizontal Thumbnail View"},
        {30404, L"Auto Sort"},
        {30235, L"Random"},
        {30119, L"Full Screen\tCtrl + Enter"},
        {30460, L"Simple Screen\tShift + Enter"},
        {30409, L"Stay On Top"},
        {30434, L"Optimized Loading"},
        {30433, L"Show Checkerboard"},
        {30143, L"Refresh"},
        {30406, L"Refresh All"},
        {30180, L"Select All\tCtrl + A"},
        // Zoom
        {30115, L"Zoom Out\t-"},
        {30116, L"Zoom In\t+"},
        {30123, L"Actual Size\t/"},
        {30117, L"Fit Picture\t*"},
        {30368, L"Fit Width\tF9"},
        {30369, L"Fit Height\tF10"},
        {30498, L"Limit Width"},
        {30499, L"Limit Height"},
        {30238, L"Fit View"},
        {30492, L"Fill View"},
        {30273, L"10%"},
        {30269, L"25%"},
        {30270, L"50%"},
        {30271, L"75%"},
        {30280, L"100%"},
        {30272, L"125%"},
        {30274, L"150%"},
        {30275, L"200%"},
        {30276, L"400%"},
        {30253, L"Custom Zoom..."},
        {30127, L"Zoom Out"},
        {30126, L"Zoom In"},
        {30125, L"Actual Size"},
        {30124, L"Fit Picture"},
        {30370, L"Fit Width"},
        {30371, L"Fit Height"},
        {30500, L"Limit Width"},
        {30501, L"Limit Height"},
        {30239, L"Fit View"},
        {30493, L"Fill View"},
        {30484, L"Zoom Lock"},
        // Go
        {30373, L"Back"},
        {30374, L"Forward"},
        {30377, L"Up\tBackspace"},
        {30106, L"Previous"},
        {30107, L"Next"},
        {30110, L"Page Up"},
        {30111, L"Page Down"},
        {30129, L"First"},
        {30130, L"Last"},
        {30118, L"Start Play\tF11"},
        {30133, L"Stop Play\tF11"},
        {30140, L"Find...\tCtr+F"},
        {30142, L"Find Next\tF3"},
        {30164, L"Go To...\tAlt+F3"},
        // Favorites
        {30170, L"Add to Favorites..."},
        {30171, L"Organize Favorites..."},
        // Tools
        {30195, L"Center"},
        {30197, L"Tile"},
        {30196, L"Stretch"},
        {30288, L"Fit Desktop"},
        {30227, L"Fit Picture"},
        {30243, L"Restore"},
        {30199, L"Wallpaper Slider..."},
        {30203, L"Add to Wallpaper List\tShift+W"},
        {30287, L"Update Wallpaper List..."},
        {30365, L"Edit Wallpaper List..."},
        {30286, L"Clear Wallpaper List..."},
        {30204, L"Open Wallpaper List"},
        {30217, L"Batch Convert..."},
        {30222, L"Batch Rename..."},
        {30218, L"Batch Print..."},
        {30503, L"Search by Image Size..."},
        {30488, L"Batch Encrypt..."},
        {30489, L"Batch Decrypt..."},
        {30290, L"Transitions..."},
        {30233, L"Create Screen Saver..."},
        {30231, L"Create Package..."},
        {30205, L"Export List..."},
        {30490, L"Export Names..."},
        {30419, L"Export Settings..."},
        {30185, L"Options..."},
        {30378, L"Uninstall..."},
        // Help
        {30141, L"Show Help\tF1"},
        {30323, L"Pixavon Home Page"},
        {30430, L"Check Updates..."},
        {30178, L"About Pixavon"},
    };
    std::vector<std::pair<UINT, std::wstring>> commands;
    CollectCommands(m_menu.Get(), commands);
    std::map<UINT, int> seen;
    for (const auto& [id, text] : commands) {
        ++seen[id];
        const auto found = expected.find(id);
        if (found == expected.end()) {
            ADD_FAILURE() << "unexpected command " << id;
            continue;
        }
        EXPECT_EQ(text, found->second) << id;
    }
    for (const auto& [id, text] : expected)
        EXPECT_EQ(seen[id], 1) << id;
}

TEST_F(MainMenu, GeneratedMenusAndDropDownsFindTheirSubMenus)
{
    // The tool-bar drop-downs: a sub-menu of File or View by its first item.
    const struct
    {
        int popup;
        UINT first;
        const wchar_t* text;
    } holding[] = {
        {0, 30181, L"New"},
        {0, 30104, L"Open"},
        {0, 30166, L"Save As"},
        {0, 30367, L"Save All To"},
        {0, 30182, L"Move To"},
        {0, 30183, L"Copy To"},
        {0, 30285, L"Open With"},
        {0, 30267, L"View With"},
        {2, 30160, L"Tool Bars"},
        {2, 30206, L"Windows"},
        {2, 30324, L"Explorer"},
        {2, 30289, L"Language"},
        {2, 30113, L"Image Style"},
        {2, 30247, L"Image List Style"},
        {2, 30294, L"Image Transition"},
        {2, 30404, L"Sort"},
    };
    for (const auto& h : holding) {
        const int position = FindSubMenuByFirstCommand(Popup(h.popup), h.first);
        ASSERT_GE(position, 0) << h.first;
        EXPECT_EQ(ItemText(Popup(h.popup), position), h.text) << h.first;
    }
    // The menus a popup handler recognises by their first command.
    const struct
    {
        int popup;
        int first;
    } firsts[] = {{0, 30134}, {1, 30417}, {5, 30170}, {6, 30199}};
    for (const auto& f : firsts)
        EXPECT_EQ(GetFirstMenuCommand(Popup(f.popup)), f.first) << f.popup;
}

TEST_F(MainMenu, FixedItemsLeaveTheGeneratedBlocksTheirPositions)
{
    // File: the context-menu explorers go in at 18, after a separator.
    HMENU file = Popup(0);
    EXPECT_TRUE(IsSeparator(file, 17));
    EXPECT_EQ(GetSubMenu(file, 18), Holding(file, 30285));
    // Edit: processors at 12, after "Basic Properties..." and before the
    // final separator and "Advanced...".
    HMENU edit = Popup(1);
    ASSERT_EQ(GetMenuItemCount(edit), 14);
    EXPECT_EQ(GetMenuItemID(edit, 11), 30284u);
    EXPECT_TRUE(IsSeparator(edit, 12));
    EXPECT_EQ(GetMenuItemID(edit, 13), 30241u);
    // Image list styles: the sizes go in at 7 ("Tiles" at 4, the position
    // dropping to 6 without it), two fixed items after them.
    HMENU styles = Holding(Popup(2), 30247);
    ASSERT_EQ(GetMenuItemCount(styles), 9);
    EXPECT_EQ(GetMenuItemID(styles, 4), 30258u);
    EXPECT_EQ(GetMenuItemID(styles, 6), 30375u);
    EXPECT_TRUE(IsSeparator(styles, 7));
    EXPECT_EQ(GetMenuItemID(styles, 8), 30408u);
    // Single fixed items that the rebuilt menus keep.
    const struct
    {
        int popup;
        UINT first;
        int count;
    } kept[] = {{0, 30285, 1}, {2, 30289, 1}, {2, 30404, 3}, {0, 30166, 1}, {2, 30294, 1}};
    for (const auto& k : kept)
        EXPECT_EQ(GetMenuItemCount(Holding(Popup(k.popup), k.first)), k.count) << k.first;
    EXPECT_EQ(GetMenuItemCount(Popup(5)), 2);
    // "Uninstall..." may be removed without leaving a separator last.
    HMENU tools = Popup(6);
    const int toolCount = GetMenuItemCount(tools);
    EXPECT_EQ(GetMenuItemID(tools, toolCount - 1), 30378u);
    EXPECT_FALSE(IsSeparator(tools, toolCount - 2));
}

} // namespace

// The main frame's generated submenus, rebuilt on the program's own menu 109
// as they open, and the commands of their id ranges: processors and editors
// with groups, gaps and disabled entries, explorers of every kind, the
// output-folder history, favorites stored under the test root, languages
// from the resource manager's language fixtures, themes, sort keys and
// thumbnail sizes. The frame has no window here: only its menus and
// handlers run.
#include "base/core/Platform.h"

#include "appcore/histories/StorageFolderHistory.h"
#include "operations/explorers/FakeExplorers.h"
#include "operations/explorers/MenuHelpers.h"
#include "appcore/startup/StartupOption.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/shell/ShellMenus.h"
#include "base/system/Module.h"
#include "base/system/ResourceManager.h"
#include "browser/favorites/FavoriteMgr.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/FrameOperations.h"
#include "appcore/messages/MessageBoxes.h"
#include "base/core/KnownPtr.h"
#include "mainwindow/frame/MainFrame.h"
#include "services/processors/ProcessorServiceArray.h"
#include "services/manager/ProviderPtrArray.h"
#include "support/QuietController.h"
#include "support/SettingsStore.h"
#include "window/core/SystemInfo.h"

#include "LanguageTestResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kMainMenu = 109;

// The session of a processor run: options accepted, nothing applied by
// itself.
class CMenuProcessorService final : public IProcessorService
{
public:
    explicit CMenuProcessorService(IProcessor* processor) : m_processor(processor) {}
    virtual ~CMenuProcessorService() = default;
    int QueryInterface(const GUID&, void**) override { return 0; }
    // The processor owns its one session.
    void Release() override {}
    IProcessor* GetProcessor() override { return m_processor; }
    int ShowOptions(HWND, IImageData*) override { return 1; }
    IProcessorService* Clone() override { return nullptr; }
    void SetController(IController*) override {}
    int Apply(IImageData*) override { return 1; }

private:
    IProcessor* m_processor;
};

class CMenuProcessor final : public IProcessor
{
public:
    CMenuProcessor(const wchar_t* name, const wchar_t* group = nullptr, int opensDialog = 0)
        : m_name(name), m_group(group), m_dialog(opensDialog)
    {}
    virtual ~CMenuProcessor() = default;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return L""; }
    const wchar_t* GetCategory() override { return m_group; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return commandStyle; }
    int GetCommandIndex() override { return commandIndex; }
    int OpensDialog() override { return m_dialog; }
    IProcessorProvider* GetProvider() override { return nullptr; }
    // Asked whenever the frame runs the processor.
    int CreateService(IProcessorService** service) override
    {
        ++runs;
        *service = &m_service;
        return 1;
    }

    int commandStyle = 0;
    int commandIndex = 0;
    int runs = 0;

private:
    const wchar_t* m_name;
    const wchar_t* m_group;
    int m_dialog;
    CMenuProcessorService m_service{this};
};

// Which processors the frame applied (and whether the browse was locked
// meanwhile), and the themes it chose.
class CRecordingOperations final : public IFrameOperations
{
public:
    CImageController* controller = nullptr;
    std::vector<IProcessor*> applied;
    bool lockedWhileApplying = true;
    std::vector<int> themes;

    bool ApplyProcessors(CImageController*, int, CProcessorServiceArray& chain) override
    {
        for (int index = 0; index < chain.GetCount(); ++index)
            applied.push_back(chain.GetAt(index)->GetProcessor());
        lockedWhileApplying = lockedWhileApplying && controller->IsLocked();
        return true;
    }
    bool SetTransitionTheme(int index) override
    {
        themes.push_back(index);
        return true;
    }
};

class CMenuEditor final : public IEditor
{
public:
    explicit CMenuEditor(const wchar_t* name) : m_name(name) {}
    virtual ~CMenuEditor() = default;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return commandStyle; }
    int GetCommandIndex() override { return commandIndex; }
    int CanEditFormat(const wchar_t*) override { return 1; }
    int GetInputMode() override { return 0; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 1; }
    IEditorProvider* GetProvider() override { return nullptr; }
    int CreateService(IEditorService**) override
    {
        ++runs;
        return 0;
    }

    int commandStyle = 0;
    int commandIndex = 0;
    int runs = 0;

private:
    const wchar_t* m_name;
};

// A context-menu run that sees only the location the frame names.
class CLocationHost final : public CContextMenuExplorerHost
{
public:
    explicit CLocationHost(const wchar_t* location) : m_location(location) {}
    bool GetLocationUri(CString& uri) override
    {
        uri = m_location;
        return !m_location.IsEmpty();
    }
    CImageSourceSelection* GetSelection(int* count) override
    {
        *count = 0;
        return nullptr;
    }

private:
    CString m_location;
};

// Every list the menus read, filled by the test; explorer items and the
// output-folder history go through the program's own menu helpers.
class CTestMenuSources final : public CFrameMenuSources
{
public:
    std::vector<IProcessor*> processors;
    std::vector<IEditor*> editors;
    std::set<int> disabledProcessors;
    std::set<int> disabledEditors;
    bool hasProcessorList = true;
    test::CExplorerWorld explorers;
    CStorageFolderHistory* history = nullptr;
    CFavoriteMgr* favorites = nullptr;
    CResourceManager* languages = nullptr;
    std::vector<std::pair<std::wstring, bool>> themes;
    CProviderPtrArray viewers;
    std::set<IViewer*> disabledViewers;
    bool installed = false;
    int osVersion = kOsWindows10;

    const std::vector<IProcessor*>* GetProcessors() override
    {
        return hasProcessorList ? &processors : nullptr;
    }
    const std::vector<IEditor*>* GetEditors() override { return hasProcessorList ? &editors : nullptr; }
    bool IsProcessorEnabled(int index) override { return disabledProcessors.count(index) == 0; }
    bool IsEditorEnabled(int index) override { return disabledEditors.count(index) == 0; }
    const CProviderPtrArray* GetOffSiteViewers() override { return &viewers; }
    bool IsViewerEnabled(IViewer* viewer) override { return disabledViewers.count(viewer) == 0; }
    CFavoriteMgr* GetFavorites() override { return favorites; }
    int InsertExplorerItems(HMENU menu, int kind, int firstId, int position) override
    {
        return InsertProviderMenuItems(menu, kind, firstId, position, &explorers.catalog);
    }
    int InsertOutputFolderItems(HMENU menu, int firstId, int position) override
    {
        return history != nullptr ? InsertStorageFolderHistoryItems(menu, *history, firstId, position)
                                  : position;
    }
    int InsertContextMenuExplorerItems(HMENU menu, int position, const wchar_t* location) override
    {
        CLocationHost host(location);
        return ::InsertContextMenuExplorerItems(&host, menu, position, &explorers.catalog);
    }
    CResourceManager* GetResourceManager() override { return languages; }
    int GetTransitionThemeCount() override { return static_cast<int>(themes.size()); }
    bool GetTransitionTheme(int index, CString& name, bool& builtIn) override
    {
        if (index < 0 || index >= static_cast<int>(themes.size()))
            return false;
        name = themes[static_cast<size_t>(index)].first.c_str();
        builtIn = themes[static_cast<size_t>(index)].second;
        return true;
    }
    bool IsInstalledByInstaller() override { return installed; }
    int GetOsVersion() override { return osVersion; }
};

// Every message box shown, instead of showing it.
class CShownMessages
{
public:
    std::vector<std::wstring> texts;

    CShownMessages()
    {
        s_current = this;
        MessageBoxSystem system;
        system.messageBox = &Record;
        m_previous = SetMessageBoxSystem(system);
    }
    ~CShownMessages()
    {
        SetMessageBoxSystem(m_previous);
        s_current = nullptr;
    }
    CShownMessages(const CShownMessages&) = delete;
    CShownMessages& operator=(const CShownMessages&) = delete;

private:
    static int WINAPI Record(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_current->texts.emplace_back(text != nullptr ? text : L"");
        return IDOK;
    }

    static inline CShownMessages* s_current = nullptr;
    MessageBoxSystem m_previous;
};

// The text modules of the language fixtures, looked up in one language of
// this program's resources.
class CLanguageTextModule final : public CModule
{
public:
    explicit CLanguageTextModule(LANGID language) : m_language(language)
    {
        Initialize(::GetModuleHandleW(nullptr));
    }
    LANGID GetLanguage() const override { return m_language; }

private:
    LANGID m_language;
};

// One line per item: "id text", "---" for a separator, "> text [ids]" for a
// submenu with the ids it holds.
std::vector<std::wstring> Describe(HMENU menu)
{
    std::vector<std::wstring> lines;
    const int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info);
        if ((info.fType & MFT_SEPARATOR) != 0) {
            lines.emplace_back(L"---");
            continue;
        }
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(index), text, 256, MF_BYPOSITION);
        if (info.hSubMenu != nullptr) {
            std::wstring line = L"> ";
            line += text;
            line += L" [";
            for (int inner = 0; inner < ::GetMenuItemCount(info.hSubMenu); ++inner)
                line += (inner > 0 ? L" " : L"") + std::to_wstring(::GetMenuItemID(info.hSubMenu, inner));
            line += L"]";
            lines.push_back(line);
            continue;
        }
        lines.push_back(std::to_wstring(info.wID) + L" " + text);
    }
    return lines;
}

std::vector<std::wstring> Slice(const std::vector<std::wstring>& lines, size_t from, size_t to)
{
    if (from > lines.size())
        return {};
    return std::vector<std::wstring>(lines.begin() + static_cast<ptrdiff_t>(from),
                                     lines.begin() + static_cast<ptrdiff_t>(std::min(to, lines.size())));
}

// The submenu of menu (at any depth) whose first command is command.
HMENU FindPopup(HMENU menu, UINT command)
{
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        HMENU subMenu = ::GetSubMenu(menu, index);
        if (subMenu == nullptr)
            continue;
        if (GetFirstMenuCommand(subMenu) == static_cast<int>(command))
            return subMenu;
        if (HMENU inner = FindPopup(subMenu, command))
            return inner;
    }
    return nullptr;
}

class FrameMenus : public ::testing::Test
{
protected:
    FrameMenus()
    {
        m_environment.settings = &m_store.Settings();
        m_environment.startup = &m_startup;
        m_environment.menuSources = &m_sources;
        m_environment.operations = &m_operations;
        m_operations.controller = &m_controller;
        m_frame = std::make_unique<CMainFrame>(&m_controller, m_environment);
        m_menu.Attach(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMainMenu)));
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_menu);
        ASSERT_EQ(m_controller.Initialize(), 0);
    }
    void TearDown() override
    {
        m_frame.reset();
        m_controller.Uninitialize();
    }

    // Opens the popup of menu 109 that starts with command, as the menu
    // loop would, and describes it.
    std::vector<std::wstring> Open(UINT command)
    {
        HMENU popup = FindPopup(m_menu.Get(), command);
        EXPECT_NE(popup, nullptr) << command;
        return Open(popup);
    }
    std::vector<std::wstring> Open(HMENU popup)
    {
        m_frame->OnPopupMenu(popup, 0);
        return Describe(popup);
    }
    HMENU Popup(UINT command) { return FindPopup(m_menu.Get(), command); }

    test::CSettingsStore m_store{L"FrameMenus"};
    test::CQuietController m_controller;
    CStartupOption m_startup;
    CTestMenuSources m_sources;
    CRecordingOperations m_operations;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
    CMenuOwner m_menu;
};

// Processors and editors ------------------------------------------------------

TEST_F(FrameMenus, TheEditMenuGroupsProcessorsWithOneSeparatorBetweenGroupsAndEditorsAfterThem)
{
    CMenuProcessor sharpen(L"Sharpen", nullptr, 1), blur(L"Blur", L"Filters"), emboss(L"Emboss", L"FILTERS"),
        off(L"Off"), invert(L"Invert");
    m_sources.processors = {nullptr, &sharpen, nullptr, &blur,   &emboss,
                            &off,    nullptr,  nullptr, &invert, nullptr};
    m_sources.disabledProcessors = {5};
    CMenuEditor paint(L"Paint"), hidden(L"Hidden"), draw(L"Draw");
    m_sources.editors = {&paint, nullptr, &hidden, &draw, nullptr};
    m_sources.disabledEditors = {2};

    const std::vector<std::wstring> expected = {
        L"---", L"40002 Sharpen...", L"---", L"> Filters [40004 40005]", L"---", L"40009 Invert",
        L"---", L"41001 Paint...",   L"---", L"41004 Draw...",           L"---", L"30241 Advanced...",
    };
    // Opening again replaces the block of the last opening.
    for (int opening = 0; opening < 2; ++opening) {
        const std::vector<std::wstring> lines = Open(30417);
        ASSERT_EQ(lines.size(), 12u + expected.size()) << opening;
        EXPECT_EQ(lines[11], L"30284 Basic Properties...");
        EXPECT_EQ(Slice(lines, 12, lines.size()), expected) << opening;
    }
}

TEST_F(FrameMenus, AtMostAHundredProcessorsAreListedAndTheirIdsKeepTheListIndex)
{
    std::vector<std::unique_ptr<CMenuProcessor>> owned;
    for (int index = 0; index < 150; ++index) {
        owned.push_back(std::make_unique<CMenuProcessor>(L"P"));
        m_sources.processors.push_back(owned.back().get());
    }
    m_sources.disabledProcessors = {0};
    const std::vector<std::wstring> lines = Open(30417);
    // Basic Properties, the leading separator, 100 processors, the final
    // separator and "Advanced...".
    ASSERT_EQ(lines.size(), 12u + 1u + 100u + 2u);
    EXPECT_EQ(lines[13], L"40002 P");
    EXPECT_EQ(lines[112], L"40101 P");
}

TEST_F(FrameMenus, ThePopupThatBeginsWithAdvancedTakesEveryItemAtPositionTwo)
{
    CMenuProcessor first(L"First"), second(L"Second");
    m_sources.processors = {&first, &second};
    CMenuEditor editor(L"Edit");
    m_sources.editors = {&editor};
    CMenuOwner popup(::CreatePopupMenu());
    ::AppendMenuW(popup.Get(), MF_STRING, 30241, L"Advanced...");
    ::AppendMenuW(popup.Get(), MF_STRING, 30284, L"Basic Properties...");
    const std::vector<std::wstring> expected = {L"30241 Advanced...",
                                                L"30284 Basic Properties...",
                                                L"41001 Edit...",
                                                L"---",
                                                L"40002 Second",
                                                L"40001 First",
                                                L"---"};
    EXPECT_EQ(Open(popup.Get()), expected);
}

TEST_F(FrameMenus, WithoutProcessorsTheEditMenuKeepsItsFixedItems)
{
    m_sources.hasProcessorList = false;
    const std::vector<std::wstring> before = Describe(Popup(30417));
    const std::vector<std::wstring> lines = Open(30417);
    // Nothing generated: the fixed items stay up to "Advanced...".
    EXPECT_EQ(lines.front(), before.front());
    EXPECT_EQ(lines.back(), L"30241 Advanced...");
    EXPECT_EQ(Slice(lines, 0, 12), Slice(before, 0, 12));
}

// Explorers and the output-folder history -----------------------------------------

struct ExplorerPopupCase
{
    const char* name;
    UINT placeholder;
    int kind;
    UINT firstId;
    // Explorers after the popup's fixed first item, behind a separator.
    bool afterFixedItem;
};

class FrameExplorerMenus : public FrameMenus, public ::testing::WithParamInterface<ExplorerPopupCase>
{};

TEST_P(FrameExplorerMenus, EnabledExplorersKeepTheirListIndexAndADisabledOneLeavesItsIdFree)
{
    const ExplorerPopupCase& c = GetParam();
    m_sources.explorers.Add(c.kind, L"Disk", test::kAnswersOffSite);
    m_sources.explorers.AddDisabled(c.kind, L"Off", test::kAnswersOffSite);
    m_sources.explorers.Add(c.kind, L"Cloud", test::kAnswersOffSite, 1);
    HMENU popup = ::CreatePopupMenu();
    CMenuOwner owner(popup);
    ::AppendMenuW(popup, MF_STRING, c.placeholder, L"...");
    std::vector<std::wstring> expected;
    if (c.afterFixedItem) {
        expected = {std::to_wstring(c.placeholder) + L" ... fixed", L"---"};
        ::ModifyMenuW(popup, 0, MF_BYPOSITION | MF_STRING, c.placeholder, L"... fixed");
    }
    const std::wstring dialog = c.kind == kExplorerListOnSite ? L"" : L"...";
    expected.push_back(std::to_wstring(c.firstId) + L" Disk");
    expected.push_back(std::to_wstring(c.firstId + 2) + L" Cloud" + dialog);
    EXPECT_EQ(Open(popup), expected) << c.name;
    // Recognised again by its generated first item.
    EXPECT_EQ(Open(popup), expected) << c.name;
}

const ExplorerPopupCase kExplorerPopups[] = {
    {"SaveAs", 30166, kExplorerListStorageFile, 44601, false},
    {"MoveTo", 30182, kExplorerListStorageFolder, 44201, false},
    {"CopyTo", 30183, kExplorerListStorageFolder, 44401, false},
    {"SaveAllTo", 30367, kExplorerListStorageFolder, 45101, false},
    {"OpenDropDown", 30265, kExplorerListOpen, 44001, false},
    {"OnSite", 30324, kExplorerListOnSite, 45001, false},
    {"Open", 30104, kExplorerListOpen, 44001, true},
    {"New", 30181, kExplorerListNew, 44801, true},
};

INSTANTIATE_TEST_SUITE_P(Popups, FrameExplorerMenus, ::testing::ValuesIn(kExplorerPopups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameMenus, MoveCopyAndSaveAllToNumberTheOutputFoldersFromTheNewest)
{
    CStorageFolderHistory* history = m_store.Settings().GetStorageFolderHistory();
    ASSERT_NE(history, nullptr);
    history->Add(L"C:\\Out\\Old");
    history->Add(L"C:\\Out\\New");
    m_sources.history = history;
    m_sources.explorers.Add(kExplorerListStorageFolder, L"Disk", test::kAnswersOffSite);
    const struct
    {
        UINT placeholder;
        int explorerId;
        int firstRecent;
    } popups[] = {{30182, 44201, 45301}, {30183, 44401, 45401}, {30367, 45101, 45501}};
    for (const auto& p : popups) {
        CMenuOwner popup(::CreatePopupMenu());
        ::AppendMenuW(popup.Get(), MF_STRING, p.placeholder, L"...");
        const std::vector<std::wstring> expected = {std::to_wstring(p.explorerId) + L" Disk", L"---",
                                                    std::to_wstring(p.firstRecent + 1) + L" &1 C:\\Out\\New",
                                                    std::to_wstring(p.firstRecent) + L" &2 C:\\Out\\Old"};
        EXPECT_EQ(Open(popup.Get()), expected) << p.placeholder;
        EXPECT_EQ(Open(popup.Get()), expected) << p.placeholder;
    }
}

// Favorites ------------------------------------------------------------------------

TEST_F(FrameMenus, WithNoFavoritesTheFavoritesMenuKeepsItsTwoItemsAndNoSeparator)
{
    CFavoriteMgr favorites(m_store.Settings());
    m_sources.favorites = &favorites;
    const std::vector<std::wstring> expected = {L"30170 Add to Favorites...", L"30171 Organize Favorites..."};
    EXPECT_EQ(Open(30170), expected);
}

TEST_F(FrameMenus, StoredFavoritesFollowASeparatorWithShortenedNamesAndOpenByIndex)
{
    {
        CFavoriteMgr writer(m_store.Settings());
        // Ids in the order of adding, as sub-keys load in their order.
        writer.SetIdSource([](CString& id) {
            static int next = 0;
            id.Format(L"F%04d", ++next);
            return true;
        });
        CFavorite holiday;
        holiday.SetName(L"Holiday");
        holiday.AddAddress(L"C:\\Pictures\\Holiday");
        ASSERT_TRUE(writer.AddFavorite(holiday));
        CFavorite archive;
        archive.SetName(L"C:\\A very long folder name\\that does not fit\\into forty characters");
        archive.AddAddress(L"C:\\Archive");
        ASSERT_TRUE(writer.AddFavorite(archive));
    }
    CFavoriteMgr favorites(m_store.Settings());
    favorites.LoadFavorites();
    ASSERT_EQ(favorites.GetFavorites().size(), 2u);
    m_sources.favorites = &favorites;

    const std::vector<std::wstring> lines = Open(30170);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], L"---");
    EXPECT_EQ(lines[3], L"43001 Holiday");
    EXPECT_EQ(lines[4].rfind(L"43002 ", 0), 0u);
    EXPECT_LT(lines[4].size(), std::wstring(L"43002 ").size() + 40u);
    EXPECT_EQ(Open(30170), lines);
}

// Tools, thumbnail sizes, languages, themes, viewers, sort ----------------------------

TEST_F(FrameMenus, UninstallGoesOnlyWhenTheInstallerSetTheProgramUp)
{
    m_sources.installed = false;
    Open(30199);
    EXPECT_NE(::GetMenuState(Popup(30199), 30378, MF_BYCOMMAND), static_cast<UINT>(-1));
    m_sources.installed = true;
    Open(30199);
    EXPECT_EQ(::GetMenuState(Popup(30199), 30378, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(FrameMenus, ThumbnailSizesFollowTilesOnlyFromWindowsXpOn)
{
    const struct
    {
        int os;
        bool tiles;
    } cases[] = {{kOsWindows2000, false}, {kOsWindowsXP, true}, {kOsWindows10, true}, {kOsOther, false}};
    for (const auto& c : cases) {
        CMenuOwner menu(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMainMenu)));
        HMENU popup = FindPopup(menu.Get(), 30247);
        ASSERT_NE(popup, nullptr);
        m_sources.osVersion = c.os;
        for (int opening = 0; opening < 2; ++opening) {
            const std::vector<std::wstring> lines = Open(popup);
            const size_t position = c.tiles ? 7 : 6;
            ASSERT_EQ(lines.size(), position + 1 + 14 + 2) << c.os;
            EXPECT_EQ(lines[4] == L"30258 Tiles", c.tiles) << c.os;
            EXPECT_EQ(lines[position - 1], L"30375 Hide All Folders") << c.os;
            EXPECT_EQ(lines[position], L"---");
            EXPECT_EQ(lines[position + 1], L"47101 96 * 96");
            EXPECT_EQ(lines[position + 14], L"47114 480 * 480");
            EXPECT_EQ(lines.back(), L"30408 Auto Rebuild");
        }
    }
}

TEST_F(FrameMenus, TheLanguageMenuListsTheModulesAfterAutoSelect)
{
    const LANGID languages[] = {0x0407, 0x040C, 0x0C04};
    LanguageInfo info = {};
    info.size = sizeof(info);
    info.version = kLanguageInterfaceVersion;
    info.nameId = IDS_LANGUAGE_NAME;
    info.languageCount = 3;
    info.languages = languages;
    CResourceManager manager;
    ASSERT_TRUE(manager.Initialize(::GetModuleHandleW(nullptr), info));
    m_sources.languages = &manager;
    const std::vector<std::wstring> lines = Open(30289);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"30289 Auto Select");
    EXPECT_EQ(lines[1], L"---");
    EXPECT_EQ(lines[2], L"46401 Deutsch");
    EXPECT_EQ(lines[3], L"46402 Fran\u00e7ais");
    EXPECT_EQ(lines[4].rfind(L"46403 ", 0), 0u);
    EXPECT_EQ(Open(30289), lines);
}

TEST_F(FrameMenus, ChoosingALanguageSelectsItWritesItsIdAndTheSameChoiceDoesNothing)
{
    const LANGID languages[] = {0x0407, 0x040C};
    LanguageInfo info = {};
    info.size = sizeof(info);
    info.version = kLanguageInterfaceVersion;
    info.nameId = IDS_LANGUAGE_NAME;
    info.languageCount = 2;
    info.languages = languages;
    CResourceManager manager;
    ASSERT_TRUE(manager.Initialize(::GetModuleHandleW(nullptr), info));
    m_sources.languages = &manager;
    auto stored = [this]() {
        int value = -1;
        m_store.Settings().ReadInt(nullptr, L"Language", &value);
        return value;
    };

    m_frame->SelectLanguage(46402);
    EXPECT_EQ(manager.GetSelectedIndex(), 1);
    EXPECT_EQ(stored(), 0x040C);
    // The same entry again: nothing happens, not even the write.
    m_store.Settings().WriteInt(nullptr, L"Language", 7);
    m_frame->SelectLanguage(46402);
    EXPECT_EQ(stored(), 7);
    // Beyond the list.
    m_frame->SelectLanguage(46403);
    EXPECT_EQ(manager.GetSelectedIndex(), 1);
    EXPECT_EQ(stored(), 7);
    // "Auto Select" gives the choice back to the locale.
    m_frame->SelectLanguage(30289);
    EXPECT_EQ(manager.GetSelectedIndex(), -1);
    EXPECT_EQ(stored(), 0);
}

TEST_F(FrameMenus, TransitionThemesComeInGroupsOfFourAfterTheFirstTwoAndAddedOnesApart)
{
    m_sources.themes = {{L"A", true}, {L"B", true}, {L"C", true},  {L"D", true}, {L"E", true},
                        {L"F", true}, {L"G", true}, {L"X", false}, {L"Y", false}};
    CMenuOwner popup(::CreatePopupMenu());
    ::AppendMenuW(popup.Get(), MF_STRING, 30294, L"...");
    const std::vector<std::wstring> expected = {L"46601 A", L"46602 B", L"---",     L"46603 C",
                                                L"46604 D", L"46605 E", L"46606 F", L"---",
                                                L"46607 G", L"---",     L"46608 X", L"46609 Y"};
    EXPECT_EQ(Open(popup.Get()), expected);
    EXPECT_EQ(Open(popup.Get()), expected);
}

TEST_F(FrameMenus, ViewWithListsTheEnabledOffSiteViewersByTheirListIndex)
{
    std::vector<CKnownPtr<IViewer>> owners;
    for (const wchar_t* name : {L"Slides", L"Off", L"Print"}) {
        auto* viewer = new test::CFakeViewer(nullptr, name, test::kFakeOffSiteViewer);
        owners.emplace_back(viewer->AsViewer());
        m_sources.viewers.Add(static_cast<IOffSiteViewer*>(viewer));
        if (std::wstring(name) == L"Off")
            m_sources.disabledViewers.insert(static_cast<IOffSiteViewer*>(viewer));
    }
    const std::vector<std::wstring> expected = {L"46001 Slides", L"46003 Print"};
    EXPECT_EQ(Open(30267), expected);
    EXPECT_EQ(Open(Popup(46001)), expected);
}

TEST_F(FrameMenus, TheSortMenuListsSevenKeysAndTwentyOneAttributesAfterRandom)
{
    for (int opening = 0; opening < 2; ++opening) {
        const std::vector<std::wstring> lines = Open(30404);
        ASSERT_EQ(lines.size(), 3u + 1u + 28u);
        EXPECT_EQ(lines[2], L"30235 Random");
        EXPECT_EQ(lines[3], L"---");
        for (int index = 0; index < 28; ++index)
            EXPECT_EQ(lines[4 + static_cast<size_t>(index)].rfind(std::to_wstring(47001 + index) + L" ", 0),
                      0u);
        CString width;
        ASSERT_TRUE(LoadAttributeName(0, width));
        EXPECT_EQ(lines[11], L"47008 " + std::wstring(width.GetText()));
    }
}

TEST_F(FrameMenus, SortEntriesMapToTheirKindsAndAttributesAndUnusedSlotsToNothing)
{
    const struct
    {
        int index;
        bool used;
        int kind;
        int attribute;
    } cases[] = {{0, true, 2, 0},   {1, true, 3, 0},   {4, true, 9, 0},   {6, true, 7, 0},
                 {7, true, 8, 0},   {8, true, 8, 1},   {13, true, 8, 26}, {14, true, 8, 11},
                 {27, true, 8, 24}, {28, false, 0, 0}, {99, false, 0, 0}, {-1, false, 0, 0}};
    for (const auto& c : cases) {
        int kind = 0;
        int attribute = 0;
        EXPECT_EQ(CMainFrame::GetSortMenuEntry(c.index, kind, attribute), c.used) << c.index;
        if (c.used) {
            EXPECT_EQ(kind, c.kind) << c.index;
            EXPECT_EQ(attribute, c.attribute) << c.index;
        }
    }
}

TEST_F(FrameMenus, InScreenSaverModeNoPopupIsRebuilt)
{
    m_startup.SetRunMode(CStartupOption::kScreenSaver);
    CMenuProcessor processor(L"P");
    m_sources.processors = {&processor};
    m_sources.installed = true;
    for (UINT command : {30417u, 30247u, 30404u, 30199u}) {
        const std::vector<std::wstring> before = Describe(Popup(command));
        EXPECT_EQ(Open(command), before) << command;
    }
}

// The ranges' commands -----------------------------------------------------------------

TEST_F(FrameMenus, AThumbnailSizeWithoutTheViewIsStoredAndTheViewIsAskedToShow)
{
    const struct
    {
        UINT id;
        int size;
    } cases[] = {{47101, 96}, {47111, 300}, {47114, 480}};
    for (const auto& c : cases) {
        m_frame->GetContext()->SetShowThumbnail(0);
        m_frame->SetThumbnailSize(c.id);
        int style = -1;
        int size = -1;
        m_store.Settings().ReadInt(nullptr, L"ThumbnailStyle", &style);
        m_store.Settings().ReadInt(nullptr, L"ThumbnailSize", &size);
        EXPECT_EQ(style, 0) << c.id;
        EXPECT_EQ(size, c.size) << c.id;
        EXPECT_EQ(m_frame->GetContext()->GetShowThumbnail(), 1) << c.id;
    }
}

TEST_F(FrameMenus, IdsBeyondTheirListsAndInReservedGapsDoNothing)
{
    CMenuProcessor processor(L"P");
    processor.commandStyle = 1;
    processor.commandIndex = 3;
    m_sources.processors = {&processor, nullptr};
    CMenuEditor editor(L"E");
    m_sources.editors = {&editor};
    CFavoriteMgr favorites(m_store.Settings());
    m_sources.favorites = &favorites;
    m_sources.themes = {{L"A", true}};
    CShownMessages messages;
    m_store.Settings().WriteInt(nullptr, L"ThumbnailSize", 5);
    m_frame->GetContext()->SetShowThumbnail(0);

    const UINT ids[] = {40002, 40003, 41000, 41002, 42000, 42001, 43001, 44000, 45701,
                        46000, 46001, 46201, 46401, 46600, 46602, 46800, 46801, 47029,
                        47050, 47100, 47115, 47200, 47201, 47203, 47250, 47251, 47300};
    for (UINT id : ids) {
        const bool ranged = m_frame->RunDynamicCommand(id);
        EXPECT_EQ(ranged, id < 46801 || id > 47000) << id;
    }
    EXPECT_EQ(processor.runs, 0);
    EXPECT_EQ(editor.runs, 0);
    EXPECT_TRUE(m_operations.applied.empty());
    EXPECT_TRUE(m_operations.themes.empty());
    EXPECT_TRUE(messages.texts.empty());
    int size = 0;
    m_store.Settings().ReadInt(nullptr, L"ThumbnailSize", &size);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(m_frame->GetContext()->GetShowThumbnail(), 0);
    EXPECT_FALSE(m_frame->RunDynamicCommand(30417));
    EXPECT_FALSE(m_frame->RunDynamicCommand(47301));
}

} // namespace

namespace {

TEST_F(FrameMenus, AFailedEditorRunNamesTheEditorEvenWhenTheLanguageModuleFormatReadsANumber)
{
    CMenuEditor paint(L"Paint"), draw(L"Draw");
    draw.commandStyle = 1;
    draw.commandIndex = 4;
    m_sources.editors = {&paint, nullptr, &draw};
    CLanguageTextModule english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    CLanguageTextModule german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    const struct
    {
        const char* name;
        const CModule* texts;
    } languages[] = {{"English texts", &english}, {"German module reading a number", &german}};
    CString hostile;
    ASSERT_TRUE(german.LoadString(2218, hostile));
    ASSERT_EQ(std::wstring(hostile.GetText()), L"Fehler %d beim Bearbeiten");
    for (size_t round = 0; round < std::size(languages); ++round) {
        const CModule* previous = GetAppTextModule();
        SetAppTextModule(languages[round].texts);
        CShownMessages messages;
        paint.runs = 0;
        draw.runs = 0;
        m_frame->RunEditorCommand(41001);
        // By its own command index: 47251 + 4.
        m_frame->RunDynamicCommand(47255);
        SetAppTextModule(previous);
        EXPECT_EQ(paint.runs, 1) << languages[round].name;
        EXPECT_EQ(draw.runs, 1) << languages[round].name;
        const std::vector<std::wstring> expected = {L"Error happened when editing the image with Paint.",
                                                    L"Error happened when editing the image with Draw."};
        EXPECT_EQ(messages.texts, expected) << languages[round].name;
    }
}

} // namespace

namespace {

TEST_F(FrameMenus, WithoutACurrentItemOpenWithKeepsOnlyChooseProgram)
{
    // The programs of an earlier opening: recognised by their range.
    CMenuOwner popup(::CreatePopupMenu());
    ::AppendMenuW(popup.Get(), MF_STRING, 46201, L"Paint");
    ::AppendMenuW(popup.Get(), MF_STRING, 46202, L"Viewer");
    ::AppendMenuW(popup.Get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(popup.Get(), MF_STRING, 30285, L"Choose Program...");
    const std::vector<std::wstring> expected = {L"30285 Choose Program..."};
    EXPECT_EQ(Open(popup.Get()), expected);
    EXPECT_EQ(m_frame->GetOpenWithList().GetProgramCount(), 0);
}

} // namespace

namespace {

TEST_F(FrameMenus, TheFileMenuDropsTheContextMenuExplorersOfTheLastOpeningWithTheirSeparator)
{
    HMENU file = Popup(30134);
    ASSERT_NE(file, nullptr);
    const std::vector<std::wstring> original = Describe(file);
    ::InsertMenuW(file, 18, MF_BYPOSITION | MF_STRING, 45201, L"Share");
    ::InsertMenuW(file, 19, MF_BYPOSITION | MF_STRING, 45203, L"Mail...");
    ::InsertMenuW(file, 20, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    m_sources.explorers.Add(kExplorerListContextMenu, L"Share", test::kAnswersContextMenu);
    // No location is open: nothing new comes.
    EXPECT_EQ(Open(file), original);
    EXPECT_EQ(original[18].rfind(L"> Open With", 0), 0u);
}

} // namespace

namespace {

TEST_F(FrameMenus, AProcessorRunsByItsListIndexOrItsOwnCommandIndexWithTheBrowseLocked)
{
    CMenuProcessor sharpen(L"Sharpen"), blur(L"Blur"), other(L"Other");
    blur.commandStyle = 1;
    blur.commandIndex = 7;
    // A command index without a command style names no command.
    other.commandIndex = 9;
    m_sources.processors = {&sharpen, nullptr, &blur, &other};

    m_frame->RunDynamicCommand(40001);
    m_frame->RunDynamicCommand(40003);
    m_frame->RunDynamicCommand(47208);
    m_frame->RunDynamicCommand(47210);
    const std::vector<IProcessor*> expected = {&sharpen, &blur, &blur};
    EXPECT_EQ(m_operations.applied, expected);
    EXPECT_TRUE(m_operations.lockedWhileApplying);
    EXPECT_FALSE(m_controller.IsLocked());
    EXPECT_EQ(other.runs, 0);
}

TEST_F(FrameMenus, AThemeIsChosenByItsIndexWithinTheThemeList)
{
    m_sources.themes = {{L"A", true}, {L"B", true}};
    m_frame->RunDynamicCommand(46602);
    m_frame->RunDynamicCommand(46603);
    m_frame->RunDynamicCommand(46601);
    const std::vector<int> expected = {1, 0};
    EXPECT_EQ(m_operations.themes, expected);
}

} // namespace

namespace {

TEST_F(FrameMenus, ListsThatFillAfterAnEmptyOpeningLeaveNoStaleItemsBehind)
{
    m_sources.hasProcessorList = false;
    Open(30417);
    CMenuProcessor processor(L"Sharpen");
    CMenuEditor editor(L"Paint");
    m_sources.processors = {&processor};
    m_sources.editors = {&editor};
    m_sources.hasProcessorList = true;
    const std::vector<std::wstring> first = Open(30417);
    for (int opening = 0; opening < 3; ++opening)
        EXPECT_EQ(Open(30417), first) << opening;
    ASSERT_GE(first.size(), 4u);
    const std::vector<std::wstring> tail = {L"---", L"40001 Sharpen", L"---", L"41001 Paint...",
                                            L"30241 Advanced..."};
    EXPECT_EQ(Slice(first, 12, first.size()), tail);
}

TEST_F(FrameMenus, DisabledEditorsLeaveNoSeparatorBehindTheProcessors)
{
    CMenuProcessor processor(L"Sharpen");
    CMenuEditor editor(L"Paint");
    m_sources.processors = {&processor};
    m_sources.editors = {&editor};
    m_sources.disabledEditors = {0};
    const std::vector<std::wstring> expected = {L"---", L"40001 Sharpen", L"---", L"30241 Advanced..."};
    for (int opening = 0; opening < 2; ++opening) {
        const std::vector<std::wstring> lines = Open(30417);
        EXPECT_EQ(Slice(lines, 12, lines.size()), expected) << opening;
    }
}

} // namespace

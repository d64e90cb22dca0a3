#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameMenus.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "appcore/texts/TextHelpers.h"
#include "base/shell/ShellFiles.h"
#include "base/shell/ShellMenus.h"
#include "base/system/LanguageModule.h"
#include "base/system/Module.h"
#include "base/system/ResourceManager.h"
#include "browser/controller/ImageController.h"
#include "browser/favorites/FavoriteMgr.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/SystemInfo.h"

#include <cwchar>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT kSaveAsPlaceholder = 30166;
constexpr UINT kMoveToPlaceholder = 30182;
constexpr UINT kCopyToPlaceholder = 30183;
constexpr UINT kSaveAllToPlaceholder = 30367;
constexpr UINT kOpenExplorerButton = 30265;
constexpr UINT kViewWithPlaceholder = 30267;
constexpr UINT kTransitionPlaceholder = 30294;
constexpr UINT kOpenCommand = 30104;
constexpr UINT kCloseCommand = 30134;
constexpr UINT kAddFavoriteCommand = 30170;
constexpr UINT kNewWindowCommand = 30181;
constexpr UINT kWallpaperSliderCommand = 30199;
constexpr UINT kAdvancedCommand = 30241;
constexpr UINT kUndoCommand = 30417;
constexpr UINT kDetailsCommand = 30247;
constexpr UINT kTilesCommand = 30258;
constexpr UINT kChooseProgramCommand = 30285;
constexpr UINT kOnSitePlaceholder = 30324;
constexpr UINT kAutoSortCommand = 30404;
constexpr UINT kUninstallCommand = 30378;

constexpr UINT kFirstSaveAsCommand = 44601;
constexpr UINT kFirstNewCommand = 44801;
constexpr UINT kFirstSaveAllToCommand = 45101;
constexpr UINT kFirstContextMenuCommand = 45201;
constexpr UINT kLastContextMenuCommand = 45300;
constexpr UINT kLastOpenHistoryCommand = 45700;
constexpr UINT kFirstViewerCommand = 46001;
constexpr UINT kLastViewerCommand = 46200;
constexpr UINT kLastOpenWithCommand = 46400;
constexpr UINT kLastLanguageCommand = 46600;
constexpr UINT kLastTransitionCommand = 46800;

// Where the File menu's context-menu explorers go, and the Edit menu's
// processors.
constexpr int kContextMenuPosition = 18;
constexpr int kEditMenuPosition = 12;
constexpr int kAdvancedPopupPosition = 2;
constexpr int kSortPosition = 3;
// Favorite names and output folders as menu labels: 40 characters with the
// terminator.
constexpr int kLabelLength = 40;

constexpr UINT kEditorFailedTextId = 2218;
constexpr wchar_t kEditorFailedText[] = L"Error happened when editing the image with %s.";

constexpr int kThumbnailSizes[CMainFrame::kThumbnailSizeCount] = {96,  112, 128, 144, 160, 176, 192,
                                                                  208, 224, 240, 300, 360, 420, 480};

// Sort keys: their labels and sort kinds; then the attributes sorted by kind
// 8, in menu order.
constexpr UINT kSortKeyTextIds[CMainFrame::kSortKeyCount] = {1234, 1310, 1311, 1312, 2161, 1313, 1314};
constexpr int kSortKeyKinds[CMainFrame::kSortKeyCount] = {2, 3, 4, 5, 9, 6, 7};
constexpr int kAttributeSortKind = 8;
constexpr int kSortAttributes[CMainFrame::kSortEntryCount - CMainFrame::kSortKeyCount] = {
    0, 1, 7, 8, 9, 10, 26, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

constexpr int kMoveTransfer = 0;
constexpr int kCopyTransfer = 1;

bool InRange(UINT id, UINT first, UINT last)
{
    return id >= first && id <= last;
}

// Deletes from the last item down to position.
void DeleteItemsFrom(HMENU menu, int position)
{
    for (int index = ::GetMenuItemCount(menu) - 1; index >= position && index >= 0; --index)
        ::DeleteMenu(menu, static_cast<UINT>(index), MF_BYPOSITION);
}

void InsertItem(HMENU menu, int position, UINT id, const wchar_t* text)
{
    ::InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, id, text);
}

void InsertSeparator(HMENU menu, int position)
{
    ::InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void AppendItem(HMENU menu, UINT id, const wchar_t* text)
{
    ::AppendMenuW(menu, MF_STRING, id, text);
}

// The position of the item with the command, -1 when none.
int FindCommandPosition(HMENU menu, UINT command)
{
    const int count = ::GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (::GetMenuItemID(menu, index) == command)
            return index;
    }
    return -1;
}

bool IsSeparatorAt(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) &&
           (info.fType & MFT_SEPARATOR) != 0;
}

// The submenus of a popup by their texts, read once per rebuild: groups
// are looked up once per grouped processor, and reading item texts is the
// costly part. Submenus made during the rebuild are added as they come.
class CGroupMenus
{
public:
    explicit CGroupMenus(HMENU menu)
    {
        const int count = ::GetMenuItemCount(menu);
        for (int index = 0; index < count; ++index) {
            HMENU subMenu = ::GetSubMenu(menu, index);
            if (subMenu == nullptr)
                continue;
            wchar_t text[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(index), text, static_cast<int>(std::size(text)),
                             MF_BYPOSITION);
            Add(text, subMenu);
        }
    }
    void Add(const wchar_t* name, HMENU subMenu) { m_groups.emplace_back(name, subMenu); }
    // The first submenu whose text equals name, compared without regard to
    // case; null when none.
    HMENU Find(const wchar_t* name) const
    {
        for (const auto& group : m_groups) {
            if (::_wcsicmp(group.first.c_str(), name) == 0)
                return group.second;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::wstring, HMENU>> m_groups;
};

// A new submenu named name at position; null when it could not be made.
// The popup owns it once inserted.
HMENU InsertSubMenu(HMENU menu, int position, const wchar_t* name)
{
    CMenuOwner subMenu(::CreatePopupMenu());
    if (!subMenu)
        return nullptr;
    if (!::InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP,
                       reinterpret_cast<UINT_PTR>(subMenu.Get()), name))
        return nullptr;
    return subMenu.Detach();
}

CString CompactLabel(const wchar_t* text)
{
    CString label;
    if (!CompactPath(text != nullptr ? text : L"", label, kLabelLength))
        label = text != nullptr ? text : L"";
    return label;
}

// The controller's lock for the length of one command.
class CMenuCommandLock
{
public:
    explicit CMenuCommandLock(CImageController* controller) : m_controller(controller)
    {
        if (m_controller != nullptr)
            m_controller->Lock();
    }
    ~CMenuCommandLock()
    {
        if (m_controller != nullptr)
            m_controller->Unlock();
    }
    CMenuCommandLock(const CMenuCommandLock&) = delete;
    CMenuCommandLock& operator=(const CMenuCommandLock&) = delete;

private:
    CImageController* m_controller;
};

} // namespace

int CMainFrameMenus::GetMenuThumbnailSize(int index)
{
    return index >= 0 && index < kThumbnailSizeCount ? kThumbnailSizes[index] : 0;
}

bool CMainFrameMenus::GetSortMenuEntry(int index, int& kind, int& attribute)
{
    if (index < 0 || index >= kSortEntryCount)
        return false;
    if (index < kSortKeyCount) {
        kind = kSortKeyKinds[index];
        attribute = 0;
    } else {
        kind = kAttributeSortKind;
        attribute = kSortAttributes[index - kSortKeyCount];
    }
    return true;
}

CFrameMenuSources& CMainFrameMenus::GetMenuSources()
{
    if (m_frame.m_environment.menuSources != nullptr)
        return *m_frame.m_environment.menuSources;
    m_frame.m_ownMenuSources.SetServiceManager(m_frame.m_environment.serviceManager);
    return m_frame.m_ownMenuSources;
}

void CMainFrame::OnPopupMenu(HMENU menu, UINT index)
{
    CPopupMenuHandler::OnPopupMenu(menu, index);
    if (menu == nullptr || GetRunMode() == CStartupOption::kScreenSaver)
        return;
    const int firstCommand = GetFirstMenuCommand(menu);
    if (firstCommand <= 0)
        return;
    const UINT first = static_cast<UINT>(firstCommand);
    CFrameMenuSources& sources = GetMenuSources();
    // A rebuilt popup starts with a generated item: the ranges recognise it
    // again at its next opening.
    if (first == kSaveAsPlaceholder || InRange(first, kFirstSaveAsCommand, kFirstNewCommand - 1)) {
        sources.InsertExplorerItems(menu, kExplorerListStorageFile, kFirstSaveAsCommand, 0);
    } else if (first == kMoveToPlaceholder ||
               InRange(first, kFirstStorageExplorerCommand2, kFirstStorageExplorerCommand3 - 1) ||
               InRange(first, kFirstMoveToRecentCommand, kFirstCopyToRecentCommand - 1)) {
        const int next =
            sources.InsertExplorerItems(menu, kExplorerListStorageFolder, kFirstStorageExplorerCommand2, 0);
        sources.InsertOutputFolderItems(menu, kFirstMoveToRecentCommand, next);
    } else if (first == kCopyToPlaceholder ||
               InRange(first, kFirstStorageExplorerCommand3, kFirstSaveAsCommand - 1) ||
               InRange(first, kFirstCopyToRecentCommand, kFirstSaveAllToRecentCommand - 1)) {
        const int next =
            sources.InsertExplorerItems(menu, kExplorerListStorageFolder, kFirstStorageExplorerCommand3, 0);
        sources.InsertOutputFolderItems(menu, kFirstCopyToRecentCommand, next);
    } else if (first == kSaveAllToPlaceholder ||
               InRange(first, kFirstSaveAllToCommand, kFirstContextMenuCommand - 1) ||
               InRange(first, kFirstSaveAllToRecentCommand, kFirstOpenHistoryCommand - 1)) {
        const int next =
            sources.InsertExplorerItems(menu, kExplorerListStorageFolder, kFirstSaveAllToCommand, 0);
        sources.InsertOutputFolderItems(menu, kFirstSaveAllToRecentCommand, next);
    } else if (first == kOpenExplorerButton ||
               InRange(first, kFirstOpenExplorerCommand, kFirstStorageExplorerCommand2 - 1) ||
               InRange(first, kFirstOpenHistoryCommand, kLastOpenHistoryCommand)) {
        sources.InsertExplorerItems(menu, kExplorerListOpen, kFirstOpenExplorerCommand, 0);
    } else if (first == kViewWithPlaceholder || InRange(first, kFirstViewerCommand, kLastViewerCommand)) {
        RebuildViewerMenu(menu);
    } else if (first == kTransitionPlaceholder ||
               InRange(first, kFirstTransitionThemeCommand, kLastTransitionCommand)) {
        RebuildTransitionMenu(menu);
    } else if (first == kOpenCommand) {
        sources.InsertExplorerItems(menu, kExplorerListOpen, kFirstOpenExplorerCommand, 1);
    } else if (first == kCloseCommand) {
        RebuildFileMenu(menu);
    } else if (first == kAddFavoriteCommand) {
        RebuildFavoritesMenu(menu);
    } else if (first == kNewWindowCommand) {
        sources.InsertExplorerItems(menu, kExplorerListNew, kFirstNewCommand, 1);
    } else if (first == kWallpaperSliderCommand) {
        RemoveUninstallItem(menu);
    } else if (first == kAdvancedCommand) {
        RebuildProcessorMenu(menu, true);
    } else if (first == kUndoCommand) {
        RebuildProcessorMenu(menu, false);
    } else if (first == kDetailsCommand) {
        RebuildThumbnailSizeMenu(menu);
    } else if (first == kChooseProgramCommand ||
               InRange(first, kFirstOpenWithCommand, kLastOpenWithCommand)) {
        RebuildOpenWithMenu(menu);
    } else if (first == kAutoLanguageCommand) {
        RebuildLanguageMenu(menu);
    } else if (first == kOnSitePlaceholder ||
               InRange(first, kFirstOnSiteExplorerCommand, kFirstStorageExplorerCommand - 1)) {
        sources.InsertExplorerItems(menu, kExplorerListOnSite, kFirstOnSiteExplorerCommand, 0);
    } else if (first == kAutoSortCommand) {
        RebuildSortMenu(menu);
    }
}

void CMainFrameMenus::RebuildProcessorMenu(HMENU menu, bool advancedPopup)
{
    CFrameMenuSources& sources = GetMenuSources();
    const std::vector<IProcessor*>* processors = sources.GetProcessors();
    const std::vector<IEditor*>* editors = sources.GetEditors();
    const bool hasProcessors = processors != nullptr && !processors->empty();
    const bool hasEditors = editors != nullptr && !editors->empty();

    int position = kAdvancedPopupPosition;
    if (!advancedPopup) {
        // The block of the last opening lies before the final separator and
        // "Advanced..."; with both lists empty that separator goes too. The
        // block is found from "Advanced..." itself: counted from the end, a
        // menu that lost its separator while the lists were empty would keep
        // a stale item of the next block at every later opening.
        int end = ::GetMenuItemCount(menu) - (hasProcessors || hasEditors ? 2 : 1);
        const int advanced = FindCommandPosition(menu, kAdvancedCommand);
        if (advanced >= 0) {
            end = advanced;
            if ((hasProcessors || hasEditors) && end - 1 >= kEditMenuPosition && IsSeparatorAt(menu, end - 1))
                --end;
        }
        for (int index = end - 1; index >= kEditMenuPosition; --index)
            ::DeleteMenu(menu, static_cast<UINT>(index), MF_BYPOSITION);
        position = kEditMenuPosition;
    }
    // The popup that starts with "Advanced..." takes every item at the same
    // place; the Edit menus fill forward.
    const int step = advancedPopup ? 0 : 1;
    auto separator = [&]() {
        InsertSeparator(menu, position);
        position += step;
    };

    int insertedProcessors = 0;
    if (processors != nullptr) {
        CGroupMenus groups(menu);
        bool sinceSeparator = false;
        bool pendingSeparator = false;
        for (size_t index = 0; index < processors->size() && insertedProcessors < kMenuProcessorLimit;
             ++index) {
            IProcessor* processor = (*processors)[index];
            if (processor == nullptr) {
                // A group ends; its separator waits for a next item, so none
                // trails the list or doubles the one before the editors.
                if (sinceSeparator && index != 0)
                    pendingSeparator = true;
                sinceSeparator = false;
                continue;
            }
            if (!sources.IsProcessorEnabled(static_cast<int>(index)))
                continue;
            CString label(processor->GetName() != nullptr ? processor->GetName() : L"");
            if (processor->OpensDialog() != 0)
                label += L"...";
            const UINT id = kFirstProcessorCommand + static_cast<UINT>(index);
            const wchar_t* group = processor->GetCategory();
            HMENU groupMenu = group != nullptr && group[0] != L'\0' ? groups.Find(group) : nullptr;
            if (groupMenu == nullptr) {
                if (insertedProcessors == 0 || pendingSeparator)
                    separator();
                pendingSeparator = false;
                if (group != nullptr && group[0] != L'\0') {
                    groupMenu = InsertSubMenu(menu, position, group);
                    if (groupMenu == nullptr)
                        continue;
                    groups.Add(group, groupMenu);
                    position += step;
                    AppendItem(groupMenu, id, label);
                } else {
                    InsertItem(menu, position, id, label);
                    position += step;
                }
            } else {
                AppendItem(groupMenu, id, label);
            }
            ++insertedProcessors;
            sinceSeparator = true;
        }
    }
    if (editors == nullptr)
        return;
    // Before the first editor shown, so that disabled editors leave no
    // separator behind the processors.
    bool sinceSeparator = false;
    bool pendingSeparator = insertedProcessors > 0 && hasEditors;
    for (size_t index = 0; index < editors->size(); ++index) {
        IEditor* editor = (*editors)[index];
        if (editor == nullptr) {
            // As with the processors: no separator trails the list, where the
            // menu's own one follows.
            if (sinceSeparator)
                pendingSeparator = true;
            sinceSeparator = false;
            continue;
        }
        if (!sources.IsEditorEnabled(static_cast<int>(index)))
            continue;
        if (pendingSeparator)
            separator();
        pendingSeparator = false;
        CString label(editor->GetName() != nullptr ? editor->GetName() : L"");
        label += L"...";
        InsertItem(menu, position, kFirstEditorCommand + static_cast<UINT>(index), label);
        position += step;
        sinceSeparator = true;
    }
}

void CMainFrameMenus::RebuildFileMenu(HMENU menu)
{
    // The run of the last opening, and the separator behind it.
    int removed = 0;
    while (::GetMenuItemCount(menu) > kContextMenuPosition) {
        const UINT id = ::GetMenuItemID(menu, kContextMenuPosition);
        if (!InRange(id, kFirstContextMenuCommand, kLastContextMenuCommand))
            break;
        ::DeleteMenu(menu, kContextMenuPosition, MF_BYPOSITION);
        ++removed;
    }
    if (removed > 0 && IsSeparatorAt(menu, kContextMenuPosition))
        ::DeleteMenu(menu, kContextMenuPosition, MF_BYPOSITION);
    if (::GetMenuItemCount(menu) < kContextMenuPosition)
        return;
    CString location;
    if (!m_frame.GetSourceAddress(location))
        return;
    GetMenuSources().InsertContextMenuExplorerItems(menu, kContextMenuPosition, location);
}

void CMainFrameMenus::RebuildFavoritesMenu(HMENU menu)
{
    DeleteItemsFrom(menu, 2);
    CFavoriteMgr* favorites = GetMenuSources().GetFavorites();
    if (favorites == nullptr)
        return;
    auto appendList = [menu](const CFavoriteList& list, UINT firstId) {
        if (list.empty())
            return;
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        for (size_t index = 0; index < list.size(); ++index) {
            const CFavorite* favorite = list[index].get();
            const CString label = CompactLabel(favorite != nullptr ? favorite->GetNameText().GetText() : L"");
            AppendItem(menu, firstId + static_cast<UINT>(index), label);
        }
    };
    appendList(favorites->GetServiceFavorites(), kFirstServiceFavoriteCommand);
    appendList(favorites->GetFavorites(), kFirstFavoriteCommand);
}

void CMainFrameMenus::RemoveUninstallItem(HMENU menu)
{
    if (GetMenuSources().IsInstalledByInstaller())
        ::DeleteMenu(menu, kUninstallCommand, MF_BYCOMMAND);
}

void CMainFrameMenus::RebuildThumbnailSizeMenu(HMENU menu)
{
    const int os = GetMenuSources().GetOsVersion();
    int position = 7;
    // Tiles came with Windows XP.
    if (os < kOsWindowsXP || os == kOsOther) {
        ::DeleteMenu(menu, kTilesCommand, MF_BYCOMMAND);
        position = 6;
    }
    const int last = ::GetMenuItemCount(menu) - 3;
    for (int index = last; index >= position; --index)
        ::DeleteMenu(menu, static_cast<UINT>(index), MF_BYPOSITION);
    if (::GetMenuItemCount(menu) < position)
        return;
    InsertSeparator(menu, position++);
    for (int index = 0; index < kThumbnailSizeCount; ++index) {
        CString label;
        label.Format(L"%d * %d", kThumbnailSizes[index], kThumbnailSizes[index]);
        InsertItem(menu, position++, kFirstThumbnailSizeCommand + static_cast<UINT>(index), label);
    }
}

void CMainFrameMenus::RebuildOpenWithMenu(HMENU menu)
{
    CString extension;
    if (m_frame.m_mainSplitter.GetImageWindow() == nullptr ||
        !m_frame.GetCurrentItemAddress(&extension, nullptr))
        extension = L"";
    // An empty extension only clears the list and the menu's programs.
    m_frame.m_openWithList.FillMenu(menu, extension);
}

void CMainFrameMenus::RebuildLanguageMenu(HMENU menu)
{
    DeleteItemsFrom(menu, 1);
    CResourceManager* languages = GetMenuSources().GetResourceManager();
    if (languages == nullptr || languages->GetModuleCount() == 0)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (int index = 0; index < languages->GetModuleCount(); ++index) {
        const CLanguageModule* module = languages->GetModule(index);
        AppendItem(menu, kFirstLanguageCommand + static_cast<UINT>(index),
                   module != nullptr ? module->GetName().GetText() : L"");
    }
}

void CMainFrameMenus::RebuildViewerMenu(HMENU menu)
{
    DeleteItemsFrom(menu, 0);
    CFrameMenuSources& sources = GetMenuSources();
    const CProviderPtrArray* viewers = sources.GetOffSiteViewers();
    if (viewers == nullptr)
        return;
    for (int index = 0; index < viewers->GetCount(); ++index) {
        auto* viewer = static_cast<IOffSiteViewer*>(viewers->GetAt(index));
        if (viewer == nullptr || !sources.IsViewerEnabled(viewer))
            continue;
        AppendItem(menu, kFirstViewerCommand + static_cast<UINT>(index),
                   viewer->GetName() != nullptr ? viewer->GetName() : L"");
    }
}

void CMainFrameMenus::RebuildTransitionMenu(HMENU menu)
{
    DeleteItemsFrom(menu, 0);
    CFrameMenuSources& sources = GetMenuSources();
    const int count = sources.GetTransitionThemeCount();
    bool addedSeparated = false;
    for (int index = 0; index < count; ++index) {
        CString name;
        bool builtIn = true;
        if (!sources.GetTransitionTheme(index, name, builtIn))
            continue;
        // The program's themes come in groups of four after the first two;
        // added themes follow in a group of their own.
        if (builtIn ? index >= 2 && (index - 2) % 4 == 0 : !addedSeparated)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        if (!builtIn)
            addedSeparated = true;
        AppendItem(menu, kFirstTransitionThemeCommand + static_cast<UINT>(index), name);
    }
}

void CMainFrameMenus::RebuildSortMenu(HMENU menu)
{
    DeleteItemsFrom(menu, kSortPosition);
    if (::GetMenuItemCount(menu) < kSortPosition)
        return;
    InsertSeparator(menu, kSortPosition);
    for (int index = 0; index < kSortKeyCount; ++index) {
        CString label;
        if (m_frame.m_environment.resources == nullptr ||
            !m_frame.m_environment.resources->LoadString(kSortKeyTextIds[index], label))
            LoadMessageText(kSortKeyTextIds[index], label);
        AppendItem(menu, kFirstSortCommand + static_cast<UINT>(index), label);
    }
    for (int index = 0; index < static_cast<int>(std::size(kSortAttributes)); ++index) {
        // An attribute without a name still holds its place, empty.
        CString label;
        LoadAttributeName(kSortAttributes[index], label);
        AppendItem(menu, kFirstSortCommand + static_cast<UINT>(kSortKeyCount + index), label);
    }
}

bool CMainFrameMenus::RunDynamicCommand(UINT id)
{
    if (InRange(id, kFirstProcessorCommand, kLastProcessorCommand))
        RunProcessorCommand(id);
    else if (InRange(id, kFirstEditorCommand, kLastEditorCommand))
        RunEditorCommand(id);
    else if (InRange(id, kFirstServiceFavoriteCommand, kLastFavoriteCommand))
        OpenFavoriteCommand(id);
    else if (InRange(id, kFirstOpenExplorerCommand, kLastExplorerCommand))
        RunExplorerCommand(id);
    else if (InRange(id, kFirstViewerCommand, kLastViewerCommand))
        RunViewerCommand(id);
    else if (InRange(id, kFirstOpenWithCommand, kLastOpenWithCommand))
        OpenWithProgram(id);
    else if (id == kAutoLanguageCommand || InRange(id, kFirstLanguageCommand, kLastLanguageCommand))
        SelectLanguage(id);
    else if (InRange(id, kFirstTransitionThemeCommand, kLastTransitionCommand))
        SetTransitionThemeCommand(id);
    else if (InRange(id, kFirstSortCommand, kLastSortCommand))
        SortByMenuEntry(id);
    else if (InRange(id, kFirstThumbnailSizeCommand, kLastThumbnailSizeCommand))
        SetThumbnailSize(id);
    else if (InRange(id, kFirstIndexedProcessorCommand, kLastIndexedCommand))
        RunCommandIndexed(id);
    else
        return false;
    return true;
}

void CMainFrameMenus::RunProcessorCommand(UINT id)
{
    if (!InRange(id, kFirstProcessorCommand, kLastProcessorCommand))
        return;
    const std::vector<IProcessor*>* processors = GetMenuSources().GetProcessors();
    const size_t index = id - kFirstProcessorCommand;
    if (processors == nullptr || index >= processors->size() || (*processors)[index] == nullptr)
        return;
    CMenuCommandLock lock(m_frame.m_controller);
    m_frame.RunProcessor((*processors)[index]);
}

void CMainFrameMenus::RunEditorCommand(UINT id)
{
    if (!InRange(id, kFirstEditorCommand, kLastEditorCommand))
        return;
    const std::vector<IEditor*>* editors = GetMenuSources().GetEditors();
    const size_t index = id - kFirstEditorCommand;
    if (editors == nullptr || index >= editors->size() || (*editors)[index] == nullptr)
        return;
    IEditor* editor = (*editors)[index];
    if (m_frame.RunEditor(editor) > 0)
        return;
    // The language module's format goes through the format check: one that
    // reads other arguments than the name gives way to the built-in text.
    ShowFormattedMessage(kEditorFailedTextId, editor->GetName(), 0, kEditorFailedText);
}

void CMainFrameMenus::OpenFavoriteCommand(UINT id)
{
    if (!InRange(id, kFirstServiceFavoriteCommand, kLastFavoriteCommand))
        return;
    CFavoriteMgr* favorites = GetMenuSources().GetFavorites();
    if (favorites == nullptr)
        return;
    const bool service = id < kFirstFavoriteCommand;
    const CFavoriteList& list = service ? favorites->GetServiceFavorites() : favorites->GetFavorites();
    const size_t index = id - (service ? kFirstServiceFavoriteCommand : kFirstFavoriteCommand);
    if (index >= list.size() || list[index] == nullptr)
        return;
    m_frame.OpenFavorite(list[index].get());
}

void CMainFrameMenus::RunExplorerCommand(UINT id)
{
    if (InRange(id, kFirstOpenExplorerCommand, kFirstStorageExplorerCommand2 - 1)) {
        m_frame.OpenWithOpenExplorer(static_cast<int>(id - kFirstOpenExplorerCommand));
    } else if (InRange(id, kFirstStorageExplorerCommand2, kFirstStorageExplorerCommand3 - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.TransferToExplorerFolder(static_cast<int>(id - kFirstStorageExplorerCommand2),
                                         CMainFrame::kTransferMove);
    } else if (InRange(id, kFirstStorageExplorerCommand3, kFirstSaveAsCommand - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.TransferToExplorerFolder(static_cast<int>(id - kFirstStorageExplorerCommand3),
                                         CMainFrame::kTransferCopy);
    } else if (InRange(id, kFirstSaveAsCommand, kFirstNewCommand - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.SaveWithExplorer(static_cast<int>(id - kFirstSaveAsCommand));
    } else if (InRange(id, kFirstNewCommand, kFirstOnSiteExplorerCommand - 1)) {
        m_frame.OpenWithNewExplorer(static_cast<int>(id - kFirstNewCommand));
    } else if (InRange(id, kFirstOnSiteExplorerCommand, kFirstSaveAllToCommand - 1)) {
        m_frame.ShowOnSiteExplorer(static_cast<int>(id - kFirstOnSiteExplorerCommand));
    } else if (InRange(id, kFirstSaveAllToCommand, kFirstContextMenuCommand - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.SaveAllToExplorerFolder(static_cast<int>(id - kFirstSaveAllToCommand));
    } else if (InRange(id, kFirstContextMenuCommand, kLastContextMenuCommand)) {
        m_frame.RunContextMenuExplorer(static_cast<int>(id - kFirstContextMenuCommand));
    } else if (InRange(id, kFirstMoveToRecentCommand, kFirstCopyToRecentCommand - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.TransferToRecentFolder(static_cast<int>(id - kFirstMoveToRecentCommand),
                                       CMainFrame::kTransferMove);
    } else if (InRange(id, kFirstCopyToRecentCommand, kFirstSaveAllToRecentCommand - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.TransferToRecentFolder(static_cast<int>(id - kFirstCopyToRecentCommand),
                                       CMainFrame::kTransferCopy);
    } else if (InRange(id, kFirstSaveAllToRecentCommand, kFirstOpenHistoryCommand - 1)) {
        CMenuCommandLock lock(m_frame.m_controller);
        m_frame.SaveAllToRecentFolder(static_cast<int>(id - kFirstSaveAllToRecentCommand));
    } else if (InRange(id, kFirstOpenHistoryCommand, kLastOpenHistoryCommand)) {
        m_frame.OpenHistoryItem(static_cast<int>(id - kFirstOpenHistoryCommand));
    }
}

void CMainFrameMenus::RunViewerCommand(UINT id)
{
    if (!InRange(id, kFirstViewerCommand, kLastViewerCommand))
        return;
    const CProviderPtrArray* viewers = GetMenuSources().GetOffSiteViewers();
    const int index = static_cast<int>(id - kFirstViewerCommand);
    if (viewers == nullptr || index >= viewers->GetCount())
        return;
    m_frame.RunViewer(static_cast<IOffSiteViewer*>(viewers->GetAt(index)));
}

void CMainFrameMenus::OpenWithProgram(UINT id)
{
    if (!InRange(id, kFirstOpenWithCommand, kLastOpenWithCommand))
        return;
    const int index = static_cast<int>(id - kFirstOpenWithCommand);
    if (index >= m_frame.m_openWithList.GetProgramCount())
        return;
    CMenuCommandLock lock(m_frame.m_controller);
    m_frame.RunOpenWithProgram(index);
}

void CMainFrameMenus::SelectLanguage(UINT id)
{
    int entry = -1;
    if (id != kAutoLanguageCommand) {
        if (!InRange(id, kFirstLanguageCommand, kLastLanguageCommand))
            return;
        entry = static_cast<int>(id - kFirstLanguageCommand);
    }
    CResourceManager* languages = GetMenuSources().GetResourceManager();
    if (languages == nullptr || entry >= languages->GetModuleCount())
        return;
    if (entry == languages->GetSelectedIndex())
        return;
    languages->SelectIndex(entry);
    if (m_frame.m_environment.serviceManager != nullptr)
        m_frame.m_environment.serviceManager->BroadcastLanguage(languages->GetLanguage());
    m_frame.OnLanguageChanged();
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->WriteInt(nullptr, L"Language",
                                                 static_cast<int>(languages->GetSelectedLanguage()));
}

void CMainFrameMenus::SetTransitionThemeCommand(UINT id)
{
    if (!InRange(id, kFirstTransitionThemeCommand, kLastTransitionCommand))
        return;
    const int index = static_cast<int>(id - kFirstTransitionThemeCommand);
    if (index >= GetMenuSources().GetTransitionThemeCount())
        return;
    m_frame.SetTransitionTheme(index);
}

void CMainFrameMenus::SortByMenuEntry(UINT id)
{
    int kind = 0;
    int attribute = 0;
    // The slots behind the attributes carry no item: nothing is read for
    // them.
    if (!InRange(id, kFirstSortCommand, kLastSortCommand) ||
        !GetSortMenuEntry(static_cast<int>(id - kFirstSortCommand), kind, attribute))
        return;
    m_frame.SortBy(kind, attribute);
}

void CMainFrameMenus::SetThumbnailSize(UINT id)
{
    if (!InRange(id, kFirstThumbnailSizeCommand, kLastThumbnailSizeCommand))
        return;
    const int size = GetMenuThumbnailSize(static_cast<int>(id - kFirstThumbnailSizeCommand));
    if (size == 0)
        return;
    if (CThumbnailView* view = m_frame.GetThumbnailView()) {
        view->ApplyStyle(0, size);
    } else if (m_frame.m_environment.settings != nullptr) {
        m_frame.m_environment.settings->WriteInt(nullptr, L"ThumbnailStyle", 0);
        m_frame.m_environment.settings->WriteInt(nullptr, L"ThumbnailSize", size);
    }
    m_frame.EnsureThumbnailShown();
}

void CMainFrameMenus::RunCommandIndexed(UINT id)
{
    CFrameMenuSources& sources = GetMenuSources();
    if (InRange(id, kFirstIndexedProcessorCommand, kFirstIndexedEditorCommand - 1)) {
        const std::vector<IProcessor*>* processors = sources.GetProcessors();
        if (processors == nullptr)
            return;
        for (size_t index = 0;
             index < processors->size() && index <= kLastProcessorCommand - kFirstProcessorCommand; ++index) {
            IProcessor* processor = (*processors)[index];
            if (processor != nullptr && processor->GetCommandStyle() != 0 &&
                static_cast<UINT>(processor->GetCommandIndex()) + kFirstIndexedProcessorCommand == id) {
                RunProcessorCommand(kFirstProcessorCommand + static_cast<UINT>(index));
                return;
            }
        }
    } else if (InRange(id, kFirstIndexedEditorCommand, kLastIndexedCommand)) {
        const std::vector<IEditor*>* editors = sources.GetEditors();
        if (editors == nullptr)
            return;
        for (size_t index = 0; index < editors->size() && index <= kLastEditorCommand - kFirstEditorCommand;
             ++index) {
            IEditor* editor = (*editors)[index];
            if (editor != nullptr && editor->GetCommandStyle() != 0 &&
                static_cast<UINT>(editor->GetCommandIndex()) + kFirstIndexedEditorCommand == id) {
                RunEditorCommand(kFirstEditorCommand + static_cast<UINT>(index));
                return;
            }
        }
    }
}

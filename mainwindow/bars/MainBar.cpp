#include "base/core/Platform.h"

#include "mainwindow/bars/MainBar.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "base/system/Module.h"
#include "mainwindow/address/AddressProviderSource.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "window/images/MenuImageMgr.h"

#include <commctrl.h>

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;
constexpr wchar_t kToolBarData[] = L"ToolBarData";

struct ButtonText
{
    UINT command;
    UINT string;
    const wchar_t* english;
};

// The tool-tip and customize-dialog texts; the English text stands in when
// the language module lacks the string.
const ButtonText kButtonTexts[] = {
    {30105, 2177, L"Exit the program"},
    {30106, 1156, L"Previous"},
    {30373, 1802, L"Backward"},
    {30107, 1157, L"Next"},
    {30374, 1803, L"Forward"},
    {30465, 2134, L"Scroll Left"},
    {30377, 1811, L"Upward"},
    {30466, 2135, L"Scroll Right"},
    {30359, 1881, L"Back"},
    {30118, 1159, L"Start Play"},
    {30104, 1148, L"Open"},
    {30133, 1160, L"Stop Play"},
    {30245, 1289, L"Save"},
    {30116, 1164, L"Zoom In"},
    {30168, 1150, L"Print"},
    {30115, 1165, L"Zoom Out"},
    {30260, 1347, L"Image Style"},
    {30117, 1166, L"Fit Picture"},
    {30259, 1348, L"Windows"},
    {30123, 1167, L"Actual Size"},
    {30293, 1518, L"Image Transition"},
    {30368, 1800, L"Fit Width"},
    {30226, 1190, L"Thumbnail Style"},
    {30369, 1801, L"Fit Height"},
    {30119, 1155, L"Full Screen"},
    {30146, 1161, L"Rotate Left"},
    {30460, 2121, L"Simple Screen Mode"},
    {30147, 1162, L"Rotate Right"},
    {30177, 1168, L"Properties"},
    {30390, 1861, L"Save As"},
    {30403, 1895, L"Sort"},
    {30392, 1862, L"Copy To"},
    {30405, 1896, L"Color"},
    {30391, 1863, L"Move To"},
    {30444, 2100, L"Classic Style"},
    {30394, 1866, L"Open With"},
    {30445, 1214, L"Modern Style"},
    {30172, 1865, L"Delete"},
    {30447, 2101, L"Start Menu"},
    {30165, 1867, L"Copy"},
    {30453, 2105, L"Help"},
    {30214, 1868, L"Cut"},
    {30454, 2106, L"View"},
    {30215, 1869, L"Paste"},
    {30393, 1864, L"Edit"},
    {30217, 1870, L"Batch Convert"},
    {30456, 2108, L"Zoom"},
    {30222, 1871, L"Batch Rename"},
    {30477, 2149, L"Go"},
    {30199, 1169, L"Wallpaper Slider"},
    {30455, 2107, L"Tools"},
    {30185, 1872, L"Options"},
    {30457, 2109, L"Favorites"},
    {30481, 2154, L"Hide Tool Buttons"},
    {30448, 2102, L"Switch to Image"},
    {30483, 2153, L"Show Tool Buttons"},
    {30449, 2103, L"Switch to Thumbnail"},
    {30288, 2155, L"Set Wallpaper"},
    {30486, 2203, L"Switch to Interactive Mode"},
    {30487, 2204, L"Switch to Don't Disturb Mode"},
    {30488, 2205, L"Batch Encrypt"},
    {30489, 2206, L"Batch Decrypt"},
};

struct DefaultButton
{
    WORD id;
    WORD shown;
};

const DefaultButton kFixedGroup[] = {
    {30373, 1}, {30374, 1}, {30377, 1}, {0, 1},     {30104, 1}, {0, 1},     {30245, 1}, {30168, 1},
    {30172, 1}, {30177, 0}, {0, 1},     {30259, 1}, {30226, 1}, {0, 1},     {30260, 1}, {30293, 1},
    {0, 1},     {30403, 1}, {30405, 1}, {30445, 1}, {30119, 1}, {0, 0},     {30115, 1}, {30116, 1},
    {30123, 1}, {30117, 1}, {30368, 1}, {30369, 1}, {0, 0},     {30146, 1}, {30147, 1}, {0, 0},
};

const DefaultButton kTailGroup[] = {
    {30106, 0}, {30107, 0}, {30118, 0}, {30133, 0}, {30390, 0}, {30392, 0}, {30391, 0}, {30394, 0},
    {30214, 0}, {30165, 0}, {30215, 0}, {30217, 0}, {30222, 0}, {30199, 0}, {30288, 1}, {30185, 0},
};

const UINT kWholeDropDowns[] = {30104, 30259, 30260, 30226, 30293, 30403, 30405,
                                30390, 30392, 30391, 30393, 30394, 30185};
const UINT kSplitDropDowns[] = {30115, 30116};

// The sub-menu of menu that holds command, searched depth first; null when
// none does.
HMENU FindSubMenuWith(HMENU menu, UINT command)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (sub == nullptr)
            continue;
        const int subCount = GetMenuItemCount(sub);
        for (int j = 0; j < subCount; ++j) {
            if (GetSubMenu(sub, j) == nullptr && GetMenuItemID(sub, j) == command)
                return sub;
        }
        if (HMENU found = FindSubMenuWith(sub, command))
            return found;
    }
    return nullptr;
}

} // namespace

CMainBar::CMainBar(const Environment& environment) : m_environment(environment)
{
    if (m_environment.settings != nullptr)
        m_heightSpace = m_environment.settings->GetScreenBarHeightSpace();
}

CMainBar::~CMainBar() = default;

int CMainBar::GetRunMode() const
{
    return m_environment.settings != nullptr ? m_environment.settings->GetRunMode() : kRunModeNormal;
}

bool CMainBar::Create(CWindow* parent)
{
    const RECT empty{};
    return CreateEx(WS_EX_TOOLWINDOW,
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                        RBS_BANDBORDERS | RBS_AUTOSIZE | CCS_NODIVIDER | CCS_TOP,
                    empty, parent, kControlId);
}

LRESULT CMainBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(wParam, lParam);
    case WM_SIZE:
        if (m_hasAddressBar != 0)
            m_addressBar.Layout();
        break;
    case WM_CONTEXTMENU: {
        HMENU menu = LoadMainMenu();
        if (menu == nullptr)
            return 0;
        if (HMENU toolBars = FindSubMenuWith(menu, kToolBarsCommand))
            TrackToolBarsMenu(toolBars,
                              POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        DestroyMenu(menu);
        return 0;
    }
    }
    return CReBarCtrl::HandleMessage(message, wParam, lParam);
}

void CMainBar::TrackToolBarsMenu(HMENU menu, POINT point)
{
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, GetParent(m_window), nullptr);
}

bool CMainBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<NMHDR*>(lParam)->code == RBN_HEIGHTCHANGE) {
        if (m_environment.owner != nullptr)
            m_environment.owner->OnBarHeightChanged();
        if (result != nullptr)
            *result = 0;
        return true;
    }
    return CReBarCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CMainBar::OnCreate(WPARAM wParam, LPARAM lParam)
{
    if (CReBarCtrl::HandleMessage(WM_CREATE, wParam, lParam) == -1)
        return -1;
    CToolBarCmdTarget* target =
        m_environment.owner != nullptr ? m_environment.owner->GetToolBarCmdTarget() : nullptr;
    m_menuBar.SetCmdTarget(target);
    m_toolBar.SetCmdTarget(target);
    m_addressBar.SetCmdTarget(target);
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    const bool menuMade = m_menuBar.Create(this, kMenuBand,
                                           child | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_LIST |
                                               TBSTYLE_CUSTOMERASE | TBSTYLE_TRANSPARENT);
    if (menuMade)
        m_menuBar.SetMenu(LoadMainMenu());
    const bool toolMade =
        m_toolBar.CreateEx(this, kToolBand, child | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
    bool addressMade = false;
    if (GetRunMode() == kRunModeNormal) {
        m_addressBar.GetBox().SetSources(CAddressComboBox::Sources{
            m_environment.providers,
            m_environment.settings != nullptr ? m_environment.settings->GetOpenHistory() : nullptr,
            m_environment.resources, m_environment.programFolder});
        addressMade = m_addressBar.Create(this, kAddressBand, child | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT,
                                          m_environment.program);
        if (addressMade)
            m_addressBar.SetMainBar(this);
    }
    // A band that cannot be inserted ends the insertion; the window stays.
    if (menuMade &&
        InsertBand(kMenuBand, m_menuBar, RBBS_USECHEVRON | RBBS_NOGRIPPER | RBBS_FIXEDBMP, false) &&
        toolMade &&
        InsertBand(kToolBand, m_toolBar, RBBS_USECHEVRON | RBBS_NOGRIPPER | RBBS_FIXEDBMP | RBBS_BREAK,
                   false) &&
        addressMade &&
        InsertBand(kAddressBand, m_addressBar, RBBS_NOGRIPPER | RBBS_FIXEDBMP | RBBS_BREAK, true)) {
        m_hasAddressBar = 1;
        m_addressBar.UpdateBandSize(false);
    }
    FillLine();
    return 0;
}

bool CMainBar::InsertBand(UINT id, CToolBar& child, UINT style, bool withText)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID;
    band.fStyle = style;
    band.hwndChild = child;
    band.wID = id;
    const int height = child.GetButtonHeight();
    band.cyMinChild = static_cast<UINT>(height > rect.bottom - rect.top ? height : rect.bottom - rect.top);
    if (withText) {
        if (m_environment.resources == nullptr ||
            !m_environment.resources->LoadString(kAddressTextId, m_bandText))
            m_bandText = L"Address";
        band.fMask |= RBBIM_TEXT | RBBIM_SIZE;
        band.lpText = const_cast<wchar_t*>(m_bandText.GetText());
        band.cx = 100;
    }
    return SendMessageW(m_window, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)) !=
           0;
}

void CMainBar::FillLine()
{
    m_line.RemoveAll();
    for (UINT id : {kToolBand, kLineBand106, kLineBand107, kLineBand105}) {
        CToolBarLine::Record record;
        record.bandId = static_cast<int>(id);
        record.bandIndex = static_cast<int>(SendMessageW(m_window, RB_IDTOINDEX, id, 0));
        record.shown = 1;
        m_line.Add(record);
    }
}

HMENU CMainBar::LoadMainMenu() const
{
    return m_environment.resources != nullptr ? m_environment.resources->LoadMenu(kMenuId) : nullptr;
}

CMenuImageMgr* CMainBar::GetImageMgr(int sizeIndex)
{
    auto found = m_managers.find(sizeIndex);
    if (found == m_managers.end())
        found = m_managers.emplace(sizeIndex, std::make_unique<CMenuImageMgr>()).first;
    CMenuImageMgr* manager = found->second.get();
    if (HasToolBarImages(*manager))
        return manager;
    CString skinPath;
    if (m_environment.settings != nullptr) {
        CString skin;
        if (m_environment.settings->ReadString(nullptr, L"SkinFile", skin) && !skin.IsEmpty()) {
            CString folder = m_environment.programFolder;
            if (folder.IsEmpty())
                GetAppFolder(folder);
            if (!folder.IsEmpty()) {
                const wchar_t last = folder[folder.GetLength() - 1];
                if (last != L'\\' && last != L'/')
                    folder += CString(L"\\");
                skinPath = folder;
                skinPath += skin;
            }
        }
    }
    HMODULE module =
        m_environment.resources != nullptr ? m_environment.resources->GetResourceInstance() : nullptr;
    if (!LoadToolBarImages(*manager, sizeIndex, skinPath.IsEmpty() ? nullptr : skinPath.GetText(), module,
                           m_environment.plugins))
        return nullptr;
    return manager;
}

int CMainBar::SetImageSize(int sizeIndex)
{
    const bool changed = sizeIndex != m_sizeIndex;
    m_sizeIndex = sizeIndex;
    if (changed && m_window != nullptr)
        Rebuild();
    return 1;
}

int CMainBar::ApplyImageSize(int sizeIndex)
{
    m_sizeIndex = sizeIndex;
    return Rebuild();
}

int CMainBar::Rebuild()
{
    GetCurrentImageMgr();
    if (m_menuBar.GetHandle() != nullptr)
        m_menuBar.SetMenu(LoadMainMenu());
    CreateToolBarButtons();
    return 1;
}

void CMainBar::ReloadImages()
{
    m_managers.clear();
    Rebuild();
}

SIZE CMainBar::GetButtonMargins(int sizeIndex) const
{
    const int horizontal = sizeIndex < 3 ? 4 * sizeIndex + 10 : 10;
    const int vertical = (sizeIndex + 1) * m_heightSpace + 4;
    return SIZE{horizontal, vertical > 10 ? vertical : 10};
}

void CMainBar::BuildButtonList(std::vector<WORD>& ids, std::vector<WORD>& flags) const
{
    ids.clear();
    flags.clear();
    for (const DefaultButton& button : kFixedGroup) {
        ids.push_back(button.id);
        flags.push_back(button.shown);
    }
    if (const CPluginCommands* plugins = m_environment.plugins) {
        for (const CPluginCommand& processor : plugins->processors) {
            if (processor.commandStyle == 0)
                continue;
            ids.push_back(static_cast<WORD>(kFirstProcessorCommand + processor.commandIndex));
            flags.push_back(processor.commandStyle == 2 ? 1 : 0);
        }
        for (const CPluginCommand& editor : plugins->editors) {
            if (editor.commandStyle == 0)
                continue;
            ids.push_back(static_cast<WORD>(kFirstEditorCommand + editor.commandIndex));
            flags.push_back(editor.commandStyle == 2 ? 1 : 0);
        }
    }
    for (const DefaultButton& button : kTailGroup) {
        ids.push_back(button.id);
        flags.push_back(button.shown);
    }
}

int CMainBar::CreateToolBarButtons()
{
    if (m_toolBar.GetHandle() == nullptr)
        return 0;
    std::vector<WORD> ids;
    std::vector<WORD> flags;
    BuildButtonList(ids, flags);
    CMenuImageMgr* images = GetCurrentImageMgr();
    if (images == nullptr)
        return 0;
    const CSize size = images->GetImageSize();
    m_toolBar.SetButtonMargin(GetButtonMargins(m_sizeIndex));
    if (!m_toolBar.SetButtons(ids.data(), static_cast<int>(ids.size()), images, size.cx, size.cy))
        return 0;
    // This replaces the extended style the class set, clipped buttons
    // included: the chevron shows what does not fit.
    SendMessageW(m_toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    for (UINT id : kWholeDropDowns)
        m_toolBar.SetDropDown(id, true);
    for (UINT id : kSplitDropDowns)
        m_toolBar.SetDropDown(id, false);
    m_toolBar.SetResetList(ids.data(), flags.data(), static_cast<int>(ids.size()));
    SaveRestoreToolBarState(true);
    m_toolBar.UpdateBandSize(false);
    return 1;
}

int CMainBar::SaveRestoreToolBarState(bool restore)
{
    CAppContext* settings = m_environment.settings;
    if (settings == nullptr || settings->GetRunMode() == kRunModeScreenSaver ||
        m_toolBar.GetHandle() == nullptr)
        return 0;
    CString subKey;
    if (!settings->ExportValueToRegistry(CString(kToolBarData), restore ? 1 : 0, subKey))
        return 0;
    if (restore)
        m_toolBar.RestoreState(HKEY_CURRENT_USER, subKey, kToolBarData);
    else
        m_toolBar.SaveState(HKEY_CURRENT_USER, subKey, kToolBarData);
    settings->ImportValueFromRegistry(CString(kToolBarData), restore ? 1 : 0);
    return 1;
}

int CMainBar::Customize()
{
    if (m_toolBar.GetHandle() == nullptr)
        return 0;
    m_toolBar.BeginCustomize();
    switch (m_toolBar.GetChangeState()) {
    case CCustomizableToolBar::kReset:
        if (m_environment.settings != nullptr)
            m_environment.settings->DeleteValue(nullptr, kToolBarData);
        break;
    case CCustomizableToolBar::kEdited:
        SaveRestoreToolBarState(false);
        break;
    }
    return 1;
}

void CMainBar::OnLanguageChanged()
{
    if (m_menuBar.GetHandle() != nullptr)
        m_menuBar.SetMenu(LoadMainMenu());
    if (m_hasAddressBar == 0)
        return;
    if (m_environment.resources == nullptr ||
        !m_environment.resources->LoadString(kAddressTextId, m_bandText))
        m_bandText = L"Address";
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_TEXT;
    band.lpText = const_cast<wchar_t*>(m_bandText.GetText());
    const LRESULT index = SendMessageW(m_window, RB_IDTOINDEX, kAddressBand, 0);
    if (index >= 0)
        SendMessageW(m_window, RB_SETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
    m_addressBar.Layout();
}

void CMainBar::OnSystemSettingsChanged()
{
    if (m_menuBar.GetHandle() != nullptr)
        m_menuBar.UpdateMenuFont();
}

void CMainBar::RecalcLayout()
{
    HWND parent = GetParent(m_window);
    RECT client{};
    GetClientRect(parent, &client);
    SetWindowPos(nullptr, 0, 0, client.right - client.left, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    const LRESULT height = SendMessageW(m_window, RB_GETBARHEIGHT, 0, 0);
    ShowWindow(height != 0 ? SW_SHOWNA : SW_HIDE);
}

LRESULT CMainBar::ShowMenuBar(bool show)
{
    const LRESULT index = SendMessageW(m_window, RB_IDTOINDEX, kMenuBand, 0);
    const LRESULT result =
        SendMessageW(m_window, RB_SHOWBAND, static_cast<WPARAM>(index), show ? TRUE : FALSE);
    if (m_environment.owner != nullptr)
        m_environment.owner->SetMenuBarEventHandler(show ? &m_menuBar : nullptr);
    return result;
}

LRESULT CMainBar::ShowToolBar(bool show)
{
    return ShowLineBand(kToolBand, show);
}

LRESULT CMainBar::ShowAddressBar(bool show)
{
    if (m_hasAddressBar == 0)
        return 0;
    const LRESULT index = SendMessageW(m_window, RB_IDTOINDEX, kAddressBand, 0);
    return SendMessageW(m_window, RB_SHOWBAND, static_cast<WPARAM>(index), show ? TRUE : FALSE);
}

LRESULT CMainBar::ShowLineBand(int bandId, bool show)
{
    const LRESULT index = SendMessageW(m_window, RB_IDTOINDEX, static_cast<WPARAM>(bandId), 0);
    if (index < 0)
        return 0;
    const LRESULT result =
        SendMessageW(m_window, RB_SHOWBAND, static_cast<WPARAM>(index), show ? TRUE : FALSE);
    CToolBarLine::Record* record = m_line.Find(bandId);
    if (result == 0 || record == nullptr || record->bandIndex < 0)
        return result;
    CToolBarLine::Record* oldFirst = m_line.GetFirstShown();
    record->shown = show ? 1 : 0;
    CToolBarLine::Record* newFirst = m_line.GetFirstShown();
    if (oldFirst == newFirst)
        return result;
    // The first shown band of the row carries the break that starts it.
    const auto setBreak = [this](CToolBarLine::Record* line, bool on) {
        if (line == nullptr || line->bandIndex < 0)
            return;
        const LRESULT at = SendMessageW(m_window, RB_IDTOINDEX, static_cast<WPARAM>(line->bandId), 0);
        if (at < 0)
            return;
        REBARBANDINFOW band{};
        band.cbSize = kBandInfoSize;
        band.fMask = RBBIM_STYLE;
        SendMessageW(m_window, RB_GETBANDINFOW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&band));
        band.fStyle = on ? (band.fStyle | RBBS_BREAK) : (band.fStyle & ~static_cast<UINT>(RBBS_BREAK));
        SendMessageW(m_window, RB_SETBANDINFOW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&band));
    };
    setBreak(oldFirst, false);
    setBreak(newFirst, true);
    return result;
}

int CMainBar::PushAddress(const wchar_t* text)
{
    if (m_hasAddressBar == 0 || text == nullptr || *text == L'\0')
        return 1;
    return m_addressBar.GetBox().PushAddress(text);
}

void CMainBar::SetAddressText(const wchar_t* text)
{
    if (m_hasAddressBar != 0)
        m_addressBar.GetBox().SetText(text);
}

bool CMainBar::GetAddressText(CString& text) const
{
    if (m_hasAddressBar == 0) {
        text = L"";
        return false;
    }
    return const_cast<CAddressBar&>(m_addressBar).GetBox().GetText(text);
}

int CMainBar::OpenTypedAddress()
{
    CString text;
    GetAddressText(text);
    if (text.IsEmpty() || m_environment.owner == nullptr)
        return 0;
    m_environment.owner->OpenAddress(text);
    return 1;
}

bool CMainBar::OpenDroppedFiles(HDROP drop)
{
    return m_environment.owner != nullptr && m_environment.owner->OpenDroppedFiles(drop);
}

bool CMainBar::GetButtonText(UINT id, CString& text) const
{
    if (const CPluginCommands* plugins = m_environment.plugins) {
        const auto byIndex = [&](const std::vector<CPluginCommand>& list, UINT first) {
            for (const CPluginCommand& command : list) {
                if (command.commandIndex >= 0 && first + static_cast<UINT>(command.commandIndex) == id) {
                    text = command.name;
                    return true;
                }
            }
            return false;
        };
        if (id >= kFirstProcessorCommand && id < kFirstProcessorCommand + 50)
            return byIndex(plugins->processors, kFirstProcessorCommand);
        if (id >= kFirstEditorCommand && id < kFirstEditorCommand + 50)
            return byIndex(plugins->editors, kFirstEditorCommand);
    }
    for (const ButtonText& entry : kButtonTexts) {
        if (entry.command != id)
            continue;
        if (m_environment.resources == nullptr || !m_environment.resources->LoadString(entry.string, text))
            text = entry.english;
        return true;
    }
    return false;
}

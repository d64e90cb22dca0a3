#include "base/core/Platform.h"

#include "program/application/ProgramOpenDialogHost.h"

#include "dialogs/prompts/DialogControls.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "operations/explorers/ExplorerRuns.h"
#include "operations/explorers/MenuHelpers.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/manager/ServiceMgr.h"

namespace {

// The open explorer a browse command names; null outside the list.
IExplorer* FindOpenExplorer(UINT id)
{
    CServiceMgr* services = CServiceMgr::GetInstance();
    if (services == nullptr || id < CDialogOpen::kFirstExplorerCommand ||
        id > CDialogOpen::kLastExplorerCommand)
        return nullptr;
    const CProviderPtrArray* list = services->GetProviderObjectMgr()->GetExplorerList(kExplorerListOpen);
    const int index = static_cast<int>(id - CDialogOpen::kFirstExplorerCommand);
    return list != nullptr && index < list->GetCount() ? list->GetExplorerAt(index) : nullptr;
}

} // namespace

void CProgramOpenDialogHost::FillTypes(HWND combo)
{
    FillFileTypeCombo(combo, true, nullptr);
}

HMENU CProgramOpenDialogHost::PrepareBrowseMenu()
{
    m_menu = CMenuOwner(::CreatePopupMenu());
    if (!m_menu)
        return nullptr;
    ::AppendMenuW(m_menu.Get(), MF_STRING, frame_command::kOpen, L"&Open...");
    InsertProviderMenuItems(m_menu.Get(), kExplorerListOpen,
                            static_cast<int>(CDialogOpen::kFirstExplorerCommand), 1);
    return m_menu.Get();
}

bool CProgramOpenDialogHost::IsBrowseCommandEnabled(UINT id)
{
    if (FindOpenExplorer(id) == nullptr)
        return false;
    return CServiceMgr::GetInstance()->GetProviderObjectMgr()->IsExplorerEnabled(
               kExplorerListOpen, static_cast<int>(id - CDialogOpen::kFirstExplorerCommand)) != 0;
}

bool CProgramOpenDialogHost::RunBrowseCommand(UINT id, HWND owner, CString& address)
{
    IExplorer* explorer = FindOpenExplorer(id);
    return explorer != nullptr && InvokeOpenExplorer(explorer, owner, address, false);
}

bool CProgramOpenDialogHost::HandleMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                               LRESULT& result)
{
    CImageMenuHandler* handler = m_frame != nullptr ? m_frame->GetMenuHandler() : nullptr;
    if (handler == nullptr)
        return false;
    result = TRUE;
    switch (message) {
    case WM_INITMENUPOPUP:
        handler->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        // The items' states stay the dialog's to set.
        return false;
    case WM_MEASUREITEM:
        return handler->OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
        return handler->OnDrawItem(window, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    default:
        return false;
    }
}

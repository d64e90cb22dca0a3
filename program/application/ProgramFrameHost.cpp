#include "base/core/Platform.h"

#include "program/application/ProgramFrameHost.h"

#include "program/application/AppController.h"
#include "program/application/Application.h"
#include "operations/explorers/ExplorerRuns.h"
#include "dialogs/prompts/Prompts.h"
#include "program/slider/WallpaperSlider.h"

bool CProgramFrameHost::HasRunningOperations()
{
    CAppController* controller = m_application.GetController();
    return controller != nullptr &&
           (controller->GetAsyncOperations().IsRunning() || controller->GetDropTasks().IsRunning());
}

int CProgramFrameHost::GetDataObjectCount()
{
    CAppController* controller = m_application.GetController();
    return controller != nullptr ? controller->GetDataObjectCount() : 0;
}

bool CProgramFrameHost::IsClipboardOwner()
{
    CAppController* controller = m_application.GetController();
    return controller != nullptr && controller->IsClipboardOwner();
}

bool CProgramFrameHost::Confirm(HWND owner, const wchar_t* valueName, const wchar_t* text)
{
    CAppContext* settings = m_application.GetSettings();
    if (settings == nullptr)
        return ShowConfirmDialog(owner, nullptr, valueName, text, MB_ICONQUESTION);
    return ShowConfirmDialog(*settings, owner, nullptr, valueName, text, MB_ICONQUESTION);
}

bool CProgramFrameHost::IsWallpaperSliderRunning()
{
    return m_application.IsWallpaperSliderRunning();
}

void CProgramFrameHost::StopWallpaperSlider()
{
    m_application.StopWallpaperSlider();
}

void CProgramFrameHost::OnHotKey(WPARAM id, LPARAM)
{
    if (m_application.IsWallpaperSliderRunning())
        if (CWallpaperSlider* slider = GetWallpaperSlider())
            slider->OnHotKey(static_cast<int>(id));
}

bool CProgramFrameHost::IsExitUnsaved()
{
    return m_application.IsUninstalled();
}

bool CProgramFrameHost::RunOpenExplorer(IExplorer* explorer, HWND owner, CString& names)
{
    return InvokeOpenExplorer(explorer, owner, names, false);
}

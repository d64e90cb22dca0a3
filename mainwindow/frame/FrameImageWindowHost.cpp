#include "base/core/Platform.h"

#include "mainwindow/frame/FrameImageWindowHost.h"

#include "appcore/startup/StartupOption.h"
#include "base/core/HandleOwner.h"
#include "browser/controller/ImageController.h"
#include "browser/listview/ImageListOperations.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/frame/FrameCommandServices.h"
#include "mainwindow/frame/FrameOperations.h"
#include "mainwindow/frame/MainFrame.h"
#include "viewer/windows/ImageWindow.h"

namespace {} // namespace

HWND CFrameImageWindowHost::GetMainWindow()
{
    return m_frame.GetHandle();
}

void CFrameImageWindowHost::SetStatusText(int kind, const wchar_t* text, HICON icon)
{
    m_frame.SetStatusText(kind, text, icon);
}

void CFrameImageWindowHost::SetImageTitle(const wchar_t* text, HICON icon)
{
    m_frame.SetImageTitle(text, icon);
}

void CFrameImageWindowHost::SetImageNote(const wchar_t* text)
{
    m_frame.SetImageNote(text);
}

void CFrameImageWindowHost::OnZoomChanged(float scale)
{
    // The frame writes whole per cent; a scale that is not a number shows
    // nothing rather than a made-up value.
    m_frame.SetZoomText(scale == scale ? static_cast<double>(scale) * 100.0 : 0.0);
}

void CFrameImageWindowHost::OnCurrentIndexChanged(int index, int notifyFlag)
{
    if (notifyFlag == 0)
        m_frame.UpdateInformationView(index);
}

bool CFrameImageWindowHost::OpenItem(int index)
{
    return m_frame.OpenItem(index, 0);
}

bool CFrameImageWindowHost::ViewItem(int index)
{
    CImageController* controller = m_frame.GetController();
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    return item != nullptr && m_frame.ViewItemExternally(item);
}

void CFrameImageWindowHost::OpenDroppedFiles(HDROP drop)
{
    m_frame.OpenDroppedFiles(drop);
}

void CFrameImageWindowHost::ToggleScreenMode()
{
    m_frame.ToggleScreenMode();
}

int CFrameImageWindowHost::GetScreenMode()
{
    return m_frame.GetScreenMode();
}

bool CFrameImageWindowHost::IsFullScreen()
{
    return m_frame.IsFullScreen();
}

bool CFrameImageWindowHost::IsNormalRunMode()
{
    return m_frame.GetRunMode() == CStartupOption::kNormalProgram;
}

void CFrameImageWindowHost::RefreshInformationWindow(int index)
{
    m_frame.UpdateInformationView(index);
}

void CFrameImageWindowHost::BeginWindowDrag(POINT screen)
{
    m_frame.BeginImageWindowDrag(screen);
}

void CFrameImageWindowHost::ShowPlacementMenu(POINT screen)
{
    CMenuOwner loaded(::LoadMenuW(m_frame.GetResourceInstance(), MAKEINTRESOURCEW(kPlacementMenuId)));
    HMENU menu = loaded.Get() != nullptr ? ::GetSubMenu(loaded.Get(), 0) : nullptr;
    if (menu != nullptr)
        m_frame.TrackDropDownMenu(menu, screen);
}

CImageListView* CFrameImageWindowHost::GetListView()
{
    // The thumbnail view subscribes while it attaches, before the splitter
    // hands it out: the one that subscribed is the one to follow.
    if (CThumbnailView* subscribed = m_frame.GetThumbnailHost()->GetSubscribedView())
        return subscribed;
    return m_frame.GetThumbnailView();
}

bool CFrameImageWindowHost::IsCommandAllowed(UINT id)
{
    return m_frame.IsCommandAllowed(id);
}

bool CFrameImageWindowHost::IsCopyOutAllowed()
{
    return m_frame.IsCopyOutAllowed();
}

IImageListOperations* CFrameImageWindowHost::GetItemOperations()
{
    return m_frame.m_itemOperations;
}

int CFrameImageWindowHost::RotateFlipImage(int index, int kind, int value)
{
    IFrameOperations* operations = m_frame.GetOperations();
    return operations != nullptr ? operations->RotateFlipImage(m_frame.GetController(), index, kind, value)
                                 : -1;
}

int CFrameImageWindowHost::StepImageHistory(int index, int step)
{
    IFrameOperations* operations = m_frame.GetOperations();
    int frameStep;
    switch (step) {
    case kHistoryUndo:
        frameStep = IFrameOperations::kHistoryUndo;
        break;
    case kHistoryRedo:
        frameStep = IFrameOperations::kHistoryRedo;
        break;
    case kHistoryUndoAll:
        frameStep = IFrameOperations::kHistoryUndoAll;
        break;
    default:
        return -1;
    }
    return operations != nullptr ? operations->StepImageHistory(m_frame.GetController(), index, frameStep)
                                 : -1;
}

bool CFrameImageWindowHost::RunProcessor(IProcessor* processor)
{
    return m_frame.RunProcessor(processor);
}

int CFrameImageWindowHost::RunEditor(IEditor* editor)
{
    return m_frame.RunEditor(editor);
}

bool CFrameImageWindowHost::SaveImage(int index)
{
    IFrameOperations* operations = m_frame.GetOperations();
    return operations != nullptr &&
           operations->SaveImage(m_frame.GetController(), index, m_frame.GetHandle());
}

bool CFrameImageWindowHost::ShowPrintPreview(IImage* image, const wchar_t* documentName)
{
    return m_frame.ShowPrintPreview(nullptr, image, documentName);
}

int CFrameImageWindowHost::RunPrintOptions(HWND owner, IImage* image, const wchar_t* title)
{
    // The list view prints down the same road: both keep one set of print
    // options.
    IImageListOperations* operations = m_frame.m_itemOperations;
    return operations != nullptr &&
                   operations->RunPrintOptions(owner != nullptr ? owner : m_frame.GetHandle(), image, title)
               ? 1
               : 0;
}

void CFrameImageWindowHost::PrintImagePage(HDC dc, IImage* image)
{
    if (IImageListOperations* operations = m_frame.m_itemOperations)
        operations->PrintPage(dc, image);
}

bool CFrameImageWindowHost::OpenLocation(const wchar_t* address)
{
    return address != nullptr && m_frame.OpenAddress(address) >= 0;
}

bool CFrameImageWindowHost::GoUp()
{
    return m_frame.OpenParent();
}

bool CFrameImageWindowHost::OpenInNewInstance(const wchar_t* address)
{
    // The address may come from a plug-in: the frame's road quotes it for
    // the new instance and refuses one shaped like a switch.
    return m_frame.StartNewInstance(address) == 0;
}

bool CFrameImageWindowHost::HideAllFolders()
{
    return m_frame.HideAllFolders();
}

bool CFrameImageWindowHost::IsFolderViewShown()
{
    return m_frame.IsFolderViewShown();
}

bool CFrameImageWindowHost::LocateInFolderView(const wchar_t* address)
{
    return address != nullptr && m_frame.LocateInFolderView(address);
}

bool CFrameImageWindowHost::IsWallpaperSliderAvailable()
{
    IFrameCommandServices* services = m_frame.GetCommandServices();
    return services != nullptr && services->IsWallpaperSliderAvailable();
}

int CFrameImageWindowHost::AppendToWallpaperList(const wchar_t* address)
{
    IFrameCommandServices* services = m_frame.GetCommandServices();
    if (services == nullptr || address == nullptr || *address == L'\0')
        return -1;
    CStringArray addresses;
    addresses.Add(CString(address));
    return services->AppendToWallpaperList(addresses);
}

#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameOperations.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/histories/StorageFolderHistory.h"
#include "appcore/settings/AppContext.h"
#include "base/collections/PositionSet.h"
#include "base/system/FallbackText.h"
#include "base/text/StringImpl.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "browser/listview/ImageListOperations.h"
#include "image/data/ImageData.h"
#include "image/raster/Image.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/frame/FrameOperations.h"
#include "mainwindow/frame/MainFrameExport.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/openwith/OpenWithProgram.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "services/processors/ProcessorServiceArray.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ExplorerParams.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/WaitCursor.h"
#include "window/dialogs/FileDialog.h"
#include "window/print/PrintInfo.h"

#include <new>
#include <vector>

namespace {

constexpr UINT kListFilterId = 1145;
constexpr UINT kListExportFailedId = 1146;
constexpr UINT kListExportedId = 1147;
constexpr UINT kAssociationFailureId = 1891;
constexpr UINT kSettingModeFailureId = 1931;
constexpr UINT kSettingsFilterId = 1932;
constexpr UINT kSettingsExportFailedId = 1933;
constexpr UINT kSettingsExportedId = 1934;
constexpr UINT kAssociationsNoteId = 2133;
constexpr UINT kTrayTipFormatId = 1143;

CString LoadOperationText(UINT id, const wchar_t* builtIn)
{
    CString text;
    if (!LoadMessageText(id, text) || text.IsEmpty())
        text = builtIn;
    return text;
}

// Sets a flag for the length of a modal run.
class CFlagScope
{
public:
    explicit CFlagScope(int& flag) : m_flag(flag) { m_flag = 1; }
    ~CFlagScope() { m_flag = 0; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    int& m_flag;
};

} // namespace

// --- helpers ---

int CMainFrame::GetCurrentIndex()
{
    CImageWindow* window = GetImageWindow();
    return window != nullptr ? window->GetCurrentIndex() : -1;
}

bool CMainFrameOperations::IsImageViewActive()
{
    CView* active = m_frame.GetActiveView();
    return active != nullptr && active == static_cast<CView*>(m_frame.GetImageView());
}

bool CMainFrameOperations::IsThumbnailViewActive()
{
    CView* active = m_frame.GetActiveView();
    CThumbnailView* thumbnails = m_frame.GetThumbnailView();
    return active != nullptr && thumbnails != nullptr && active == static_cast<CView*>(thumbnails);
}

void CMainFrameOperations::AddOutputFolder(const wchar_t* folder)
{
    if (m_frame.m_environment.settings == nullptr)
        return;
    if (COpenHistory* history = m_frame.m_environment.settings->GetStorageFolderHistory())
        history->Add(folder);
}

bool CMainFrameOperations::GetOutputFolder(int index, CString& folder)
{
    if (m_frame.m_environment.settings == nullptr)
        return false;
    COpenHistory* history = m_frame.m_environment.settings->GetStorageFolderHistory();
    return history != nullptr && history->GetAt(index, folder) && !folder.IsEmpty();
}

// --- the current image ---

bool CMainFrameOperations::RunTransformation(int startPage)
{
    IFrameOperations* operations = m_frame.GetOperations();
    const int index = m_frame.GetCurrentIndex();
    if (operations == nullptr || !operations->CanTransformCurrentImage(m_frame.m_controller, index))
        return false;
    // The sheet previews on its own copy; without one it shows no preview.
    CImage preview;
    const bool hasPreview = operations->CopyCurrentImage(m_frame.m_controller, index, preview);
    CTransformationSetting setting;
    if (!operations->ShowTransformationSheet(m_frame.GetHandle(), hasPreview ? &preview : nullptr, startPage,
                                             setting))
        return false;
    if (!setting.IsActive())
        return false;
    CWaitCursor wait;
    return operations->ApplyTransformation(m_frame.m_controller, index, setting) >= 0;
}

bool CMainFrameOperations::RunProcessor(IProcessor* processor)
{
    IFrameOperations* operations = m_frame.GetOperations();
    if (processor == nullptr || operations == nullptr)
        return false;
    CControllerLockScope lock(m_frame.m_controller);
    CKnownPtr<IProcessorService> service;
    if (processor->CreateService(service.Out()) == 0 || !service)
        return false;
    IProcessorService* configured = service.Get();
    CProcessorServiceArray chain;
    if (!chain.Add(service.Detach()))
        return false;
    const int index = m_frame.GetCurrentIndex();
    CKnownPtr<IImageData> data;
    if (processor->OpensDialog() != 0)
        operations->EncodeCurrentImage(m_frame.m_controller, index, data);
    if (configured->ShowOptions(m_frame.GetHandle(), data.Get()) == 0)
        return false;
    CWaitCursor wait;
    return operations->ApplyProcessors(m_frame.m_controller, index, chain);
}

int CMainFrameOperations::RunEditor(IEditor* editor)
{
    // An editor works on a copy of the picture it may keep or save
    // elsewhere: a package that withholds copying runs none.
    if (editor == nullptr || !m_frame.IsCopyOutAllowed())
        return 0;
    CKnownPtr<IEditorService> session;
    if (editor->CreateService(session.Out()) == 0 || !session)
        return 0;
    CControllerLockScope lock(m_frame.m_controller);
    session->SetController(&m_frame);
    IFrameOperations* operations = m_frame.GetOperations();
    const int result =
        operations != nullptr
            ? operations->RunEditorService(m_frame.m_controller, m_frame.GetCurrentIndex(), session.Get())
            : 0;
    // The editor's own window had the focus; the frame takes it back before
    // the session goes.
    if (m_frame.GetHandle() != nullptr)
        ::SetActiveWindow(m_frame.GetHandle());
    session.Reset();
    return result;
}

int CMainFrameOperations::SetTransitionTheme(int index)
{
    IFrameOperations* operations = m_frame.GetOperations();
    if (operations != nullptr && index != operations->GetTransitionTheme())
        operations->SetTransitionTheme(index);
    return 1;
}

bool CMainFrameOperations::RunOpenWithProgram(int index)
{
    CString name;
    if (!m_frame.m_openWithList.GetProgramAt(index, name))
        return false;
    COpenWithProgram program;
    const bool resolved = program.Resolve(name);
    CString address;
    const bool hasAddress = m_frame.GetCurrentItemAddress(nullptr, &address);
    if (!resolved || !hasAddress || address.IsEmpty())
        return false;
    return program.Run(m_frame.GetHandle(), address);
}

// --- printing ---

bool CMainFrameOperations::PreparePrint(CPrintInfo* job)
{
    if (job == nullptr || !m_frame.HasItems())
        return false;
    const int count = m_frame.m_controller->GetItemCount();
    job->SetMinPage(1);
    job->SetMaxPage(
        static_cast<WORD>(count < CPrintInfo::kOpenEndedPages ? count : CPrintInfo::kOpenEndedPages - 1));
    PRINTDLGW& record = job->GetRecord();
    CThumbnailView* thumbnails = m_frame.GetThumbnailView();
    if (thumbnails != nullptr && m_frame.m_mainSplitter.IsThumbnailViewVisible() &&
        thumbnails->GetSelection().GetSize() > 0) {
        record.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
        if (thumbnails->GetSelection().GetSize() > 1)
            record.Flags |= PD_SELECTION;
    }
    return ConfirmPrint(job, true);
}

bool CMainFrameOperations::ConfirmPrint(CPrintInfo* job, bool ask)
{
    if (job == nullptr || job->GetPrintDialog() == nullptr)
        return false;
    PRINTDLGW& record = job->GetRecord();
    if (record.nMaxPage < record.nMinPage)
        record.nMaxPage = record.nMinPage;
    if (ask) {
        if (!RunPrintDialog(job))
            return false;
    } else if (record.hDC == nullptr) {
        CPrintDialog* dialog = job->GetPrintDialog();
        if (dialog->GetDefaults() && record.hDC == nullptr)
            dialog->CreatePrinterDC();
    }
    return record.hDC != nullptr;
}

bool CMainFrameOperations::ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName)
{
    IFrameOperations* operations = m_frame.GetOperations();
    if (operations == nullptr || image == nullptr)
        return false;
    return operations->ShowPrintPreview(owner != nullptr ? owner : m_frame.GetHandle(), image, documentName);
}

bool CMainFrameOperations::RunPrintDialog(CPrintInfo* job)
{
    return job->GetPrintDialog()->DoModal() == IDOK;
}

// --- transfers and saves ---

bool CMainFrameOperations::TransferToFolder(const wchar_t* folder, int kind)
{
    if (folder == nullptr || *folder == L'\0' || m_frame.GetActiveView() == nullptr)
        return false;
    AddOutputFolder(folder);
    const bool copy = kind == kTransferCopy;
    if (IsImageViewActive()) {
        // The image window's own road, which a package's permissions gate.
        CImageWindow* window = m_frame.GetImageWindow();
        return window != nullptr && window->CopyOrMoveTo(folder, !copy) >= 0;
    }
    if (IsThumbnailViewActive())
        return m_frame.GetThumbnailView()->TransferSelectionToFolder(folder, copy);
    return false;
}

bool CMainFrameOperations::ChooseExplorerFolder(int index, CString& folder)
{
    IExplorer* explorer = m_frame.GetOpenExplorer(kExplorerListStorageFolder, index);
    void* part = nullptr;
    if (explorer == nullptr || explorer->QueryInterface(IID_IStorageFolderExplorer, &part) == 0 ||
        part == nullptr)
        return false;
    CKnownPtr<IStorageFolderExplorer> storage(static_cast<IStorageFolderExplorer*>(part));
    CKnownPtr<IStorageFolderExplorerService> session;
    if (storage->CreateService(session.Out()) == 0 || !session)
        return false;
    CKnownPtr<CStringImpl> answer(new (std::nothrow) CStringImpl());
    if (!answer)
        return false;
    CStorageFolderExplorerParam param;
    param.owner = m_frame.GetHandle();
    param.folder = answer.Get();
    if (session->Run(&param) != 1)
        return false;
    const wchar_t* chosen = answer->GetString();
    if (chosen == nullptr || *chosen == L'\0')
        return false;
    folder = chosen;
    return true;
}

bool CMainFrameOperations::TransferToExplorerFolder(int index, int kind)
{
    CString folder;
    if (!ChooseExplorerFolder(index, folder))
        return false;
    return TransferToFolder(folder, kind);
}

bool CMainFrameOperations::TransferToRecentFolder(int index, int kind)
{
    CString folder;
    if (!GetOutputFolder(index, folder))
        return false;
    return TransferToFolder(folder, kind);
}

bool CMainFrameOperations::SaveWithExplorer(int index)
{
    IExplorer* explorer = m_frame.GetOpenExplorer(kExplorerListStorageFile, index);
    if (explorer == nullptr)
        return false;
    if (IsImageViewActive()) {
        CImageWindow* window = m_frame.GetImageWindow();
        return window != nullptr && window->SaveAs(m_frame.GetHandle(), explorer) >= 0;
    }
    if (IsThumbnailViewActive())
        return m_frame.GetThumbnailView()->SaveSelectionWith(explorer);
    return false;
}

bool CMainFrameOperations::HasModifiedImages() const
{
    return m_frame.m_controller != nullptr && m_frame.m_controller->HasUnsavedItems();
}

bool CMainFrameOperations::SaveAllToExplorerFolder(int index)
{
    if (!HasModifiedImages())
        return false;
    CString folder;
    if (!ChooseExplorerFolder(index, folder))
        return false;
    return SaveAllToFolder(folder);
}

bool CMainFrameOperations::SaveAllToRecentFolder(int index)
{
    CString folder;
    if (!HasModifiedImages() || !GetOutputFolder(index, folder))
        return false;
    return SaveAllToFolder(folder);
}

bool CMainFrameOperations::SaveAllToFolder(const wchar_t* folder)
{
    IFrameOperations* operations = m_frame.GetOperations();
    if (operations == nullptr || folder == nullptr || *folder == L'\0')
        return false;
    AddOutputFolder(folder);
    return operations->SaveModifiedImages(m_frame.m_controller, folder, m_frame.GetHandle());
}

// --- sorting ---

int CMainFrameOperations::Sort(int kind, int attribute, bool ascending)
{
    m_frame.m_context.SetSortKind(kind);
    m_frame.m_context.SetSortAttribute(attribute);
    m_frame.m_context.SetSortAscending(ascending);
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->WriteInt(nullptr, L"SortOrder", m_frame.m_context.GetSortOrder());
    if (m_frame.m_controller == nullptr || !m_frame.m_controller->IsOpen())
        return -1;
    m_frame.m_context.SetSortedKind(kind);
    if (kind == 0)
        return 0;
    if (m_frame.m_controller->IsLoading()) {
        // The loader's jobs carry positions the sort would move under them.
        const int cancelled = m_frame.m_controller->CancelLoading(true);
        if (cancelled < 0)
            return cancelled;
        if (m_frame.m_statusBar.GetHandle() != nullptr)
            m_frame.m_statusBar.SetLoadIndicator(false);
    }
    CImageItem* noted = nullptr;
    if (CImageWindow* window = m_frame.GetImageWindow())
        noted = window->GetCurrentItem();
    IImageSource* notedSource = noted != nullptr ? noted->GetSource() : nullptr;
    CWaitCursor wait;
    if (!m_frame.m_controller->Sort(kind, attribute, ascending))
        return -1;
    if (notedSource != nullptr)
        m_frame.GetImageWindow()->ShowItem(notedSource);
    return 0;
}

int CMainFrameOperations::SortBy(int kind, int attribute)
{
    const bool open = m_frame.m_controller != nullptr && m_frame.m_controller->IsOpen();
    const int current = open ? m_frame.m_context.GetSortedKind() : m_frame.m_context.GetSortKind();
    const bool again = kind == current && attribute == m_frame.m_context.GetSortAttribute();
    const bool ascending = !(again && m_frame.m_context.IsSortAscending());
    return Sort(kind, attribute, ascending);
}

int CMainFrameOperations::ApplyAutoSort()
{
    if (m_frame.m_context.GetAutoSort() == 0 || !m_frame.HasItems())
        return 0;
    return Sort(m_frame.m_context.GetSortKind(), m_frame.m_context.GetSortAttribute(),
                m_frame.m_context.IsSortAscending());
}

// --- exports ---

int CMainFrameOperations::ExportList(const wchar_t* path, bool withPaths)
{
    std::vector<IImageSource*> sources;
    if (m_frame.m_controller != nullptr) {
        const int count = m_frame.m_controller->GetItemCount();
        sources.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            CImageItem* item = m_frame.m_controller->GetItem(i);
            sources.push_back(item != nullptr ? item->GetSource() : nullptr);
        }
    }
    return ExportItemList(path, sources.data(), sources.size(), withPaths);
}

int CMainFrameOperations::ExportSettings(const wchar_t* path)
{
    return ExportSettingsFile(m_frame.m_environment.settings, path);
}

bool CMainFrameOperations::AskExportPath(UINT filterId, const wchar_t* extension, CString& path)
{
    CString filter = LoadOperationText(filterId, filterId == kListFilterId ? L"List File(*.lst)|*.lst|"
                                                                           : L"Config File(*.xml)|*.xml|");
    CFileDialog dialog(false, extension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, extension,
                       m_frame.GetHandle(), nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetFileBuffer();
    return !path.IsEmpty();
}

bool CMainFrameOperations::RunExportList(bool withPaths)
{
    if (!m_frame.IsLocationOpen())
        return false;
    CControllerLockScope lock(m_frame.m_controller);
    CString path;
    if (!AskExportPath(kListFilterId, L"lst", path))
        return false;
    int result = -1;
    {
        CWaitCursor wait;
        result = ExportList(path, withPaths);
    }
    if (result == 0)
        ShowFormattedMessage(kListExportedId, path, 1, L"Successfully export list to file %s.");
    else
        ShowFormattedMessage(kListExportFailedId, path, 0, L"Failed to export list to file %s.");
    return result == 0;
}

bool CMainFrameOperations::RunExportSettings()
{
    CString path;
    if (!AskExportPath(kSettingsFilterId, L"xml", path))
        return false;
    int result = -1;
    {
        CWaitCursor wait;
        result = ExportSettings(path);
    }
    if (result == 0)
        ShowFormattedMessage(kSettingsExportedId, path, 1,
                             L"Successfully exported the settings to %s. \n\nThe program will search for its "
                             L"config file with the same name in its folder.");
    else
        ShowFormattedMessage(kSettingsExportFailedId, path, 0,
                             L"Error happended while exporting the settings to %s.");
    return result == 0;
}

// --- folders ---

bool CMainFrameOperations::HideAllFolders()
{
    if (!m_frame.ConfirmStopSearch())
        return false;
    if (m_frame.m_controller == nullptr)
        return true;
    std::vector<int> positions;
    const int count = m_frame.m_controller->GetItemCount();
    for (int i = 0; i < count; ++i) {
        CImageItem* item = m_frame.m_controller->GetItem(i);
        if (item != nullptr && item->IsContainer() && !item->IsContainerFile() && !item->IsBusy())
            positions.push_back(i);
    }
    if (!positions.empty()) {
        CWaitCursor wait;
        std::vector<int> removed;
        std::vector<int> refused;
        m_frame.m_controller->RemoveItems(positions, removed, refused);
    }
    return true;
}

// --- sheets ---

bool CMainFrameOperations::ShowOptions(int startPage)
{
    IFrameOperations* operations = m_frame.GetOperations();
    // One sheet at a time: a second one would edit the settings the first
    // is about to write.
    if (operations == nullptr || m_optionsSheetOpen != 0)
        return false;
    IFrameOperations::COptionsOutcome outcome;
    {
        CFlagScope open(m_optionsSheetOpen);
        if (!operations->ShowOptionsSheet(m_frame.GetHandle(), startPage, outcome))
            return false;
    }
    CWaitCursor wait;
    // Outside the normal run mode nothing is associated or switched, but
    // what the pages stored is committed all the same.
    if (outcome.iconsChanged) {
        operations->RefreshIconCache();
        BroadcastSettingChange();
    }
    if (outcome.associationsFailed)
        ShowErrorMessage(LoadOperationText(
            kAssociationFailureId,
            L"Error happened while modifying file associations. You may not have the rights "
            L"to make such changes. Please run as administrator to make changes to file "
            L"associations."));
    if (outcome.settingModeFailed)
        ShowErrorMessage(LoadOperationText(
            kSettingModeFailureId,
            L"Error happened while change the setting mode. Please make sure that the program "
            L"has the right to write the config file or current user registry."));
    if (CFolderView* folders = m_frame.GetFolderView())
        folders->RefreshExplorers();
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->Save();
    return true;
}

bool CMainFrameOperations::ShowWallpaperSliderSettings(int startPage)
{
    IFrameOperations* operations = m_frame.GetOperations();
    if (operations == nullptr || m_wallpaperSheetOpen != 0)
        return false;
    CFlagScope open(m_wallpaperSheetOpen);
    operations->ShowWallpaperSliderSheet(m_frame.GetHandle(), startPage);
    return true;
}

// --- language and settings ---

void CMainFrameOperations::OnLanguageChanged()
{
    m_frame.ComputeTitle();
    m_frame.UpdateTitle();
    m_frame.m_mainBar.OnLanguageChanged();
    m_frame.m_mainSplitter.OnLanguageChanged();
    IFrameOperations* operations = m_frame.GetOperations();
    if (operations != nullptr)
        operations->ReloadTransitionNames();
    CString tip;
    tip.Format(CheckedFormat(LoadOperationText(kTrayTipFormatId, L"%s"), L"%s"), m_frame.m_title.GetText());
    m_frame.m_trayIcon.SetTip(tip);
    if (operations == nullptr)
        return;
    operations->UpdateShortcuts();
    const int associations = operations->RewriteAssociations();
    if (associations > 0) {
        operations->RefreshIconCache();
        BroadcastSettingChange();
    }
    if (associations < 0) {
        if (m_frame.m_environment.settings != nullptr)
            m_frame.m_environment.settings->WriteInt(nullptr, L"AssociatesFailure", 1);
        if (m_frame.m_environment.host != nullptr)
            m_frame.m_environment.host->Confirm(
                m_frame.GetHandle(), L"AssociatesFailureConfirm",
                LoadOperationText(kAssociationsNoteId,
                                  L"The program may not have the rights to make changes to system file "
                                  L"associations. You will be prompt to run as administrator and the file "
                                  L"associations will be updated correspondingly."));
    }
}

void CMainFrameOperations::BroadcastSettingChange()
{
    if (m_frame.m_environment.serviceManager != nullptr)
        m_frame.m_environment.serviceManager->BroadcastSettingChanged();
    m_frame.m_mainSplitter.OnSettingsChanged();
}

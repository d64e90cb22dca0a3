#include "base/core/Platform.h"

#include "program/application/ProgramFrameOperations.h"

#include "program/application/Application.h"
#include "program/application/AppPrintPreviewFrame.h"
#include "program/operations/ProgramListViewOperations.h"
#include "browser/accessors/ItemAccessors.h"
#include "base/core/KnownPtr.h"
#include "operations/associations/AssociationEnvironment.h"
#include "appcore/messages/MessageBoxes.h"
#include "operations/associations/FileTypeRegisterHelper.h"
#include "program/operations/BrowserItemOperations.h"
#include "mainwindow/frame/MainFrame.h"
#include "appcore/settings/AppContext.h"
#include "base/core/Result.h"
#include "base/shell/ShellIcons.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "dialogs/slider/DialogWallpaperSlider.h"
#include "program/application/ProgramSliderControl.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderSystem.h"
#include "dialogs/appearance/DialogAppearanceSetting.h"
#include "dialogs/options/DialogOptions.h"
#include "dialogs/options/OptionsApply.h"
#include "dialogs/settings/SettingDialogs.h"
#include "program/application/ProgramFrameCommandServices.h"
#include "window/core/WaitCursor.h"
#include "dialogs/settings/DialogTransformation.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "operations/storage/StorageRoutines.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageUpdate.h"
#include "services/processors/ProcessorServiceArray.h"
#include "services/model/ExplorerInterfaces.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionThemeMgr.h"

#include <cwchar>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr UINT kOptionsTitleId = 1221;
constexpr UINT kTransformationTitleId = 1245;
constexpr UINT kWallpaperSliderTitleId = 1292;

CString LoadSheetTitle(UINT id, const wchar_t* builtIn)
{
    CString title;
    if (!LoadMessageText(id, title) || title.IsEmpty())
        title = builtIn;
    return title;
}

// The decoded picture of the item at index, when its full image is loaded
// and is the image model's own; null otherwise.
CImage* GetDecodedImage(CImageController* controller, int index, CImageItem** itemOut = nullptr)
{
    CImageItem* item = controller != nullptr ? controller->GetItem(index) : nullptr;
    if (item == nullptr || item->IsBusy())
        return nullptr;
    auto* image = dynamic_cast<CImageImpl*>(item->GetImage());
    if (image == nullptr || image->GetImage() == nullptr || !image->GetImage()->IsValid())
        return nullptr;
    if (itemOut != nullptr)
        *itemOut = item;
    return image->GetImage();
}

// A new memory image-data object holding image, rewound; null on failure.
CKnownPtr<IImageData> EncodeToMemory(CImage& image)
{
    CKnownPtr<IImageData> data(new (std::nothrow) CImageDataMemory());
    if (!data)
        return nullptr;
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    if (!helper.EncodeImage(&image) || !data->Seek(0, 0, nullptr))
        return nullptr;
    return data;
}

bool DecodeFromMemory(IImageData* data, CImage& image)
{
    if (data == nullptr || !data->Seek(0, 0, nullptr))
        return false;
    CImageDataHelper helper(static_cast<Stream*>(data));
    return helper.DecodeImage(&image, 0) >= 0 && image.IsValid();
}

// Makes edited the item's picture as one undoable step: the picture as it
// was goes into the item's history first.
int CommitEdit(CImageController* controller, int index, CImageItem* item, CImage& current, CImage& edited)
{
    CModifiedImageItem* record = controller->AddModifiedItem(item);
    CKnownPtr<IImageData> before = EncodeToMemory(current);
    if (record == nullptr || !before || !record->AddState(before.Get()))
        return kResultFail;
    current.SwapBlocks(edited);
    controller->NotifyImageModified(index);
    return kResultOk;
}

// Runs the chain's processors in order over the encoded picture and decodes
// the result back into image; false at the first one that fails.
bool RunChain(CProcessorServiceArray& chain, CImage& image)
{
    if (chain.GetCount() == 0)
        return true;
    CKnownPtr<IImageData> data = EncodeToMemory(image);
    if (!data)
        return false;
    for (int i = 0; i < chain.GetCount(); ++i) {
        IProcessorService* service = chain.GetAt(i);
        if (service == nullptr || !data->Seek(0, 0, nullptr) || service->Apply(data.Get()) != 1)
            return false;
    }
    CImage result;
    if (!DecodeFromMemory(data.Get(), result))
        return false;
    image.SwapBlocks(result);
    return true;
}

} // namespace

bool CProgramFrameOperations::ShowTransformationSheet(HWND owner, const CImage* preview, int startPage,
                                                      CTransformationSetting& setting)
{
    CDialogTransformation sheet(owner, CDialogTransformation::ChoiceFrom(setting), startPage);
    sheet.SetTitle(LoadSheetTitle(kTransformationTitleId, L"Transformation"));
    sheet.SetPreview(preview);
    std::vector<IProcessor*> available;
    if (CServiceMgr* manager = CServiceMgr::GetInstance())
        manager->CollectProcessors(available, false);
    sheet.SetAvailableProcessors(available);
    sheet.SetProcessors(setting.processors);
    if (sheet.DoModal() != IDOK)
        return false;
    // The same translation as the batch convert's: the size by pixels or
    // percent, the turn, the flips, the colour depth and the processors.
    CDialogTransformation::ApplyChoice(sheet.GetChoice(), setting);
    setting.processors = sheet.TakeProcessors();
    return true;
}

bool CProgramFrameOperations::ShowOptionsSheet(HWND owner, int startPage, COptionsOutcome& outcome)
{
    CApplication* application = m_application;
    const bool normalMode = application == nullptr || application->IsNormalMode();
    CAppContext* settings = application != nullptr ? application->GetSettings() : GetAppContext();
    COptionsSources sources;
    sources.settings = settings;
    sources.services = CServiceMgr::GetInstance();
    CDialogOptions sheet(owner, normalMode, sources);
    sheet.SetTitle(LoadSheetTitle(kOptionsTitleId, L"Options"));
    sheet.SetStartPage(startPage);
    COptionsLaunchers& launchers = sheet.GetLaunchers();
    if (application != nullptr) {
        launchers.basic = [application](HWND window) {
            return CProgramFrameCommandServices(*application).RunBasicSettings(window);
        };
        launchers.appearance = [application](HWND window) {
            CDialogAppearanceSetting appearance(window);
            appearance.SetTitle(CString(L"Appearance"));
            appearance.SetSettings(application->GetSettings());
            appearance.SetActions(MakeAppearanceActions(application->GetMainFrame()));
            return appearance.DoModal() == IDOK && appearance.IsChanged();
        };
        launchers.view = [application](HWND window) {
            CMainFrame* frame = application->GetMainFrame();
            if (frame == nullptr)
                return false;
            CImageViewOption option;
            option.Assign(frame->GetViewSettings());
            bool changed = false;
            if (CDialogViewSetting::Run(window, 0, L"View", option, &changed) != IDOK || !changed)
                return false;
            frame->ApplyViewSettings(option);
            return true;
        };
    }
    if (sheet.DoModal() != IDOK) {
        // What was done at once stands after Close too: the frame commits
        // it and re-checks its explorers.
        return sheet.HasImmediateChanges();
    }
    if (!normalMode || settings == nullptr)
        return true;

    CWaitCursor wait;
    CDialogOptionsFileType& fileTypes = sheet.GetFileTypePage();
    // A slider of another process keeps its own settings.
    COptionsApplySteps steps = MakeOptionsApplySteps(fileTypes, *settings, [application, settings]() {
        if (!IsWallpaperSliderAvailable())
            return;
        settings->SetEnableWallpaperSlider(0);
        if (application != nullptr && application->IsWallpaperSliderRunning())
            application->StopWallpaperSlider();
    });
    const COptionsApplyResult result = ApplyOptionsChoices(
        settings->GetSettingMode(), sheet.GetChosenSettingMode(), fileTypes.IsChanged() != 0, steps);
    outcome.associationsFailed = result.associationsFailed;
    outcome.settingModeFailed = result.settingModeFailed;
    outcome.iconsChanged = fileTypes.GetIconChanges() > 0;
    return true;
}

CAppearanceActions CProgramFrameOperations::MakeAppearanceActions(CMainFrame* frame)
{
    CAppearanceActions actions;
    if (frame == nullptr)
        return actions;
    actions.setTitleFormat = [frame](int format) { frame->SetTitleFormat(format); };
    // The updater picks the background picture; woken, it reads the stored
    // choice again and posts the picture to the frame.
    actions.refreshBackgroundImage = [frame]() { frame->WakeUpdater(); };
    actions.reloadToolBarSkin = [frame]() { frame->OnSkinChanged(); };
    return actions;
}

bool CProgramFrameOperations::ShowWallpaperSliderSheet(HWND owner, int startPage)
{
    CDialogWallpaperSlider sheet(owner, startPage);
    sheet.SetTitle(LoadSheetTitle(kWallpaperSliderTitleId, L"Wallpaper Slider"));
    if (m_application != nullptr)
        SetWallpaperSliderMessageService(m_application->GetMessageService());
    // None when the system refuses the slider's events: the pages then show
    // it unavailable.
    CWallpaperSlider* slider = GetWallpaperSlider();
    std::unique_ptr<CProgramSliderControl> control;
    if (slider != nullptr)
        control = std::make_unique<CProgramSliderControl>(*slider, m_application);
    sheet.SetSlider(control.get());
    CAppContext* settings = GetWallpaperSliderSystem().GetSettings();
    sheet.SetSettings(settings);
    const int result = sheet.DoModal();
    // The pages write as they apply; a file store keeps it only once saved.
    if (settings != nullptr)
        settings->Save();
    return result == IDOK;
}

bool CProgramFrameOperations::ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName)
{
    if (image == nullptr)
        return false;
    CImage copy;
    if (CopyImageToCImage(image, copy) != kResultOk || !copy.IsValid())
        return false;
    CAppPrintPreviewSetup setup;
    CApplication* application = m_application;
    if (application != nullptr) {
        setup.dispatcher = application;
        if (CProgramListViewOperations* listOperations = application->GetListViewOperations())
            setup.option = &listOperations->GetPrintOption();
        // The preview outlives this call: what it asks for later is looked
        // up then, on the application, which lives as long as the loop.
        setup.optionsRunner = [application](HWND window, const CImage& sample, const CString& title, bool) {
            CProgramListViewOperations* listOperations = application->GetListViewOperations();
            // A borrowing wrapper: the options dialog only looks at the sample.
            CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
            if (listOperations == nullptr || !wrapper)
                return false;
            wrapper->AttachImage(const_cast<CImage*>(&sample));
            const bool accepted = listOperations->RunPrintOptions(window, wrapper.Get(), title);
            wrapper->AttachImage(nullptr);
            return accepted;
        };
        setup.restorer = [application](HWND window, const WINDOWPLACEMENT& placement) {
            // The main frame knows its full-screen and hidden states.
            CMainFrame* frame = application->GetMainFrame();
            if (frame != nullptr && window == frame->GetHandle())
                frame->SetPlacement(placement);
            else
                CAppPrintPreviewFrame::DefaultRestorePlacement(window, placement);
        };
    }
    return ::ShowPrintPreview(owner, &copy, documentName, setup);
}

CMainFrame* CProgramFrameOperations::GetFrame() const
{
    if (m_frame != nullptr)
        return m_frame;
    return m_application != nullptr ? m_application->GetMainFrame() : nullptr;
}

bool CProgramFrameOperations::CanTransformCurrentImage(CImageController* controller, int index)
{
    return GetDecodedImage(controller, index) != nullptr;
}

bool CProgramFrameOperations::CopyCurrentImage(CImageController* controller, int index, CImage& image)
{
    CImage* current = GetDecodedImage(controller, index);
    return current != nullptr && image.Copy(*current, true, true);
}

int CProgramFrameOperations::ApplyTransformation(CImageController* controller, int index,
                                                 const CTransformationSetting& setting)
{
    CImageItem* item = nullptr;
    CImage* current = GetDecodedImage(controller, index, &item);
    if (current == nullptr)
        return kResultFail;
    CImage edited(*current, true, true);
    if (!edited.IsValid())
        return kResultOutOfMemory;
    const int result = setting.Apply(edited);
    if (result < 0)
        return result;
    CProcessorServiceArray processors(setting.processors);
    if (!RunChain(processors, edited))
        return kResultFail;
    return CommitEdit(controller, index, item, *current, edited);
}

bool CProgramFrameOperations::ApplyProcessors(CImageController* controller, int index,
                                              CProcessorServiceArray& chain)
{
    CImageItem* item = nullptr;
    CImage* current = GetDecodedImage(controller, index, &item);
    if (current == nullptr)
        return false;
    CImage edited(*current, true, true);
    if (!edited.IsValid() || !RunChain(chain, edited))
        return false;
    return CommitEdit(controller, index, item, *current, edited) == kResultOk;
}

bool CProgramFrameOperations::EncodeCurrentImage(CImageController* controller, int index,
                                                 CKnownPtr<IImageData>& data)
{
    CImage* current = GetDecodedImage(controller, index);
    if (current == nullptr)
        return false;
    data = EncodeToMemory(*current);
    return static_cast<bool>(data);
}

int CProgramFrameOperations::RunEditorService(CImageController* controller, int index,
                                              IEditorService* session)
{
    CImageItem* item = controller != nullptr && index >= 0 ? controller->GetItem(index) : nullptr;
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    IEditor* editor = session != nullptr ? session->GetEditor() : nullptr;
    if (item == nullptr || editor == nullptr)
        return 0;
    const int kind = editor->GetInputMode();
    // The texts are the request's for the whole session: copies, so that
    // nothing the editor does to the item moves them.
    const CString uri(source != nullptr ? source->GetUri() : L"");
    const CString name(source != nullptr ? source->GetName() : L"");
    const CString format(source != nullptr ? source->GetFormat() : L"");
    CEditorServiceParam param;
    CMainFrame* frame = GetFrame();
    param.owner = frame != nullptr ? frame->GetHandle() : nullptr;
    param.itemUri = uri.GetText();
    param.name = name.GetText();
    param.format = format.GetText();
    param.inputKind = kind;
    param.inputMode = kind;
    // Bit 1 is the main window's frame style as the editors (the plug-ins'
    // too) read it: they take the same look.
    if (frame != nullptr && frame->GetContext()->GetFrameStyle() == 1)
        param.flags |= kEditorFlagFrameStyle1;
    if (CAppContext* settings = GetAppContext();
        settings != nullptr && settings->GetEnableOutputColorManagement() != 0)
        param.flags |= kEditorFlagColorManagement;

    CKnownPtr<IImageData> input;
    CKnownPtr<IImageUpdate> reported;
    CImage* current = nullptr;
    switch (kind) {
    case kInputByUri:
        // The editor reads and writes the item itself, and may say how it
        // changed it.
        reported.Attach(CImageUpdate::Create());
        if (source == nullptr || uri.IsEmpty() || !reported)
            return 0;
        param.uri = uri.GetText();
        param.location = source->GetLocation();
        param.update = reported.Get();
        break;
    case kInputItemData:
        if (ReadItemData(controller, item, nullptr, input.Out()) < 0 || !input || !input->Seek(0, 0, nullptr))
            return 0;
        break;
    case kInputCurrentImage:
        current = GetDecodedImage(controller, index, &item);
        if (current == nullptr)
            return 0;
        input = EncodeToMemory(*current);
        if (!input)
            return 0;
        break;
    default:
        return 0;
    }
    param.input = input.Get();
    IImageData* output = nullptr;
    param.output = &output;
    // New search results would move the positions while the editor's loop
    // runs: they wait until its result is applied.
    controller->HoldSearchMerge();
    CSearchMergeHold hold(controller);
    hold.Take();
    const int ran = session->Open(&param);
    // The edited data is the caller's whatever the session answered, and
    // goes when this returns.
    CKnownPtr<IImageData> edited(output);
    const bool accepted = param.result == kEditorResultApply || param.result == kEditorResultApplyAndSave;
    if (ran != 1 || !accepted)
        return ran;
    // An item that left the list meanwhile takes nothing, nor does the one
    // that came to its place (which may even have its memory).
    CImageItem* now = controller->GetItem(index);
    IImageSource* nowSource = now != nullptr ? now->GetSource() : nullptr;
    const wchar_t* nowUri = nowSource != nullptr ? nowSource->GetUri() : nullptr;
    if (now != item || std::wcscmp(uri.GetText(), nowUri != nullptr ? nowUri : L"") != 0)
        return 0;
    if (kind == kInputByUri) {
        // The file changed under the item: its picture and thumbnail are
        // read again, with whatever else the editor reported. Saving is the
        // editor's own business.
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        if (!update)
            return 0;
        update->SetIndex(index);
        update->SetSourceUri(uri);
        update->SetMask(kUpdateReloadImage | kUpdateReloadThumbnail);
        if (reported->GetMask() != 0)
            update->Merge(reported.Get());
        controller->ApplyUpdate(update.Get());
        return ran;
    }
    if (kind == kInputItemData) {
        // The stored data is the saved item: saving the picture shown, read
        // before the editor ran, would write over it. A failed store has
        // told the user already, and the item keeps its file.
        if (edited)
            StoreEditedData(controller, index, edited.Get(), param.owner);
        return ran;
    }
    if (!edited)
        return ran;
    // The picture may have been released or replaced while the editor ran:
    // it is looked up again.
    current = GetDecodedImage(controller, index, &item);
    CImage result;
    if (current == nullptr || !DecodeFromMemory(edited.Get(), result) ||
        CommitEdit(controller, index, item, *current, result) != kResultOk)
        return 0;
    // As Save: a failed save has been reported by the save itself, and the
    // item keeps its edit, still to be saved.
    if (param.result == kEditorResultApplyAndSave)
        SaveImage(controller, index, param.owner);
    return ran;
}

bool CProgramFrameOperations::RunViewerService(CImageController* controller, int index,
                                               IOffSiteViewerService* session)
{
    CImageItem* item = nullptr;
    CImage* current = session != nullptr ? GetDecodedImage(controller, index, &item) : nullptr;
    if (current == nullptr)
        return false;
    CKnownPtr<IImageData> input = EncodeToMemory(*current);
    if (!input)
        return false;
    // A copy: the item may change while the viewer's loop runs.
    IImageSource* source = item->GetSource();
    const CString uri(source != nullptr ? source->GetUri() : L"");
    COffSiteViewerServiceParam param;
    param.itemUri = uri.GetText();
    param.inputKind = kInputCurrentImage;
    param.input = input.Get();
    IImageData* output = nullptr;
    param.output = &output;
    if (CAppContext* settings = GetAppContext();
        settings != nullptr && settings->GetEnableOutputColorManagement() != 0)
        param.flags |= kViewerFlagColorManagement;
    // The viewer takes the main window's place and look: its style, its full
    // screen and its background.
    if (CMainFrame* frame = GetFrame()) {
        const CMainFrameContext* context = frame->GetContext();
        param.owner = frame->GetHandle();
        if (context->GetFrameStyle() == 1)
            param.flags |= kViewerFlagFrameStyle1;
        param.fullScreen = context->GetScreenMode() == 2 ? 1 : 0;
        param.backgroundColor = ViewerBackgroundColor(context->GetBackground());
    }
    const int shown = session->View(&param);
    // Nothing a viewer writes comes back into the item.
    CKnownPtr<IImageData> unread(output);
    return shown == 1;
}

int CProgramFrameOperations::RotateFlipImage(CImageController* controller, int index, int kind, int value)
{
    CImageItem* item = nullptr;
    CImage* current = GetDecodedImage(controller, index, &item);
    if (current == nullptr)
        return kResultFail;
    CImage edited;
    bool done = false;
    if (kind == 0) {
        switch (value) {
        case 90:
            done = current->RotateRight(&edited);
            break;
        case 180:
            done = current->Rotate180(&edited);
            break;
        case 270:
            done = current->RotateLeft(&edited);
            break;
        default:
            return kResultUnknownValue;
        }
    } else if (kind == 1 && (value == 0 || value == 1)) {
        done = edited.Copy(*current, true, true) && (value == 0 ? edited.Mirror() : edited.FlipVertical());
    } else {
        return kResultUnknownValue;
    }
    if (!done || !edited.IsValid())
        return kResultOutOfMemory;
    // The turned picture is made aside, so a history that cannot take the
    // picture as it was leaves it untouched.
    return CommitEdit(controller, index, item, *current, edited);
}

int CProgramFrameOperations::StepImageHistory(CImageController* controller, int index, int step)
{
    CImageItem* item = nullptr;
    CImage* current = GetDecodedImage(controller, index, &item);
    CModifiedImageItem* record = current != nullptr ? controller->GetModifiedItem(item) : nullptr;
    if (record == nullptr)
        return kResultFail;
    CKnownPtr<IImageData> state(new (std::nothrow) CImageDataMemory());
    if (!state)
        return kResultOutOfMemory;
    bool read = false;
    switch (step) {
    case IFrameOperations::kHistoryUndo:
        read = record->ReadUndoState(state.Get());
        break;
    case IFrameOperations::kHistoryRedo:
        read = record->ReadRedoState(state.Get());
        break;
    case IFrameOperations::kHistoryUndoAll:
        read = record->ReadOriginalState(state.Get());
        break;
    default:
        return kResultUnknownValue;
    }
    CImage restored;
    if (!read || !DecodeFromMemory(state.Get(), restored))
        return kResultFail;
    // The history moves only once the picture it moves to is decoded, and
    // the picture changes only once the history has moved: a failure at any
    // point leaves both as they were.
    bool moved = false;
    if (step == IFrameOperations::kHistoryRedo) {
        moved = record->Redo();
    } else {
        CKnownPtr<IImageData> now = EncodeToMemory(*current);
        moved = now && (step == IFrameOperations::kHistoryUndo ? record->Undo(now.Get())
                                                               : record->UndoAll(now.Get()));
    }
    if (!moved)
        return kResultFail;
    current->SwapBlocks(restored);
    controller->NotifyImageModified(index);
    return kResultOk;
}

bool CProgramFrameOperations::SaveImage(CImageController* controller, int index, HWND owner)
{
    CAppContext* settings = GetAppContext();
    const bool withProgress = settings == nullptr || settings->GetSaveShowProgress() != 0;
    return SaveItem(controller, index, withProgress) >= 0;
}

bool CProgramFrameOperations::SaveModifiedImages(CImageController* controller, const wchar_t* folder,
                                                 HWND owner)
{
    return SaveModifiedItems(controller, 1, CString(folder), true) >= 0;
}

void CProgramFrameOperations::UpdateShortcuts()
{
    if (m_application != nullptr)
        m_application->RepairShortcuts();
}

int CProgramFrameOperations::RewriteAssociations()
{
    CFileTypeRegisterHelper helper;
    CAssociationEnvironment environment = GetProgramAssociationEnvironment();
    if (environment.settings != nullptr && environment.settings->GetSettingMode() == kSettingModePortable) {
        helper.SyncPortable();
        return 0;
    }
    if (!helper.RegisterChanged())
        return -1;
    return helper.GetIconChanges() > 0 ? 1 : 0;
}

void CProgramFrameOperations::RefreshIconCache()
{
    CAssociationEnvironment environment = GetProgramAssociationEnvironment();
    if (environment.shell != nullptr)
        environment.shell->RefreshIconCache();
    else
        RefreshShellIconCache();
}

void CProgramFrameOperations::ReloadTransitionNames()
{
    if (CTransitionThemeMgr* themes = GetTransitionThemeManager())
        themes->ResetThemeNames();
    if (CTransitionFactory* factory = GetTransitionFactory())
        factory->OnLanguageChanged();
}

int CProgramFrameOperations::GetTransitionTheme()
{
    CTransitionThemeMgr* themes = GetTransitionThemeManager();
    return themes != nullptr ? themes->GetCurrentTheme() : -1;
}

bool CProgramFrameOperations::SetTransitionTheme(int index)
{
    CTransitionThemeMgr* themes = GetTransitionThemeManager();
    return themes != nullptr && themes->SetCurrentTheme(index);
}

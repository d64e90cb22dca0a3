#include "base/core/Platform.h"

#include "dialogs/batch/BatchCommands.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "browser/accessors/ItemAccessors.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "dialogs/batch/BatchDialogs.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/batch/BatchRunners.h"
#include "operations/explorers/ExplorerCatalog.h"
#include "operations/explorers/ExplorerRuns.h"
#include "operations/implementers/SelectionItems.h"
#include "operations/selection/ItemSelection.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ExplorerInterfaces.h"
#include "transitions/TransitionThemeMgr.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrinterMgr.h"

#include <prsht.h>

namespace {

constexpr DWORD kSheetFlags = PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;

// The scope the user did not choose keeps no positions.
void DropUnchosenPositions(CItemSelection& selection)
{
    if (selection.GetKind() != CItemSelection::kKindSelected)
        selection.GetPositions().RemoveAll();
}

bool IsLocationOpenNow(const CFrameJobContext& context)
{
    return context.isLocationOpen ? context.isLocationOpen() : false;
}

// Shows a job's sheet or wizard, its selection filled already, under its
// title, and hands a copy of the options chosen to run, the positions of a
// scope the user did not choose dropped; 1 when the user cancelled.
template <class Sheet, class Run> int RunJobSheet(Sheet& sheet, UINT titleId, Run&& run)
{
    sheet.SetTitle(LoadBatchText(titleId));
    sheet.AddSheetFlags(kSheetFlags);
    if (sheet.DoModal() != IDOK)
        return 1;
    auto chosen = sheet.GetOptions();
    DropUnchosenPositions(chosen.selection);
    return run(chosen);
}

} // namespace

IImage* GetJobPreviewImage(const CFrameJobContext& context)
{
    if (context.controller == nullptr || context.currentIndex < 0)
        return nullptr;
    CImageItem* item = context.controller->GetItem(context.currentIndex);
    return item != nullptr ? item->GetImage() : nullptr;
}

void CBatchCommands::FillSelection(CItemSelection& selection, const CFrameJobContext& context)
{
    FillItemSelection(selection, context.itemCount, context.thumbnailShown, context.selectedPositions.data(),
                      context.selectedPositions.size());
}

bool CBatchCommands::CheckPrinter(HWND owner)
{
    CPrinterMgr* printers = GetPrinterMgr();
    return printers != nullptr && printers->CheckPrinter(owner, true);
}

bool CBatchCommands::ConfirmPrint(CPrintInfo& job)
{
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr || job.GetPrintDialog() == nullptr)
        return false;
    PRINTDLGW& record = job.GetRecord();
    if (record.nToPage < record.nFromPage)
        record.nToPage = record.nFromPage;
    return printers->DoPrintDialog(*job.GetPrintDialog()) == IDOK && record.hDC != nullptr;
}

int CBatchCommands::RunBatchCommand(UINT commandId, const CFrameJobContext& context)
{
    switch (commandId) {
    case kBatchConvert:
        return RunConvertCommand(context);
    case kBatchRename:
        return RunRenameCommand(context);
    case kSearchByImageSize:
        return RunSearchCommand(context);
    case kBatchPrint:
        return RunPrintCommand(context);
    case kBatchEncrypt:
        return RunEncryptCommand(context, true);
    case kBatchDecrypt:
        return RunEncryptCommand(context, false);
    case kCreatePackage:
        return RunPackageCommand(context, false);
    case kCreateScreenSaver:
        return RunPackageCommand(context, true);
    default:
        return 1;
    }
}

std::vector<IProcessor*> CBatchCommands::GetProcessors()
{
    std::vector<IProcessor*> processors;
    if (CServiceMgr* manager = CServiceMgr::GetInstance())
        manager->CollectProcessors(processors, false);
    return processors;
}

CString CBatchCommands::GetSaveFilters()
{
    CString filters;
    if (CServiceMgr* manager = CServiceMgr::GetInstance())
        manager->CollectSaveFilters(filters);
    return filters;
}

CString CBatchCommands::GetOpenFilters()
{
    CString filters;
    if (CServiceMgr* manager = CServiceMgr::GetInstance())
        manager->CollectOpenFilters(filters);
    return filters;
}

CDestinationExplorers CBatchCommands::GetDestinationExplorers()
{
    CDestinationExplorers explorers;
    explorers.list = [] {
        std::vector<CDestinationExplorers::CEntry> entries;
        const CProviderPtrArray* list = GetExplorerCatalog()->GetExplorerList(kExplorerListStorageFolder);
        CServiceMgr* manager = CServiceMgr::GetInstance();
        CProviderObjectMgr* objects = manager != nullptr ? manager->GetProviderObjectMgr() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            IExplorer* explorer = list->GetExplorerAt(i);
            CDestinationExplorers::CEntry entry;
            entry.name = explorer != nullptr && explorer->GetName() != nullptr ? explorer->GetName() : L"";
            entry.enabled =
                objects == nullptr || objects->IsExplorerEnabled(kExplorerListStorageFolder, i) != 0;
            entries.push_back(entry);
        }
        return entries;
    };
    explorers.choose = [](int index, HWND owner, CString& folder) {
        return InvokeStorageFolderExplorerAt(index, owner, folder);
    };
    return explorers;
}

int CBatchCommands::RunConvertCommand(const CFrameJobContext& context)
{
    if (context.itemCount <= 0)
        return 1;
    CDialogBatchConvertOption sheet(context.owner, m_module);
    CBatchConvertOption& options = sheet.GetOptions();
    options.quality = GetEncodingQuality();
    FillSelection(options.selection, context);
    sheet.SetPreviewImage(GetJobPreviewImage(context));
    sheet.SetSaveFilters(GetSaveFilters());
    sheet.SetProcessorSource([this] { return GetProcessors(); });
    sheet.SetDestinationExplorers(GetDestinationExplorers());
    return RunJobSheet(sheet, kTextBatchConvert,
                       [&](const CBatchConvertOption& chosen) { return RunBatchConvert(context, chosen); });
}

int CBatchCommands::RunRenameCommand(const CFrameJobContext& context)
{
    if (context.itemCount <= 0)
        return 1;
    CDialogBatchRenameWizard wizard(context.owner, m_module);
    FillSelection(wizard.GetOptions().selection, context);
    std::vector<CString> names;
    if (context.controller != nullptr) {
        for (const CItemReference& item :
             TakeSelectionItems(context.controller, wizard.GetOptions().selection)) {
            if (names.size() == CBatchRenamePage::kMaxPreviewRows)
                break;
            names.push_back(item.name);
        }
    }
    wizard.SetPreviewNames(std::move(names));
    return RunJobSheet(wizard, kTextBatchRename,
                       [&](const CBatchRenameOption& chosen) { return RunBatchRename(context, chosen); });
}

int CBatchCommands::RunSearchCommand(const CFrameJobContext& context)
{
    if (context.itemCount <= 0)
        return 1;
    CDialogSearchByImageSizeWizard wizard(context.owner, m_module);
    FillSelection(wizard.GetOptions().selection, context);
    return RunJobSheet(wizard, kTextSearchBySize, [&](const CSearchByImageSizeOption& chosen) {
        return RunSearchByImageSize(context, chosen);
    });
}

int CBatchCommands::RunPrintCommand(const CFrameJobContext& context)
{
    if (context.itemCount <= 0 || !CheckPrinter(context.owner))
        return 1;
    IImage* preview = GetJobPreviewImage(context);
    int size[2] = {0, 0};
    if (preview != nullptr && preview->GetSize(size) == 1)
        PreparePrinterFor(SIZE{size[0], size[1]});
    CDialogBatchPrintOption dialog(context.owner, m_module);
    CImage sample;
    if (preview != nullptr && CopyImageToCImage(preview, sample) == kResultOk)
        dialog.SetImage(&sample);
    dialog.SetPrintOption(GetPrintOption());
    dialog.SetProcessorSource([this] { return GetProcessors(); });
    if (dialog.DoModal() != IDOK)
        return 1;

    CPrintInfo job(context.owner);
    if (job.GetPrintDialog() == nullptr)
        return 1;
    PRINTDLGW& record = job.GetRecord();
    const WORD last = static_cast<WORD>(context.itemCount > 0xFFFE ? 0xFFFE : context.itemCount);
    job.SetMinPage(1);
    job.SetMaxPage(last);
    record.nFromPage = 1;
    record.nToPage = last;
    const size_t selected = context.thumbnailShown ? context.selectedPositions.size() : 0;
    if (selected > 0) {
        record.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
        if (selected > 1)
            record.Flags |= PD_SELECTION;
    }
    if (!ConfirmPrint(job))
        return 1;

    CBatchPrintOption options = dialog.GetOptions();
    options.selection.GetPositions().RemoveAll();
    options.selection.SetKind(CItemSelection::kKindAll);
    if (job.GetPrintDialog()->PrintSelection() && selected > 0) {
        options.selection.SetKind(CItemSelection::kKindSelected);
        for (int position : context.selectedPositions)
            options.selection.GetPositions().Add(position);
        options.selection.GetPositions().Sort();
    } else if (job.GetPrintDialog()->PrintRange()) {
        // Pages count from 1, items from 0.
        options.selection.SetKind(CItemSelection::kKindRange);
        options.selection.SetRange(
            CIndexRange(job.GetPrintDialog()->GetFromPage() - 1, job.GetPrintDialog()->GetToPage() - 1));
    }
    return RunBatchPrint(context, job, options);
}

int CBatchCommands::RunEncryptCommand(const CFrameJobContext& context, bool encrypt)
{
    CDialogBatchEncrypt wizard(context.owner, encrypt, m_module);
    wizard.SetTitle(LoadBatchText(encrypt ? kTextBatchEncrypt : kTextBatchDecrypt));
    wizard.AddSheetFlags(kSheetFlags);
    wizard.SetOpenFilters(GetOpenFilters());
    if (!context.sourceAddress.IsEmpty() && FolderExists(context.sourceAddress))
        wizard.SetFolder(context.sourceAddress);
    if (wizard.DoModal() != IDOK)
        return 1;
    const CBatchEncryptOption chosen = wizard.GetOptions();
    return RunBatchEncrypt(context, chosen);
}

int CBatchCommands::RunPackageCommand(const CFrameJobContext& context, bool screenSaver)
{
    if (!screenSaver && !context.locationOpen)
        return 1;
    std::unique_ptr<CDialogCreateWizard> wizard;
    if (screenSaver)
        wizard = std::make_unique<CDialogCreateScreenSaverWizard>(context.owner, m_module);
    else
        wizard = std::make_unique<CDialogCreatePackageWizard>(context.owner, m_module);
    CPackageJobOption& options = wizard->GetOptions();
    if (context.locationOpen)
        wizard->SetPreviewImage(GetJobPreviewImage(context));
    wizard->SetProcessorSource([this] { return GetProcessors(); });
    CPackageWizardDialogs dialogs;
    dialogs.view = [this](HWND owner, CImageViewOption& option) { return RunViewSettings(owner, option); };
    dialogs.currentTransition = [this](int& theme, bool& random) { GetCurrentTransition(theme, random); };
    wizard->SetDialogs(dialogs);
    if (screenSaver) {
        // The screen saver's images show one at a time, full screen, in a
        // slide show that the first input ends.
        CStartupStyle& style = options.package.GetStyle();
        style.SetStyle(CStartupStyle::kFullScreen | CStartupStyle::kSlideShow |
                           CStartupStyle::kExitOnLeaveFullScreen,
                       true);
        // Without browsed items it can only show the images its
        // configuration names.
        static_cast<CDialogCreateScreenSaverWizard*>(wizard.get())
            ->SetAllowPacking(context.locationOpen && context.itemCount > 0);
    } else {
        options.package.GetStyle().SetStyle(CStartupStyle::kSlideShow | CStartupStyle::kExitOnLeaveFullScreen,
                                            true);
    }
    FillSelection(options.selection, context);
    wizard->SetTitle(LoadBatchText(screenSaver ? kTextCreateScreenSaver : kTextCreatePackage));
    wizard->AddSheetFlags(kSheetFlags);
    if (wizard->DoModal() != IDOK)
        return 1;
    CPackageJobOption chosen = options;
    DropUnchosenPositions(chosen.selection);
    // Packing the browsed items needs a browse that has them and may stop.
    if (chosen.itemSource == CPackageJobOption::kSourceBrowse) {
        const bool ready = IsLocationOpenNow(context) && context.confirmStopSearch &&
                           context.confirmStopSearch() && context.hasItems && context.hasItems();
        if (!ready)
            return 1;
    }
    chosen.outputKind =
        screenSaver ? CPackageJobOption::kOutputScreenSaver : CPackageJobOption::kOutputPackage;
    return RunCreatePackage(context, chosen);
}

void CBatchCommands::GetCurrentTransition(int& theme, bool& random)
{
    if (CTransitionThemeMgr* themes = GetTransitionThemeManager()) {
        theme = themes->GetCurrentTheme();
        random = themes->IsRandom();
    }
}

int CBatchCommands::RunBatchConvert(const CFrameJobContext& context, const CBatchConvertOption& options)
{
    return RunBatchConvertJob(context.controller, options);
}

int CBatchCommands::RunBatchRename(const CFrameJobContext& context, const CBatchRenameOption& options)
{
    return RunBatchRenameJob(context.controller, options);
}

int CBatchCommands::RunSearchByImageSize(const CFrameJobContext& context,
                                         const CSearchByImageSizeOption& options)
{
    return RunSearchByImageSizeJob(context.controller, options);
}

int CBatchCommands::RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                                  const CBatchPrintOption& options)
{
    return RunBatchPrintJob(context.controller, job, options, GetPagePrinter());
}

int CBatchCommands::RunBatchEncrypt(const CFrameJobContext& context, const CBatchEncryptOption& options)
{
    return RunBatchEncryptJob(options);
}

int CBatchCommands::RunCreatePackage(const CFrameJobContext& context, CPackageJobOption& options)
{
    ResolveTransitionTheme(options);
    // The start-up block carries the theme: a theme the user made travels
    // as its name and profile text.
    CStartupStyle& style = options.package.GetStyle();
    style.SetTransitionIndex(options.transitionIndex);
    if (!options.transitionName.IsEmpty()) {
        style.SetTransitionThemeName(options.transitionName);
        style.SetTransitionThemeText(options.transitionProfile);
    }
    return RunCreatePackageJob(context.controller, options);
}

#include "base/core/Platform.h"

#include "program/application/ProgramFrameJobs.h"

#include "appcore/settings/AppContext.h"
#include "appcore/viewoptions/ImageViewOption.h"
#include "operations/options/BatchOptions.h"
#include "operations/print/PrintPageLayout.h"
#include "operations/print/PrintPlacement.h"
#include "program/application/Application.h"
#include "program/application/ProgramFrameCommandServices.h"
#include "program/operations/ProgramListViewOperations.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"

int CProgramFrameJobs::GetEncodingQuality()
{
    CAppContext* settings = GetAppContext();
    const int quality = settings != nullptr ? settings->GetEncodingQuality() : 0;
    return quality >= 1 && quality <= 100 ? quality : 90;
}

void CProgramFrameJobs::PreparePrinterFor(SIZE imageSize)
{
    // Turns the printer manager's own device mode; nothing to keep here.
    (void)GetPrintDevModeForSize(imageSize);
}

int CProgramFrameJobs::RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                                     const CBatchPrintOption& options)
{
    CBatchPrintOption chosen = options;
    CProgramListViewOperations* list = theApp != nullptr ? theApp->GetListViewOperations() : nullptr;
    if (list != nullptr) {
        // The images to a page and the orientation were chosen for this run;
        // the print preview shows them from now on.
        CPrintOption& shared = list->GetPrintOption();
        shared.SetImagesPerPage(options.layout.GetImagesPerPage());
        shared.SetAutoOrientation(options.layout.IsAutoOrientation());
        chosen.layout = shared;
    }
    return CBatchCommands::RunBatchPrint(context, job, chosen);
}

CPrintOption* CProgramFrameJobs::GetPrintOption()
{
    CProgramListViewOperations* list = theApp != nullptr ? theApp->GetListViewOperations() : nullptr;
    return list != nullptr ? &list->GetPrintOption() : nullptr;
}

const IPrintPageLayout* CProgramFrameJobs::GetPagePrinter()
{
    return &GetPrintPageLayout();
}

void CProgramFrameJobs::ResolveTransitionTheme(CPackageJobOption& options)
{
    CTransitionThemeMgr* themes = GetTransitionThemeManager();
    CTransitionTheme* theme = themes != nullptr ? themes->GetTheme(options.transitionIndex) : nullptr;
    // A built-in theme travels as its index alone: its place never moves.
    if (theme == nullptr || theme->IsBuiltIn())
        return;
    options.transitionName = theme->GetDisplayName();
    options.transitionProfile = theme->FormatProfiles();
    // From here on the copied texts name the theme.
    options.transitionIndex = themes->GetCount();
}

bool CProgramFrameJobs::RunViewSettings(HWND owner, CImageViewOption& option)
{
    if (theApp == nullptr)
        return false;
    // The frame's own view settings sheet, captioned and run as the frame
    // runs it.
    CProgramFrameCommandServices services(*theApp);
    const CImageViewOption initial(option);
    return services.RunViewSettings(owner, option, initial);
}

CProgramFrameJobs* GetProgramFrameJobs()
{
    static CProgramFrameJobs jobs;
    return &jobs;
}

#pragma once

#include "base/core/Platform.h"

#include "dialogs/batch/BatchDialogs.h"
#include "mainwindow/frame/FrameJobs.h"
#include "operations/batch/ImplementerBatchPrint.h"

class CImageViewOption;
class CItemSelection;
class CModule;
class IImage;
class IProcessor;

// The batch commands behind the frame: each opens its sheet or wizard with
// the frame's scope and preview, copies the options back after OK or Finish
// and runs the job. The frame has taken the controller's lock and made its
// own checks (items, the search) before it calls. The printing and
// transition parts the program adds through the virtual calls. Main thread
// only.
class CBatchCommands : public IFrameJobs
{
public:
    // module: the templates (null: the program's).
    explicit CBatchCommands(CModule* module = nullptr) : m_module(module) {}
    virtual ~CBatchCommands() = default;

    int RunBatchCommand(UINT commandId, const CFrameJobContext& context) override;

    int RunBatchConvert(const CFrameJobContext& context, const CBatchConvertOption& options) override;
    int RunBatchRename(const CFrameJobContext& context, const CBatchRenameOption& options) override;
    int RunSearchByImageSize(const CFrameJobContext& context,
                             const CSearchByImageSizeOption& options) override;
    int RunBatchPrint(const CFrameJobContext& context, CPrintInfo& job,
                      const CBatchPrintOption& options) override;
    int RunBatchEncrypt(const CFrameJobContext& context, const CBatchEncryptOption& options) override;
    int RunCreatePackage(const CFrameJobContext& context, CPackageJobOption& options) override;

    // The scope the dialogs start with, from the frame's figures.
    static void FillSelection(CItemSelection& selection, const CFrameJobContext& context);

protected:
    // The encoding quality of the settings.
    virtual int GetEncodingQuality() { return 90; }
    // The processors the transformation sheet offers, lent: those of the
    // program's enabled services.
    virtual std::vector<IProcessor*> GetProcessors();
    // The save filters of every service, joined ("description|patterns|...").
    virtual CString GetSaveFilters();
    // The open filters of every service, joined.
    virtual CString GetOpenFilters();
    // The storage-folder explorers the convert sheet's "..." offers: the
    // program's, each enabled as its menu command would be.
    virtual CDestinationExplorers GetDestinationExplorers();
    // Whether a printer can be had (the set-up dialog may be offered).
    virtual bool CheckPrinter(HWND owner);
    // The printer's orientation for the preview's size.
    virtual void PreparePrinterFor(SIZE imageSize) {}
    // The print option every print dialog edits, lent; none: the batch
    // print options edit their own.
    virtual CPrintOption* GetPrintOption() { return nullptr; }
    // The print dialog on the job; true with a printer context.
    virtual bool ConfirmPrint(CPrintInfo& job);
    // How batch print lays out its pages, lent; none: the job cannot print.
    virtual const IPrintPageLayout* GetPagePrinter() { return nullptr; }
    // Copies a chosen transition theme's name and profile into the options.
    virtual void ResolveTransitionTheme(CPackageJobOption& options) {}
    // The view settings sheet over a package's view options; true after OK
    // with a change. None here: the program's frame has the sheet.
    virtual bool RunViewSettings(HWND owner, CImageViewOption& option) { return false; }
    // The transition theme and random flag a new package starts with: the
    // theme manager's current ones.
    virtual void GetCurrentTransition(int& theme, bool& random);

private:
    int RunConvertCommand(const CFrameJobContext& context);
    int RunRenameCommand(const CFrameJobContext& context);
    int RunSearchCommand(const CFrameJobContext& context);
    int RunPrintCommand(const CFrameJobContext& context);
    int RunEncryptCommand(const CFrameJobContext& context, bool encrypt);
    int RunPackageCommand(const CFrameJobContext& context, bool screenSaver);

    CModule* m_module;
};

// The image of the current item as a preview, lent; null without one.
IImage* GetJobPreviewImage(const CFrameJobContext& context);

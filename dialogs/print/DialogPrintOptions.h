#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/options/PrintOption.h"
#include "operations/print/PrintPreview.h"
#include "window/dialogs/Dialog.h"

class CImage;
class IImage;

// The print options: where the image sits in its cell, smart or custom-size
// printing with the custom width and height in inches or centimetres (kept
// in proportion while typing when asked), the page margins through the
// system's page set-up and the printer through its print set-up, beside a
// preview of the page that follows every change.
//
// The dialog edits the option it is given as the user changes a control, so
// the preview shows what will print; Cancel puts back the option it had when
// the dialog opened (the printer chosen in the set-up dialogs stays chosen).
// The template is built in memory. Main thread only; the option and the
// sample must outlive DoModal.
class CDialogPrintOptions : public CDialog
{
public:
    static constexpr int kTemplateId = 174;
    static constexpr int kCustomWidthId = 1086;
    static constexpr int kCustomHeightId = 1087;
    static constexpr int kPreviewFrameId = 1108;
    static constexpr int kPageSetupId = 1109;
    static constexpr int kVerticalId = 1111;
    static constexpr int kHorizontalId = 1112;
    static constexpr int kPrintSetupId = 1113;
    static constexpr int kKeepProportionId = 1170;
    static constexpr int kSmartPrintId = 1525;
    static constexpr int kCustomSizePrintId = 1526;
    static constexpr int kUnitId = 1529;
    static constexpr int kWidthLabelId = 1532;
    static constexpr int kHeightLabelId = 1533;
    static constexpr int kUnitLabelId = 1534;
    // The preview window made over the hidden frame.
    static constexpr int kPreviewId = 1119;
    static constexpr int kPreviewBorder = 5;
    static constexpr int kSizeTextLimit = 7;

    CDialogPrintOptions(HWND parent, CPrintOption& option);
    ~CDialogPrintOptions() override = default;

    CDialogPrintOptions(const CDialogPrintOptions&) = delete;
    CDialogPrintOptions& operator=(const CDialogPrintOptions&) = delete;

    // Handed to the preview: the grid of cells instead of one image, the
    // sample (copied; false for null or an empty image) and the title.
    void SetMultiImagePreview(int multi) { m_preview.SetMultiImagePreview(multi); }
    bool SetImage(const CImage* image);
    void SetTitle(const CString& title) { m_preview.SetTitle(title); }
    CPrintPreview& GetPreview() { return m_preview; }

    // IDOK or IDCANCEL (also for a template that cannot be built).
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreatePreview();
    void FillCustomSizeFromSample();
    void ShowDimension(int id, float value);
    void ShowDimensions();
    void EnableCustomSize();
    void RefreshPreview(bool newSetup);
    void OnAlignment(int id);
    void OnPrintMode();
    void OnUnit();
    void OnKeepProportion();
    void OnDimensionTyped(int id);
    void OnPageSetup();
    void OnPrintSetup();

    CPrintOption& m_option;
    CPrintOption m_backup;
    CPrintPreview m_preview;
    // The sample as given, before the preview shrinks its copy.
    SIZE m_sampleSize{};
    POINT m_sampleDpi{};
    double m_ratio = 1.0;
    // 0 while the dialog writes into the width and height edits itself.
    int m_allowUpdates = 0;
};

// Runs the print options over the option with the image as the sample and
// the document name as the title: the program's print options runner.
// IDOK or IDCANCEL.
int RunPrintOptionsDialog(HWND owner, IImage* image, const wchar_t* documentName, CPrintOption& option);

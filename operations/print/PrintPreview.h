#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "base/threads/Observer.h"
#include "base/threads/SingleObserverTarget.h"
#include "image/raster/Image.h"
#include "operations/options/PrintOption.h"
#include "window/views/ScrollView.h"

#include <functional>
#include <memory>
#include <vector>

class CPrintInfo;

// Told on the window thread whenever the zoom the preview shows changes
// (the zoom cycle, and a resize in fit mode).
class CPrintPreviewObserver : public CObserver
{
public:
    virtual void OnZoomChanged(float zoom) = 0;

protected:
    ~CPrintPreviewObserver() = default;
};

// The page as the current printer will print one sample image: the paper,
// its printable area less the page margins, and the image placed by the print
// option (or, with the multi-image preview on, the grid of cells with the
// sample in each). It zooms through fit, 50 % and 100 %, pans with the left
// button, prints the sample and runs the print options.
//
// Placement is worked out in the printer's own units by the same functions
// that print (PrintPlacement.h) and only then scaled to the screen, so what
// shows is what prints. The printer context comes from the job made at every
// printer set-up; without a printer the set-up fails and the window is not
// made.
//
// Window thread only. The print option source, when set, is borrowed and
// read at every refresh; the view keeps its own copy.
class CPrintPreview : public CScrollView, public CSingleObserverTarget
{
public:
    static constexpr UINT kCmdZoomOut = 30115;
    static constexpr UINT kCmdZoomIn = 30116;
    static constexpr UINT kCmdFitPicture = 30117;
    static constexpr UINT kCmdActualSize = 30123;
    static constexpr UINT kCmdPrint = 30168;
    static constexpr UINT kCmdZoom = 30187;
    static constexpr UINT kCmdPrintOptions = 30228;

    static constexpr int kDefaultBorder = 20;
    static constexpr COLORREF kSeparatorColor = RGB(120, 120, 120);

    // The print options dialog: the owner window, the sample, the title and
    // the multi-image flag; true when it ended with OK (the preview then
    // takes the option and the printer again).
    using PrintOptionsRunner =
        std::function<bool(HWND owner, const CImage& sample, const CString& title, bool multiImage)>;

    CPrintPreview();
    ~CPrintPreview() override;

    // Makes the view a child of the owner with the control id, sets the
    // printer up, lays out and tells the observer the zoom. False when the
    // window cannot be made, which includes a printer set-up that fails.
    bool Create(CWindow* owner, UINT id);
    // Embedded in a dialog: made over the dialog's frame control, which is
    // hidden, with the sample reduced to the preview. False, leaving the
    // empty frame, when the dialog has no such control or no printer (the
    // set-up would ask for one with the print dialog).
    bool CreateOverFrame(CWindow* dialog, UINT id, int frameId);

    // Copies the sample; false for null or an empty image.
    bool SetImage(const CImage* image);
    const CImage& GetImage() const { return m_sample; }
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetTitle() const { return m_title; }
    void SetBorder(int pixels) { m_border = pixels > 0 ? pixels : 0; }
    int GetBorder() const { return m_border; }
    void SetMultiImagePreview(int multi) { m_multiImage = multi != 0 ? 1 : 0; }
    int GetMultiImagePreview() const { return m_multiImage; }
    // The application-wide option copied at every refresh; null keeps the
    // option the view has.
    void SetPrintOptionSource(const CPrintOption* source) { m_optionSource = source; }
    const CPrintOption& GetPrintOption() const { return m_option; }
    void SetPrintOptionsRunner(PrintOptionsRunner runner) { m_optionsRunner = std::move(runner); }

    // With newSetup the printer is set up again first (false, changing
    // nothing else, when that fails); then the option and margins are taken
    // again, the scroll sizes laid out and the window repainted.
    bool Refresh(bool newSetup);
    // Shrinks the sample to the size it shows at now, for a small embedded
    // preview; the zoom stays fixed afterwards. False without a sample.
    bool ReduceSampleToPreview();
    bool IsSampleReduced() const { return m_sampleReduced != 0; }
    // 0 means fit to the window.
    float GetZoom() const { return m_zoom; }
    // The zoom, or the fit zoom when the zoom is 0.
    float GetEffectiveZoom() const;
    // Fit, then 50 %, then 100 %, then fit again; nothing once the sample
    // was reduced.
    void CycleZoom();

    // The set-up's findings, in printer units.
    SIZE GetPaperSize() const { return m_paperSize; }
    POINT GetPhysicalOffset() const { return m_physicalOffset; }
    int GetOrientation() const { return m_orientation; }
    // The page margins in screen pixels at zoom 1.
    const RECT& GetScreenMargins() const { return m_screenMargins; }
    // Where the paper, the printable area, the cells and the sample go in
    // content coordinates at the effective zoom; false before a set-up.
    struct CLayout
    {
        RECT extent{};
        RECT paper{};
        RECT printable{};
        int columns = 1;
        int rows = 1;
        bool grid = false;
        // One entry per cell (one for a single image): the cell (less its
        // margins) and where the sample goes in it.
        struct CCell
        {
            RECT cell{};
            RECT image{};
            RECT source{};
        };
        std::vector<CCell> cells;
    };
    bool GetLayout(CLayout& layout) const;

    virtual bool Subscribe(CPrintPreviewObserver* observer, void* data, int flags);
    virtual bool Unsubscribe(CPrintPreviewObserver* observer);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnPreparePrintPreview(CPrintInfo* info) override;
    using CScrollView::OnPrepareDC;
    void OnPrint(HDC dc, CPrintInfo* info) override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;

    // The "Print..." command: the print dialog with one page, then the page.
    // False when the dialog was cancelled or no printer could be had.
    bool PrintSample();
    // The "Print Options" command; true when the options ended with OK.
    bool RunPrintOptions();

private:
    bool SetUpPrinter();
    void TakeOption();
    void LayOut();
    void NotifyZoom();
    // Paper size divided by the printer-to-screen ratio: screen pixels at
    // zoom 1.
    double PaperWidth() const;
    double PaperHeight() const;
    void Paint(HDC dc);
    void EraseOutside(HDC dc);
    bool OnCommand(UINT id);

    HWND m_owner = nullptr;
    float m_zoom = 0.0f;
    int m_panning = 0;
    POINT m_lastPoint{};
    CString m_title;
    CImage m_sample;
    // The sample's size before a reduction: placement always uses it.
    SIZE m_sampleSize{};
    std::unique_ptr<CPrintInfo> m_printInfo;
    SIZE m_paperSize{};
    POINT m_physicalOffset{};
    RECT m_printRect{};
    double m_ratioX = 1.0;
    double m_ratioY = 1.0;
    POINT m_printerDpi{600, 600};
    CPrintOption m_option;
    const CPrintOption* m_optionSource = nullptr;
    RECT m_screenMargins{};
    int m_multiImage = 0;
    int m_orientation = DMORIENT_PORTRAIT;
    int m_border = kDefaultBorder;
    CGdiObject<HPEN> m_separatorPen;
    int m_sampleReduced = 0;
    PrintOptionsRunner m_optionsRunner;
};

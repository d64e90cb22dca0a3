#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/frame/MainBar.h"
#include "plugins/Paint/frame/PaintFrame.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/surface/Surface.h"

class CImageArray;
class IImageData;
class IProcessor;

namespace paint {

// Hears every status-pane text of the frame; the embedded viewer passes
// some of them on to the host's own status bar.
class CMainFrameStatusObserver
{
public:
    virtual void OnStatusText(int pane, const wchar_t* text, int extra) = 0;

protected:
    ~CMainFrameStatusObserver() = default;
};

// The paint frame as the plug-in's workers run it: it owns the document
// being edited and the top bar, collects the user's decision (closed, "OK",
// "OK & Save") and builds the result image the editor worker hands back to
// the host. It also fills the Filters menu with the host's image processors
// and applies a chosen one to the active layer or the selection.
//
// OK and OK & Save, from the menu, the tool bar or their accelerators, do
// nothing while the image holds no change: an unchanged image handed back
// would be encoded again for nothing (a loss for JPEG).
//
// Window thread only. The workers set the frame up before Create, read the
// result after the window is gone, and destroy the frame before the image
// service and the controller they lent it.
class CMainFrame final : public CPaintFrame
{
public:
    // What the user decided when the frame closed.
    enum : int
    {
        kResultNone = 0,
        kResultOk = 1,
        kResultOkAndSave = 2,
    };
    // Filters menu: entry k of the processor array is command 41101 + k; a
    // separator (null entry) uses up its number too, and the walk ends at
    // the hundredth entry so that no item falls outside the range.
    static constexpr UINT kFirstProcessorCommand = 41101;
    static constexpr UINT kLastProcessorCommand = 41200;
    static constexpr int kMaxProcessorEntries = 100;

    CMainFrame();
    ~CMainFrame() override;

    // Before Create.
    void SetStatusObserver(CMainFrameStatusObserver* observer) { m_statusObserver = observer; }
    void SetFlatStyle(bool flat) { m_flatStyle = flat; }
    // The board and the colour box draw colour-managed; now, and again
    // whenever an image is opened.
    void SetColorManaged(bool managed);
    bool IsColorManaged() const { return m_colorManaged; }

    // The images become the document under name (read-only for the
    // viewers) and the frame shows it. A document already open is replaced
    // without a question. The layers take the images' pixels over. False,
    // with the frame showing no image, when the images cannot become layers
    // or the frame refuses them.
    bool OpenImages(const wchar_t* name, CImageArray& images, bool readOnly);
    CPaintDocument& GetDocument() { return m_document; }

    int GetResultState() const { return m_resultState; }
    // The edited layers, filled when the user confirmed and the frame
    // closed.
    const CMultiLayerImage& GetResultImage() const { return m_resultImage; }
    // The result image as a layered container written at the data's
    // position; false when there is none or the write fails.
    bool WriteResult(IImageData* data);
    // The selection mask as a one-frame container at the data's position:
    // the open document's, or after a confirmed close the one the document
    // had then (the viewers hand it back once the window is gone). False
    // without a selection or when the write fails.
    bool WriteSelection(IImageData* data);
    // The close steps of CanClose without closing the window (the embedded
    // viewer's way to put an image down); false when the user cancels.
    bool CloseDocument();

    CMainBar& GetBar() { return m_mainBar; }

    // Rebuilds a Filters popup from the image service's processors.
    void BuildFiltersMenu(HMENU menu);
    // Runs processor index of the array on the area (see the class note);
    // false when nothing changed.
    bool ApplyProcessor(int index);

    bool IsFlatStyle() const override { return m_flatStyle; }
    bool CanClose() override;
    CSimpleBar* GetMainBar() override { return &m_mainBar; }
    void OnStatusText(int pane, const wchar_t* text, int extra) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    void OnPopupMenu(HMENU menu, UINT index) override;

private:
    bool OnMainCommand(UINT id);
    bool ConfirmClose(bool& allowed);
    bool TakeResult();
    bool IsFiltersMenu(HMENU menu) const;
    IProcessor* GetProcessor(int index) const;

    CPaintDocument m_document;
    CMainBar m_mainBar;
    CMultiLayerImage m_resultImage;
    // The selection mask of a confirmed close; empty otherwise.
    CSurface m_resultSelection;
    CMainFrameStatusObserver* m_statusObserver = nullptr;
    // The Filters popup once built, so that it is found again even when its
    // first item is a submenu or a later processor.
    HMENU m_filtersMenu = nullptr;
    int m_resultState = kResultNone;
    bool m_flatStyle = false;
    bool m_colorManaged = false;
};

} // namespace paint

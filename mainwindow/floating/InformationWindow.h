#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "browser/loader/ImageTaskCallback.h"
#include "mainwindow/floating/ScreenWindow.h"
#include "mainwindow/properties/ImagePropertyEnumerator.h"
#include "window/controls/ToolTipCtrl.h"
#include "window/drawing/PaintBuffer.h"

#include <cstdint>
#include <vector>

class CImageController;

// The "Properties" panel: a screen window that the main splitter docks in
// its right pane, or lets float in full screen. It lists the properties of
// one item of the controller as name and value rows, ends them with the
// item's description, and shows below them the histogram of the decoded
// picture. The description and the histogram each fold to one line. A
// horizontal flick slides the floating window out at its side edge or pulls
// it back in. Window thread only; the object destroys its window at the
// latest.
class CInformationWindow : public CScreenWindow,
                           public CImagePropertyEnumeratorCallback,
                           public CImageTaskCallback
{
public:
    static constexpr UINT_PTR kHistogramTimer = 1134;
    static constexpr UINT kHistogramDelay = 100;
    // Smaller decoded images get no histogram.
    static constexpr int kHistogramMinimumSide = 512;
    static constexpr int kBins = 256;
    // The graph's height below the histogram's header line.
    static constexpr int kGraphHeight = 120;
    // The row kind of the item's description; any other kind is a name and
    // value pair.
    static constexpr int kDescriptionKind = 32;
    // Hit-test items beside the close button (0).
    static constexpr int kDescriptionToggle = 1;
    static constexpr int kHistogramToggle = 2;
    static constexpr int kSlidePixels = 20;

    // A horizontal flick's direction and what it does at an edge.
    enum Flick
    {
        kFlickNone = 0,
        kFlickLeft = 1,
        kFlickRight = 2,
        kFlickUp = 3,
        kFlickDown = 4
    };
    enum FlickAction
    {
        kFlickNothing = 0,
        kFlickSlideOut = 1,
        kFlickSlideIn = 2
    };

    // One line of the list; a description row may span the rest of the
    // body.
    struct CInformationRow
    {
        int kind = 0;
        CString name;
        CString value;
        RECT rect{};
    };

    // A histogram job's payload. It names the item it was asked for, so a
    // result that comes back after an insertion or removal moved another
    // item to that index is dropped instead of shown for the wrong picture.
    class CHistogramTaskData : public CImageTaskData
    {
    public:
        CHistogramTaskData(CImageItem* item, int kind) : m_item(item), m_kind(kind) {}
        CImageItem* GetItem() const { return m_item; }
        int GetKind() const { return m_kind; }
        const uint32_t* GetCounts() const { return m_counts; }
        uint32_t* GetCounts() { return m_counts; }

    private:
        CImageItem* m_item;
        int m_kind;
        uint32_t m_counts[kBins] = {};
    };

    // The folding states come from "DescriptionShrinked" and
    // "HistogramShrinked", the kind from "HistogramType".
    CInformationWindow();
    ~CInformationWindow() override;

    // owner: the owning (popup) or parent (child) window; false on failure.
    bool Create(HWND owner, DWORD style);
    using CFloatingWindow::Create;

    // Shows the item at index (-1 or a controller without it: no rows); the
    // histogram goes and is asked for again after the histogram delay.
    void ShowItem(CImageController* controller, int index);
    // The rows again for the item shown.
    void Reload();
    // Submits the histogram job for the shown item when its decoded picture
    // is at least 512 pixels each way; true when a job was queued.
    bool RequestHistogram();
    bool HasHistogram() const { return m_hasHistogram; }
    const uint32_t* GetHistogram() const { return m_histogram; }
    uint32_t GetHistogramMaximum() const { return m_maximum; }
    // The graph: the kind's coloured bar per bin scaled to maximum, then
    // four grid lines at fifths of the width.
    static void DrawHistogram(HDC dc, const RECT& graph, const uint32_t* counts, uint32_t maximum, int kind,
                              COLORREF background, COLORREF grid);
    // The graph's background and grid for a base colour: its lightness moved
    // 20 and 70 towards the middle's other side.
    static void GetGraphColours(COLORREF base, COLORREF& background, COLORREF& grid);

    // CImageTaskCallback: the counts on a loader thread, the result on the
    // window thread.
    int Execute(CImageItem* item, CImageTaskData* data) override;
    void OnTaskDone(int itemIndex, CImageTaskData* data) override;
    void OnTaskFailed(int itemIndex, CImageTaskData* data) override {}
    void SetHistogramType(int type);
    int GetHistogramType() const { return m_histogramType; }
    int GetIndex() const { return m_index; }

    // CImagePropertyEnumeratorCallback: each property becomes a row.
    int OnProperty(IAttribute* attribute, const wchar_t* label, const wchar_t* value) override;

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const CInformationRow& GetRow(int index) const { return m_rows[static_cast<size_t>(index)]; }
    int GetVisibleRowCount() const { return m_visibleRows; }
    int GetLineHeight() const { return m_lineHeight; }
    bool IsDescriptionShrinked() const { return m_descriptionShrinked != 0; }
    bool IsHistogramShrinked() const { return m_histogramShrinked != 0; }
    // Flip the folding, store it at once, lay out and repaint.
    void ToggleDescription();
    void ToggleHistogram();
    // The body below the title, raised by the histogram's section.
    RECT GetRowsRect();
    // 0 without a histogram, one line folded, a line and the graph open.
    int GetHistogramSectionHeight() const;
    // The toggle glyph's rectangle; false when the toggle is not there (the
    // description's only while its row is the last one shown).
    bool GetToggleRect(int item, RECT& rect);
    HWND GetToolTipHandle() const { return m_toolTip.GetHandle(); }

    // Lays count rows from body's top one line each, as many as fit
    // completely; an open description row reaches the body's bottom. The
    // number laid out.
    static int LayoutRows(const RECT& body, int lineHeight, bool descriptionOpen, CInformationRow* rows,
                          int count);
    // The direction of a flick from its inertia movement (previous point
    // minus new point).
    static int ClassifyFlick(int dx, int dy);
    // What a flick does to a window touching edge (a CFloatingWindow edge).
    static int DecideFlick(int flick, int edge);

    SIZE GetPreferredSize() override;
    const wchar_t* GetSectionName() const override { return L"ScreenInformationBar"; }
    int GetDefaultAttachSide() const override { return kAttachRight; }
    UINT GetLockCommand() const override { return 30475; }
    UINT GetAutoHideCommand() const override { return 30476; }
    void FillContextMenu(HMENU menu, int frameStyle, int screenMode, HMODULE resources) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetTitle(CString& title) override;
    // The frame, title and background with the graph left out, then the
    // rows and the histogram once, whether a skin or the plain look paints
    // the frame.
    void DrawFrame(HDC dc, const RECT& client) override;
    // The graph's rectangle in client coordinates; false while there is no
    // open histogram.
    bool GetGraphRect(RECT& graph);
    // Graphs drawn since the window was made (each into the paint buffer).
    int GetGraphPaints() const { return m_graphPaints; }
    bool GetItemRect(int item, RECT& rect) override;
    int HitTest(POINT point) override;
    using CScreenWindow::HitTest;
    void OnClick(POINT point, int item, LPARAM extra) override;

protected:
    // The time gestures are measured with; tests drive their own.
    virtual DWORD GetGestureTime();
    // Refills the rows; true when they changed.
    bool FillRows();
    void Layout();
    void DropHistogram();
    void InvalidateHistogram();
    void ResetToolTips();
    LRESULT OnToolTipText(NMTTDISPINFOW& info);
    bool OnGesture(WPARAM wParam, LPARAM lParam);
    // A decided sideways flick; tests record it.
    virtual void ActOnFlick(int flick);
    void DrawRow(HDC dc, const CInformationRow& row);
    void DrawHistogramSection(HDC dc, const RECT& client);
    void DrawContent(HDC dc, const RECT& client);
    void DrawToggle(HDC dc, const RECT& rect, bool open);

    CImageController* m_controller = nullptr;
    CImagePropertyEnumerator m_enumerator;
    int m_index = -1;
    int m_histogramType = 0;
    std::vector<CInformationRow> m_rows;
    bool m_hasHistogram = false;
    uint32_t m_histogram[kBins] = {};
    uint32_t m_maximum = 0;
    int m_lineHeight = 19;
    int m_visibleRows = 0;
    int m_labelWidth = 100;
    int m_descriptionShrinked = 0;
    int m_histogramShrinked = 0;
    CToolTipCtrl m_toolTip;
    CPaintBuffer m_graphBuffer;
    int m_graphPaints = 0;

    // The pan being followed.
    DWORD m_gestureId = 0;
    bool m_tracking = false;
    POINT m_panPoint{};
    int m_panX = 0;
    int m_panY = 0;
    int m_inertiaSamples = 0;
    int m_inertiaX = 0;
    int m_inertiaY = 0;
    bool m_decided = false;
    DWORD m_panStart = 0;
};

#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "browser/loader/ImageTaskCallback.h"

#include <cstdint>
#include "mainwindow/floating/ScreenWindow.h"

class CImageController;

// The information panel: a floating window that the main splitter docks in
// its right pane, or lets float in full screen. It lists what is known of one
// item of the controller: name, picture size and file size. Window thread
// only; the object destroys its window at the latest.
class CInformationWindow : public CScreenWindow, public CImageTaskCallback
{
public:
    static constexpr UINT_PTR kHistogramTimer = 1134;
    static constexpr UINT kHistogramDelay = 100;
    // Smaller decoded images get no histogram.
    static constexpr int kHistogramMinimumSide = 512;
    static constexpr int kBins = 256;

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

    CInformationWindow() = default;
    ~CInformationWindow() override;

    // owner: the owning (popup) or parent (child) window; false on failure.
    bool Create(HWND owner, DWORD style);
    using CFloatingWindow::Create;

    // Shows the item at index (-1 or a controller without it: nothing); the
    // histogram goes and is asked for again after the histogram delay.
    void ShowItem(CImageController* controller, int index);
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

    // CImageTaskCallback: the counts on a loader thread, the result on the
    // window thread.
    int Execute(CImageItem* item, CImageTaskData* data) override;
    void OnTaskDone(int itemIndex, CImageTaskData* data) override;
    void OnTaskFailed(int itemIndex, CImageTaskData* data) override {}
    void Reload();
    void SetHistogramType(int type);
    int GetHistogramType() const { return m_histogramType; }
    int GetIndex() const { return m_index; }
    // The lines shown, one per field, joined with line feeds.
    const CString& GetText() const { return m_text; }

    SIZE GetPreferredSize() override;
    const wchar_t* GetSectionName() const override { return L"ScreenInformationBar"; }
    int GetDefaultAttachSide() const override { return kAttachRight; }
    UINT GetLockCommand() const override { return 30475; }
    UINT GetAutoHideCommand() const override { return 30476; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetTitle(CString& title) override;
    void DrawBody(HDC dc, const RECT& rect) override;

protected:
    void Refresh();
    void DropHistogram();

    CImageController* m_controller = nullptr;
    int m_index = -1;
    int m_histogramType = 0;
    CString m_text;
    bool m_hasHistogram = false;
    uint32_t m_histogram[kBins] = {};
    uint32_t m_maximum = 0;
};

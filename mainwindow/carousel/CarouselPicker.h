#pragma once

#include "base/core/Platform.h"

#include "browser/controller/ImageControllerObserver.h"
#include "browser/loader/ImageTaskCallback.h"
#include "browser/thumbnail/ImageWindowObserver.h"
#include "image/raster/DrawCache.h"
#include "image/raster/Image.h"
#include "mainwindow/carousel/CarouselImageCache.h"
#include "window/views/BrickScrollView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFloatingEventHandler;
class CImageController;
class CImageItem;
class CImageWindow;
class CVisualManager;
class IImage;

// The carousel's strip of thumbnails: one row of 4:3 cells, one per item of
// the controller, the image window's current item selected. Pictures up to
// 96 pixels are resampled to the cell while painting; larger ones on the
// loader's callback queue, the cell staying empty until the result comes
// back. Resampled pictures live in a small cache by index. Window thread
// only, except Execute, which runs on a loader thread and touches only its
// payload and the item's picture the controller keeps for the job.
class CCarouselPicker : public CBrickScrollView,
                        public CImageControllerObserver,
                        public CImageWindowObserver,
                        public CImageTaskCallback
{
public:
    static constexpr COLORREF kBackground = RGB(0x34, 0x34, 0x34);
    static constexpr int kMaxCells = 64;
    // Larger pictures are resampled in the background.
    static constexpr int kDirectLimit = 96;
    // Box averaging: the look of a strongly reduced picture.
    static constexpr int kResampleMode = 4;

    // One resample job. It names the item and which of its pictures it
    // reads, so the result is dropped when another item sits at the index
    // by the time it comes back; the picture itself stays the controller's,
    // which keeps it while the job's flag is set.
    class CResampleTaskData : public CImageTaskData
    {
    public:
        CResampleTaskData(CImageItem* item, uint32_t kind, SIZE target)
            : m_item(item), m_kind(kind), m_target(target)
        {}
        CImageItem* GetItem() const { return m_item; }
        uint32_t GetKind() const { return m_kind; }
        SIZE GetTarget() const { return m_target; }
        std::unique_ptr<CImage>& Result() { return m_result; }

    private:
        CImageItem* m_item;
        uint32_t m_kind;
        SIZE m_target;
        std::unique_ptr<CImage> m_result;
    };

    // How a new selection comes into view.
    enum ScrollChoice
    {
        kScrollKeep = 0,
        kScrollCentre = 1,
        kScrollShow = 2
    };

    CCarouselPicker();
    ~CCarouselPicker() override;

    CCarouselPicker(const CCarouselPicker&) = delete;
    CCarouselPicker& operator=(const CCarouselPicker&) = delete;

    // A visible child with an empty rectangle. False on failure.
    bool Create(CWindow* parent);

    // Lent; either may be null. Attach subscribes to both.
    void SetSources(CImageController* controller, CImageWindow* imageWindow);
    CImageController* GetController() const { return m_controller; }
    bool Attach();
    void Detach();
    bool IsAttached() const { return m_attached != 0; }
    void SetEventHandler(CFloatingEventHandler* handler) { m_handler = handler; }
    void SetVisualManager(CVisualManager* visual) { m_visual = visual; }
    // Called with the index of a double-clicked cell.
    void SetActivateHandler(std::function<void(int)> handler) { m_activate = std::move(handler); }
    // Called at a right-button release over the strip, in screen coordinates.
    void SetContextMenuHandler(std::function<void(POINT)> handler) { m_contextMenu = std::move(handler); }

    // Count, selection and scroll position from the controller and the
    // image window, then the layout.
    void Synchronize();
    // 0 when shrunk, else kMaxCells.
    void SetMaxCells(int count) { m_maxCells = count < 0 ? 0 : count; }
    int GetMaxCells() const { return m_maxCells; }
    int GetClaim(int free, int height) const { return ComputeClaim(free, height, m_maxCells); }

    // (height * 4 / 3 in single precision, height).
    static SIZE ComputeCellSize(int height);
    // Width of whole cells for free pixels at height: at most maxCells,
    // 3 cells when not one fits.
    static int ComputeClaim(int free, int height, int maxCells);
    // The index the wheel moves to from current (-1: none) among count
    // items, wrapping at both ends; -1 without items.
    static int ComputeWheelTarget(int count, int current, int delta);
    // Scroll position d, view width e, cell width f, the new cell at c and
    // the previous one at r.
    static ScrollChoice ChooseScroll(int d, int e, int f, int c, int r);
    // The scroll position that just shows the cell at c (d when it shows).
    static int ComputeShowPosition(int d, int e, int f, int c);
    // A copy of image fitted into target with box averaging, never
    // enlarged; null on failure.
    static std::unique_ptr<CImage> Resample(IImage* image, SIZE target);

    // Queues the resample of the item's picture of kind (kTaskCallback32 the
    // thumbnail, kTaskCallback16 the full image) into the cell less 2 pixels
    // each way. 0 queued; -1 for a bad index, no image or no room; else the
    // controller's refusal.
    int RequestResample(int index, IImage* image, uint32_t kind);
    void DrawThumbnail(HDC dc, int index, const RECT& rect);
    CCarouselImageCache& GetCache() { return m_cache; }
    // Jobs queued and not yet back.
    int GetPendingResamples() const { return static_cast<int>(m_pendingItems.size()); }
    bool IsRevealPending() const { return m_pendingReveal != 0; }

    // CImageTaskCallback.
    int Execute(CImageItem* item, CImageTaskData* data) override;
    void OnTaskDone(int itemIndex, CImageTaskData* data) override;
    void OnTaskFailed(int itemIndex, CImageTaskData* data) override;

    // CImageControllerObserver.
    int OnOpened() override;
    int OnSearchFinished() override;
    int OnItemAdded(int position) override;
    int OnItemInserted(int position) override;
    int OnItemsRemoved(const std::vector<int>& positions) override;
    int OnSorted() override;
    int OnImageLoaded(int position) override;
    int OnThumbnailLoaded(int position) override;
    int OnThumbnailUnloaded(int position) override;
    int OnClosed() override;

    // CImageWindowObserver.
    void OnCurrentItemChanged(int index, int notifyFlag) override;

    // CBrickScrollView.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The general class: the bar class takes no double clicks.
    bool UseDefaultWindowClass() override { return true; }
    void OnSize(WPARAM type, LPARAM size) override;
    void DrawItem(HDC dc, int index, const RECT& rect) override;
    int OnSelectionChanged(int index) override;
    int OnItemDoubleClick(int index) override;
    int DoMouseWheel(UINT keys, short delta, POINT point) override;
    int RevealSelection(int newIndex, int oldIndex) override;
    void StoreScrollPos(int axis, int position) override;

protected:
    void ResetView();
    bool IsControllerOpen() const;
    // Ends the queued jobs with the controller they were queued on.
    void CancelResamples();

    CImageController* m_controller = nullptr;
    CImageWindow* m_imageWindow = nullptr;
    CFloatingEventHandler* m_handler = nullptr;
    CVisualManager* m_visual = nullptr;
    std::function<void(int)> m_activate;
    std::function<void(POINT)> m_contextMenu;
    CCarouselImageCache m_cache;
    DrawCache m_drawCache;
    int m_attached = 0;
    int m_showing = 0;
    int m_maxCells = kMaxCells;
    int m_pendingReveal = 0;
    // The items of the jobs not yet back: a picker that goes first ends
    // them, as the loader would call it afterwards.
    std::vector<CImageItem*> m_pendingItems;
};

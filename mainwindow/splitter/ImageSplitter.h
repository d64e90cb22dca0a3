#pragma once

#include "base/core/Platform.h"

#include <memory>

#include "mainwindow/splitter/KeptView.h"
#include "mainwindow/splitter/SplitterEx.h"

class CFrame;
class CImageController;
class CImageWindow;
class CMainFrameContext;
class CThumbnailView;
class IImageListOperations;
class IImageListTransfer;
class IThumbnailViewHost;

// The image area: the image window as its centre while it is hosted here and
// the thumbnail view in the pane of the thumbnail side. The thumbnail view is
// made on its first show and kept (hiding never destroys it) until the
// splitter goes; the image window belongs to the main splitter. Window thread
// only.
class CImageSplitter : public CSplitterEx
{
public:
    explicit CImageSplitter(CImageController* controller);
    ~CImageSplitter() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the thumbnail view is made with; the host may stay null. The
    // context (frame style, "ShowThumbnail") decides whether the view is made
    // with the window; without one it waits for its first show.
    void SetThumbnailViewHost(IThumbnailViewHost* host) { m_host = host; }
    void SetFrameContext(const CMainFrameContext* context) { m_context = context; }
    // The frame the thumbnail view belongs to; may stay null.
    void SetFrame(CFrame* frame) { m_frame = frame; }
    // The operations and the drag and drop the thumbnail view runs through;
    // lent, given to the view now and to every view made later.
    void SetListViewServices(IImageListOperations* operations, IImageListTransfer* transfer);
    // Destroys the thumbnail view (its window first); the next show makes a
    // new one.
    void DestroyThumbnailView();

    // Reparents the window to the splitter and remembers it, without showing
    // it; false when reparenting fails.
    bool SetCentre(CImageWindow* window);
    int ClearCentre();
    // 0 without a centre window; hides it when shown and clears the centre.
    int HideImageWindow(int flag);
    // 0 without a centre window; shows it when hidden and makes it the centre.
    int ShowImageWindow();
    CImageWindow* GetCentreWindow() const { return m_centreWindow; }

    int ShowListView();
    int HideListView();
    bool IsThumbnailViewVisible() const;
    CThumbnailView* GetThumbnailView() const { return m_thumbnailView.Get(); }
    int GetThumbnailSide() const { return m_thumbnailSide; }
    // Exchanges the records of the old and the new side, so the view's pane
    // keeps its size and flags; 1.
    int SetListSide(int side);
    int GetListSize(bool& collapsed) const { return GetPaneLayout(m_thumbnailSide, collapsed); }
    // The side a point of the splitter's client area is nearest to, as a
    // dragged list pane would dock there.
    int DockSideFromPoint(POINT point) const { return HitTestSide(point); }
    // A size below 1 stands for 200.
    void SetListSize(int size, bool collapsed) { SetPaneLayout(m_thumbnailSide, size, collapsed); }

protected:
    // Makes the thumbnail view with its window as a child of this
    // splitter; null on failure.
    virtual std::unique_ptr<CThumbnailView> CreateThumbnailView();
    int OnCreate(LPARAM lParam);

    CImageController* m_controller = nullptr;
    IThumbnailViewHost* m_host = nullptr;
    const CMainFrameContext* m_context = nullptr;
    CFrame* m_frame = nullptr;
    IImageListOperations* m_operations = nullptr;
    IImageListTransfer* m_transfer = nullptr;
    CImageWindow* m_centreWindow = nullptr;
    CKeptView<CThumbnailView> m_thumbnailView;
    int m_thumbnailSide = kBottom;
};

#pragma once

#include "base/core/Platform.h"

#include <memory>

#include "mainwindow/splitter/KeptView.h"
#include "mainwindow/splitter/SplitterEx.h"

class CFolderView;
class CFolderViewHost;
class CFrame;
class CImageController;
class CImageWindow;

// The folder pane: the folder view as its centre, and the image window in
// the pane of the image side while it is hosted here. The folder view is made
// on its first show and kept (hiding never destroys it) until the splitter
// goes; the image window belongs to the main splitter. Window thread only.
class CFolderSplitter : public CSplitterEx
{
public:
    explicit CFolderSplitter(CImageController* controller);
    ~CFolderSplitter() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the folder view is made with: its host and the frame whose view
    // it becomes (both may stay null; both outlive the splitter).
    void SetFolderViewHost(CFolderViewHost* host) { m_host = host; }
    void SetFrame(CFrame* frame) { m_frame = frame; }

    // Makes the image window a child of this splitter and remembers it.
    void AttachImageWindow(CImageWindow* window);
    // Forgets the image window and clears the pane at the image side.
    void DetachImageWindow();
    CImageWindow* GetImageWindow() const { return m_imageWindow; }
    // 0 without an image window; otherwise shows it when hidden and puts it
    // in the pane at the image side.
    int ShowImagePane();
    // 0 without an image window; otherwise hides it when shown (flag passed
    // on) and clears that pane.
    int HideImagePane(int flag);

    // Shows the folder view, making it on first use (0 when that fails);
    // with "AutoLocate" on it selects the open browse's location.
    int ShowFolderView();
    int HideFolderView();
    bool IsFolderViewVisible() const;
    CFolderView* GetFolderView() const { return m_folderView.Get(); }
    // Destroys the folder view (its window first).
    void DestroyFolderView();

    int GetImageSide() const { return m_imageSide; }
    // A side outside 0 to 3 changes nothing; a new side takes the image
    // window's pane record (size and flags) along.
    void SetImageSide(int side);
    int GetImagePaneSize(bool& collapsed) const { return GetPaneLayout(m_imageSide, collapsed); }
    // A size below 1 stands for 200.
    void SetImagePaneSize(int size, bool collapsed) { SetPaneLayout(m_imageSide, size, collapsed); }

protected:
    // Makes the folder view with its window as a visible child of this
    // splitter that clips its children; null on failure.
    virtual std::unique_ptr<CFolderView> CreateFolderView();
    int OnCreate(LPARAM lParam);

    CImageController* m_controller = nullptr;
    CImageWindow* m_imageWindow = nullptr;
    CKeptView<CFolderView> m_folderView;
    CFolderViewHost* m_host = nullptr;
    CFrame* m_frame = nullptr;
    int m_imageSide = kBottom;
};

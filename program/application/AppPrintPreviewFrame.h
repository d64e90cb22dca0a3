#pragma once

#include "base/core/Platform.h"

#include "operations/print/PrintPreviewFrame.h"

#include <functional>

class CImage;
class CMessageDispatcher;
class CPrintOption;

// The print preview the image window and the thumbnail view open: it takes
// the owner's (the main window's) place and size, hides the owner and
// becomes the message loop's main window while it is open, and gives all of
// that back when it closes. Without an owner it is the plain preview frame.
//
// Made on the heap; like its base it deletes itself with its window (or at
// once when the window cannot be made). The owner and the dispatcher are
// borrowed and must outlive the open preview. Window thread only.
class CAppPrintPreviewFrame : public CPrintPreviewFrame
{
public:
    static constexpr UINT kCmdEscape = 30295;

    // Hands the owner the preview's placement when the preview closes; by
    // default the owner's window gets it (shown, whatever state it held).
    using PlacementRestorer = std::function<void(HWND owner, const WINDOWPLACEMENT& placement)>;

    // dispatcher: the loop whose main window the preview becomes; null
    // leaves the loop alone.
    CAppPrintPreviewFrame(HWND owner, CMessageDispatcher* dispatcher);
    ~CAppPrintPreviewFrame() override;

    void SetPlacementRestorer(PlacementRestorer restorer) { m_restorer = std::move(restorer); }

    bool CreateFrame() override;
    void InitialUpdateFrame() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the owner's place was taken and waits to be given back.
    bool HasTakenOwnerPlace() const { return m_tookPlace != 0; }

    // Gives the main window what the preview took: the loop's main window
    // and, with a placement, the owner's place (else the owner is only
    // shown again).
    static void DefaultRestorePlacement(HWND owner, const WINDOWPLACEMENT& placement);

protected:
    void OnClose() override;
    bool OnFrameCommand(UINT id) override;

private:
    void TakeOwnerPlace();
    void GiveBack(const WINDOWPLACEMENT* placement);
    static void PaintCloaked(void* frame, HDC dc, const RECT& client);

    HWND m_owner;
    CMessageDispatcher* m_dispatcher;
    CWindow* m_previousMainWindow = nullptr;
    PlacementRestorer m_restorer;
    int m_tookPlace = 0;
};

// What the preview needs of the program beside the image.
struct CAppPrintPreviewSetup
{
    // The application-wide print option (borrowed; null: the defaults).
    const CPrintOption* option = nullptr;
    CMessageDispatcher* dispatcher = nullptr;
    CPrintPreview::PrintOptionsRunner optionsRunner;
    CAppPrintPreviewFrame::PlacementRestorer restorer;
};

// Opens the application preview of a copy of the image under the title, in
// the place of the owner's top-level window (a view passes the pane it sits
// in), with the default printer turned to follow the image.
// False, with nothing open and the owner untouched, for a missing or empty
// image or when the frame cannot be made (no printer to set up).
bool ShowPrintPreview(HWND owner, const CImage* image, const wchar_t* title,
                      const CAppPrintPreviewSetup& setup);

// The paint frame on a real desktop: created free, owned (in the host's
// place through a recording controller) and embedded in a test window; its
// layout; the command states of the editor, the viewer and a frame without
// an image; the view flags and their keys in a fake store; commands refused
// from their keys while disabled; copy, cut and paste through the real
// clipboard (the test program holds the clipboard lock); the tools' commands
// and the next free layer name.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/ImageService.h"
#include "plugins/Paint/frame/PaintFrame.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/panes/ColorBar.h"
#include "plugins/Paint/panes/RightBar.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "support/DialogAutoCloser.h"
#include "support/PaintFrameDocumentFixture.h"
#include "support/RecordingControllers.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace paint_frame_window_tests {

using paint::CPaintFrame;

class CFrameGone : public paint::CPaintFrameObserver
{
public:
    int destroyed = 0;
    void OnPaintFrameDestroyed(CPaintFrame*) override { ++destroyed; }
};

// The host's dialogs and codecs as the selection commands use them: each
// dialog answers the path the test chose and records the name it was
// offered; saving keeps a copy; loading hands out the test's picture.
class CFrameTestImageService : public paint::CImageService
{
public:
    bool ShowOpenDialog(HWND, CString& path) override
    {
        offered = path;
        path = chosen;
        return !chosen.IsEmpty();
    }
    bool ShowSaveDialog(HWND, CString& path) override
    {
        offered = path;
        path = chosen;
        return !chosen.IsEmpty();
    }
    bool LoadImage(const wchar_t*, CImage& image) override { return image.Copy(picture, true, false); }
    bool SaveImage(const wchar_t* path, const CImage& image, const wchar_t* extension) override
    {
        savedPath = path;
        savedExtension = extension;
        return saved.Copy(image, true, false);
    }
    int DecodeImageData(IImageData*, const wchar_t*, CImage&) override { return -1; }

    CString chosen;
    CString offered;
    CString savedPath;
    CString savedExtension;
    CImage saved;
    CImage picture;
};

class PaintFrameWindow : public test::CPaintFrameDocumentFixture
{
protected:
    // A free frame at a fixed rectangle, or an embedded one in the test's
    // parent window.
    CPaintFrame& Make(bool embedded = false, bool restricted = false, const wchar_t* prefix = L"")
    {
        m_frame = std::make_unique<CPaintFrame>();
        m_frame->SetObserver(&m_gone);
        m_frame->SetSettingsPrefix(prefix);
        m_frame->SetCloaking(&m_cloaking);
        if (embedded) {
            EXPECT_TRUE(m_parent.CreateHidden(nullptr));
            const RECT rect{0, 0, 600, 400};
            EXPECT_TRUE(m_frame->Create(nullptr, m_parent.GetHandle(), 77, &rect, L"embedded", restricted));
        } else {
            const RECT rect{40, 40, 760, 560};
            EXPECT_TRUE(m_frame->Create(nullptr, nullptr, 0, &rect, L"C:\\pictures\\frame.png", restricted));
        }
        Pump();
        return *m_frame;
    }

    // A document of the given layers, opened read-only for a viewer.
    void Open(int layers = 1, bool readOnly = false)
    {
        AttachLayers(L"C:\\pictures\\frame.png", layers, readOnly);
    }

    void Command(UINT id, WORD source = 0)
    {
        ::SendMessageW(m_frame->GetHandle(), WM_COMMAND, MAKEWPARAM(id, source), 0);
        Pump();
    }

    // The enabled and checked states the frame gives a menu item.
    std::pair<bool, bool> MenuState(UINT id)
    {
        const UINT state = MenuItemState(*m_frame, id);
        return {(state & (MF_GRAYED | MF_DISABLED)) == 0, (state & MF_CHECKED) != 0};
    }

    RECT ChildRect(HWND child) const
    {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, m_frame->GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    uint32_t Pixel(int x, int y) const { return m_document->GetLayer(0)->GetPixelAt(x, y); }

    void Select(const RECT& rect)
    {
        ASSERT_NE(m_frame->GetSelection(), nullptr);
        ASSERT_TRUE(m_frame->GetSelection()->SelectRect(rect));
    }

    int Stored(const wchar_t* key, int fallback = -1)
    {
        int value = fallback;
        m_settings.ReadInt(L"Paint", key, &value);
        return value;
    }

    CFrameGone m_gone;
    CTestWindow m_parent;
};

// ---- Creation and layout ----

TEST_F(PaintFrameWindow, AFreeFrameHasItsCaptionPanesToolsAndView)
{
    CPaintFrame& frame = Make();
    ASSERT_TRUE(frame.IsWindowAlive());
    CString caption;
    frame.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Pixavon Paint");
    EXPECT_EQ(frame.GetStatusBar().GetPaneCount(), CPaintFrame::kStatusPaneCount);
    EXPECT_GT(frame.GetToolMgr().GetCount(), 0);
    EXPECT_NE(frame.GetView().GetHandle(), nullptr);
    EXPECT_EQ(::GetParent(frame.GetView().GetHandle()), frame.GetHandle());
    // No document yet: pane 0 asks for F1.
    frame.UpdateStatusTitle();
    EXPECT_STREQ(frame.GetStatusBar().GetPaneText(0), L"Press F1 for help.");
    Open();
    // An untitled document still asks for F1; a titled one shows its title.
    EXPECT_STREQ(frame.GetStatusBar().GetPaneText(0), L"Press F1 for help.");
    m_document->SetTitle(L"frame.png");
    frame.UpdateStatusTitle();
    EXPECT_STREQ(frame.GetStatusBar().GetPaneText(0), L"frame.png");
    ASSERT_NE(frame.GetEditor().GetCurrentTool(), nullptr);
    EXPECT_STREQ(frame.GetEditor().GetCurrentTool()->GetName(), L"Rectangle Selection Tool");
}

TEST_F(PaintFrameWindow, LayoutPlacesToolBoxOptionStripRulersAndViewForEachFlagSet)
{
    struct SLayoutCase
    {
        const char* name;
        int toolBox;
        int rulers;
        int status;
    };
    const SLayoutCase cases[] = {
        {"everything", 1, 1, 1}, {"no tool box", 0, 1, 1}, {"no rulers", 1, 0, 1},
        {"no status", 1, 1, 0},  {"bare", 0, 0, 0},
    };
    CPaintFrame& frame = Make();
    Open();
    for (const SLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame.GetContext().Set(kit::kFrameShowToolBox, c.toolBox);
        frame.GetContext().Set(kit::kFrameShowRuler, c.rulers);
        frame.GetContext().Set(kit::kFrameShowStatus, c.status);
        // A toggle twice applies the flags as they now stand.
        Command(ID_PAINT_SHOW_CELL);
        Command(ID_PAINT_SHOW_CELL);
        RECT client{};
        ::GetClientRect(frame.GetHandle(), &client);
        const RECT view = ChildRect(frame.GetView().GetHandle());
        const RECT strip = ChildRect(frame.GetToolConfigBox().GetHandle());
        int left = 0;
        if (c.toolBox) {
            const RECT box = ChildRect(frame.GetToolBox().GetHandle());
            EXPECT_EQ(box.left, 0);
            EXPECT_EQ(box.top, 0);
            EXPECT_EQ(box.right - box.left, frame.GetToolBox().GetPreferredWidth());
            left = box.right;
        }
        EXPECT_FALSE(c.toolBox == 0 && ::IsWindowVisible(frame.GetToolBox().GetHandle()));
        // The right column: the colour bar on top, the layer window's bar
        // below it down to the status bar.
        const int column = frame.GetColorBar().GetPreferredWidth();
        const int right = client.right - column;
        const RECT colors = ChildRect(frame.GetColorBar().GetHandle());
        const RECT panes = ChildRect(frame.GetRightBar().GetHandle());
        EXPECT_EQ(colors.left, right);
        EXPECT_EQ(colors.top, 0);
        EXPECT_EQ(colors.right, client.right);
        EXPECT_EQ(colors.bottom - colors.top, frame.GetColorBar().GetPreferredHeight());
        EXPECT_EQ(panes.left, right);
        EXPECT_EQ(panes.top, colors.bottom);
        EXPECT_EQ(strip.left, left);
        EXPECT_EQ(strip.top, 0);
        EXPECT_EQ(strip.right, right);
        const int thickness = c.rulers ? frame.GetRulerThickness() : 0;
        EXPECT_EQ(view.left, left + thickness);
        EXPECT_EQ(view.top, strip.bottom + thickness);
        EXPECT_EQ(view.right, right);
        if (c.rulers) {
            const RECT horizontal = ChildRect(frame.GetRuler(false).GetHandle());
            const RECT vertical = ChildRect(frame.GetRuler(true).GetHandle());
            EXPECT_EQ(horizontal.top, strip.bottom);
            EXPECT_EQ(horizontal.bottom - horizontal.top, thickness);
            EXPECT_EQ(vertical.left, left);
            EXPECT_EQ(vertical.right - vertical.left, thickness);
            EXPECT_EQ(vertical.bottom, view.bottom);
        }
        EXPECT_EQ(::IsWindowVisible(frame.GetRuler(false).GetHandle()) != 0, c.rulers != 0);
        if (c.status) {
            const RECT status = ChildRect(frame.GetStatusBar().GetHandle());
            EXPECT_EQ(view.bottom, status.top);
            EXPECT_EQ(panes.bottom, status.top);
        } else {
            EXPECT_EQ(view.bottom, client.bottom);
            EXPECT_FALSE(::IsWindowVisible(frame.GetStatusBar().GetHandle()));
        }
    }
}

TEST_F(PaintFrameWindow, AnEmbeddedFrameStartsWithoutMenuToolBarAndStatusAndNeverChecksThem)
{
    CPaintFrame& frame = Make(true, true, L"Site");
    ASSERT_TRUE(frame.IsWindowAlive());
    EXPECT_EQ(::GetParent(frame.GetHandle()), m_parent.GetHandle());
    EXPECT_EQ(::GetDlgCtrlID(frame.GetHandle()), 77);
    EXPECT_EQ(frame.GetContext().Get(kit::kFrameShowMenu), 0);
    EXPECT_EQ(frame.GetContext().Get(kit::kFrameShowToolBar), 0);
    EXPECT_EQ(frame.GetContext().Get(kit::kFrameShowStatus), 0);
    EXPECT_FALSE(::IsWindowVisible(frame.GetStatusBar().GetHandle()));
    // A restricted viewer shows neither the colour box nor the layers: the
    // view reaches the right edge.
    EXPECT_FALSE(::IsWindowVisible(frame.GetColorBar().GetHandle()));
    RECT client{};
    ::GetClientRect(frame.GetHandle(), &client);
    EXPECT_EQ(ChildRect(frame.GetView().GetHandle()).right, client.right);
    // Even switched on, the embedded frame's bars show no check.
    Command(ID_PAINT_SHOW_STATUS);
    EXPECT_EQ(frame.GetContext().Get(kit::kFrameShowStatus), 1);
    for (UINT id : {ID_PAINT_SHOW_MENU, ID_PAINT_SHOW_TOOLBAR, ID_PAINT_SHOW_STATUS}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(MenuState(id).first);
        EXPECT_FALSE(MenuState(id).second);
    }
    frame.DestroyWindow();
    Pump();
    EXPECT_EQ(m_gone.destroyed, 1);
    EXPECT_EQ(Stored(L"SiteShowStatus"), 1);
    EXPECT_EQ(Stored(L"SiteShowMenu"), 0);
    // An embedded frame keeps no placement.
    EXPECT_EQ(Stored(L"SitePlacementFlags"), -1);
}

TEST_F(PaintFrameWindow, StoredKeysOverrideTheEmbeddingDefaults)
{
    m_settings.WriteInt(L"Paint", L"SiteShowStatus", 1);
    CPaintFrame& frame = Make(true, false, L"Site");
    EXPECT_EQ(frame.GetContext().Get(kit::kFrameShowStatus), 1);
    EXPECT_EQ(frame.GetContext().Get(kit::kFrameShowMenu), 0);
}

// ---- Command states ----

struct SStateCase
{
    UINT id;
    bool editor;
    bool viewer;
    bool empty;
};

// With a selection in the editor and the viewer; without a document.
const SStateCase kStateCases[] = {
    {ID_PAINT_EXIT, true, true, true},
    {ID_PAINT_HELP, true, true, true},
    {ID_PAINT_COPY, true, true, false},
    {ID_PAINT_COPY_ALPHA, true, true, false},
    {ID_PAINT_CUT, true, false, false},
    {ID_PAINT_CUT_ALPHA, true, false, false},
    {ID_PAINT_DELETE, true, false, false},
    {ID_PAINT_FILL, true, false, false},
    {ID_PAINT_FLIP_HORIZONTAL, true, false, false},
    {ID_PAINT_ROTATE_90, true, false, false},
    {ID_PAINT_UNDO, false, false, false},
    {ID_PAINT_REDO, false, false, false},
    {ID_PAINT_CANCEL, false, false, false},
    {ID_PAINT_SELECT_ALL, true, true, false},
    {ID_PAINT_SELECT_NONE, true, true, false},
    {ID_PAINT_SELECT_INVERT, true, true, false},
    {ID_PAINT_LAYER_NEW, true, false, false},
    {ID_PAINT_LAYER_DELETE, false, false, false},
    {ID_PAINT_IMAGE_FLIP_HORIZONTAL, true, false, false},
    {ID_PAINT_LAYER_MERGE_ALL, false, false, false},
};

TEST_F(PaintFrameWindow, CommandStatesFollowTheModeTable)
{
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode == 0 ? "editor" : mode == 1 ? "viewer" : "no document");
        if (m_frame != nullptr) {
            m_frame->DetachDocument();
            m_frame->DestroyWindow();
            Pump();
        }
        CPaintFrame& frame = Make(false, mode == 1);
        if (mode < 2) {
            Open(1, mode == 1);
            Select(RECT{4, 4, 20, 20});
        }
        for (const SStateCase& c : kStateCases) {
            SCOPED_TRACE(c.id);
            const bool expected = mode == 0 ? c.editor : mode == 1 ? c.viewer : c.empty;
            EXPECT_EQ(MenuState(c.id).first, expected);
            EXPECT_EQ(frame.IsCommandEnabled(c.id), expected);
        }
    }
}

TEST_F(PaintFrameWindow, UndoBecomesPossibleAfterAChangeAndRunsOnce)
{
    Make();
    Open();
    Select(RECT{0, 0, 8, 8});
    Command(ID_PAINT_DELETE);
    EXPECT_EQ(Pixel(2, 2), 0x00000000u);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_PAINT_UNDO));
    Command(ID_PAINT_UNDO);
    EXPECT_EQ(Pixel(2, 2), kLayerColor);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_PAINT_UNDO));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_PAINT_REDO));
}

TEST_F(PaintFrameWindow, ChangingCommandsAreRefusedInAViewerEvenWhenSent)
{
    Make(false, true);
    Open(1, true);
    Select(RECT{0, 0, 8, 8});
    for (UINT id : {ID_PAINT_DELETE, ID_PAINT_FILL, ID_PAINT_CUT, ID_PAINT_FLIP_HORIZONTAL}) {
        SCOPED_TRACE(id);
        Command(id);
        EXPECT_EQ(Pixel(2, 2), kLayerColor);
        EXPECT_FALSE(m_frame->GetEditor().GetUndoMgr().CanUndo());
    }
}

// ---- Keys ----

// A command whose key arrives while it is disabled does nothing.
TEST_F(PaintFrameWindow, DisabledCommandsAreNotRunFromTheirKeys)
{
    Make();
    Open();
    // Fill is enabled without a selection; from its key it fills the image.
    Command(ID_PAINT_FILL, 1);
    EXPECT_EQ(Pixel(30, 30), paint::CPaintFrameContext::kDefaultForeColor);
    // Delete needs a selection: its key does nothing without one ...
    Command(ID_PAINT_DELETE, 1);
    EXPECT_EQ(Pixel(30, 30), paint::CPaintFrameContext::kDefaultForeColor);
    // ... and clears only the selected pixels with one.
    Select(RECT{0, 0, 8, 8});
    Command(ID_PAINT_DELETE, 1);
    EXPECT_EQ(Pixel(2, 2), 0x00000000u);
    EXPECT_EQ(Pixel(30, 30), paint::CPaintFrameContext::kDefaultForeColor);
    // Cancel with nothing pending, Redo with nothing to redo: dropped.
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_PAINT_CANCEL));
    Command(ID_PAINT_REDO, 1);
    EXPECT_EQ(Pixel(2, 2), 0x00000000u);
}

TEST_F(PaintFrameWindow, TheDeleteKeyGoesThroughTheFramesTable)
{
    Make();
    Open();
    Select(RECT{0, 0, 8, 8});
    MSG key{m_frame->GetView().GetHandle(), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_TRUE(m_frame->PreTranslateMessage(&key));
    Pump();
    EXPECT_EQ(Pixel(2, 2), 0x00000000u);
    EXPECT_EQ(Pixel(30, 30), kLayerColor);
}

// The option strip's edit boxes keep their keys: Delete typed there edits
// the number, it does not clear the picture.
TEST_F(PaintFrameWindow, KeysTypedIntoAnEditBoxAreNotTheFramesCommands)
{
    Make();
    Open();
    Select(RECT{0, 0, 8, 8});
    HWND edit = ::CreateWindowExW(0, L"Edit", L"12", WS_CHILD, 0, 0, 40, 20, m_frame->GetHandle(), nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    MSG key{edit, WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_FALSE(m_frame->PreTranslateMessage(&key));
    Pump();
    EXPECT_EQ(Pixel(2, 2), kLayerColor);
    ::DestroyWindow(edit);
}

// ---- Edit menu transforms ----

TEST_F(PaintFrameWindow, FlipOfTheSelectionFloatsInTheMoveToolAndCommitsAsOneStep)
{
    constexpr uint32_t kMark = 0xFFFF0000u;
    Make();
    Open();
    // A mark in the selection's top-left pixel, in the layer and its work copy.
    m_document->GetLayer(0)->SetPixelAt(0, 0, kMark);
    m_frame->GetPaper()->GetWorkSurface().SetPixelAt(0, 0, kMark);
    Select(RECT{0, 0, 8, 8});
    Command(ID_PAINT_FLIP_HORIZONTAL);
    ASSERT_NE(m_frame->GetEditor().GetCurrentTool(), nullptr);
    EXPECT_STREQ(m_frame->GetEditor().GetCurrentTool()->GetName(), L"Move Tool");
    EXPECT_TRUE(m_frame->GetEditor().HasPendingEdit());
    // Leaving the tool commits the flipped pixels.
    EXPECT_TRUE(m_frame->ReactivateTool());
    EXPECT_FALSE(m_frame->GetEditor().HasPendingEdit());
    EXPECT_EQ(Pixel(7, 0), kMark);
    EXPECT_EQ(Pixel(0, 0), kLayerColor);
    EXPECT_EQ(Pixel(20, 20), kLayerColor);
    Command(ID_PAINT_UNDO);
    EXPECT_EQ(Pixel(0, 0), kMark);
    EXPECT_EQ(Pixel(7, 0), kLayerColor);
}

// Esc after a flip puts the selected pixels back where they were, in the
// work copy the view shows as in the layer, and records nothing.
TEST_F(PaintFrameWindow, EscAfterAFlipPutsTheSelectedPixelsBack)
{
    constexpr uint32_t kMark = 0xFFFF0000u;
    Make();
    Open();
    m_document->GetLayer(0)->SetPixelAt(0, 0, kMark);
    paint::CSurface& work = m_frame->GetPaper()->GetWorkSurface();
    work.SetPixelAt(0, 0, kMark);
    Select(RECT{0, 0, 8, 8});
    Command(ID_PAINT_FLIP_HORIZONTAL);
    ASSERT_TRUE(m_frame->GetEditor().HasPendingEdit());
    EXPECT_EQ(work.GetPixelAt(7, 0), kMark) << "the flipped pixels float";
    Command(ID_PAINT_CANCEL);
    EXPECT_FALSE(m_frame->GetEditor().HasPendingEdit());
    EXPECT_EQ(work.GetPixelAt(0, 0), kMark);
    for (int x = 1; x < 8; ++x)
        EXPECT_EQ(work.GetPixelAt(x, 0), kLayerColor) << x;
    EXPECT_EQ(work.GetPixelAt(4, 4), kLayerColor) << "nothing of the place left behind stays";
    EXPECT_TRUE(m_frame->ReactivateTool());
    EXPECT_EQ(Pixel(0, 0), kMark);
    EXPECT_EQ(Pixel(4, 4), kLayerColor);
    EXPECT_FALSE(m_frame->GetEditor().GetUndoMgr().CanUndo());
}

// ---- Flags ----

TEST_F(PaintFrameWindow, ViewTogglesFlipTheirFlagAndCheckAndAreSavedAtTheEnd)
{
    struct SToggleCase
    {
        UINT id;
        int flag;
        const wchar_t* key;
    };
    const SToggleCase cases[] = {
        {ID_PAINT_SHOW_RULERS, kit::kFrameShowRuler, L"ShowRuler"},
        {ID_PAINT_SHOW_TOOLBOX, kit::kFrameShowToolBox, L"ShowToolBox"},
        {ID_PAINT_SHOW_CELL, kit::kFrameShowCell, L"ShowCell"},
        {ID_PAINT_SHOW_CHECKBOARD, kit::kFrameShowCheckBoard, L"ShowCheckBoard"},
        {ID_PAINT_TRANSPARENT_BITMAP, kit::kFrameTransparentBitmap, L"TransparentBitmap"},
        {ID_PAINT_SHOW_STATUS, kit::kFrameShowStatus, L"ShowStatus"},
    };
    CPaintFrame& frame = Make(false, false, L"Viewer");
    Open();
    for (const SToggleCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(MenuState(c.id).second);
        Command(c.id);
        EXPECT_EQ(frame.GetContext().Get(c.flag), 0);
        EXPECT_FALSE(MenuState(c.id).second);
    }
    EXPECT_FALSE(::IsWindowVisible(frame.GetRuler(false).GetHandle()));
    EXPECT_FALSE(::IsWindowVisible(frame.GetToolBox().GetHandle()));
    Command(ID_PAINT_RENDER_ANTS_AND_MASK);
    EXPECT_TRUE(MenuState(ID_PAINT_RENDER_ANTS_AND_MASK).second);
    EXPECT_FALSE(MenuState(ID_PAINT_RENDER_ANTS).second);
    Command(ID_PAINT_GRID_AUTO);
    EXPECT_TRUE(MenuState(ID_PAINT_GRID_AUTO).second);
    // The history flag has no visible effect and stays 0.
    Command(ID_PAINT_SHOW_HISTORY);
    EXPECT_FALSE(MenuState(ID_PAINT_SHOW_HISTORY).second);
    frame.DetachDocument();
    frame.DestroyWindow();
    Pump();
    for (const SToggleCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Stored((std::wstring(L"Viewer") + c.key).c_str()), 0);
    }
    EXPECT_EQ(Stored(L"ViewerSelectionRenderMode"), 2);
    EXPECT_EQ(Stored(L"ViewerShowGrid"), 1);
    EXPECT_EQ(Stored(L"ViewerShowHistoryWindow"), 0);
    // A free frame keeps its placement under its prefix.
    EXPECT_EQ(Stored(L"ViewerLeft"), 40);
    EXPECT_EQ(m_gone.destroyed, 1);
}

// ---- Tools and layers ----

TEST_F(PaintFrameWindow, ToolCommandsSelectByPositionAndIgnoreOutOfRange)
{
    CPaintFrame& frame = Make();
    Open();
    const int move = frame.GetToolMgr().IndexOfName(L"Move Tool");
    ASSERT_GE(move, 0);
    Command(CPaintFrame::kFirstToolCommand + move);
    ASSERT_NE(frame.GetEditor().GetCurrentTool(), nullptr);
    EXPECT_STREQ(frame.GetEditor().GetCurrentTool()->GetName(), L"Move Tool");
    EXPECT_FALSE(frame.IsCommandEnabled(CPaintFrame::kLastToolCommand));
    Command(CPaintFrame::kLastToolCommand);
    EXPECT_STREQ(frame.GetEditor().GetCurrentTool()->GetName(), L"Move Tool");
}

TEST_F(PaintFrameWindow, TheNextLayerNameSkipsNamesTheImageHas)
{
    CPaintFrame& frame = Make();
    Open(2);
    ASSERT_EQ(m_document->GetLayerCount(), 2);
    m_document->SetLayerName(0, L"Background");
    m_document->SetLayerName(1, L"Layer 1");
    EXPECT_EQ(frame.GetLayerNameCounter(), 2);
    EXPECT_EQ(frame.MakeNextLayerName(), L"Layer 2");
    // A name already taken is passed over.
    m_document->SetLayerName(1, L"Layer 3");
    EXPECT_EQ(frame.MakeNextLayerName(), L"Layer 4");
}

// ---- Clipboard ----

TEST_F(PaintFrameWindow, CopyCutAndPasteGoThroughTheClipboard)
{
    CPaintFrame& frame = Make();
    Open();
    Select(RECT{8, 8, 24, 20});
    Command(ID_PAINT_COPY);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(Pixel(10, 10), kLayerColor);
    EXPECT_FALSE(frame.GetEditor().GetUndoMgr().CanUndo());

    Command(ID_PAINT_CUT);
    EXPECT_EQ(Pixel(10, 10), 0x00000000u);
    EXPECT_EQ(Pixel(30, 30), kLayerColor);
    EXPECT_TRUE(frame.GetEditor().GetUndoMgr().CanUndo());

    EXPECT_TRUE(frame.IsCommandEnabled(ID_PAINT_PASTE));
    Command(ID_PAINT_PASTE);
    // The picture floats in the Move tool at the selection's corner.
    ASSERT_NE(frame.GetEditor().GetCurrentTool(), nullptr);
    EXPECT_STREQ(frame.GetEditor().GetCurrentTool()->GetName(), L"Move Tool");
    EXPECT_TRUE(frame.GetEditor().HasPendingEdit());
    EXPECT_TRUE(frame.IsCommandEnabled(ID_PAINT_CANCEL));
}

TEST_F(PaintFrameWindow, PasteIsDisabledForAnEmptyClipboard)
{
    CPaintFrame& frame = Make();
    Open();
    ASSERT_TRUE(::OpenClipboard(frame.GetHandle()));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(frame.IsCommandEnabled(ID_PAINT_PASTE));
    Command(ID_PAINT_PASTE, 1);
    EXPECT_FALSE(frame.GetEditor().HasPendingEdit());
}

// ---- Selection files ----

TEST_F(PaintFrameWindow, SaveSelectionWritesTheMaskUnderTheChosenName)
{
    CFrameTestImageService service;
    service.chosen = L"C:\\pictures\\mask.png";
    Make();
    m_frame->SetImageService(&service);
    Open();
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_PAINT_SELECT_SAVE));
    Select(RECT{4, 4, 12, 10});
    ASSERT_TRUE(m_frame->IsCommandEnabled(ID_PAINT_SELECT_SAVE));
    Command(ID_PAINT_SELECT_SAVE);
    EXPECT_STREQ(service.offered, L"Selection.vqd");
    EXPECT_STREQ(service.savedPath, L"C:\\pictures\\mask.png");
    EXPECT_NE(std::wstring(service.savedExtension).find(L"png"), std::wstring::npos);
    ASSERT_TRUE(service.saved.IsValid());
    EXPECT_EQ(service.saved.GetWidth(), kImageWidth);
    EXPECT_EQ(service.saved.GetHeight(), kImageHeight);
}

TEST_F(PaintFrameWindow, LoadSelectionTakesThePictureThroughTheLoadDialog)
{
    CFrameTestImageService service;
    service.chosen = L"C:\\pictures\\mask.png";
    // Opaque on the left half, clear on the right: alpha is the channel.
    ASSERT_TRUE(service.picture.CreateZeroed(kImageWidth, kImageHeight, 32));
    ASSERT_TRUE(service.picture.FillRect(0, 0, kImageWidth / 2, kImageHeight, 0xFFFFFFFFu));
    Make();
    m_frame->SetImageService(&service);
    Open();
    ASSERT_TRUE(m_frame->IsCommandEnabled(ID_PAINT_SELECT_LOAD));
    {
        CDialogAutoCloser closer([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDOK); });
        Command(ID_PAINT_SELECT_LOAD);
        EXPECT_TRUE(closer.Ran());
    }
    EXPECT_STREQ(service.offered, L"Selection.vqd");
    ASSERT_FALSE(m_frame->GetSelection()->IsEmpty());
    const RECT bounds = m_frame->GetSelection()->GetBounds();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, kImageWidth / 2);
}

// ---- Placement ----

TEST_F(PaintFrameWindow, AFreeFrameWithoutAStoredPlacementOpensAtTheSystemDefault)
{
    m_frame = std::make_unique<CPaintFrame>();
    ASSERT_TRUE(m_frame->Create(nullptr, nullptr, 0, nullptr, L"free", false));
    Pump();
    EXPECT_TRUE(::IsWindowVisible(m_frame->GetHandle()));
    RECT rect{};
    ::GetWindowRect(m_frame->GetHandle(), &rect);
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GT(rect.bottom - rect.top, 0);
}

// ---- Owned frame ----

TEST_F(PaintFrameWindow, AnOwnedFrameTakesTheHostsPlaceAndGivesItBackOnClose)
{
    test::CRecordingWindowController controller;
    m_parent.CreateHidden(nullptr);
    m_frame = std::make_unique<CPaintFrame>();
    m_frame->SetWindowController(controller.Editor());
    m_frame->SetObserver(&m_gone);
    m_frame->SetCloaking(&m_cloaking);
    ASSERT_TRUE(m_frame->Create(m_parent.GetHandle(), nullptr, 0, nullptr, L"owned", false));
    Pump();
    const std::vector<std::string> opened{"placement", "hide"};
    EXPECT_EQ(controller.calls, opened);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ASSERT_TRUE(::GetWindowPlacement(m_frame->GetHandle(), &placement));
    EXPECT_TRUE(::EqualRect(&placement.rcNormalPosition, &controller.place));
    ::SendMessageW(m_frame->GetHandle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(m_frame->IsWindowAlive());
    EXPECT_EQ(controller.shown, 1);
    EXPECT_EQ(m_gone.destroyed, 1);
    // An owned frame leaves its placement to the host.
    EXPECT_EQ(Stored(L"Left"), -1);
}

} // namespace paint_frame_window_tests

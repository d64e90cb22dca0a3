#include "base/core/Platform.h"

#include "plugins/Paint/frame/PaintFrame.h"

#include "base/files/Path.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/dialogs/DialogAbout.h"
#include "plugins/Paint/dialogs/DialogRangeOptions.h"
#include "plugins/Paint/dialogs/DialogSelectionLoadOptions.h"
#include "plugins/Paint/dialogs/DialogSliderOptions.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/ImageService.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/text/TextTool.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/transform/SelectionMoveTool.h"
#include "plugins/Paint/utilities/Clipboard.h"
#include "window/colors/ColorBox.h"
#include "window/core/CmdUI.h"

#include <algorithm>

namespace paint {

namespace {

// A command-update record that only remembers the answer, for asking the
// frame whether a command may run.
class CCommandStateProbe : public CCmdUI
{
public:
    void Enable(bool enable) override { m_enabled = enable; }
    void SetCheck(int) override {}
    void SetText(const wchar_t*) override {}

    bool m_enabled = false;
};

// The commands that change the image: disabled and refused while the
// document is read-only.
constexpr UINT kChangingCommands[] = {
    ID_PAINT_UNDO,
    ID_PAINT_REDO,
    ID_PAINT_CUT,
    ID_PAINT_PASTE,
    ID_PAINT_CANVAS_SIZE,
    ID_PAINT_DELETE,
    ID_PAINT_CANCEL,
    ID_PAINT_FLIP_HORIZONTAL,
    ID_PAINT_FLIP_VERTICAL,
    ID_PAINT_ROTATE_90,
    ID_PAINT_ROTATE_180,
    ID_PAINT_ROTATE_270,
    ID_PAINT_IMAGE_SIZE,
    ID_PAINT_CUT_ALPHA,
    ID_PAINT_PASTE_ALPHA,
    ID_PAINT_LAYER_DELETE,
    ID_PAINT_LAYER_DUPLICATE,
    ID_PAINT_LAYER_MERGE,
    ID_PAINT_LAYER_PROPERTIES,
    ID_PAINT_LAYER_NEW,
    ID_PAINT_LAYER_UP,
    ID_PAINT_LAYER_DOWN,
    ID_PAINT_IMAGE_FLIP_HORIZONTAL,
    ID_PAINT_IMAGE_FLIP_VERTICAL,
    ID_PAINT_IMAGE_ROTATE_90,
    ID_PAINT_IMAGE_ROTATE_180,
    ID_PAINT_IMAGE_ROTATE_270,
    ID_PAINT_LAYER_MERGE_ALL,
    ID_PAINT_LAYER_FROM_SELECTION,
    ID_PAINT_FILL,
};

// The Image and Layers menus' commands.
constexpr UINT kImageCommands[] = {
    ID_PAINT_CANVAS_SIZE,          ID_PAINT_IMAGE_SIZE,       ID_PAINT_IMAGE_FLIP_HORIZONTAL,
    ID_PAINT_IMAGE_FLIP_VERTICAL,  ID_PAINT_IMAGE_ROTATE_90,  ID_PAINT_IMAGE_ROTATE_180,
    ID_PAINT_IMAGE_ROTATE_270,     ID_PAINT_LAYER_NEW,        ID_PAINT_LAYER_DELETE,
    ID_PAINT_LAYER_DUPLICATE,      ID_PAINT_LAYER_MERGE,      ID_PAINT_LAYER_UP,
    ID_PAINT_LAYER_DOWN,           ID_PAINT_LAYER_MERGE_ALL,  ID_PAINT_LAYER_FROM_SELECTION,
    ID_PAINT_SELECTION_FROM_LAYER, ID_PAINT_LAYER_PROPERTIES,
};

template <size_t N> bool IsIn(const UINT (&ids)[N], UINT id)
{
    for (UINT known : ids)
        if (known == id)
            return true;
    return false;
}

// The show flag a View menu toggle stands for; -1 for any other command.
int ToggledFlag(UINT id)
{
    switch (id) {
    case ID_PAINT_SHOW_MENU:
        return kit::kFrameShowMenu;
    case ID_PAINT_SHOW_TOOLBAR:
        return kit::kFrameShowToolBar;
    case ID_PAINT_SHOW_STATUS:
        return kit::kFrameShowStatus;
    case ID_PAINT_SHOW_TOOLBOX:
        return kit::kFrameShowToolBox;
    case ID_PAINT_SHOW_COLORBOX:
        return kit::kFrameShowColorBox;
    case ID_PAINT_SHOW_LAYERS:
        return kit::kFrameShowLayerWindow;
    case ID_PAINT_SHOW_HISTORY:
        return kit::kFrameShowHistoryWindow;
    case ID_PAINT_SHOW_CELL:
        return kit::kFrameShowCell;
    case ID_PAINT_SHOW_CHECKBOARD:
        return kit::kFrameShowCheckBoard;
    case ID_PAINT_SHOW_RULERS:
        return kit::kFrameShowRuler;
    case ID_PAINT_TRANSPARENT_BITMAP:
        return kit::kFrameTransparentBitmap;
    default:
        return -1;
    }
}

CString LoadCommandText(UINT id)
{
    CString text;
    if (const kit::CApplication* application = kit::GetApplication())
        application->LoadString(id, text);
    return text;
}

RECT SizedRect(POINT topLeft, const CImage& image)
{
    return RECT{topLeft.x, topLeft.y, topLeft.x + image.GetWidth(), topLeft.y + image.GetHeight()};
}

} // namespace

bool CPaintFrame::IsChangingCommand(UINT id) const
{
    return IsIn(kChangingCommands, id);
}

bool CPaintFrame::IsCommandEnabled(UINT id)
{
    CCommandStateProbe probe;
    probe.m_id = id;
    // OnUpdateCmdUI is virtual: a derived frame's states count too.
    OnUpdateCmdUI(&probe);
    return probe.m_enabled;
}

// ---- States ----

void CPaintFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    const UINT id = commandUI->m_id;
    if (IsChangingCommand(id) && IsReadOnly()) {
        commandUI->Enable(false);
        return;
    }
    if (IsIn(kImageCommands, id)) {
        if (!UpdateImageCommand(id, commandUI))
            commandUI->Enable(false);
        return;
    }
    if (UpdateEditCommand(commandUI))
        return;
    if (m_view.GetHandle() != nullptr && m_view.UpdateCommand(commandUI))
        return;
    if (id >= kFirstToolCommand && id <= kLastToolCommand) {
        commandUI->Enable(static_cast<int>(id - kFirstToolCommand) < m_toolMgr.GetCount());
        return;
    }
    commandUI->Enable(false);
}

bool CPaintFrame::ClipboardHasContent() const
{
    return GetClipboardImageFormat() > 0;
}

bool CPaintFrame::UpdateEditCommand(CCmdUI* commandUI)
{
    const UINT id = commandUI->m_id;
    const bool open = HasDocument();
    CSelection* selection = open ? GetSelection() : nullptr;
    const bool selected = selection != nullptr && !selection->IsEmpty();
    const int flag = ToggledFlag(id);
    if (flag >= 0) {
        commandUI->Enable(true);
        const bool bandFlag =
            flag == kit::kFrameShowMenu || flag == kit::kFrameShowToolBar || flag == kit::kFrameShowStatus;
        // An embedded frame never has these bars.
        commandUI->SetCheck(m_context.IsShown(flag) && !(bandFlag && IsEmbedded()) ? 1 : 0);
        return true;
    }
    switch (id) {
    case ID_PAINT_EXIT:
    case ID_PAINT_HELP:
    case ID_PAINT_ABOUT:
        commandUI->Enable(true);
        return true;
    case ID_PAINT_UNDO:
        commandUI->Enable(open && m_editor.GetUndoMgr().CanUndo());
        return true;
    case ID_PAINT_REDO:
        commandUI->Enable(open && m_editor.GetUndoMgr().CanRedo());
        return true;
    case ID_PAINT_CANCEL:
        commandUI->Enable(open && m_editor.HasPendingEdit());
        return true;
    case ID_PAINT_CUT:
    case ID_PAINT_COPY:
    case ID_PAINT_CUT_ALPHA:
    case ID_PAINT_COPY_ALPHA:
    case ID_PAINT_DELETE:
    case ID_PAINT_SELECT_NONE:
    case ID_PAINT_SELECT_INVERT:
    case ID_PAINT_SELECT_FEATHER:
    case ID_PAINT_SELECT_INFLATE:
    case ID_PAINT_SELECT_DEFLATE:
    case ID_PAINT_SELECT_THRESHOLD:
        commandUI->Enable(selected);
        return true;
    case ID_PAINT_SELECT_SAVE:
        commandUI->Enable(selected && GetImageService() != nullptr);
        return true;
    case ID_PAINT_SELECT_LOAD:
        commandUI->Enable(open && GetImageService() != nullptr);
        return true;
    case ID_PAINT_PASTE:
    case ID_PAINT_PASTE_ALPHA:
        commandUI->Enable(open && ClipboardHasContent());
        return true;
    case ID_PAINT_FILL:
    case ID_PAINT_FLIP_HORIZONTAL:
    case ID_PAINT_FLIP_VERTICAL:
    case ID_PAINT_ROTATE_90:
    case ID_PAINT_ROTATE_180:
    case ID_PAINT_ROTATE_270:
    case ID_PAINT_SELECT_ALL:
        commandUI->Enable(open);
        return true;
    case ID_PAINT_RENDER_ANTS:
    case ID_PAINT_RENDER_MASK:
    case ID_PAINT_RENDER_ANTS_AND_MASK:
        commandUI->Enable(true);
        commandUI->SetCheck(
            m_context.Get(kit::kFrameSelectionRenderMode) == static_cast<int>(id - ID_PAINT_RENDER_ANTS) ? 1
                                                                                                         : 0);
        return true;
    case ID_PAINT_GRID_NONE:
    case ID_PAINT_GRID_AUTO:
        commandUI->Enable(true);
        commandUI->SetCheck(m_context.Get(kit::kFrameShowGrid) == (id == ID_PAINT_GRID_AUTO ? 1 : 0) ? 1 : 0);
        return true;
    default:
        return false;
    }
}

// ---- Commands ----

bool CPaintFrame::OnFrameCommand(UINT id)
{
    if (IsChangingCommand(id) && IsReadOnly())
        return true;
    if (IsIn(kImageCommands, id))
        return OnImageCommand(id);
    if (id >= kFirstToolCommand && id <= kLastToolCommand) {
        SelectTool(static_cast<int>(id - kFirstToolCommand));
        return true;
    }
    const int flag = ToggledFlag(id);
    if (flag >= 0) {
        m_context.Toggle(flag);
        ApplyFlags();
        return true;
    }
    return OnEditCommand(id) || OnSelectionCommand(id) || OnViewCommand(id);
}

bool CPaintFrame::OnEditCommand(UINT id)
{
    const bool transparent = m_context.IsShown(kit::kFrameTransparentBitmap);
    switch (id) {
    case ID_PAINT_EXIT:
        ::SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    case ID_PAINT_HELP:
        ShowHelp();
        return true;
    case ID_PAINT_ABOUT:
        ShowAbout();
        return true;
    case ID_PAINT_UNDO:
        if (HasDocument()) {
            ReactivateTool();
            m_editor.GetUndoMgr().Undo();
        }
        return true;
    case ID_PAINT_REDO:
        if (HasDocument()) {
            ReactivateTool();
            m_editor.GetUndoMgr().Redo();
        }
        return true;
    case ID_PAINT_CANCEL:
        m_editor.CancelPendingEdit();
        return true;
    case ID_PAINT_COPY:
        CopyToClipboard(false, transparent);
        return true;
    case ID_PAINT_CUT:
        CopyToClipboard(true, transparent);
        return true;
    case ID_PAINT_COPY_ALPHA:
        CopyToClipboard(false, true);
        return true;
    case ID_PAINT_CUT_ALPHA:
        CopyToClipboard(true, true);
        return true;
    case ID_PAINT_PASTE:
        Paste(transparent);
        return true;
    case ID_PAINT_PASTE_ALPHA:
        Paste(true);
        return true;
    case ID_PAINT_DELETE:
        FillArea(true);
        return true;
    case ID_PAINT_FILL:
        FillArea(false);
        return true;
    case ID_PAINT_FLIP_HORIZONTAL:
    case ID_PAINT_FLIP_VERTICAL:
    case ID_PAINT_ROTATE_90:
    case ID_PAINT_ROTATE_180:
    case ID_PAINT_ROTATE_270:
        TransformArea(id);
        return true;
    default:
        return false;
    }
}

bool CPaintFrame::OnSelectionCommand(UINT id)
{
    CSelection* selection = GetSelection();
    switch (id) {
    case ID_PAINT_SELECT_ALL:
        if (selection != nullptr) {
            ReactivateTool();
            selection->SelectAll();
        }
        return true;
    case ID_PAINT_SELECT_NONE:
        if (selection != nullptr && !selection->IsEmpty()) {
            ReactivateTool();
            selection->SelectNone();
        }
        return true;
    case ID_PAINT_SELECT_INVERT:
        if (selection != nullptr && !selection->IsEmpty()) {
            ReactivateTool();
            selection->Invert();
        }
        return true;
    case ID_PAINT_SELECT_FEATHER:
    case ID_PAINT_SELECT_INFLATE:
    case ID_PAINT_SELECT_DEFLATE: {
        if (selection == nullptr || selection->IsEmpty())
            return true;
        CDialogRangeOptions dialog(m_window);
        dialog.SetTitle(LoadCommandText(id == ID_PAINT_SELECT_FEATHER   ? IDS_PAINT_FEATHER_TITLE
                                        : id == ID_PAINT_SELECT_INFLATE ? IDS_PAINT_INFLATE_TITLE
                                                                        : IDS_PAINT_DEFLATE_TITLE));
        dialog.SetLabel(LoadCommandText(IDS_PAINT_RADIUS_LABEL));
        dialog.SetRange(0, 100);
        dialog.SetValue(5);
        if (dialog.DoModal() != IDOK)
            return true;
        ReactivateTool();
        // The dialog keeps the value inside its range.
        const int radius = dialog.GetValue();
        if (id == ID_PAINT_SELECT_FEATHER)
            selection->Feather(radius);
        else if (id == ID_PAINT_SELECT_INFLATE)
            selection->Expand(radius);
        else
            selection->Contract(radius);
        return true;
    }
    case ID_PAINT_SELECT_SAVE:
        SaveSelection();
        return true;
    case ID_PAINT_SELECT_LOAD:
        LoadSelection();
        return true;
    case ID_PAINT_SELECT_THRESHOLD: {
        if (selection == nullptr || selection->IsEmpty())
            return true;
        CDialogSliderOptions dialog(m_window);
        dialog.SetTitle(LoadCommandText(IDS_PAINT_THRESHOLD_TITLE));
        dialog.SetLabel(LoadCommandText(IDS_PAINT_THRESHOLD_LABEL));
        dialog.SetRange(0, 255);
        dialog.SetValue(128);
        if (dialog.DoModal() != IDOK)
            return true;
        ReactivateTool();
        selection->Threshold(dialog.GetValue());
        return true;
    }
    default:
        return false;
    }
}

bool CPaintFrame::OnViewCommand(UINT id)
{
    switch (id) {
    case ID_PAINT_RENDER_ANTS:
    case ID_PAINT_RENDER_MASK:
    case ID_PAINT_RENDER_ANTS_AND_MASK: {
        const int mode = static_cast<int>(id - ID_PAINT_RENDER_ANTS);
        if (m_context.Get(kit::kFrameSelectionRenderMode) != mode) {
            m_context.Set(kit::kFrameSelectionRenderMode, mode);
            ApplyBoardFlags();
        }
        return true;
    }
    case ID_PAINT_GRID_NONE:
    case ID_PAINT_GRID_AUTO:
        m_context.Set(kit::kFrameShowGrid, id == ID_PAINT_GRID_AUTO ? 1 : 0);
        ApplyBoardFlags();
        return true;
    default:
        return false;
    }
}

bool CPaintFrame::SaveSelection()
{
    CSelection* selection = GetSelection();
    CImageService* service = GetImageService();
    if (selection == nullptr || selection->IsEmpty() || service == nullptr)
        return false;
    CString path(kSelectionFileName);
    if (!service->ShowSaveDialog(m_window, path) || path.IsEmpty())
        return false;
    CString extension;
    GetPathExtension(path, extension);
    return service->SaveImage(path, selection->GetMask(), extension);
}

bool CPaintFrame::LoadSelection()
{
    CSelection* selection = GetSelection();
    CImageService* service = GetImageService();
    if (selection == nullptr || service == nullptr)
        return false;
    CString path(kSelectionFileName);
    if (!service->ShowOpenDialog(m_window, path) || path.IsEmpty())
        return false;
    CImage image;
    if (!service->LoadImage(path, image))
        return false;
    CDialogSelectionLoadOptions dialog(m_window);
    if (dialog.DoModal() != IDOK)
        return false;
    ReactivateTool();
    return selection->SelectFromImage(image, dialog.GetChannel(), dialog.GetOperation());
}

void CPaintFrame::ShowAbout()
{
    CDialogAbout dialog(m_window, GetImageService());
    dialog.DoModal();
}

// ---- The area and its pixels ----

bool CPaintFrame::GetArea(RECT& area)
{
    CPaintPaper* paper = GetPaper();
    CImageSurface* layer = m_editor.GetActiveLayer();
    if (paper == nullptr || layer == nullptr)
        return false;
    const RECT whole{0, 0, layer->GetWidth(), layer->GetHeight()};
    CSelection& selection = paper->GetSelection();
    area = whole;
    if (!selection.IsEmpty() && !::IntersectRect(&area, &selection.GetBounds(), &whole))
        return false;
    return !::IsRectEmpty(&area);
}

CImageSurface* CPaintFrame::StartAreaSurface(const RECT& area, CSurface& surface)
{
    CImageSurface* layer = m_editor.GetActiveLayer();
    if (GetPaper() == nullptr || layer == nullptr || ::IsRectEmpty(&area))
        return nullptr;
    if (!surface.Create(area.right - area.left, area.bottom - area.top) || !surface.Clear())
        return nullptr;
    return layer;
}

bool CPaintFrame::CopyArea(const RECT& area, CSurface& copy)
{
    CImageSurface* layer = StartAreaSurface(area, copy);
    if (layer == nullptr)
        return false;
    const RECT inside{0, 0, copy.GetWidth(), copy.GetHeight()};
    CSelection& selection = GetPaper()->GetSelection();
    if (selection.IsEmpty())
        return copy.Copy(inside, *layer, area);
    return copy.CopyMasked(inside, selection.GetMask(), area, *layer, area);
}

bool CPaintFrame::MakeAreaBackground(const RECT& area, CSurface& background)
{
    CImageSurface* layer = StartAreaSurface(area, background);
    if (layer == nullptr)
        return false;
    const RECT inside{0, 0, background.GetWidth(), background.GetHeight()};
    CSelection& selection = GetPaper()->GetSelection();
    if (selection.IsEmpty())
        return true;
    return background.Copy(inside, *layer, area) &&
           background.FillMasked(inside, selection.GetMask(), area, 0x00000000u);
}

bool CPaintFrame::FloatImage(const CSurface& image, const CSurface& background, const RECT& area,
                             POINT topLeft)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr || m_editor.GetActiveLayer() == nullptr || !image.IsValid())
        return false;
    if (!SelectToolByName(L"Move Tool"))
        return false;
    auto* tool = dynamic_cast<CSelectionMoveTool*>(m_toolMgr.FindByName(L"Move Tool"));
    if (tool == nullptr)
        return false;
    // What the moved pixels leave behind goes into the work surface, kept by
    // the tool so that Esc puts the place back; the move command it records
    // at its commit takes both the place left and the place the image lands.
    const RECT placed = SizedRect(topLeft, image);
    if (!::IsRectEmpty(&area) && background.IsValid())
        return tool->FloatOver(image, background, area, placed);
    return tool->PlaceFloating(image, placed, placed);
}

bool CPaintFrame::FillArea(bool transparent)
{
    CPaintPaper* paper = GetPaper();
    RECT area{};
    if (paper == nullptr)
        return false;
    ReactivateTool();
    if (!GetArea(area))
        return false;
    uint32_t color = 0x00000000u;
    if (!transparent) {
        CColorBox* box = GetColorBox();
        color = box != nullptr ? box->GetForeColor() : CPaintFrameContext::kDefaultForeColor;
    }
    CSurface& work = paper->GetWorkSurface();
    CSelection& selection = paper->GetSelection();
    bool filled = false;
    if (selection.IsEmpty()) {
        filled = work.Fill(area, color);
    } else {
        filled = work.FillMasked(area, selection.GetMask(), area, color);
    }
    return filled && paper->RecordRegion(area);
}

bool CPaintFrame::TransformArea(UINT id)
{
    ReactivateTool();
    RECT area{};
    if (!GetArea(area))
        return false;
    CSurface copy;
    CSurface background;
    if (!CopyArea(area, copy) || !MakeAreaBackground(area, background))
        return false;
    bool done = false;
    switch (id) {
    case ID_PAINT_FLIP_HORIZONTAL:
        done = copy.Flip(false);
        break;
    case ID_PAINT_FLIP_VERTICAL:
        done = copy.Flip(true);
        break;
    case ID_PAINT_ROTATE_90:
        done = copy.Rotate(90);
        break;
    case ID_PAINT_ROTATE_180:
        done = copy.Rotate(180);
        break;
    case ID_PAINT_ROTATE_270:
        done = copy.Rotate(270);
        break;
    default:
        break;
    }
    if (!done)
        return false;
    POINT topLeft{area.left, area.top};
    if (id != ID_PAINT_FLIP_HORIZONTAL && id != ID_PAINT_FLIP_VERTICAL) {
        // A turned area stays centred where it was.
        topLeft.x = area.left + (area.right - area.left) / 2 - copy.GetWidth() / 2;
        topLeft.y = area.top + (area.bottom - area.top) / 2 - copy.GetHeight() / 2;
    }
    return FloatImage(copy, background, area, topLeft);
}

// ---- Clipboard ----

bool CPaintFrame::CopyToClipboard(bool cut, bool withAlpha)
{
    ReactivateTool();
    CPaintPaper* paper = GetPaper();
    RECT area{};
    if (paper == nullptr || !GetArea(area))
        return false;
    CSurface copy;
    if (!CopyArea(area, copy))
        return false;
    if (cut) {
        CSurface& work = paper->GetWorkSurface();
        CSelection& selection = paper->GetSelection();
        if (selection.IsEmpty()) {
            work.Fill(area, 0x00000000u);
        } else {
            work.FillMasked(area, selection.GetMask(), area, 0x00000000u);
        }
        paper->RecordRegion(area);
    }
    CColorBox* box = GetColorBox();
    const uint32_t back = box != nullptr ? box->GetBackColor() : CPaintFrameContext::kDefaultBackColor;
    return CopySurfaceToClipboard(m_window, copy, withAlpha, back & 0x00FFFFFFu);
}

bool CPaintFrame::Paste(bool withAlpha)
{
    ReactivateTool();
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr || m_editor.GetActiveLayer() == nullptr)
        return false;
    const int format = GetClipboardImageFormat();
    if (format <= 0)
        return false;
    // Where the pasted picture lands: the top left of what the view shows,
    // inside the image, and not above or left of the selection.
    // The board lies at the root's origin and holds the paper at its bounds.
    const POINT origin = m_view.GetScrollOrigin();
    const RECT& bounds = paper->GetBounds();
    POINT target = paper->ViewToCanvas(POINT{origin.x - bounds.left, origin.y - bounds.top});
    target.x = std::max<LONG>(0, target.x);
    target.y = std::max<LONG>(0, target.y);
    CSelection& selection = paper->GetSelection();
    if (!selection.IsEmpty()) {
        target.x = std::max(target.x, selection.GetBounds().left);
        target.y = std::max(target.y, selection.GetBounds().top);
    }
    if (format == CF_TEXT) {
        // Text becomes a text block of the text tool at that point.
        CString text;
        if (!ReadClipboardText(m_window, text) || text.IsEmpty() || !SelectToolByName(L"TextTool"))
            return false;
        auto* tool = dynamic_cast<CTextTool*>(m_toolMgr.FindByName(L"TextTool"));
        return tool != nullptr && tool->PasteText(target, text);
    }
    CImageSurface picture;
    {
        CImage image;
        if (!ReadClipboardImage(m_window, image, withAlpha) || !picture.CopyImage(image))
            return false;
    }
    CSurface floating;
    if (!floating.CopyFromAs32(picture))
        return false;
    CSurface none;
    return FloatImage(floating, none, RECT{0, 0, 0, 0}, target);
}

} // namespace paint

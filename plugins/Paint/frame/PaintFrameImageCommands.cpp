#include "base/core/Platform.h"

#include "plugins/Paint/frame/PaintFrame.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/PaintMainFrameResources.h"
#include "plugins/Paint/commands/DuplicateLayerCommand.h"
#include "plugins/Paint/commands/FlipCommand.h"
#include "plugins/Paint/commands/LayerPropertiesCommand.h"
#include "plugins/Paint/commands/MergeLayerCommand.h"
#include "plugins/Paint/commands/NewDeleteLayerCommand.h"
#include "plugins/Paint/commands/ReplaceCommand.h"
#include "plugins/Paint/commands/ResizeCommand.h"
#include "plugins/Paint/commands/RotateCommand.h"
#include "plugins/Paint/commands/StretchCommand.h"
#include "plugins/Paint/commands/SwapLayerCommand.h"
#include "plugins/Paint/dialogs/DialogCanvasProperties.h"
#include "plugins/Paint/dialogs/DialogLayerProperties.h"
#include "plugins/Paint/dialogs/DialogSelectionLoadOptions.h"
#include "plugins/Paint/dialogs/DialogStretch.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/utilities/Messages.h"
#include "window/colors/ColorBox.h"
#include "window/core/CmdUI.h"

#include <memory>
#include <string>

// The Image and Layers menus of the paint frame. Every change goes through
// the editor's history as one command, so that one Undo takes it back; the
// active layer follows the layer the user was working on.

namespace paint {

namespace {

// Runs a prepared command through the history; on failure the command goes
// and the document is as before.
template <class Command> bool RunCommand(CPaintEditor& editor, std::unique_ptr<Command>& command)
{
    std::unique_ptr<CCommand> owned(command.release());
    return editor.GetUndoMgr().Execute(owned);
}

constexpr UINT kImageCommandIds[] = {
    ID_PAINT_CANVAS_SIZE,          ID_PAINT_IMAGE_SIZE,       ID_PAINT_IMAGE_FLIP_HORIZONTAL,
    ID_PAINT_IMAGE_FLIP_VERTICAL,  ID_PAINT_IMAGE_ROTATE_90,  ID_PAINT_IMAGE_ROTATE_180,
    ID_PAINT_IMAGE_ROTATE_270,     ID_PAINT_LAYER_NEW,        ID_PAINT_LAYER_DELETE,
    ID_PAINT_LAYER_DUPLICATE,      ID_PAINT_LAYER_MERGE,      ID_PAINT_LAYER_UP,
    ID_PAINT_LAYER_DOWN,           ID_PAINT_LAYER_MERGE_ALL,  ID_PAINT_LAYER_FROM_SELECTION,
    ID_PAINT_SELECTION_FROM_LAYER, ID_PAINT_LAYER_PROPERTIES,
};

bool IsImageCommand(UINT id)
{
    for (UINT known : kImageCommandIds) {
        if (known == id)
            return true;
    }
    return false;
}

void ShowSizeFailure(HWND owner, UINT textId, SIZE size)
{
    const kit::CApplication* application = kit::GetApplication();
    CString format;
    CString caption;
    if (application != nullptr) {
        application->LoadString(textId, format);
        application->LoadString(IDS_PAINT_FRAME_TITLE, caption);
    }
    CString text;
    text.Format(format, static_cast<int>(size.cx), static_cast<int>(size.cy));
    ShowMessage(owner, text, caption, MB_OK | MB_ICONERROR);
}

} // namespace

bool CPaintFrame::UpdateImageCommand(UINT id, CCmdUI* commandUI)
{
    if (commandUI == nullptr)
        return false;
    const bool open = HasDocument();
    const int count = open ? m_editor.GetLayerCount() : 0;
    const int active = m_editor.GetActiveLayerIndex();
    const bool hasActive = open && m_editor.GetActiveLayer() != nullptr;
    // Only Selection from Layer leaves the image as it is; the others wait
    // for a writable document.
    const bool writable = open && !IsReadOnly();
    bool enable = false;
    switch (id) {
    case ID_PAINT_CANVAS_SIZE:
    case ID_PAINT_IMAGE_SIZE:
    case ID_PAINT_IMAGE_FLIP_HORIZONTAL:
    case ID_PAINT_IMAGE_FLIP_VERTICAL:
    case ID_PAINT_IMAGE_ROTATE_90:
    case ID_PAINT_IMAGE_ROTATE_180:
    case ID_PAINT_IMAGE_ROTATE_270:
    case ID_PAINT_LAYER_NEW:
        enable = writable;
        break;
    case ID_PAINT_LAYER_DELETE:
        enable = writable && count > 1 && hasActive;
        break;
    case ID_PAINT_LAYER_DUPLICATE:
    case ID_PAINT_LAYER_PROPERTIES:
        enable = writable && hasActive;
        break;
    case ID_PAINT_LAYER_MERGE:
        enable = writable && hasActive && active > 0;
        break;
    case ID_PAINT_LAYER_UP:
        enable = writable && count > 1 && hasActive && active < count - 1;
        break;
    case ID_PAINT_LAYER_DOWN:
        enable = writable && count > 1 && hasActive && active > 0;
        break;
    case ID_PAINT_LAYER_MERGE_ALL:
        enable = writable && count > 1;
        break;
    case ID_PAINT_LAYER_FROM_SELECTION: {
        CSelection* selection = GetSelection();
        enable = writable && selection != nullptr && !selection->IsEmpty();
        break;
    }
    case ID_PAINT_SELECTION_FROM_LAYER:
        enable = hasActive;
        break;
    default:
        return false;
    }
    commandUI->Enable(enable);
    return true;
}

bool CPaintFrame::OnImageCommand(UINT id)
{
    if (!IsImageCommand(id))
        return false;
    // A key may ask for a command its menu item would show disabled: the
    // same state decides here.
    if (!IsCommandEnabled(id))
        return true;
    CPaintPaper* paper = GetPaper();
    CPaintDocument* document = m_editor.GetDocument();
    if (paper == nullptr || document == nullptr)
        return true;
    // The tool's pending work lands in the layer before the layers change.
    ReactivateTool();
    const int active = m_editor.GetActiveLayerIndex();
    const int count = m_editor.GetLayerCount();
    switch (id) {
    case ID_PAINT_CANVAS_SIZE: {
        const SIZE size = document->GetImageSize();
        CDialogCanvasProperties dialog(m_window);
        dialog.SetSize(size.cx, size.cy);
        if (dialog.DoModal() != IDOK)
            return true;
        const SIZE wanted{dialog.GetWidth(), dialog.GetHeight()};
        if (wanted.cx == size.cx && wanted.cy == size.cy)
            return true;
        CColorBox* box = GetColorBox();
        const uint32_t color = box != nullptr ? box->GetBackColor() : CPaintFrameContext::kDefaultBackColor;
        auto command = std::make_unique<CResizeCommand>();
        if (!command->Init(paper, wanted, static_cast<uint32_t>(dialog.GetAnchorFlags()), color) ||
            !RunCommand(m_editor, command))
            ShowSizeFailure(m_window, IDS_PAINT_CANVAS_SIZE_FAILED, wanted);
        return true;
    }
    case ID_PAINT_IMAGE_SIZE: {
        const SIZE size = document->GetImageSize();
        CDialogStretch dialog(m_window);
        dialog.SetStartSize(size.cx, size.cy);
        if (dialog.DoModal() != IDOK)
            return true;
        const SIZE wanted{dialog.GetWidth(), dialog.GetHeight()};
        if (wanted.cx == size.cx && wanted.cy == size.cy)
            return true;
        auto command = std::make_unique<CStretchCommand>();
        if (!command->InitOperation(paper, wanted) || !RunCommand(m_editor, command))
            ShowSizeFailure(m_window, IDS_PAINT_STRETCH_FAILED, wanted);
        return true;
    }
    case ID_PAINT_IMAGE_FLIP_HORIZONTAL:
    case ID_PAINT_IMAGE_FLIP_VERTICAL: {
        auto command = std::make_unique<CFlipCommand>();
        if (command->InitOperation(paper, id == ID_PAINT_IMAGE_FLIP_VERTICAL))
            RunCommand(m_editor, command);
        return true;
    }
    case ID_PAINT_IMAGE_ROTATE_90:
    case ID_PAINT_IMAGE_ROTATE_180:
    case ID_PAINT_IMAGE_ROTATE_270: {
        const int angle = id == ID_PAINT_IMAGE_ROTATE_90 ? 90 : id == ID_PAINT_IMAGE_ROTATE_180 ? 180 : 270;
        auto command = std::make_unique<CRotateCommand>();
        if (command->InitOperation(paper, angle))
            RunCommand(m_editor, command);
        return true;
    }
    case ID_PAINT_LAYER_NEW:
    case ID_PAINT_LAYER_FROM_SELECTION: {
        const SIZE size = document->GetImageSize();
        CImageSurface layer;
        if (id == ID_PAINT_LAYER_NEW) {
            if (!layer.CreateLayer(size.cx, size.cy))
                return true;
        } else {
            CSelection* selection = GetSelection();
            if (selection == nullptr || !layer.CopyFromAs32(selection->GetMask()))
                return true;
            layer.SetOpacity(255);
        }
        layer.SetName(MakeNextLayerName());
        layer.SetVisible(true);
        // Above the active layer; on top when none is.
        const int index = active >= 0 && active < count ? active + 1 : count;
        auto command = std::make_unique<CNewDeleteLayerCommand>();
        if (command->Init(paper, index, &layer, true) && RunCommand(m_editor, command))
            m_editor.SetActiveLayer(index, true);
        return true;
    }
    case ID_PAINT_LAYER_DELETE: {
        auto command = std::make_unique<CNewDeleteLayerCommand>();
        if (!command->Init(paper, active, nullptr, false) || !RunCommand(m_editor, command))
            return true;
        const int left = m_editor.GetLayerCount();
        m_editor.SelectLayer(active < left ? active : left - 1, true);
        return true;
    }
    case ID_PAINT_LAYER_DUPLICATE: {
        const CImageSurface* source = m_editor.GetActiveLayer();
        CImageSurface copy;
        if (source == nullptr || !copy.CopyLayer(*source))
            return true;
        copy.SetOpacity(source->GetOpacity());
        copy.SetName(MakeNextLayerName());
        copy.SetVisible(true);
        auto command = std::make_unique<CNewDeleteLayerCommand>();
        if (command->Init(paper, active + 1, &copy, true) && RunCommand(m_editor, command))
            m_editor.SetActiveLayer(active + 1, true);
        return true;
    }
    case ID_PAINT_LAYER_MERGE: {
        auto command = std::make_unique<CMergeLayerCommand>();
        if (command->InitOperation(paper, active) && RunCommand(m_editor, command))
            m_editor.SetActiveLayer(active - 1, true);
        return true;
    }
    case ID_PAINT_LAYER_UP:
    case ID_PAINT_LAYER_DOWN: {
        const int other = id == ID_PAINT_LAYER_UP ? active + 1 : active - 1;
        auto command = std::make_unique<CSwapLayerCommand>();
        if (command->Init(paper, active, other) && RunCommand(m_editor, command))
            m_editor.SetActiveLayer(other, true);
        return true;
    }
    case ID_PAINT_LAYER_MERGE_ALL: {
        CMultiLayerImage flattened;
        if (!flattened.CopyFrom(document->GetLayers()) || !flattened.Flatten())
            return true;
        auto command = std::make_unique<CReplaceCommand>();
        if (command->Init(paper, flattened) && RunCommand(m_editor, command))
            m_editor.SetActiveLayer(0, true);
        return true;
    }
    case ID_PAINT_SELECTION_FROM_LAYER: {
        CImageSurface* layer = m_editor.GetActiveLayer();
        CSelection* selection = GetSelection();
        if (layer == nullptr || selection == nullptr)
            return true;
        CDialogSelectionLoadOptions dialog(m_window);
        if (dialog.DoModal() != IDOK)
            return true;
        selection->SelectFromImage(*layer, dialog.GetChannel(), dialog.GetOperation());
        return true;
    }
    case ID_PAINT_LAYER_PROPERTIES: {
        CImageSurface* layer = m_editor.GetActiveLayer();
        if (layer == nullptr)
            return true;
        CDialogLayerProperties dialog(m_window);
        dialog.SetName(CString(layer->GetName().c_str()));
        dialog.SetOpacity(layer->GetOpacity());
        if (dialog.DoModal() != IDOK)
            return true;
        const std::wstring name(static_cast<const wchar_t*>(dialog.GetName()));
        const uint8_t opacity = static_cast<uint8_t>(dialog.GetOpacity());
        if (name == layer->GetName() && opacity == layer->GetOpacity())
            return true;
        auto command = std::make_unique<CLayerPropertiesCommand>();
        if (command->Init(paper, active, name, opacity))
            RunCommand(m_editor, command);
        return true;
    }
    default:
        return false;
    }
}

} // namespace paint

#include "base/core/Platform.h"

#include "plugins/Paint/editor/PaintEditor.h"

#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/document/PaintDocument.h"

namespace paint {

bool CPaintEditor::Attach(CPaintDocument* document)
{
    if (document == nullptr || !m_undo.Attach(document))
        return false;
    m_document = document;
    return true;
}

bool CPaintEditor::Detach()
{
    m_undo.Reset();
    m_document = nullptr;
    return true;
}

int CPaintEditor::GetLayerCount() const
{
    return m_document != nullptr ? m_document->GetLayerCount() : 0;
}

CImageSurface* CPaintEditor::GetLayer(int index) const
{
    return m_document != nullptr ? m_document->GetLayer(index) : nullptr;
}

CImageSurface* CPaintEditor::GetActiveLayer() const
{
    // The index may outlive its layer (a deletion the canvas has not yet
    // answered); the document's lookup gives null then.
    return GetLayer(m_activeLayer);
}

bool CPaintEditor::SetActiveLayer(int index, bool force)
{
    if (m_document == nullptr || index < 0 || index >= m_document->GetLayerCount())
        return false;
    if (index == m_activeLayer && !force)
        return true;
    const int oldIndex = m_activeLayer;
    m_activeLayer = index;
    NotifyObservers<CPaintEditorObserver>([oldIndex, index](CPaintEditorObserver* observer) {
        observer->OnActiveLayerChanged(oldIndex, index);
    });
    return true;
}

bool CPaintEditor::SelectLayer(int index, bool force)
{
    // The tool settles its pending work on the old layer before the switch.
    ReactivateTool();
    return SetActiveLayer(index, force);
}

bool CPaintEditor::SetCurrentTool(CTool* tool)
{
    if (tool != nullptr && !tool->CanActivate())
        return false;
    if (m_tool != nullptr)
        m_tool->OnDeactivate();
    m_tool = tool;
    if (m_tool != nullptr)
        m_tool->OnActivate();
    return true;
}

bool CPaintEditor::ReactivateTool()
{
    return SetCurrentTool(m_tool);
}

bool CPaintEditor::HasPendingEdit() const
{
    return m_tool != nullptr && m_tool->HasPendingEdit();
}

bool CPaintEditor::CancelPendingEdit()
{
    if (!HasPendingEdit())
        return false;
    return m_tool->CancelEdit();
}

bool CPaintEditor::IsDirty() const
{
    return (m_document != nullptr && m_document->IsModified() != 0) || HasPendingEdit();
}

bool CPaintEditor::IsReadOnly() const
{
    return m_document == nullptr || m_document->IsReadOnly();
}

} // namespace paint

#include "base/core/Platform.h"

#include "plugins/Paint/service/EditorPaint.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

int CEditorPaint::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEditor))
        return 0;
    if (object != nullptr)
        *object = static_cast<IEditor*>(this);
    return 1;
}

const wchar_t* CEditorPaint::GetName()
{
    kit::LoadLibraryText(IDS_PAINT_EDITOR_NAME, m_name);
    return m_name;
}

const wchar_t* CEditorPaint::GetDescription()
{
    kit::LoadLibraryText(IDS_PAINT_EDITOR_DESCRIPTION, m_description);
    return m_description;
}

HICON CEditorPaint::GetIcon(int, int size)
{
    return kit::LoadLibraryIcon(IDI_PAINT_EDITOR, size);
}

} // namespace paint

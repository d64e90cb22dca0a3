#include "base/core/Platform.h"

#include "plugins/Paint/service/EditorProviderPaint.h"

#include "plugins/Paint/PaintServiceResources.h"
#include "plugins/Paint/service/EnumEditorsPaint.h"

#include <new>

namespace paint {

CEditorProviderPaint::CEditorProviderPaint(IService* service)
    : CProviderBase(service, kEnabledKey, IDS_PAINT_EDITOR_PROVIDER_NAME,
                    IDS_PAINT_EDITOR_PROVIDER_DESCRIPTION)
{}

int CEditorProviderPaint::EnumEditors(IEnumEditors** editors)
{
    if (editors == nullptr)
        return 0;
    if (!m_editors) {
        m_editors.Attach(new (std::nothrow) CEnumEditorsPaint(this));
        if (!m_editors)
            return 0;
    }
    m_editors->Reset();
    *editors = m_editors.Get();
    return 1;
}

} // namespace paint

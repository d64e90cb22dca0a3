#include "base/core/Platform.h"

#include "plugins/Paint/service/ViewerProviderPaint.h"

#include "plugins/Paint/PaintServiceResources.h"
#include "plugins/Paint/service/EnumViewersPaint.h"

#include <new>

namespace paint {

CViewerProviderPaint::CViewerProviderPaint(IService* service)
    : CProviderBase(service, kEnabledKey, IDS_PAINT_VIEWER_PROVIDER_NAME,
                    IDS_PAINT_VIEWER_PROVIDER_DESCRIPTION)
{}

int CViewerProviderPaint::EnumViewers(IEnumViewers** viewers)
{
    if (viewers == nullptr)
        return 0;
    if (!m_viewers) {
        m_viewers.Attach(new (std::nothrow) CEnumViewersPaint(this));
        if (!m_viewers)
            return 0;
    }
    m_viewers->Reset();
    *viewers = m_viewers.Get();
    return 1;
}

} // namespace paint

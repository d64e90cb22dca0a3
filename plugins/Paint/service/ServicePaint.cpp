#include "base/core/Platform.h"

#include "plugins/Paint/service/ServicePaint.h"

#include "plugins/Paint/service/EditorProviderPaint.h"
#include "plugins/Paint/service/ViewerProviderPaint.h"

#include <new>

namespace paint {

bool CServicePaint::OnInitialize()
{
    // A second Initialize starts the list afresh rather than listing the
    // providers twice.
    Providers().RemoveAll();
    Providers().Add(new (std::nothrow) CEditorProviderPaint(this));
    Providers().Add(new (std::nothrow) CViewerProviderPaint(this));
    return true;
}

} // namespace paint

#include "base/core/Platform.h"

#include "plugins/Pupilite/service/ServicePupilite.h"

#include "plugins/Pupilite/service/EditorProviderPupilite.h"

#include <new>

namespace pupilite {

bool CServicePupilite::OnInitialize()
{
    // A second Initialize starts the list afresh rather than listing the
    // provider twice.
    Providers().RemoveAll();
    Providers().Add(new (std::nothrow) CEditorProviderPupilite(this));
    return true;
}

} // namespace pupilite

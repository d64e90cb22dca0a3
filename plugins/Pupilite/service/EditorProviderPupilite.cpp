#include "base/core/Platform.h"

#include "plugins/Pupilite/service/EditorProviderPupilite.h"

#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/service/EnumEditorsPupilite.h"

#include <new>

namespace pupilite {

CEditorProviderPupilite::CEditorProviderPupilite(IService* service)
    : CProviderBase(service, kEnabledKey, IDS_PUPILITE_PROVIDER_NAME, IDS_PUPILITE_PROVIDER_DESCRIPTION)
{}

int CEditorProviderPupilite::EnumEditors(IEnumEditors** editors)
{
    if (editors == nullptr)
        return 0;
    if (!m_editors) {
        m_editors.Attach(new (std::nothrow) CEnumEditorsPupilite(this));
        if (!m_editors)
            return 0;
    }
    m_editors->Reset();
    *editors = m_editors.Get();
    return 1;
}

} // namespace pupilite

#include "base/core/Platform.h"

#include "plugins/Pupilite/service/EditorPupilite.h"

#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/service/EditorServicePupilite.h"

namespace pupilite {

CEditorPupilite::CEditorPupilite(IEditorProvider* provider)
    : CEditorBase(provider, 1, 3, IDS_PUPILITE_EDITOR_NAME, IDS_PUPILITE_EDITOR_DESCRIPTION,
                  IDI_PUPILITE_EDITOR)
{}

int CEditorPupilite::CreateService(IEditorService** session)
{
    return NewWorker<CEditorServicePupilite>(session);
}

} // namespace pupilite

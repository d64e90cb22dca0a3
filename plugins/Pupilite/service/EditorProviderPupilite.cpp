#include "base/core/Platform.h"

#include "plugins/Pupilite/service/EditorProviderPupilite.h"

#include "plugins/Pupilite/PupiliteResources.h"

namespace pupilite {

CEditorProviderPupilite::CEditorProviderPupilite(IService* service)
    : CEditorProviderBase(service, IDS_PUPILITE_PROVIDER_NAME, IDS_PUPILITE_PROVIDER_DESCRIPTION)
{}

} // namespace pupilite

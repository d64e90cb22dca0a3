#include "base/core/Platform.h"

#include "plugins/Pupilite/service/EnumEditorsPupilite.h"

#include "plugins/Pupilite/service/EditorPupilite.h"

#include <new>

namespace pupilite {

CEnumEditorsPupilite::CEnumEditorsPupilite(IEditorProvider* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CEditorPupilite(provider));
}

} // namespace pupilite

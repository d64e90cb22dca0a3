#include "base/core/Platform.h"

#include "services/basic/cropboard/EnumEditorsBasic.h"

#include "services/basic/cropboard/EditorCropboard.h"

#include <new>

CEnumEditorsBasic::CEnumEditorsBasic(IEditorProvider* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CEditorCropboard(provider));
}

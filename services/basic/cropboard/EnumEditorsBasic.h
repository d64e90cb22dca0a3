#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

// The Basic service's editors: the crop board alone, made with the editor
// provider as its owner.
class CEnumEditorsBasic final : public CEnumBasic<IEnumEditors, IEditor, IID_IEnumEditors>
{
public:
    explicit CEnumEditorsBasic(IEditorProvider* provider);

protected:
    ~CEnumEditorsBasic() override = default;
};

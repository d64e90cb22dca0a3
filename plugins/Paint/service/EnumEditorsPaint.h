#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The editors of the paint editor provider: the paint editor alone, made
// with the provider as its owner. Owned by the provider, which outlives it.
class CEnumEditorsPaint final : public CEnumBasic<IEnumEditors, IEditor, IID_IEnumEditors>
{
public:
    explicit CEnumEditorsPaint(IEditorProvider* provider);

private:
    ~CEnumEditorsPaint() override = default;
};

} // namespace paint

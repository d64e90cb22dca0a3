#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

namespace pupilite {

// The editors of the red-eye editor provider: the red-eye editor alone, made
// with the provider as its owner. Owned by the provider, which outlives it.
class CEnumEditorsPupilite final : public CEnumBasic<IEnumEditors, IEditor, IID_IEnumEditors>
{
public:
    explicit CEnumEditorsPupilite(IEditorProvider* provider);

private:
    ~CEnumEditorsPupilite() override = default;
};

} // namespace pupilite

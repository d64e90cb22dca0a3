#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/EditorBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace paint {

// The paint editor as the host lists it: a command of its own (style 2,
// index 2, so command 47251 + 2) for every format, taking the current image
// in memory (input mode 2). Each run is an editing worker it makes. Owned by
// the provider's editor enumerator; holds its provider, not owned. Main
// thread.
class CEditorPaint final : public kit::CEditorBase
{
public:
    explicit CEditorPaint(IEditorProvider* provider);

    // A new editing worker (the caller releases it); 0 for a null
    // out-pointer or when memory runs out. Defined beside the worker.
    int CreateService(IEditorService** session) override;

private:
    ~CEditorPaint() override = default;
};

} // namespace paint

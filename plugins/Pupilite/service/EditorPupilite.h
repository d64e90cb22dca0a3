#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/EditorBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace pupilite {

// The red-eye editor as the host lists it: a command of its own (style 1,
// index 3, so command 47251 + 3) for every format, taking the current image
// in memory (input mode 2). Each run is an editing service it makes. Owned by
// the provider's editor enumerator; holds its provider, not owned. Main
// thread.
class CEditorPupilite final : public kit::CEditorBase
{
public:
    explicit CEditorPupilite(IEditorProvider* provider);

    // A new editing service (the caller releases it); 0 for a null
    // out-pointer or when memory runs out.
    int CreateService(IEditorService** session) override;

private:
    ~CEditorPupilite() override = default;
};

} // namespace pupilite

#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/EditorProviderBase.h"
#include "plugins/Pupilite/service/EnumEditorsPupilite.h"
#include "services/model/ServiceInterfaces.h"

namespace pupilite {

// The red-eye service's editor provider: lends the one enumerator of its
// editors (the red-eye editor alone), made on the first request and rewound
// on every one. Its enabled flag is "EditorProvider". Made by the service's
// provider list on the main thread; owns the enumerator.
class CEditorProviderPupilite final : public kit::CEditorProviderBase<CEnumEditorsPupilite>
{
public:
    explicit CEditorProviderPupilite(IService* service);

private:
    ~CEditorProviderPupilite() override = default;
};

} // namespace pupilite

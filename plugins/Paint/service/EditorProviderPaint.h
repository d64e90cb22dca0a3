#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/EditorProviderBase.h"
#include "plugins/Paint/service/EnumEditorsPaint.h"
#include "services/model/ServiceInterfaces.h"

namespace paint {

// The paint service's editor provider: lends the one enumerator of its
// editors (the paint editor alone), made on the first request and rewound on
// every one. Its enabled flag is "EditorProvider". Made by the service's
// provider list on the main thread; owns the enumerator.
class CEditorProviderPaint final : public kit::CEditorProviderBase<CEnumEditorsPaint>
{
public:
    explicit CEditorProviderPaint(IService* service);

private:
    ~CEditorProviderPaint() override = default;
};

} // namespace paint

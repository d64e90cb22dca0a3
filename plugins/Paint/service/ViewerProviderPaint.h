#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ViewerProviderBase.h"
#include "plugins/Paint/service/EnumViewersPaint.h"
#include "services/model/ServiceInterfaces.h"

namespace paint {

// The paint service's viewer provider: lends the one enumerator of its
// viewers (the paint viewer in a window of its own, then its embedded
// form), made on the first request and rewound on every one. Its enabled
// flag is "ViewerProvider". Made by the service's provider list on the main
// thread; owns the enumerator.
class CViewerProviderPaint final : public kit::CViewerProviderBase<CEnumViewersPaint>
{
public:
    explicit CViewerProviderPaint(IService* service);

private:
    ~CViewerProviderPaint() override = default;
};

} // namespace paint

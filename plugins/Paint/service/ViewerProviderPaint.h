#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Kit/ProviderBase.h"
#include "services/model/ServiceInterfaces.h"

namespace paint {

// The paint service's viewer provider: lends the one enumerator of its
// viewers (the paint viewer in a window of its own, then its embedded
// form), made on the first request and rewound on every one. Its enabled
// flag is "ViewerProvider". Made by the service's provider list on the main
// thread; owns the enumerator.
class CViewerProviderPaint final : public kit::CProviderBase<IViewerProvider, IID_IViewerProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"ViewerProvider";

    explicit CViewerProviderPaint(IService* service);

    // 0 for a null out-pointer or when the enumerator cannot be made; the
    // enumerator stays the provider's.
    int EnumViewers(IEnumViewers** viewers) override;

private:
    ~CViewerProviderPaint() override = default;

    CKnownPtr<IEnumViewers> m_viewers;
};

} // namespace paint

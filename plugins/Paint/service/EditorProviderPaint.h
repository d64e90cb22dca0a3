#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Kit/ProviderBase.h"
#include "services/model/ServiceInterfaces.h"

namespace paint {

// The paint service's editor provider: lends the one enumerator of its
// editors (the paint editor alone), made on the first request and rewound on
// every one. Its enabled flag is "EditorProvider". Made by the service's
// provider list on the main thread; owns the enumerator.
class CEditorProviderPaint final : public kit::CProviderBase<IEditorProvider, IID_IEditorProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"EditorProvider";

    explicit CEditorProviderPaint(IService* service);

    // 0 for a null out-pointer or when the enumerator cannot be made; the
    // enumerator stays the provider's.
    int EnumEditors(IEnumEditors** editors) override;

private:
    ~CEditorProviderPaint() override = default;

    CKnownPtr<IEnumEditors> m_editors;
};

} // namespace paint

#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/basic/ProviderBasic.h"
#include "services/basic/cropboard/EnumEditorsBasic.h"

// The Basic service's editor provider: the crop board. Its enumerator is made
// on the first request, kept, rewound on every request and released with the
// provider (and with it the editor). Main thread.
class CEditorProviderBasic final : public CProviderBasic<IEditorProvider, IID_IEditorProvider>
{
public:
    explicit CEditorProviderBasic(IService* service) : CProviderBasic(service, L"EditorProvider", 1691, 1692)
    {}

    // 0 for a null out-pointer or when the enumerator cannot be made.
    int EnumEditors(IEnumEditors** editors) override
    {
        if (editors == nullptr)
            return 0;
        if (!m_editors)
            m_editors.Attach(new (std::nothrow) CEnumEditorsBasic(this));
        if (!m_editors)
            return 0;
        m_editors->Reset();
        *editors = m_editors.Get();
        return 1;
    }

protected:
    ~CEditorProviderBasic() override = default;

private:
    CKnownPtr<CEnumEditorsBasic> m_editors;
};

#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/LentEnumerator.h"
#include "plugins/Kit/ProviderBase.h"
#include "services/model/ServiceInterfaces.h"

namespace kit {

// A plug-in service's editor provider: lends the one enumerator of its
// editors, a TEditors made with the provider as its owner. Its enabled flag
// is "EditorProvider". Made by the service's provider list on the main
// thread; owns the enumerator.
template <class TEditors>
class CEditorProviderBase : public CProviderBase<IEditorProvider, IID_IEditorProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"EditorProvider";

    // The enumerator stays the provider's.
    int EnumEditors(IEnumEditors** editors) override
    {
        return m_editors.Lend(static_cast<IEditorProvider*>(this), editors);
    }

protected:
    CEditorProviderBase(IService* service, UINT nameId, UINT descriptionId)
        : CProviderBase(service, kEnabledKey, nameId, descriptionId)
    {}
    ~CEditorProviderBase() override = default;

private:
    CLentEnumerator<IEnumEditors, TEditors> m_editors;
};

} // namespace kit

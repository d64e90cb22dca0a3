#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's editor provider. Listed with its name and enabled flag; its crop-board editor comes
// with the crop board.
class CEditorProviderBasic final : public CProviderBasic<IEditorProvider, IID_IEditorProvider>
{
public:
    explicit CEditorProviderBasic(IService* service) : CProviderBasic(service, L"EditorProvider", 1691, 1692)
    {}

    int EnumEditors(IEnumEditors** editors) override
    {
        if (editors != nullptr)
            *editors = nullptr;
        return 0;
    }

protected:
    ~CEditorProviderBasic() override = default;
};

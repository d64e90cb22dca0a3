#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"

// The built-in image processors in menu order, with null entries where the
// menus show separators: 48 entries, 45 processors. Each processor is made
// with the processor provider as its owner.
class CEnumProcessorsBasic final : public CEnumBasic<IEnumProcessors, IProcessor, IID_IEnumProcessors>
{
public:
    explicit CEnumProcessorsBasic(IProcessorProvider* provider);

protected:
    ~CEnumProcessorsBasic() override = default;
};

#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"

// The Resource service's two file types, ".exe" and ".dll", made anew for
// every request and owned by the caller.
class CEnumFileTypesResource final : public CEnumBasic<IEnumFileTypes, IFileType, IID_IEnumFileTypes>
{
public:
    explicit CEnumFileTypesResource(IService* service);

protected:
    ~CEnumFileTypesResource() override = default;
};

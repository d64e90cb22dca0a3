#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"

namespace quillset {

// The brush-set service's two file types, ".abr" then ".jbr", each described
// as a brush file in the plug-in's language, with flags 3 and format number
// 0. Made anew for every request and owned by the caller.
class CEnumFileTypesQuillset final : public CEnumBasic<IEnumFileTypes, IFileType, IID_IEnumFileTypes>
{
public:
    static constexpr int kFileTypeFlags = 3;

    CEnumFileTypesQuillset();

private:
    ~CEnumFileTypesQuillset() override = default;
};

} // namespace quillset

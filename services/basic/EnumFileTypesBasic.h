#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/EnumBasic.h"

// The Basic service's nineteen file types, made anew for every request and
// owned by the caller. Each type's number is its row in the table below,
// which is also its icon index; the two folder-like pseudo types have -1.
class CEnumFileTypesBasic final : public CEnumBasic<IEnumFileTypes, IFileType, IID_IEnumFileTypes>
{
public:
    explicit CEnumFileTypesBasic(IService* service);

protected:
    ~CEnumFileTypesBasic() override = default;

private:
    CString m_imageDescription;
    CString m_folderDescription;
};

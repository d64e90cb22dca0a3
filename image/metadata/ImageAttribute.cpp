#include "base/core/Platform.h"

#include "image/metadata/ImageAttribute.h"

int CImageAttribute::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IAttribute))
        return 0;
    if (object != nullptr)
        *object = static_cast<IAttribute*>(this);
    return 1;
}

void CImageAttribute::Release()
{
    delete this;
}

const void* CImageAttribute::GetComparableValue(const IAttribute* other, uint32_t size) const
{
    if (other == nullptr || other->GetType() != m_type || other->GetValueSize() < size)
        return nullptr;
    return other->GetValue();
}

#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ServiceInterfaces.h"

#include <new>
#include <vector>

namespace archive {

// The archive service's enumerators: a list fixed at construction that owns
// its elements, and a cursor that starts before the first one. Next lends the
// next element (a null out-pointer only advances) and answers 0 at the end,
// staying there until Reset. An element whose creation failed is left out.
// Used by one thread at a time.
template <class TEnum, class TElement, const GUID& Iid> class CEnumArchive : public TEnum
{
public:
    CEnumArchive(const CEnumArchive&) = delete;
    CEnumArchive& operator=(const CEnumArchive&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, Iid))
            return 0;
        if (object != nullptr)
            *object = static_cast<TEnum*>(this);
        return 1;
    }
    void Release() override { delete this; }

    int Next(TElement** element) override
    {
        if (m_next >= m_elements.size())
            return 0;
        TElement* current = m_elements[m_next++].Get();
        if (element != nullptr)
            *element = current;
        return 1;
    }
    void Reset() override { m_next = 0; }

    int GetCount() const { return static_cast<int>(m_elements.size()); }

protected:
    CEnumArchive() = default;
    ~CEnumArchive() override = default;

    // Takes the element over; a null one (a failed creation) is left out.
    void Append(TElement* element)
    {
        CKnownPtr<TElement> owned(element);
        if (!owned)
            return;
        try {
            m_elements.push_back(std::move(owned));
        } catch (const std::bad_alloc&) {
        }
    }

private:
    std::vector<CKnownPtr<TElement>> m_elements;
    size_t m_next = 0;
};

} // namespace archive

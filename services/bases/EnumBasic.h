#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceInterfaces.h"

#include <new>
#include <vector>

// The one design of the services' enumerators: a list fixed at
// construction, owned (every element that is not null is released with the
// enumerator), and a current index that starts before the first element.
// A null element stands for "no object here" (a menu separator). An
// element whose creation failed is left out and the rest keep their order.
// Used by one thread at a time.
template <class TEnum, class TElement, const GUID& Iid> class CEnumBasic : public TEnum
{
public:
    CEnumBasic(const CEnumBasic&) = delete;
    CEnumBasic& operator=(const CEnumBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, Iid))
            return 0;
        if (object != nullptr)
            *object = static_cast<TEnum*>(this);
        return 1;
    }
    void Release() override { delete this; }

    // Past the last element it answers 0 and stays there until Reset.
    int Next(TElement** element) override
    {
        if (m_index + 1 >= static_cast<int>(m_elements.size()))
            return 0;
        ++m_index;
        if (element != nullptr)
            *element = m_elements[static_cast<size_t>(m_index)];
        return 1;
    }
    void Reset() override { m_index = -1; }

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // Lent; null for a separator or an index outside the list.
    TElement* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_elements[static_cast<size_t>(index)] : nullptr;
    }

protected:
    explicit CEnumBasic(IKnown* owner) : m_owner(owner) {}
    virtual ~CEnumBasic()
    {
        for (TElement* element : m_elements) {
            if (element != nullptr)
                element->Release();
        }
    }

    IKnown* GetOwner() const { return m_owner; }

    // Takes the element; a null one (failed creation) is left out.
    void Append(TElement* element)
    {
        if (element == nullptr)
            return;
        try {
            m_elements.push_back(element);
        } catch (const std::bad_alloc&) {
            element->Release();
        }
    }
    void AppendSeparator()
    {
        try {
            m_elements.push_back(nullptr);
        } catch (const std::bad_alloc&) {
        }
    }

private:
    IKnown* m_owner;
    std::vector<TElement*> m_elements;
    int m_index = -1;
};

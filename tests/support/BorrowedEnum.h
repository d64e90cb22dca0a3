#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <vector>

namespace test {

// An enumerator over a list of borrowed objects, handed out one by one by
// Next; the list belongs to whoever made the enumerator and must outlive it.
template <class TEnum, class TObject> class CBorrowedEnum final : public TEnum
{
public:
    explicit CBorrowedEnum(const std::vector<TObject*>* objects) : m_objects(objects) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int Next(TObject** object) override
    {
        if (m_next >= m_objects->size())
            return 0;
        if (object != nullptr)
            *object = (*m_objects)[m_next];
        ++m_next;
        return 1;
    }
    void Reset() override { m_next = 0; }

protected:
    ~CBorrowedEnum() override = default;

private:
    const std::vector<TObject*>* m_objects;
    size_t m_next = 0;
};

} // namespace test

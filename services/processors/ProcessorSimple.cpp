#include "base/core/Platform.h"

#include "services/processors/ProcessorSimple.h"

#include "services/processors/ProcessorServiceSimple.h"

#include <new>

namespace {

struct CSimpleKind
{
    UINT nameId;
    UINT categoryId;
};

// By kind: gray and invert opacity sit with the colours and the background,
// the others with their filter families.
constexpr CSimpleKind kKinds[CProcessorSimple::kKindCount] = {
    {1677, 2011}, {1679, 2019}, {1665, 2022}, {1667, 1928}, {1669, 1928}, {1673, 1929}, {2028, 2027},
};

} // namespace

CProcessorSimple::CProcessorSimple(IProcessorProvider* provider, int kind)
    : CProcessorBase(provider), m_kind(kind >= 0 && kind < kKindCount ? kind : kGray)
{}

UINT CProcessorSimple::GetNameId() const
{
    return kKinds[m_kind].nameId;
}

UINT CProcessorSimple::GetCategoryId() const
{
    return kKinds[m_kind].categoryId;
}

IProcessorService* CProcessorSimple::NewService()
{
    return new (std::nothrow) CProcessorServiceSimple(this, m_kind);
}

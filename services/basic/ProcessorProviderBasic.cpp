#include "base/core/Platform.h"

#include "services/basic/ProcessorProviderBasic.h"

#include <new>

int CProcessorProviderBasic::EnumProcessors(IEnumProcessors** processors)
{
    if (processors == nullptr)
        return 0;
    if (!m_processors)
        m_processors.Attach(new (std::nothrow) CEnumProcessorsBasic(this));
    if (!m_processors)
        return 0;
    m_processors->Reset();
    *processors = m_processors.Get();
    return 1;
}

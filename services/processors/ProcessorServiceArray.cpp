#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceArray.h"

CProcessorServiceArray::CProcessorServiceArray(const CProcessorServiceArray& other)
{
    *this = other;
}

CProcessorServiceArray& CProcessorServiceArray::operator=(const CProcessorServiceArray& other)
{
    if (this == &other)
        return *this;
    // Cloned into a fresh list first, so a failure half-way never leaves this
    // array with a mix of old and new services.
    std::vector<CKnownPtr<IProcessorService>> copies;
    copies.reserve(other.m_services.size());
    for (const CKnownPtr<IProcessorService>& service : other.m_services) {
        IProcessorService* clone = service->Clone();
        if (clone != nullptr)
            copies.emplace_back(clone);
    }
    m_services = std::move(copies);
    return *this;
}

IProcessorService* CProcessorServiceArray::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_services[static_cast<size_t>(index)].Get();
}

bool CProcessorServiceArray::Add(IProcessorService* service)
{
    if (service == nullptr)
        return false;
    m_services.emplace_back(service);
    return true;
}

bool CProcessorServiceArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_services.erase(m_services.begin() + index);
    return true;
}

bool CProcessorServiceArray::AddClone(IProcessorService* service)
{
    if (service == nullptr)
        return false;
    return Add(service->Clone());
}

bool CProcessorServiceArray::InsertAt(int index, IProcessorService* service)
{
    if (service == nullptr || index < 0 || index > GetCount())
        return false;
    m_services.emplace(m_services.begin() + index, service);
    return true;
}

IProcessorService* CProcessorServiceArray::DetachAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    IProcessorService* service = m_services[static_cast<size_t>(index)].Detach();
    m_services.erase(m_services.begin() + index);
    return service;
}

int CProcessorServiceArray::RemoveAll()
{
    const int count = GetCount();
    // In order, first to last, as the chain runs them.
    for (CKnownPtr<IProcessorService>& service : m_services)
        service.Reset();
    m_services.clear();
    return count;
}

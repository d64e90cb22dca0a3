#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ExplorerInterfaces.h"

#include <vector>

// An ordered chain of configured processors, run one after the other on an
// image. The array owns one reference to each service; a copy holds clones
// (IProcessorService::Clone), so two arrays never share a service whose
// options one of them might change. A service whose Clone fails is left out
// of the copy. Not thread-safe; one owner at a time.
class CProcessorServiceArray
{
public:
    CProcessorServiceArray() = default;
    CProcessorServiceArray(const CProcessorServiceArray& other);
    CProcessorServiceArray& operator=(const CProcessorServiceArray& other);
    CProcessorServiceArray(CProcessorServiceArray&&) noexcept = default;
    CProcessorServiceArray& operator=(CProcessorServiceArray&&) noexcept = default;
    ~CProcessorServiceArray() = default;

    int GetCount() const { return static_cast<int>(m_services.size()); }
    // Borrowed; null for a position out of range.
    IProcessorService* GetAt(int index) const;
    // Takes over the caller's reference; a null service is refused (false).
    bool Add(IProcessorService* service);
    bool RemoveAt(int index);
    void RemoveAll() { m_services.clear(); }

private:
    std::vector<CKnownPtr<IProcessorService>> m_services;
};

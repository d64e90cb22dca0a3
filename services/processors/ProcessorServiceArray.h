#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ExplorerInterfaces.h"

#include <vector>

// An ordered chain of configured processors, run one after the other on an
// image. The array owns one reference to each service; a copy holds clones
// (IProcessorService::Clone), so two arrays never share a service whose
// options one of them might change. A service whose Clone fails is left out
// of the copy, so a caller that must run the whole chain compares GetCount.
// Not thread-safe; one owner at a time.
//
// Moving a step is DetachAt followed by InsertAt at the new index; the
// detached service is the caller's in between.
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
    // Appends a clone; the argument stays the caller's. False for null or
    // when the clone cannot be made.
    bool AddClone(IProcessorService* service);
    // Before index, index equal to the count appending. False for an index
    // outside 0 to the count or a null service, which then stays the
    // caller's.
    bool InsertAt(int index, IProcessorService* service);
    // Releases the service; false for an index out of range.
    bool RemoveAt(int index);
    // Takes the service out without releasing it and hands it to the
    // caller; null for an index out of range.
    IProcessorService* DetachAt(int index);
    // Releases every service in order; the count there was.
    int RemoveAll();

private:
    std::vector<CKnownPtr<IProcessorService>> m_services;
};

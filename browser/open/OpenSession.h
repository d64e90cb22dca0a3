#pragma once

#include "base/core/Platform.h"

#include "browser/filters/CompiledFilter.h"
#include "browser/filters/Filter.h"
#include "browser/open/OpenRequest.h"

class IServiceManager;

// The open request of the controller's current browse with its sources, its
// filter (compiled only when it has criteria) and the location the first
// source stands for, as its source provider resolves it.
//
// Threading: the controller opens it on the window thread before it starts
// the search and closes it only after the search has stopped, so the search
// thread reads it without a lock. Nothing here locks.
class COpenSession
{
public:
    // The manager that finds the source provider; lent, may be null (then
    // no location is resolved).
    explicit COpenSession(IServiceManager* manager = nullptr) : m_manager(manager) {}
    virtual ~COpenSession() = default;

    COpenSession(const COpenSession&) = delete;
    COpenSession& operator=(const COpenSession&) = delete;

    void SetServiceManager(IServiceManager* manager) { m_manager = manager; }
    IServiceManager* GetServiceManager() const { return m_manager; }

    // False when already open (the caller closes first). Copies the request
    // and its addresses; the filter (null for none) is kept only when it has
    // criteria, so that a filter the user left empty filters nothing.
    bool Open(const COpenRequest& request, const CFilter* filter);
    // 0 when not open, else clears everything and answers 1.
    int Close();
    bool IsOpen() const { return m_open != 0; }

    // The first source's location through its source provider: 1 when it
    // resolved, 0 when there is no source or the provider cannot resolve it
    // (the location is then left as it was), -11 without a provider.
    int ResolveLocation();
    // The location when there is one, else the first source.
    bool GetLocation(CString& location) const;
    void SetLocation(const wchar_t* location) { m_location = location != nullptr ? location : L""; }
    // False without sources; otherwise whether the first one is not empty.
    bool GetFirstSource(CString& source) const;
    int GetSourceCount() const { return m_sources.GetSize(); }
    // Null when index is out of range.
    const wchar_t* GetSource(int index) const;
    // Appends copies of every source.
    void AppendSources(CStringArray& sources) const;

    const COpenRequest& GetRequest() const { return m_request; }
    bool HasFilter() const { return m_hasFilter != 0; }
    const CFilter& GetFilter() const { return m_filter; }
    const CCompiledFilter& GetCompiledFilter() const { return m_compiledFilter; }

private:
    IServiceManager* m_manager = nullptr;
    COpenRequest m_request;
    CStringArray m_sources;
    int32_t m_hasFilter = 0;
    CFilter m_filter;
    CCompiledFilter m_compiledFilter;
    int32_t m_open = 0;
    CString m_location;
};

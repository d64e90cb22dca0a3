#include "base/core/Platform.h"

#include "browser/open/OpenSession.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceManager.h"

bool COpenSession::Open(const COpenRequest& request, const CFilter* filter)
{
    if (IsOpen())
        return false;
    m_request = request;
    m_sources.RemoveAll();
    for (int i = 0; i < request.addresses.GetSize(); ++i)
        m_sources.Add(request.addresses[i]);
    m_hasFilter = 0;
    m_filter.Clear();
    m_compiledFilter = CCompiledFilter();
    if (filter != nullptr && filter->HasCriteria() && CompileFilter(*filter, m_compiledFilter)) {
        m_filter = *filter;
        m_hasFilter = 1;
    }
    ResolveLocation();
    m_open = 1;
    return true;
}

int COpenSession::Close()
{
    if (!IsOpen())
        return 0;
    m_request.Clear();
    m_hasFilter = 0;
    m_filter.Clear();
    m_compiledFilter = CCompiledFilter();
    m_location = L"";
    m_sources.RemoveAll();
    m_open = 0;
    return 1;
}

int COpenSession::ResolveLocation()
{
    if (m_sources.GetSize() == 0)
        return 0;
    const wchar_t* source = m_sources[0];
    ISourceProvider* provider = m_manager != nullptr ? m_manager->FindSourceProvider(source) : nullptr;
    if (provider == nullptr)
        return kResultNoSourceProvider;
    CKnownPtr<CStringImpl> resolved(new CStringImpl());
    if (provider->ResolveUri(source, resolved.Get()) <= 0)
        return 0;
    m_location = resolved->GetString();
    return 1;
}

bool COpenSession::GetLocation(CString& location) const
{
    if (!m_location.IsEmpty()) {
        location = m_location;
        return true;
    }
    return GetFirstSource(location);
}

bool COpenSession::GetFirstSource(CString& source) const
{
    if (m_sources.GetSize() == 0)
        return false;
    source = m_sources[0];
    return !source.IsEmpty();
}

const wchar_t* COpenSession::GetSource(int index) const
{
    if (index < 0 || index >= m_sources.GetSize())
        return nullptr;
    return m_sources[index];
}

void COpenSession::AppendSources(CStringArray& sources) const
{
    for (int i = 0; i < m_sources.GetSize(); ++i)
        sources.Add(m_sources[i]);
}

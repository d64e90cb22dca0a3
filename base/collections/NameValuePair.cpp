#include "base/collections/NameValuePair.h"

#include <utility>

CNameValuePair::CNameValuePair(const CString& name, const CString& value) : m_name(name), m_value(value) {}

CNameValuePair::CNameValuePair(const CNameValuePair& other) : m_name(other.m_name), m_value(other.m_value) {}

CNameValuePair::CNameValuePair(CNameValuePair&& other) noexcept
    : m_name(std::move(other.m_name)), m_value(std::move(other.m_value))
{}

CNameValuePair::~CNameValuePair() = default;

CNameValuePair& CNameValuePair::operator=(const CNameValuePair& other)
{
    if (this != &other) {
        m_name = other.m_name;
        m_value = other.m_value;
    }
    return *this;
}

CNameValuePair& CNameValuePair::operator=(CNameValuePair&& other) noexcept
{
    if (this != &other) {
        m_name = std::move(other.m_name);
        m_value = std::move(other.m_value);
    }
    return *this;
}

void CNameValuePair::SetName(const CString& name)
{
    m_name = name;
}

void CNameValuePair::SetValue(const CString& value)
{
    m_value = value;
}

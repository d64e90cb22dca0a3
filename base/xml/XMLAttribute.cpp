#include "base/xml/XMLAttribute.h"

#include "base/xml/XMLDocument.h"

const char* CXMLAttribute::GetLocalName() const
{
    return GetDocument()->GetName(m_localName);
}

const char* CXMLAttribute::GetPrefix() const
{
    return GetDocument()->GetName(m_prefix);
}

const char* CXMLAttribute::GetNamespace() const
{
    return GetDocument()->GetName(m_namespace);
}

void CXMLAttribute::SetLocalName(const char* name)
{
    m_localName = GetDocument()->Intern(name);
}

void CXMLAttribute::SetLocalName(const char* bytes, size_t length)
{
    m_localName = GetDocument()->InternBytes(bytes, length);
}

void CXMLAttribute::SetPrefix(const char* prefix)
{
    m_prefix = GetDocument()->Intern(prefix);
}

void CXMLAttribute::SetPrefix(const char* bytes, size_t length)
{
    m_prefix = GetDocument()->InternBytes(bytes, length);
}

void CXMLAttribute::SetNamespace(const char* namespaceName)
{
    m_namespace = GetDocument()->Intern(namespaceName);
}

void CXMLAttribute::SetNamespace(const char* bytes, size_t length)
{
    m_namespace = GetDocument()->InternBytes(bytes, length);
}

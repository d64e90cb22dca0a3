#include "base/xml/XMLNamedNode.h"

#include "base/xml/XMLDocument.h"

const char* CXMLNamedNode::GetLocalName() const
{
    return GetDocument()->GetName(m_localName);
}

const char* CXMLNamedNode::GetPrefix() const
{
    return GetDocument()->GetName(m_prefix);
}

const char* CXMLNamedNode::GetNamespace() const
{
    return GetDocument()->GetName(m_namespace);
}

void CXMLNamedNode::SetLocalName(const char* name)
{
    m_localName = GetDocument()->Intern(name);
}

void CXMLNamedNode::SetLocalName(const char* bytes, size_t length)
{
    m_localName = GetDocument()->InternBytes(bytes, length);
}

void CXMLNamedNode::SetPrefix(const char* prefix)
{
    m_prefix = GetDocument()->Intern(prefix);
}

void CXMLNamedNode::SetPrefix(const char* bytes, size_t length)
{
    m_prefix = GetDocument()->InternBytes(bytes, length);
}

void CXMLNamedNode::SetNamespace(const char* namespaceName)
{
    m_namespace = GetDocument()->Intern(namespaceName);
}

void CXMLNamedNode::SetNamespace(const char* bytes, size_t length)
{
    m_namespace = GetDocument()->InternBytes(bytes, length);
}

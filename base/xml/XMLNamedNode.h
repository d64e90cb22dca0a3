#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/XMLNode.h"

// A node with a qualified name: an element or an attribute. The prefix, the
// namespace and the local name are indices into the document's name table
// (0 when created: no prefix, no namespace, the empty name).
class CXMLNamedNode : public CXMLNode
{
public:
    // The interned texts; null for a negative index.
    const char* GetLocalName() const;
    const char* GetPrefix() const;
    const char* GetNamespace() const;

    // Intern a NUL-terminated text or a counted byte range and keep its index.
    void SetLocalName(const char* name);
    void SetLocalName(const char* bytes, size_t length);
    void SetPrefix(const char* prefix);
    void SetPrefix(const char* bytes, size_t length);
    void SetNamespace(const char* namespaceName);
    void SetNamespace(const char* bytes, size_t length);

    int32_t GetLocalNameIndex() const noexcept { return m_localName; }
    int32_t GetPrefixIndex() const noexcept { return m_prefix; }
    int32_t GetNamespaceIndex() const noexcept { return m_namespace; }

protected:
    CXMLNamedNode(int32_t type, CXMLDocument* document) noexcept : CXMLNode(type, document) {}

private:
    // The document and the parser set the indices they interned themselves;
    // an element compares others' indices when it looks up by name.
    friend class CXMLDocument;
    friend class CXMLElement;
    friend class CXMLParser;

    int32_t m_prefix = 0;
    int32_t m_namespace = 0;
    int32_t m_localName = 0;
};

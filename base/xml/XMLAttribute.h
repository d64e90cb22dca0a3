#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/XMLNode.h"

// An attribute of an element. Its names are indices into the document's name
// table (0 when created: no prefix, no namespace, the empty name). The value
// is NUL-terminated UTF-8, stored as given (normally an arena string of the
// same document); a new attribute's value is the empty text, and an attribute
// whose value is null reads as the empty text everywhere.
class CXMLAttribute : public CXMLNode
{
public:
    const char* GetValue() const noexcept { return m_value; }
    // Not copied: the caller keeps the value alive as long as the document.
    void SetValue(const char* value) noexcept { m_value = value; }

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

private:
    friend class CXMLDocument;
    friend class CXMLParser;
    explicit CXMLAttribute(CXMLDocument* document) noexcept : CXMLNode(kAttribute, document) {}

    int32_t m_prefix = 0;
    int32_t m_namespace = 0;
    int32_t m_localName = 0;
    const char* m_value = "";
};

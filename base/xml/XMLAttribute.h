#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/XMLNamedNode.h"

// An attribute of an element. Its names are indices into the document's name
// table (0 when created: no prefix, no namespace, the empty name). The value
// is NUL-terminated UTF-8, stored as given (normally an arena string of the
// same document); a new attribute's value is the empty text, and an attribute
// whose value is null reads as the empty text everywhere.
class CXMLAttribute : public CXMLNamedNode
{
public:
    const char* GetValue() const noexcept { return m_value; }
    // Not copied: the caller keeps the value alive as long as the document.
    void SetValue(const char* value) noexcept { m_value = value; }

private:
    friend class CXMLDocument;
    friend class CXMLParser;
    explicit CXMLAttribute(CXMLDocument* document) noexcept : CXMLNamedNode(kAttribute, document) {}

    const char* m_value = "";
};

#pragma once

#include "base/xml/XMLNode.h"

// A run of character data. The value is NUL-terminated UTF-8, normally an
// arena string of the same document; a new text node has none until the
// caller or the parser sets one, and readers take none as the empty text.
class CXMLText : public CXMLNode
{
public:
    const char* GetValue() const noexcept { return m_value; }
    // Stored as given, not copied: the caller keeps it alive as long as the
    // document.
    void SetValue(const char* value) noexcept { m_value = value; }

private:
    friend class CXMLDocument;
    explicit CXMLText(CXMLDocument* document) noexcept : CXMLNode(kText, document) {}

    const char* m_value = nullptr;
};

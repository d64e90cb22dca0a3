#pragma once

#include <cstddef>
#include <cstdint>

#include "base/collections/Array.h"
#include "base/xml/XMLNamedNode.h"

class CString;
class CXMLAttribute;

// An element of a document: interned names (0 when created), a list of
// attributes and a list of children (elements and text nodes).
//
// Lookups by name map the given texts to their indices once
// (CXMLDocument::FindName) and compare indices; a name the document has never
// interned matches nothing and is not added. Elements that the parser reads
// without a prefix and without a default-namespace declaration carry the
// reserved XML namespace (CXMLDocument::kXmlNamespace), so that is the
// namespace to look them up by.
class CXMLElement : public CXMLNamedNode
{
public:
    CXMLAttribute* GetFirstAttribute() const noexcept;
    CXMLNode* GetFirstChild() const noexcept { return m_firstChild; }
    CXMLNode* GetLastChild() const noexcept { return m_firstChild ? m_firstChild->m_previous : nullptr; }

    // Link a node of this document that is in no list yet as the last one,
    // and return it. Null (and nothing changes) for no node, a node of another
    // document or of the wrong kind, a node that is already linked somewhere,
    // and a node that would become its own ancestor: relinking a linked node
    // would tear its old list, and a cycle would never end a tree walk.
    CXMLAttribute* AppendAttribute(CXMLAttribute* attribute);
    CXMLNode* AppendChild(CXMLNode* node);

    // Unlink a node of this element and return it with its parent and sibling
    // links cleared; null when the node belongs elsewhere. The node stays in
    // the arena and may be appended again.
    CXMLAttribute* RemoveAttribute(CXMLAttribute* attribute);
    CXMLNode* RemoveChild(CXMLNode* node);

    CXMLElement* GetFirstChildElement() const;
    // Clears the list, then appends every child element with that namespace
    // and local name; answers how many.
    int FindChildElements(const char* namespaceName, const char* localName, CArray<CXMLElement*>& list) const;
    CXMLElement* FindChildElement(const char* namespaceName, const char* localName) const;
    // The first such child that has an attribute of that local name whose
    // value equals attributeValue exactly (case matters).
    CXMLElement* FindChildElementByAttribute(const char* namespaceName, const char* localName,
                                             const char* attributeName, const char* attributeValue) const;

    // By local name, whatever the prefix or namespace.
    CXMLAttribute* FindAttribute(const char* localName) const;
    // Attributes without a value never match; null for no value.
    CXMLAttribute* FindAttributeWithValue(const char* localName, const char* value) const;

    // 1 with the value converted from UTF-8 (empty for an attribute without a
    // value); 0 when there is no such attribute.
    int GetAttributeValue(const char* localName, CString& value) const;
    // Only the first child counts: when it is a text node, 1 with its value
    // (empty for none); otherwise 0 and value is left as it was.
    int GetText(CString& text) const;
    int GetChildText(const char* namespaceName, const char* localName, CString& text) const;
    int GetChildAttributeValue(const char* namespaceName, const char* localName, const char* attributeName,
                               CString& value) const;
    int GetMatchingChildAttributeValue(const char* namespaceName, const char* localName,
                                       const char* attributeName, const char* attributeValue,
                                       const char* readName, CString& value) const;

private:
    friend class CXMLDocument;
    friend class CXMLParser;
    explicit CXMLElement(CXMLDocument* document) noexcept : CXMLNamedNode(kElement, document) {}

    // Link a node known to be new and unlinked, without the checks of the
    // public operations (the parser appends at any depth and must not walk
    // the ancestors each time).
    void LinkLast(CXMLNode** first, CXMLNode* node) noexcept;
    CXMLNode* Unlink(CXMLNode** first, CXMLNode* node) noexcept;
    bool FindNames(const char* namespaceName, const char* localName, int32_t* namespaceIndex,
                   int32_t* localIndex) const;
    bool IsMatch(const CXMLNode* node, int32_t namespaceIndex, int32_t localIndex) const noexcept;

    CXMLNode* m_firstAttribute = nullptr;
    CXMLNode* m_firstChild = nullptr;
};

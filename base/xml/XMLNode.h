#pragma once

#include <cstdint>

class CXMLDocument;
class CXMLElement;

// The base of every node of a document. Nodes live in the document's arena:
// they are created only by the document and never freed one by one, so the
// destructor frees nothing and never runs.
//
// Sibling lists (an element's attributes, an element's children) are doubly
// linked with a backward ring: the first node's previous link points to the
// last node and the last node's next link is empty, so appending takes
// constant time. GetPreviousSibling hides the ring.
class CXMLNode
{
public:
    static constexpr int32_t kElement = 0;
    static constexpr int32_t kAttribute = 1;
    static constexpr int32_t kText = 2;

    virtual ~CXMLNode() = default;

    CXMLNode(const CXMLNode&) = delete;
    CXMLNode& operator=(const CXMLNode&) = delete;

    int32_t GetType() const noexcept { return m_type; }
    CXMLDocument* GetDocument() const noexcept { return m_document; }
    // The element whose list holds the node (for an attribute, its element).
    CXMLElement* GetParent() const noexcept { return m_parent; }
    CXMLNode* GetNextSibling() const noexcept { return m_next; }
    // Null for the first node of its list.
    CXMLNode* GetPreviousSibling() const noexcept
    {
        return m_previous != nullptr && m_previous->m_next == this ? m_previous : nullptr;
    }

protected:
    CXMLNode(int32_t type, CXMLDocument* document) noexcept : m_type(type), m_document(document) {}

private:
    friend class CXMLElement;

    int32_t m_type;
    CXMLDocument* m_document;
    CXMLElement* m_parent = nullptr;
    CXMLNode* m_previous = nullptr;
    CXMLNode* m_next = nullptr;
};

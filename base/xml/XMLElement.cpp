#include "base/xml/XMLElement.h"

#include <cstring>

#include "base/text/String.h"
#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLText.h"

CXMLAttribute* CXMLElement::GetFirstAttribute() const noexcept
{
    return static_cast<CXMLAttribute*>(m_firstAttribute);
}

void CXMLElement::LinkLast(CXMLNode** first, CXMLNode* node) noexcept
{
    node->m_parent = this;
    node->m_next = nullptr;
    if (*first == nullptr) {
        *first = node;
        node->m_previous = node;
        return;
    }
    CXMLNode* last = (*first)->m_previous;
    last->m_next = node;
    node->m_previous = last;
    (*first)->m_previous = node;
}

CXMLNode* CXMLElement::Unlink(CXMLNode** first, CXMLNode* node) noexcept
{
    CXMLNode* head = *first;
    if (node == nullptr || head == nullptr || node->m_parent != this)
        return nullptr;
    if (node == head) {
        CXMLNode* next = node->m_next;
        if (next != nullptr)
            next->m_previous = head->m_previous;
        *first = next;
    } else {
        CXMLNode* previous = node->m_previous;
        previous->m_next = node->m_next;
        if (node->m_next != nullptr)
            node->m_next->m_previous = previous;
        else
            head->m_previous = previous;
    }
    node->m_parent = nullptr;
    node->m_previous = nullptr;
    node->m_next = nullptr;
    return node;
}

CXMLAttribute* CXMLElement::AppendAttribute(CXMLAttribute* attribute)
{
    if (attribute == nullptr || attribute->GetType() != kAttribute ||
        attribute->GetDocument() != GetDocument() || attribute->m_parent != nullptr)
        return nullptr;
    LinkLast(&m_firstAttribute, attribute);
    return attribute;
}

CXMLNode* CXMLElement::AppendChild(CXMLNode* node)
{
    if (node == nullptr || node->GetType() == kAttribute || node->GetDocument() != GetDocument() ||
        node->m_parent != nullptr || node == GetDocument()->GetDocumentNode())
        return nullptr;
    for (const CXMLElement* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == node)
            return nullptr;
    }
    LinkLast(&m_firstChild, node);
    return node;
}

CXMLAttribute* CXMLElement::RemoveAttribute(CXMLAttribute* attribute)
{
    if (attribute == nullptr || attribute->GetType() != kAttribute)
        return nullptr;
    return static_cast<CXMLAttribute*>(Unlink(&m_firstAttribute, attribute));
}

CXMLNode* CXMLElement::RemoveChild(CXMLNode* node)
{
    if (node == nullptr || node->GetType() == kAttribute)
        return nullptr;
    return Unlink(&m_firstChild, node);
}

CXMLElement* CXMLElement::GetFirstChildElement() const
{
    for (CXMLNode* node = m_firstChild; node != nullptr; node = node->m_next) {
        if (node->GetType() == kElement)
            return static_cast<CXMLElement*>(node);
    }
    return nullptr;
}

bool CXMLElement::FindNames(const char* namespaceName, const char* localName, int32_t* namespaceIndex,
                            int32_t* localIndex) const
{
    const CXMLDocument* document = GetDocument();
    *namespaceIndex = document->FindName(namespaceName);
    *localIndex = document->FindName(localName);
    return *namespaceIndex >= 0 && *localIndex >= 0;
}

bool CXMLElement::IsMatch(const CXMLNode* node, int32_t namespaceIndex, int32_t localIndex) const noexcept
{
    if (node->GetType() != kElement)
        return false;
    const CXMLElement* element = static_cast<const CXMLElement*>(node);
    return element->m_namespace == namespaceIndex && element->m_localName == localIndex;
}

int CXMLElement::FindChildElements(const char* namespaceName, const char* localName,
                                   CArray<CXMLElement*>& list) const
{
    list.RemoveAll();
    int32_t namespaceIndex = -1;
    int32_t localIndex = -1;
    if (!FindNames(namespaceName, localName, &namespaceIndex, &localIndex))
        return 0;
    for (CXMLNode* node = m_firstChild; node != nullptr; node = node->m_next) {
        if (IsMatch(node, namespaceIndex, localIndex))
            list.Add(static_cast<CXMLElement*>(node));
    }
    return list.GetSize();
}

CXMLElement* CXMLElement::FindChildElement(const char* namespaceName, const char* localName) const
{
    int32_t namespaceIndex = -1;
    int32_t localIndex = -1;
    if (!FindNames(namespaceName, localName, &namespaceIndex, &localIndex))
        return nullptr;
    for (CXMLNode* node = m_firstChild; node != nullptr; node = node->m_next) {
        if (IsMatch(node, namespaceIndex, localIndex))
            return static_cast<CXMLElement*>(node);
    }
    return nullptr;
}

CXMLElement* CXMLElement::FindChildElementByAttribute(const char* namespaceName, const char* localName,
                                                      const char* attributeName,
                                                      const char* attributeValue) const
{
    int32_t namespaceIndex = -1;
    int32_t localIndex = -1;
    if (attributeValue == nullptr || !FindNames(namespaceName, localName, &namespaceIndex, &localIndex))
        return nullptr;
    for (CXMLNode* node = m_firstChild; node != nullptr; node = node->m_next) {
        if (IsMatch(node, namespaceIndex, localIndex) &&
            static_cast<CXMLElement*>(node)->FindAttributeWithValue(attributeName, attributeValue) != nullptr)
            return static_cast<CXMLElement*>(node);
    }
    return nullptr;
}

CXMLAttribute* CXMLElement::FindAttribute(const char* localName) const
{
    const int32_t index = GetDocument()->FindName(localName);
    if (index < 0)
        return nullptr;
    for (CXMLNode* node = m_firstAttribute; node != nullptr; node = node->m_next) {
        CXMLAttribute* attribute = static_cast<CXMLAttribute*>(node);
        if (attribute->GetLocalNameIndex() == index)
            return attribute;
    }
    return nullptr;
}

CXMLAttribute* CXMLElement::FindAttributeWithValue(const char* localName, const char* value) const
{
    const int32_t index = GetDocument()->FindName(localName);
    if (index < 0 || value == nullptr)
        return nullptr;
    for (CXMLNode* node = m_firstAttribute; node != nullptr; node = node->m_next) {
        CXMLAttribute* attribute = static_cast<CXMLAttribute*>(node);
        if (attribute->GetLocalNameIndex() == index && attribute->GetValue() != nullptr &&
            strcmp(attribute->GetValue(), value) == 0)
            return attribute;
    }
    return nullptr;
}

int CXMLElement::GetAttributeValue(const char* localName, CString& value) const
{
    const CXMLAttribute* attribute = FindAttribute(localName);
    if (attribute == nullptr)
        return 0;
    value.SetUtf8(attribute->GetValue());
    return 1;
}

int CXMLElement::GetText(CString& text) const
{
    if (m_firstChild == nullptr || m_firstChild->GetType() != kText)
        return 0;
    text.SetUtf8(static_cast<const CXMLText*>(m_firstChild)->GetValue());
    return 1;
}

int CXMLElement::GetChildText(const char* namespaceName, const char* localName, CString& text) const
{
    const CXMLElement* child = FindChildElement(namespaceName, localName);
    return child != nullptr ? child->GetText(text) : 0;
}

int CXMLElement::GetChildAttributeValue(const char* namespaceName, const char* localName,
                                        const char* attributeName, CString& value) const
{
    const CXMLElement* child = FindChildElement(namespaceName, localName);
    return child != nullptr ? child->GetAttributeValue(attributeName, value) : 0;
}

int CXMLElement::GetMatchingChildAttributeValue(const char* namespaceName, const char* localName,
                                                const char* attributeName, const char* attributeValue,
                                                const char* readName, CString& value) const
{
    const CXMLElement* child =
        FindChildElementByAttribute(namespaceName, localName, attributeName, attributeValue);
    return child != nullptr ? child->GetAttributeValue(readName, value) : 0;
}

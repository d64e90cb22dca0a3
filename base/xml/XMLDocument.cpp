#include "base/core/Platform.h"

#include "base/xml/XMLDocument.h"

#include <climits>
#include <cstring>
#include <new>

#include "base/collections/KeyedHash.h"
#include "base/text/String.h"
#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLElement.h"
#include "base/xml/XMLHeapAllocator.h"
#include "base/xml/XMLParser.h"
#include "base/xml/XMLText.h"
#include "base/xml/XMLWriter.h"

namespace {

// Names come from the document, so their hash must be one the document cannot
// steer: with a plain multiply-and-add, names built from pieces of equal hash
// ("Ez", "FY", "G8", ...) all share one chain and parsing turns quadratic.
uint32_t HashName(const CXMLString& key)
{
    return KeyedHash32(key.bytes, key.length);
}

bool CompareNames(const CXMLString& a, const CXMLString& b)
{
    return a.length == b.length && (a.length == 0 || memcmp(a.bytes, b.bytes, a.length) == 0);
}

} // namespace

CXMLDocument::CXMLDocument()
{
    m_allocator = new (std::nothrow) CXMLHeapAllocator();
    if (m_allocator == nullptr)
        return;
    void* table = m_allocator->Allocate(sizeof(CNameTable));
    if (table != nullptr)
        m_nameTable = new (table) CNameTable(m_allocator, &HashName, &CompareNames);
    // The fixed indices: the empty name, the xml namespace, "xmlns" and the
    // xmlns namespace, in this order.
    AddName("", 0);
    AddName(kXmlNamespace, static_cast<uint32_t>(strlen(kXmlNamespace)));
    AddName("xmlns", 5);
    AddName(kXmlnsNamespace, static_cast<uint32_t>(strlen(kXmlnsNamespace)));
    m_documentNode = CreateElement();
}

CXMLDocument::~CXMLDocument()
{
    delete m_allocator;
    m_allocator = nullptr;
    m_nameTable = nullptr;
    m_names = nullptr;
    m_nameCount = 0;
    m_nameCapacity = 0;
    m_documentNode = nullptr;
}

void* CXMLDocument::Allocate(size_t size)
{
    return m_allocator != nullptr ? m_allocator->Allocate(size) : nullptr;
}

int32_t CXMLDocument::AddName(const char* bytes, uint32_t length)
{
    if (m_nameTable == nullptr || m_nameCount == INT32_MAX)
        return -1;
    if (m_nameCount == m_nameCapacity) {
        // The old array is abandoned in the arena.
        const int64_t capacity =
            m_nameCapacity == 0 ? kInitialNameCapacity : static_cast<int64_t>(m_nameCapacity) * 2 + 1;
        const int32_t newCapacity = capacity > INT32_MAX ? INT32_MAX : static_cast<int32_t>(capacity);
        void* memory = Allocate(sizeof(const char*) * static_cast<size_t>(newCapacity));
        if (memory == nullptr)
            return -1;
        const char** names = static_cast<const char**>(memory);
        if (m_nameCount > 0)
            memcpy(names, m_names, sizeof(const char*) * static_cast<size_t>(m_nameCount));
        m_names = names;
        m_nameCapacity = newCapacity;
    }
    char* copy = DuplicateXmlString(this, bytes, length);
    if (copy == nullptr)
        return -1;
    const int32_t index = m_nameCount;
    if (!m_nameTable->SetAt(CXMLString{copy, length}, index))
        return -1;
    m_names[index] = copy;
    ++m_nameCount;
    return index;
}

int32_t CXMLDocument::Intern(const char* text)
{
    return text != nullptr ? InternBytes(text, strlen(text)) : 0;
}

int32_t CXMLDocument::InternBytes(const char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return 0;
    if (length > UINT32_MAX)
        return -1;
    const int32_t found = FindNameBytes(bytes, length);
    if (found >= 0)
        return found;
    return AddName(bytes, static_cast<uint32_t>(length));
}

int32_t CXMLDocument::FindName(const char* text) const
{
    return text != nullptr ? FindNameBytes(text, strlen(text)) : -1;
}

int32_t CXMLDocument::FindNameBytes(const char* bytes, size_t length) const
{
    if (m_nameTable == nullptr || (bytes == nullptr && length != 0) || length > UINT32_MAX)
        return -1;
    int32_t index = -1;
    if (!m_nameTable->Lookup(CXMLString{bytes, static_cast<uint32_t>(length)}, &index))
        return -1;
    return index;
}

const char* CXMLDocument::GetName(int32_t index) const noexcept
{
    return index >= 0 && index < m_nameCount ? m_names[index] : nullptr;
}

CXMLElement* CXMLDocument::CreateElement()
{
    void* memory = Allocate(sizeof(CXMLElement));
    return memory != nullptr ? new (memory) CXMLElement(this) : nullptr;
}

CXMLAttribute* CXMLDocument::CreateAttribute()
{
    void* memory = Allocate(sizeof(CXMLAttribute));
    return memory != nullptr ? new (memory) CXMLAttribute(this) : nullptr;
}

CXMLText* CXMLDocument::CreateText()
{
    void* memory = Allocate(sizeof(CXMLText));
    return memory != nullptr ? new (memory) CXMLText(this) : nullptr;
}

void CXMLDocument::SetNames(CXMLElement* element, const char* namespaceName, const char* prefix,
                            const char* name)
{
    if (namespaceName != nullptr)
        element->m_namespace = Intern(namespaceName);
    if (prefix != nullptr)
        element->m_prefix = Intern(prefix);
    element->m_localName = Intern(name);
}

CXMLElement* CXMLDocument::AddElement(CXMLElement* parent, const char* namespaceName, const char* prefix,
                                      const char* name)
{
    if (parent == nullptr)
        parent = m_documentNode;
    if (parent == nullptr || parent->GetDocument() != this)
        return nullptr;
    CXMLElement* element = CreateElement();
    if (element == nullptr)
        return nullptr;
    SetNames(element, namespaceName, prefix, name);
    parent->LinkLast(&parent->m_firstChild, element);
    return element;
}

CXMLElement* CXMLDocument::AddTextElement(CXMLElement* parent, const char* namespaceName, const char* prefix,
                                          const char* name, const char* value)
{
    if (parent == nullptr)
        parent = m_documentNode;
    if (parent == nullptr || parent->GetDocument() != this)
        return nullptr;
    CXMLElement* element = CreateElement();
    CXMLText* text = CreateText();
    if (element == nullptr || text == nullptr)
        return nullptr;
    SetNames(element, namespaceName, prefix, name);
    text->SetValue(value);
    element->LinkLast(&element->m_firstChild, text);
    parent->LinkLast(&parent->m_firstChild, element);
    return element;
}

CXMLElement* CXMLDocument::AddTextElement(CXMLElement* parent, const char* namespaceName, const char* prefix,
                                          const char* name, const CString& value)
{
    const char* utf8 = Utf16ToUtf8(value.GetText(), value.GetLength());
    if (utf8 == nullptr)
        return nullptr;
    return AddTextElement(parent, namespaceName, prefix, name, utf8);
}

CXMLAttribute* CXMLDocument::AddAttribute(CXMLElement* element, const char* namespaceName, const char* prefix,
                                          const char* name, const char* value)
{
    if (element == nullptr || element->GetDocument() != this)
        return nullptr;
    CXMLAttribute* attribute = CreateAttribute();
    if (attribute == nullptr)
        return nullptr;
    if (namespaceName != nullptr)
        attribute->m_namespace = Intern(namespaceName);
    if (prefix != nullptr)
        attribute->m_prefix = Intern(prefix);
    attribute->m_localName = Intern(name);
    attribute->SetValue(value);
    element->LinkLast(&element->m_firstAttribute, attribute);
    return attribute;
}

CXMLAttribute* CXMLDocument::AddAttribute(CXMLElement* element, const char* namespaceName, const char* prefix,
                                          const char* name, const CString& value)
{
    const char* utf8 = Utf16ToUtf8(value.GetText(), value.GetLength());
    if (utf8 == nullptr)
        return nullptr;
    return AddAttribute(element, namespaceName, prefix, name, utf8);
}

int CXMLDocument::AppendToRoot(CXMLNode* node)
{
    if (node == nullptr || m_documentNode == nullptr)
        return 0;
    return m_documentNode->AppendChild(node) != nullptr ? 1 : 0;
}

CXMLElement* CXMLDocument::GetDocumentElement() const noexcept
{
    if (m_documentNode == nullptr)
        return nullptr;
    CXMLNode* first = m_documentNode->GetFirstChild();
    return first != nullptr && first->GetType() == CXMLNode::kElement ? static_cast<CXMLElement*>(first)
                                                                      : nullptr;
}

const char* CXMLDocument::Utf16ToUtf8(const wchar_t* text, size_t length)
{
    if (text == nullptr)
        return nullptr;
    if (length == npos)
        length = wcslen(text);
    if (length == 0)
        return DuplicateXmlString(this, "", 0);
    if (length > INT_MAX)
        return nullptr;
    const int count = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return nullptr;
    char* result = static_cast<char*>(Allocate(static_cast<size_t>(bytes) + 1));
    if (result == nullptr)
        return nullptr;
    const int written = WideCharToMultiByte(CP_UTF8, 0, text, count, result, bytes, nullptr, nullptr);
    if (written <= 0)
        return nullptr;
    result[written] = '\0';
    return result;
}

const char* CXMLDocument::AnsiToUtf8(const char* text, size_t length)
{
    if (text == nullptr)
        return nullptr;
    if (length == npos)
        length = strlen(text);
    if (length == 0)
        return DuplicateXmlString(this, "", 0);
    if (length > INT_MAX)
        return nullptr;
    const int count = static_cast<int>(length);
    const int units = MultiByteToWideChar(CP_ACP, 0, text, count, nullptr, 0);
    if (units <= 0)
        return nullptr;
    wchar_t* wide = static_cast<wchar_t*>(Allocate((static_cast<size_t>(units) + 1) * sizeof(wchar_t)));
    if (wide == nullptr)
        return nullptr;
    const int written = MultiByteToWideChar(CP_ACP, 0, text, count, wide, units);
    if (written <= 0)
        return nullptr;
    wide[written] = L'\0';
    return Utf16ToUtf8(wide, static_cast<size_t>(written));
}

int CXMLDocument::Parse(const char* text)
{
    if (text == nullptr || m_documentNode == nullptr) {
        m_complete = false;
        return 0;
    }
    CXMLParser parser(this);
    const int result = parser.Parse(text);
    m_complete = result != 0 && parser.IsComplete();
    return result;
}

int CXMLDocument::Write(Stream* stream, bool indent)
{
    CXMLWriter writer(this, indent);
    return writer.Write(stream);
}

char* DuplicateXmlString(CXMLDocument* document, const char* bytes, size_t length)
{
    if (document == nullptr || (bytes == nullptr && length != 0) || length == SIZE_MAX)
        return nullptr;
    char* copy = static_cast<char*>(document->Allocate(length + 1));
    if (copy == nullptr)
        return nullptr;
    if (length != 0)
        memcpy(copy, bytes, length);
    copy[length] = '\0';
    return copy;
}

#include "base/xml/XMLParser.h"

#include <cstring>

#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"
#include "base/xml/XMLText.h"

namespace {

struct CEntity
{
    const char* text;
    size_t length;
    char value;
};

// Only the predefined entities: there is no DTD, so no other entity can
// exist. Of the numeric character references only those of blanks are
// decoded (below); every other "&" sequence stays as written.
constexpr CEntity kEntities[] = {
    {"&amp;", 5, '&'}, {"&apos;", 6, '\''}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'},
};

// The highest byte that a character reference may stand for: the blanks,
// which the writer gives as references when a text holds nothing else.
constexpr unsigned kMaxReferencedByte = 32;

int DigitValue(char c, unsigned base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of a character reference to a blank at p ("&#32;", "&#x20;"),
// with the byte in *value; 0 for anything else.
size_t MatchBlankReference(const char* p, const char* end, char* value)
{
    if (end - p < 4 || p[0] != '&' || p[1] != '#')
        return 0;
    const char* q = p + 2;
    unsigned base = 10;
    if (*q == 'x') {
        base = 16;
        ++q;
    }
    const char* digits = q;
    unsigned number = 0;
    for (; q < end; ++q) {
        const int digit = DigitValue(*q, base);
        if (digit < 0)
            break;
        number = number * base + static_cast<unsigned>(digit);
        if (number > kMaxReferencedByte)
            return 0;
    }
    if (q == digits || q == end || *q != ';' || number == 0)
        return 0;
    *value = static_cast<char>(number);
    return static_cast<size_t>(q + 1 - p);
}

// The length of the entity or blank reference at p, with the byte it stands
// for in *value; 0 when there is none. A reference cut off by end does not
// count.
size_t MatchReference(const char* p, const char* end, char* value)
{
    if (*p != '&')
        return 0;
    const size_t room = static_cast<size_t>(end - p);
    for (const CEntity& entity : kEntities) {
        if (entity.length <= room && memcmp(p, entity.text, entity.length) == 0) {
            *value = entity.value;
            return entity.length;
        }
    }
    return MatchBlankReference(p, end, value);
}

bool IsSpace(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 1 && byte <= 32;
}

bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsNameStart(char c)
{
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == ':' || c == '_';
}

bool IsNameChar(char c)
{
    return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.';
}

} // namespace

CXMLParser::CXMLParser(CXMLDocument* document) : m_document(document) {}

template <typename T> bool CXMLParser::Reserve(T** items, size_t* capacity, size_t needed)
{
    if (needed <= *capacity)
        return true;
    size_t grown = *capacity * 2 + 1;
    if (grown < needed)
        grown = needed;
    // The old array is abandoned in the parser's arena.
    T* fresh =
        grown <= SIZE_MAX / sizeof(T) ? static_cast<T*>(m_allocator.Allocate(grown * sizeof(T))) : nullptr;
    if (fresh == nullptr) {
        m_failed = true;
        return false;
    }
    if (*capacity != 0)
        memcpy(fresh, *items, *capacity * sizeof(T));
    *items = fresh;
    *capacity = grown;
    return true;
}

int CXMLParser::Parse(const char* text)
{
    CXMLElement* root = m_document != nullptr ? m_document->GetDocumentNode() : nullptr;
    if (text == nullptr || root == nullptr) {
        m_complete = false;
        return 0;
    }
    m_p = text;
    m_current = root;
    m_complete = true;
    m_failed = false;
    // The empty prefix starts bound to the reserved XML namespace.
    if (!Reserve(&m_bindings, &m_bindingCapacity, 1))
        return 0;
    m_bindings[CXMLDocument::kEmptyNameIndex] = CXMLDocument::kXmlNamespaceIndex;

    while (!m_failed) {
        if (m_current == root) {
            // Outside elements everything up to the next tag is dropped: a
            // byte-order mark, stray text, whitespace between top-level nodes.
            SkipTo('<');
            if (*m_p == '\0')
                break;
        } else {
            const char* start = m_p;
            SkipSpace();
            if (*m_p == '\0')
                break;
            if (*m_p != '<' && (!ReadText(start) || *m_p == '\0'))
                break;
        }
        ++m_p;
        const char c = *m_p;
        if (c == '\0') {
            m_complete = false;
            break;
        }
        if (c == '?' || c == '!') {
            // Declarations, processing instructions, comments, document type
            // declarations and CDATA sections all end at the first ">".
            if (!SkipPast('>')) {
                m_complete = false;
                break;
            }
            continue;
        }
        if (c == '/') {
            // Whatever name the end tag carries, it closes the open element.
            const bool ended = SkipPast('>');
            if (!ended)
                m_complete = false;
            if (m_current == root)
                break; // more end tags than start tags: nothing may land outside the document node
            CloseElement();
            if (!ended)
                break;
            continue;
        }
        if (IsNameStart(c)) {
            if (!ReadStartTag())
                break;
            continue;
        }
        SkipTo('<');
    }

    if (m_current != root)
        m_complete = false;
    // Elements that a cut text left open still get their namespaces, so the
    // partial tree reads like the rest.
    while (m_current != root && m_markCount > 0)
        CloseElement();
    if (m_failed) {
        m_complete = false;
        return 0;
    }
    return 1;
}

bool CXMLParser::ReadStartTag()
{
    CXMLElement* element = m_document->CreateElement();
    if (element == nullptr) {
        m_failed = true;
        return false;
    }
    if (!Reserve(&m_marks, &m_markCapacity, m_markCount + 1))
        return false;
    m_marks[m_markCount++] = m_undoCount;
    m_current->LinkLast(&m_current->m_firstChild, element);
    m_current = element;

    const char* prefix = nullptr;
    const char* local = nullptr;
    size_t prefixLength = 0;
    size_t localLength = 0;
    ReadName(&prefix, &prefixLength, &local, &localLength);
    element->m_prefix = Intern(prefix, prefixLength);
    element->m_localName = Intern(local, localLength);
    if (m_failed)
        return false;

    const char c = *m_p;
    if (c == '\0')
        return false;
    ++m_p;
    if (c == '/') {
        const bool ended = SkipPast('>');
        CloseElement();
        if (!ended)
            m_complete = false;
        return ended;
    }
    if (IsSpace(c))
        return ReadAttributes();
    return true;
}

bool CXMLParser::ReadAttributes()
{
    for (;;) {
        SkipSpace();
        const char c = *m_p;
        if (c == '\0')
            return false;
        if (IsNameStart(c)) {
            switch (ReadAttribute()) {
            case TagEnd::Next:
                continue;
            case TagEnd::Content:
            case TagEnd::Closed:
                return true;
            case TagEnd::Stop:
                return false;
            }
        }
        if (c == '>') {
            ++m_p;
            return true;
        }
        if (c == '/' && m_p[1] == '>') {
            m_p += 2;
            CloseElement();
            return true;
        }
        SkipTo('<');
        return true;
    }
}

CXMLParser::TagEnd CXMLParser::ReadAttribute()
{
    CXMLAttribute* attribute = m_document->CreateAttribute();
    if (attribute == nullptr) {
        m_failed = true;
        return TagEnd::Stop;
    }
    m_current->LinkLast(&m_current->m_firstAttribute, attribute);

    const char* prefix = nullptr;
    const char* local = nullptr;
    size_t prefixLength = 0;
    size_t localLength = 0;
    ReadName(&prefix, &prefixLength, &local, &localLength);
    attribute->m_prefix = Intern(prefix, prefixLength);
    attribute->m_localName = Intern(local, localLength);
    if (m_failed)
        return TagEnd::Stop;

    // The byte that ends the name is taken whatever it is.
    char c = *m_p;
    if (c == '\0') {
        ResolveAttribute(attribute);
        return TagEnd::Stop;
    }
    ++m_p;
    if (c != '=') {
        SkipSpace();
        if (*m_p != '=') {
            ResolveAttribute(attribute);
            return m_failed ? TagEnd::Stop : TagEnd::Next;
        }
        ++m_p;
    }
    SkipSpace();
    if (*m_p == '=')
        ++m_p;
    SkipSpace();

    const char quote = *m_p;
    const bool quoted = quote == '"' || quote == '\'';
    const char* start = quoted ? m_p + 1 : m_p;
    const char* end = start;
    if (quoted) {
        while (*end != '\0' && *end != quote)
            ++end;
    } else {
        while (*end != '\0' && !IsSpace(*end) && *end != '>' && *end != '/')
            ++end;
    }
    attribute->SetValue(Decode(start, end));
    ResolveAttribute(attribute);
    m_p = end;
    if (m_failed)
        return TagEnd::Stop;
    if (!quoted)
        return TagEnd::Next;
    if (*m_p == '\0') {
        m_complete = false;
        return TagEnd::Stop;
    }
    ++m_p;
    c = *m_p;
    if (c == '>') {
        ++m_p;
        return TagEnd::Content;
    }
    if (c == '/') {
        ++m_p;
        SkipSpace();
        if (*m_p == '>')
            ++m_p;
        else if (*m_p == '\0')
            m_complete = false;
        CloseElement();
        return TagEnd::Closed;
    }
    return TagEnd::Next;
}

void CXMLParser::ReadName(const char** prefix, size_t* prefixLength, const char** local, size_t* localLength)
{
    const char* start = m_p;
    ++m_p;
    while (IsNameChar(*m_p))
        ++m_p;
    if (*m_p != ':') {
        *local = start;
        *localLength = static_cast<size_t>(m_p - start);
        return;
    }
    *prefix = start;
    *prefixLength = static_cast<size_t>(m_p - start);
    ++m_p;
    // The local name may hold further colons.
    *local = m_p;
    while (IsNameChar(*m_p) || *m_p == ':')
        ++m_p;
    *localLength = static_cast<size_t>(m_p - *local);
}

bool CXMLParser::ReadText(const char* start)
{
    const char* end = m_p;
    while (*end != '\0' && *end != '<')
        ++end;
    CXMLText* text = m_document->CreateText();
    if (text == nullptr) {
        m_failed = true;
        return false;
    }
    // Leading and trailing whitespace belong to the value. A run cut off by
    // the end of the text keeps what was read; the open element marks the
    // document incomplete.
    text->SetValue(Decode(start, end));
    if (m_failed)
        return false;
    m_current->LinkLast(&m_current->m_firstChild, text);
    m_p = end;
    return true;
}

void CXMLParser::CloseElement()
{
    CXMLElement* element = m_current;
    element->m_namespace = Lookup(element->m_prefix);
    const size_t mark = m_marks[--m_markCount];
    while (m_undoCount > mark) {
        const CBinding& binding = m_undo[--m_undoCount];
        m_bindings[binding.prefix] = binding.previous;
    }
    m_current = element->GetParent();
}

void CXMLParser::ResolveAttribute(CXMLAttribute* attribute)
{
    const bool prefixed = attribute->m_prefix == CXMLDocument::kXmlnsNameIndex;
    if (!prefixed && attribute->m_localName != CXMLDocument::kXmlnsNameIndex) {
        attribute->m_namespace = Lookup(attribute->m_prefix);
        return;
    }
    // A namespace declaration: "xmlns" binds the empty prefix, "xmlns:p"
    // binds p, for this element and everything inside it.
    const char* value = attribute->GetValue();
    const int32_t namespaceIndex = value != nullptr ? Intern(value, strlen(value)) : 0;
    const int32_t declared = prefixed ? attribute->m_localName : CXMLDocument::kEmptyNameIndex;
    if (m_failed || !Bind(declared, namespaceIndex))
        return;
    attribute->m_namespace = prefixed ? CXMLDocument::kXmlnsNamespaceIndex : CXMLDocument::kXmlNamespaceIndex;
}

bool CXMLParser::Bind(int32_t prefix, int32_t namespaceIndex)
{
    if (prefix < 0)
        return false;
    const size_t index = static_cast<size_t>(prefix);
    const size_t oldCapacity = m_bindingCapacity;
    if (!Reserve(&m_bindings, &m_bindingCapacity, index + 1))
        return false;
    if (m_bindingCapacity > oldCapacity)
        memset(m_bindings + oldCapacity, 0, (m_bindingCapacity - oldCapacity) * sizeof(int32_t));
    if (!Reserve(&m_undo, &m_undoCapacity, m_undoCount + 1))
        return false;
    m_undo[m_undoCount++] = CBinding{prefix, m_bindings[index]};
    m_bindings[index] = namespaceIndex;
    return true;
}

int32_t CXMLParser::Lookup(int32_t prefix) const noexcept
{
    return prefix >= 0 && static_cast<size_t>(prefix) < m_bindingCapacity ? m_bindings[prefix] : 0;
}

const char* CXMLParser::Decode(const char* start, const char* end)
{
    size_t length = 0;
    char value = 0;
    for (const char* p = start; p < end; ++length) {
        const size_t reference = MatchReference(p, end, &value);
        p += reference != 0 ? reference : 1;
    }
    if (length == 0)
        return nullptr;
    char* decoded = length < SIZE_MAX ? static_cast<char*>(m_document->Allocate(length + 1)) : nullptr;
    if (decoded == nullptr) {
        m_failed = true;
        return nullptr;
    }
    char* out = decoded;
    for (const char* p = start; p < end;) {
        const size_t reference = MatchReference(p, end, &value);
        if (reference != 0) {
            *out++ = value;
            p += reference;
        } else {
            *out++ = *p++;
        }
    }
    *out = '\0';
    return decoded;
}

int32_t CXMLParser::Intern(const char* bytes, size_t length)
{
    const int32_t index = m_document->InternBytes(bytes, length);
    if (index < 0)
        m_failed = true;
    return index;
}

bool CXMLParser::SkipPast(char c)
{
    SkipTo(c);
    if (*m_p == '\0')
        return false;
    ++m_p;
    return true;
}

void CXMLParser::SkipTo(char c)
{
    while (*m_p != '\0' && *m_p != c)
        ++m_p;
}

void CXMLParser::SkipSpace()
{
    while (IsSpace(*m_p))
        ++m_p;
}

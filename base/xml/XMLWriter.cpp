#include "base/xml/XMLWriter.h"

#include <cstdio>
#include <cstring>

#include "base/streams/Stream.h"
#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"
#include "base/xml/XMLText.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
                         "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
static_assert(sizeof(kTabs) - 1 == CXMLWriter::kMaxIndent);

// The replacement of a byte that needs escaping, or null.
const char* Escape(char c)
{
    switch (c) {
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '\'':
        return "&apos;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return nullptr;
    }
}

// The bytes that the parser takes for blanks: a run of them before a tag is
// indentation, which it drops.
bool IsBlank(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 1 && byte <= 32;
}

bool IsBlankOnly(const char* text)
{
    if (text == nullptr || *text == '\0')
        return false;
    for (; *text != '\0'; ++text) {
        if (!IsBlank(*text))
            return false;
    }
    return true;
}

} // namespace

int CXMLWriter::Write(Stream* stream)
{
    if (stream == nullptr || m_document == nullptr)
        return 0;
    CXMLElement* root = m_document->GetDocumentElement();
    if (root == nullptr)
        return 0;
    m_stream = stream;
    m_depth = 0;
    if (!WriteBytes(kDeclaration, sizeof(kDeclaration) - 1))
        return 0;

    const CXMLNode* node = root;
    for (;;) {
        if (node->GetType() == CXMLNode::kElement) {
            const CXMLElement* element = static_cast<const CXMLElement*>(node);
            // Indentation after text would become part of that text.
            const CXMLNode* previous = element->GetPreviousSibling();
            const bool afterText = previous != nullptr && previous->GetType() == CXMLNode::kText;
            if (m_indent && !afterText && !WriteIndent())
                return 0;
            if (!WriteStartTag(element))
                return 0;
            if (element->GetFirstChild() != nullptr) {
                node = element->GetFirstChild();
                ++m_depth;
                continue;
            }
            if (!WriteEndTag(element))
                return 0;
        } else if (node->GetType() == CXMLNode::kText) {
            if (!WriteText(static_cast<const CXMLText*>(node)->GetValue()))
                return 0;
        }
        // Move on to the next sibling, closing every element whose last child
        // this was.
        for (;;) {
            if (node == root)
                return 1;
            if (node->GetNextSibling() != nullptr) {
                node = node->GetNextSibling();
                break;
            }
            const bool lastIsElement = node->GetType() == CXMLNode::kElement;
            node = node->GetParent();
            --m_depth;
            if (m_indent && lastIsElement && !WriteIndent())
                return 0;
            if (!WriteEndTag(static_cast<const CXMLElement*>(node)))
                return 0;
        }
    }
}

bool CXMLWriter::WriteBytes(const char* bytes, size_t length)
{
    // Stream counts are 32-bit.
    constexpr size_t kChunk = 0x40000000;
    while (length > 0) {
        const uint32_t count = static_cast<uint32_t>(length < kChunk ? length : kChunk);
        if (m_stream->Write(bytes, count) != count)
            return false;
        bytes += count;
        length -= count;
    }
    return true;
}

bool CXMLWriter::WriteByte(char c)
{
    return m_stream->WriteByte(static_cast<uint8_t>(c));
}

bool CXMLWriter::WriteIndent()
{
    if (!WriteBytes("\r\n", 2))
        return false;
    return WriteBytes(kTabs, m_depth < kMaxIndent ? m_depth : kMaxIndent);
}

bool CXMLWriter::WriteEscaped(const char* text)
{
    if (text == nullptr)
        return true;
    // Runs without special bytes go out as they are, so a value that needs no
    // escaping is one write.
    const char* run = text;
    for (const char* p = text; *p != '\0'; ++p) {
        const char* entity = Escape(*p);
        if (entity == nullptr)
            continue;
        if (!WriteBytes(run, static_cast<size_t>(p - run)) || !WriteBytes(entity, strlen(entity)))
            return false;
        run = p + 1;
    }
    return WriteBytes(run, strlen(run));
}

bool CXMLWriter::WriteText(const char* text)
{
    if (!IsBlankOnly(text))
        return WriteEscaped(text);
    // Blanks alone between two tags read as indentation and vanish; as
    // character references they are text ("&#32;" for a space).
    for (; *text != '\0'; ++text) {
        char reference[8];
        const int length = snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned char>(*text));
        if (length <= 0 || !WriteBytes(reference, static_cast<size_t>(length)))
            return false;
    }
    return true;
}

bool CXMLWriter::WriteName(int32_t prefix, int32_t localName)
{
    const char* prefixText = prefix != 0 ? m_document->GetName(prefix) : nullptr;
    if (prefixText != nullptr && *prefixText != '\0' &&
        (!WriteBytes(prefixText, strlen(prefixText)) || !WriteByte(':')))
        return false;
    const char* name = m_document->GetName(localName);
    return name == nullptr || WriteBytes(name, strlen(name));
}

bool CXMLWriter::WriteStartTag(const CXMLElement* element)
{
    if (!WriteByte('<') || !WriteName(element->GetPrefixIndex(), element->GetLocalNameIndex()))
        return false;
    for (const CXMLNode* node = element->GetFirstAttribute(); node != nullptr;
         node = node->GetNextSibling()) {
        const CXMLAttribute* attribute = static_cast<const CXMLAttribute*>(node);
        if (!WriteByte(' ') || !WriteName(attribute->GetPrefixIndex(), attribute->GetLocalNameIndex()) ||
            !WriteBytes("=\"", 2) || !WriteEscaped(attribute->GetValue()) || !WriteByte('"'))
            return false;
    }
    return WriteByte('>');
}

bool CXMLWriter::WriteEndTag(const CXMLElement* element)
{
    return WriteBytes("</", 2) && WriteName(element->GetPrefixIndex(), element->GetLocalNameIndex()) &&
           WriteByte('>');
}

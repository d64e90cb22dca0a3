#pragma once

#include <cstddef>
#include <cstdint>

class CXMLDocument;
class CXMLElement;
class Stream;

// The writer behind CXMLDocument::Write; one per call. It writes the
// declaration and the document element, escaped and, when asked, indented
// with CR LF and one tab per level (at most kMaxIndent) before each start
// tag that does not follow text, and before the end tag of an element whose
// last child is an element. Elements without children are written as a start
// tag and an end tag, never in the empty form. Prefixes are written as they
// stand; namespace indices are not written.
//
// A text made only of blanks (bytes 1 to 32, what the parser takes for
// indentation and drops) is written as character references, "&#32;" for a
// space, which the parser decodes; any other text keeps its blanks as they
// are.
//
// The tree is walked without recursion (parent and sibling links), so the
// depth of a document is bounded only by memory, as it is for the parser,
// which has no nesting limit either; with the indentation capped, the text
// grows linearly with the depth. Every write is checked: the first one that
// the stream does not take whole ends the write with 0.
class CXMLWriter
{
public:
    // The most tabs before a tag: deeper levels are indented as this one.
    static constexpr size_t kMaxIndent = 64;

    CXMLWriter(CXMLDocument* document, bool indent) noexcept : m_document(document), m_indent(indent) {}
    virtual ~CXMLWriter() = default;

    CXMLWriter(const CXMLWriter&) = delete;
    CXMLWriter& operator=(const CXMLWriter&) = delete;

    // 1 on success; 0 without a stream, a document or a document element, or
    // when the stream fails.
    int Write(Stream* stream);

private:
    bool WriteBytes(const char* bytes, size_t length);
    bool WriteByte(char c);
    bool WriteIndent();
    bool WriteEscaped(const char* text);
    bool WriteText(const char* text);
    bool WriteName(int32_t prefix, int32_t localName);
    bool WriteStartTag(const CXMLElement* element);
    bool WriteEndTag(const CXMLElement* element);

    CXMLDocument* m_document;
    bool m_indent;
    size_t m_depth = 0;
    Stream* m_stream = nullptr;
};

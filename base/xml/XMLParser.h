#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/XMLHeapAllocator.h"

class CXMLAttribute;
class CXMLDocument;
class CXMLElement;

// The lenient, non-validating parser behind CXMLDocument::Parse; one per
// call. It builds the tree under the document node and resolves namespace
// prefixes. Declarations, processing instructions, comments, document type
// declarations and CDATA sections are skipped; no DTD is read and no entity
// but the five predefined ones is expanded, so nothing from outside the text
// ever gets in. Character references are decoded only when they stand for a
// blank (bytes 1 to 32, "&#32;" or "&#x20;"), which is how the writer keeps a
// blank-only text; every other one stays as written.
//
// Inside an element, a run of blanks that ends at a tag is indentation and
// is dropped; a run with anything else in it, a reference included, is text
// and keeps its leading and trailing blanks.
//
// Nothing recurses: open elements are tracked by parent links and a mark
// stack, so the depth of the text is bounded only by memory.
//
// Prefix bindings are kept per prefix, with an undo log that closing an
// element rolls back; a declaration costs one log entry, so a deep text with
// a new prefix on every level grows linearly, not by a copied scope per level.
class CXMLParser
{
public:
    explicit CXMLParser(CXMLDocument* document);
    virtual ~CXMLParser() = default;

    CXMLParser(const CXMLParser&) = delete;
    CXMLParser& operator=(const CXMLParser&) = delete;

    // 1 when the text was read (perhaps only in part), 0 for no text or when
    // memory ran out.
    int Parse(const char* text);
    // No element left open and no construct cut off by the end of the text.
    bool IsComplete() const noexcept { return m_complete; }

private:
    enum class TagEnd
    {
        Next,    // the next attribute, or whatever the attribute loop meets
        Content, // the start tag ended
        Closed,  // the element was closed
        Stop     // the end of the text, or memory ran out
    };

    struct CBinding
    {
        int32_t prefix;
        int32_t previous;
    };

    template <typename T> bool Reserve(T** items, size_t* capacity, size_t needed);

    bool ReadStartTag();
    bool ReadAttributes();
    TagEnd ReadAttribute();
    void ReadName(const char** prefix, size_t* prefixLength, const char** local, size_t* localLength);
    bool ReadText(const char* start);
    void CloseElement();
    void ResolveAttribute(CXMLAttribute* attribute);
    bool Bind(int32_t prefix, int32_t namespaceIndex);
    int32_t Lookup(int32_t prefix) const noexcept;
    const char* Decode(const char* start, const char* end);
    int32_t Intern(const char* bytes, size_t length);
    bool SkipPast(char c);
    void SkipTo(char c);
    void SkipSpace();

    CXMLDocument* m_document;
    CXMLHeapAllocator m_allocator;
    const char* m_p = nullptr;
    CXMLElement* m_current = nullptr;
    // Namespace of each prefix, by the prefix's name index; 0 for unbound.
    int32_t* m_bindings = nullptr;
    size_t m_bindingCapacity = 0;
    // The bindings that declarations replaced, newest last.
    CBinding* m_undo = nullptr;
    size_t m_undoCount = 0;
    size_t m_undoCapacity = 0;
    // Per open element, the undo count when it was opened.
    size_t* m_marks = nullptr;
    size_t m_markCount = 0;
    size_t m_markCapacity = 0;
    bool m_complete = true;
    bool m_failed = false;
};

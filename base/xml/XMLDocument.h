#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/XMLHashMap.h"
#include "base/xml/XMLString.h"

class CString;
class CXMLAttribute;
class CXMLElement;
class CXMLHeapAllocator;
class CXMLNode;
class CXMLText;
class Stream;

// A small document object model for UTF-8 XML text, used for the settings
// file and for the update service's documents.
//
// The document owns every node, name and value in one arena that is freed as
// a whole by the destructor; no pointer taken from a document may outlive it,
// and nodes are never freed singly (a removed node stays in the arena). That
// also makes destruction independent of the shape of the tree: however deep
// the nesting, nothing is walked.
//
// Element and attribute names are interned into the document's name table
// and held as indices. Four names are interned first so that their indices
// are fixed (see the k...Index constants); index 0 also stands for no prefix
// and no namespace, and a negative index means none.
//
// Out of memory is a value: the creating operations answer null, Intern
// answers -1 and Parse answers 0.
//
// One thread at a time; documents share nothing.
class CXMLDocument
{
public:
    // The namespace names that the Namespaces in XML recommendation reserves
    // for the prefixes "xml" and "xmlns".
    static constexpr const char* kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
    static constexpr const char* kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

    static constexpr int32_t kEmptyNameIndex = 0;
    static constexpr int32_t kXmlNamespaceIndex = 1;
    static constexpr int32_t kXmlnsNameIndex = 2;
    static constexpr int32_t kXmlnsNamespaceIndex = 3;

    static constexpr int32_t kInitialNameCapacity = 64;

    using CNameTable = CXMLHashMap<CXMLString, int32_t>;

    CXMLDocument();
    ~CXMLDocument();

    CXMLDocument(const CXMLDocument&) = delete;
    CXMLDocument& operator=(const CXMLDocument&) = delete;

    // The index of a name, adding a copy when it is new; no text, no bytes or
    // length 0 give 0; -1 when memory runs out.
    int32_t Intern(const char* text);
    int32_t InternBytes(const char* bytes, size_t length);
    // The index of a known name without adding it; -1 when it is unknown or
    // no text is given.
    int32_t FindName(const char* text) const;
    int32_t FindNameBytes(const char* bytes, size_t length) const;
    // The interned text; null for an index that names nothing.
    const char* GetName(int32_t index) const noexcept;
    int32_t GetNameCount() const noexcept { return m_nameCount; }
    const CNameTable* GetNameTable() const noexcept { return m_nameTable; }

    // New unlinked nodes of this document.
    CXMLElement* CreateElement();
    CXMLAttribute* CreateAttribute();
    CXMLText* CreateText();

    // Creates an element with the given names (namespace and prefix only when
    // given) and appends it to parent, or to the document node when parent is
    // null. Null when parent belongs to another document.
    CXMLElement* AddElement(CXMLElement* parent, const char* namespaceName, const char* prefix,
                            const char* name);
    // The same with one text child holding value. A UTF-8 value is stored as
    // the given pointer, not copied; a CString value is converted into the
    // arena.
    CXMLElement* AddTextElement(CXMLElement* parent, const char* namespaceName, const char* prefix,
                                const char* name, const char* value);
    CXMLElement* AddTextElement(CXMLElement* parent, const char* namespaceName, const char* prefix,
                                const char* name, const CString& value);
    // Creates an attribute and appends it to element. A UTF-8 value is stored
    // as the given pointer: the caller keeps it alive as long as the document.
    CXMLAttribute* AddAttribute(CXMLElement* element, const char* namespaceName, const char* prefix,
                                const char* name, const char* value);
    CXMLAttribute* AddAttribute(CXMLElement* element, const char* namespaceName, const char* prefix,
                                const char* name, const CString& value);

    // 1 when the node was appended to the document node, 0 for no node or a
    // node that AppendChild refuses.
    int AppendToRoot(CXMLNode* node);
    // The nameless element that holds everything at top level.
    CXMLElement* GetDocumentNode() const noexcept { return m_documentNode; }
    // The document node's first child when that is an element, else null.
    CXMLElement* GetDocumentElement() const noexcept;

    // NUL-terminated UTF-8 copies in the arena; null for no text or when the
    // conversion or the memory fails. The ANSI forms convert from the ANSI
    // code page through UTF-16 (both copies in the arena). Lengths are in
    // code units and bytes; npos converts up to the terminator.
    static constexpr size_t npos = static_cast<size_t>(-1);
    const char* Utf16ToUtf8(const wchar_t* text, size_t length = npos);
    const char* AnsiToUtf8(const char* text, size_t length = npos);

    // Memory from the document's arena; null when it runs out.
    void* Allocate(size_t size);

    // Builds the tree under the document node from NUL-terminated UTF-8 (or
    // ASCII) text. The parser is lenient: malformed or truncated text gives
    // the part of the tree read so far and still answers 1; 0 only for no
    // text or when memory runs out.
    int Parse(const char* text);
    // Whether the last Parse read a whole document: every element was closed
    // and no tag, comment, declaration or quoted value was cut off by the end
    // of the text. A caller that writes the document back (the settings file)
    // checks this first, or a file cut short would be saved as what was read
    // of it and the rest would be lost. True for a document never parsed,
    // false after Parse answered 0.
    bool IsComplete() const noexcept { return m_complete; }

    // Writes the declaration and the document element, indented when asked
    // (CR LF and one tab per level, at most 64, before each start tag; see
    // CXMLWriter). A blank-only text is written as character references so
    // that Parse gives it back. 1 on success; 0 without a stream or a
    // document element, or when the stream fails to take any part of the
    // text.
    int Write(Stream* stream, bool indent);

private:
    int32_t AddName(const char* bytes, uint32_t length);
    void SetNames(CXMLElement* element, const char* namespaceName, const char* prefix, const char* name);

    CXMLHeapAllocator* m_allocator = nullptr;
    CNameTable* m_nameTable = nullptr;
    const char** m_names = nullptr;
    int32_t m_nameCount = 0;
    int32_t m_nameCapacity = 0;
    CXMLElement* m_documentNode = nullptr;
    bool m_complete = true;
};

// A NUL-terminated copy of a byte range in the document's arena; null for no
// document, no bytes (with a length) or when memory runs out.
char* DuplicateXmlString(CXMLDocument* document, const char* bytes, size_t length);

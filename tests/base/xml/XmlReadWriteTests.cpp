#include "base/xml/XMLDocument.h"

#include "base/collections/Array.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "support/TestStreams.h"
#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLElement.h"
#include "base/xml/XMLText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kXml = CXMLDocument::kXmlNamespace;
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string ReadFixture(const char* name)
{
    std::string bytes;
    FILE* file = std::fopen((std::string(PIXAVON_TEST_DATA) + "/xml/" + name).c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char chunk[4096];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, count);
    std::fclose(file);
    return bytes;
}

// What Write puts into a memory stream; "<failed>" when it answers 0. The
// memory stream grows in small steps, so big outputs reserve their room.
std::string WriteToString(CXMLDocument& document, bool indent, uint32_t reserve = 0)
{
    CMemoryStream stream;
    if (reserve != 0 && stream.Reserve(reserve) == nullptr)
        return "<failed>";
    if (document.Write(&stream, indent) != 1)
        return "<failed>";
    return std::string(static_cast<const char*>(stream.GetBuffer()), stream.GetSize());
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

std::string Utf8(const CString& text)
{
    CXMLDocument scratch;
    return Text(scratch.Utf16ToUtf8(text.GetText()));
}

std::string Describe(const CXMLNode* node)
{
    std::string result;
    if (node->GetType() == CXMLNode::kText) {
        result.append("#").append(Text(static_cast<const CXMLText*>(node)->GetValue()));
        return result;
    }
    if (node->GetType() != CXMLNode::kElement)
        return "?";
    const CXMLElement* element = static_cast<const CXMLElement*>(node);
    result.append("<").append(Text(element->GetPrefix())).append(":").append(Text(element->GetLocalName()));
    result.append(" {").append(Text(element->GetNamespace())).append("}");
    for (const CXMLNode* a = element->GetFirstAttribute(); a != nullptr; a = a->GetNextSibling()) {
        const CXMLAttribute* attribute = static_cast<const CXMLAttribute*>(a);
        result.append(" ")
            .append(Text(attribute->GetPrefix()))
            .append(":")
            .append(Text(attribute->GetLocalName()));
        result.append("{")
            .append(Text(attribute->GetNamespace()))
            .append("}=")
            .append(Text(attribute->GetValue()));
    }
    return result.append(">");
}

// Empty when the two trees hold the same names, namespaces, attributes and
// texts in the same order; otherwise the first difference. Walks without
// recursion, like the code under test, so deep trees can be compared.
std::string CompareTrees(const CXMLNode* a, const CXMLNode* b)
{
    const CXMLNode* rootA = a;
    for (;;) {
        if (Describe(a) != Describe(b))
            return Describe(a) + " vs " + Describe(b);
        const CXMLNode* childA = a->GetType() == CXMLNode::kElement
                                     ? static_cast<const CXMLElement*>(a)->GetFirstChild()
                                     : nullptr;
        const CXMLNode* childB = b->GetType() == CXMLNode::kElement
                                     ? static_cast<const CXMLElement*>(b)->GetFirstChild()
                                     : nullptr;
        if ((childA == nullptr) != (childB == nullptr))
            return "children differ under " + Describe(a);
        if (childA != nullptr) {
            a = childA;
            b = childB;
            continue;
        }
        for (;;) {
            if (a == rootA)
                return "";
            if ((a->GetNextSibling() == nullptr) != (b->GetNextSibling() == nullptr))
                return "siblings differ after " + Describe(a);
            if (a->GetNextSibling() != nullptr) {
                a = a->GetNextSibling();
                b = b->GetNextSibling();
                break;
            }
            a = a->GetParent();
            b = b->GetParent();
        }
    }
}

std::string CompareDocuments(const CXMLDocument& a, const CXMLDocument& b)
{
    return CompareTrees(a.GetDocumentNode(), b.GetDocumentNode());
}

// The child elements named by the path, from the document element down.
const CXMLElement* Find(const CXMLDocument& document, std::initializer_list<const char*> path)
{
    const CXMLElement* element = document.GetDocumentElement();
    for (const char* name : path) {
        if (element == nullptr)
            return nullptr;
        element = element->FindChildElement(kXml, name);
    }
    return element;
}

std::string ChildText(const CXMLElement* element, const char* name)
{
    CString text;
    if (element == nullptr || element->GetChildText(kXml, name, text) != 1)
        return "<none>";
    return Utf8(text);
}

std::string ValueText(const CXMLElement* vals, const char* id)
{
    const CXMLElement* val =
        vals != nullptr ? vals->FindChildElementByAttribute(kXml, "val", "id", id) : nullptr;
    CString text;
    if (val == nullptr || val->GetText(text) != 1)
        return "<none>";
    return Utf8(text);
}

// The settings key's sub-key of the given name ("id").
const CXMLElement* SubKey(const CXMLElement* key, const char* id)
{
    const CXMLElement* keys = key != nullptr ? key->FindChildElement(kXml, "keys") : nullptr;
    return keys != nullptr ? keys->FindChildElementByAttribute(kXml, "key", "id", id) : nullptr;
}

TEST(XmlReadWrite, SettingsFileReadsAndWritesBackByteForByte)
{
    const std::string file = ReadFixture("settings.xml");
    ASSERT_FALSE(file.empty());
    CXMLDocument document;
    ASSERT_EQ(document.Parse(file.c_str()), 1);
    EXPECT_TRUE(document.IsComplete());

    const CXMLElement* root = document.GetDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetLocalName(), "key");
    EXPECT_EQ(root->FindAttribute("id"), nullptr);
    const CXMLElement* rootVals = root->FindChildElement(kXml, "vals");
    EXPECT_EQ(ValueText(rootVals, "SettingMode"), "1");
    EXPECT_EQ(ValueText(rootVals, "Language"), "\xe4\xb8\xad\xe6\x96\x87 & Gr\xc3\xbc\xc3\x9f"
                                               "e");

    const CXMLElement* viewer = SubKey(SubKey(root, "Services"), "Viewer");
    ASSERT_NE(viewer, nullptr);
    const CXMLElement* vals = viewer->FindChildElement(kXml, "vals");
    CArray<CXMLElement*> values;
    ASSERT_EQ(vals->FindChildElements(kXml, "val", values), 4);
    // The key's default value has no name.
    EXPECT_EQ(values[0]->FindAttribute("id"), nullptr);
    CString text;
    EXPECT_EQ(values[0]->GetText(text), 1);
    EXPECT_EQ(text, L"C:\\Pictures");
    EXPECT_EQ(ValueText(vals, "Zoom"), "-25");
    EXPECT_EQ(ValueText(vals, "Title"), "\"Tom's\" <b>");
    EXPECT_EQ(vals->GetMatchingChildAttributeValue(kXml, "val", "id", "Placement", "type", text), 1);
    EXPECT_EQ(text, L"b");
    EXPECT_EQ(ValueText(vals, "Placement"), "LAAAAAIAAAADAAAA");
    const CXMLElement* filter = SubKey(root, "Filter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetFirstChild(), nullptr);

    // The file is in the writer's own layout, so writing it back with
    // indentation gives the same bytes, and reading those the same tree.
    const std::string written = WriteToString(document, true);
    EXPECT_EQ(written, file);
    CXMLDocument reread;
    ASSERT_EQ(reread.Parse(written.c_str()), 1);
    EXPECT_TRUE(reread.IsComplete());
    EXPECT_EQ(CompareDocuments(document, reread), "");

    // Without indentation only the whitespace between elements goes.
    CXMLDocument flat;
    ASSERT_EQ(flat.Parse(WriteToString(document, false).c_str()), 1);
    EXPECT_EQ(CompareDocuments(document, flat), "");
}

TEST(XmlReadWrite, SettingsFileCutShortIsNeverComplete)
{
    const std::string file = ReadFixture("settings.xml");
    ASSERT_FALSE(file.empty());
    // Once the first value has been read whole, every shorter text still
    // yields it: the tree stays lenient, and elements left open are resolved
    // like closed ones.
    const size_t firstValueEnd = file.find("1</val>") + strlen("1</val>");

    for (size_t length = 0; length < file.size(); ++length) {
        const std::string cut = file.substr(0, length);
        CXMLDocument document;
        ASSERT_EQ(document.Parse(cut.c_str()), 1) << length;
        // A cut before the document element leaves nothing to load; any later
        // cut must say that the text was incomplete.
        EXPECT_FALSE(document.IsComplete() && document.GetDocumentElement() != nullptr) << length;
        if (length >= firstValueEnd) {
            EXPECT_EQ(ValueText(Find(document, {"vals"}), "SettingMode"), "1") << length;
        }
    }
    CXMLDocument whole;
    ASSERT_EQ(whole.Parse(file.c_str()), 1);
    EXPECT_TRUE(whole.IsComplete());
}

TEST(XmlReadWrite, UpdateIndexReadsEveryValue)
{
    const std::string file = ReadFixture("index.xml");
    ASSERT_FALSE(file.empty());
    CXMLDocument document;
    ASSERT_EQ(document.Parse(file.c_str()), 1);
    EXPECT_TRUE(document.IsComplete());
    const CXMLElement* index = document.GetDocumentElement();
    ASSERT_NE(index, nullptr);

    const struct
    {
        const char* name;
        const char* text;
    } kValues[] = {
        {"updated", "2024-05-01T08:00:00Z"},
        {"version", "3.2.0.1"},
        {"frequency", "60"},
        {"datetime", "2024-05-01T08:00:00Z"},
        {"executablename", "Pixavon.exe"},
        {"updates", "https://update.example.com/pixavon/list.xml"},
        {"messages", "https://update.example.com/pixavon/messages.xml"},
        {"releasenotes", "Faster <WebP> decoding.\n\"Save as\" keeps EXIF & ICC data."},
        {"secondary", "<none>"},
        {"background", "<none>"}, // its first child is whitespace-free element content
    };
    for (const auto& value : kValues)
        EXPECT_EQ(ChildText(index, value.name), value.text) << value.name;

    const CXMLElement* background = index->FindChildElement(kXml, "background");
    EXPECT_EQ(ChildText(background, "image"), "https://update.example.com/pixavon/bg/spring.png");
    EXPECT_EQ(ChildText(background, "link"), "https://www.example.com/spring?from=viewer&lang=en");
    EXPECT_EQ(ChildText(background, "expire"), "2030-01-01T00:00:00Z");
    EXPECT_EQ(ChildText(background, "hotspot"), "10,20,110,60");
    EXPECT_EQ(ChildText(background, "updated"), "<none>");
}

TEST(XmlReadWrite, NullAndEmptyText)
{
    CXMLDocument document;
    EXPECT_EQ(document.Parse(nullptr), 0);
    EXPECT_FALSE(document.IsComplete());

    CXMLDocument empty;
    EXPECT_EQ(empty.Parse(""), 1);
    EXPECT_TRUE(empty.IsComplete());
    EXPECT_EQ(empty.GetDocumentElement(), nullptr);
    EXPECT_EQ(empty.GetDocumentNode()->GetFirstChild(), nullptr);
    CMemoryStream stream;
    EXPECT_EQ(empty.Write(&stream, true), 0);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(document.Write(nullptr, true), 0);
}

TEST(XmlReadWrite, PrologAndCommentsAreSkipped)
{
    const char* bare = "<a x='1'><b>t</b></a>";
    CXMLDocument plain;
    ASSERT_EQ(plain.Parse(bare), 1);

    const std::string decorated[] = {
        std::string("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- settings -->\r\n") + bare,
        std::string("<!DOCTYPE a>stray text<?pi data?>") + bare + "<!-- after -->trailing",
        std::string("<a x='1'><!-- inside --><b>t</b><![CDATA[dropped]]></a>"),
    };
    for (const std::string& text : decorated) {
        CXMLDocument document;
        ASSERT_EQ(document.Parse(text.c_str()), 1) << text;
        EXPECT_TRUE(document.IsComplete()) << text;
        EXPECT_EQ(CompareDocuments(plain, document), "") << text;
    }
}

TEST(XmlReadWrite, EmptyElementTagWithQuotedAndUnquotedValues)
{
    CXMLDocument document;
    ASSERT_EQ(document.Parse("<root><item a='single' b=\"double\" c=bare/><next/></root>"), 1);
    EXPECT_TRUE(document.IsComplete());
    const CXMLElement* item = Find(document, {"item"});
    ASSERT_NE(item, nullptr);
    const char* expected[][2] = {{"a", "single"}, {"b", "double"}, {"c", "bare"}};
    const CXMLNode* node = item->GetFirstAttribute();
    for (const auto& pair : expected) {
        ASSERT_NE(node, nullptr);
        const CXMLAttribute* attribute = static_cast<const CXMLAttribute*>(node);
        EXPECT_STREQ(attribute->GetLocalName(), pair[0]);
        EXPECT_STREQ(attribute->GetValue(), pair[1]);
        node = node->GetNextSibling();
    }
    EXPECT_EQ(node, nullptr);
    // The tag closed the element: "next" is its sibling, not its child.
    EXPECT_EQ(item->GetFirstChild(), nullptr);
    ASSERT_NE(item->GetNextSibling(), nullptr);
    EXPECT_STREQ(static_cast<const CXMLElement*>(item->GetNextSibling())->GetLocalName(), "next");
}

TEST(XmlReadWrite, TextKeepsItsWhitespaceAndOnlyBlankRunsVanish)
{
    CXMLDocument document;
    ASSERT_EQ(document.Parse("<r><v>  12 </v><w>\r\n\t </w><x>a\r\nb</x></r>"), 1);
    const CXMLElement* v = Find(document, {"v"});
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(static_cast<const CXMLText*>(v->GetFirstChild())->GetValue(), "  12 ");
    EXPECT_EQ(Find(document, {"w"})->GetFirstChild(), nullptr);
    EXPECT_EQ(ChildText(document.GetDocumentElement(), "x"), "a\r\nb");
}

TEST(XmlReadWrite, BlankTextSurvivesAWriteAndARead)
{
    // A setting that holds one space, a tab or a line break: the reader takes
    // a run of blanks before a tag for indentation and drops it, so the
    // writer gives a blank-only value as character references.
    const struct
    {
        const char* value;
        const char* written;
    } kCases[] = {
        {" ", "&#32;"},
        {"  ", "&#32;&#32;"},
        {"\t", "&#9;"},
        {"\r\n", "&#13;&#10;"},
        {" \t\r\n ", "&#32;&#9;&#13;&#10;&#32;"},
        {"\x01\x1f", "&#1;&#31;"}, // what the reader counts as blank
        // Text with anything else in it keeps its blanks as they are.
        {" a ", " a "},
        {"\r\n\t.", "\r\n\t."},
        {"&#32;", "&amp;#32;"},
    };
    for (const auto& test : kCases) {
        for (bool indent : {false, true}) {
            SCOPED_TRACE(testing::Message() << "value '" << test.value << "' indent " << indent);
            CXMLDocument document;
            CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "r");
            document.AddTextElement(root, kXml, nullptr, "v", test.value);
            document.AddElement(root, kXml, nullptr, "after");
            const std::string written = WriteToString(document, indent);
            const std::string element = std::string("<v>") + test.written + "</v>";
            EXPECT_NE(written.find(element), std::string::npos) << written;
            CXMLDocument reread;
            ASSERT_EQ(reread.Parse(written.c_str()), 1);
            EXPECT_TRUE(reread.IsComplete());
            EXPECT_EQ(CompareDocuments(document, reread), "");
            EXPECT_EQ(ChildText(reread.GetDocumentElement(), "v"), test.value);
        }
    }
}

TEST(XmlReadWrite, BlankTextBesideElementsKeepsItsPlaceWhenIndented)
{
    // Mixed content: the indentation of a start tag would be appended to the
    // text before it, so a start tag that follows text is not indented.
    CXMLDocument document;
    CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "r");
    document.AddElement(root, kXml, nullptr, "a");
    CXMLText* blank = document.CreateText();
    ASSERT_NE(blank, nullptr);
    blank->SetValue(" ");
    ASSERT_NE(root->AppendChild(blank), nullptr);
    document.AddElement(root, kXml, nullptr, "b");
    CXMLText* word = document.CreateText();
    ASSERT_NE(word, nullptr);
    word->SetValue("x");
    ASSERT_NE(root->AppendChild(word), nullptr);
    document.AddElement(root, kXml, nullptr, "c");

    const std::string written = WriteToString(document, true);
    EXPECT_EQ(written, std::string(kDeclaration) + "\r\n<r>\r\n\t<a></a>&#32;<b></b>x<c></c>\r\n</r>");
    CXMLDocument reread;
    ASSERT_EQ(reread.Parse(written.c_str()), 1);
    EXPECT_EQ(CompareDocuments(document, reread), "");
}

TEST(XmlReadWrite, ReferencesToBlanksAreDecodedAndOthersStayAsWritten)
{
    const struct
    {
        const char* raw;
        const char* decoded;
    } kCases[] = {
        {"&#32;", " "},
        {"&#9;&#10;&#13;", "\t\n\r"},
        {"&#x20;&#xA;&#xa;&#X20;", " \n\n&#X20;"},
        {"&#0032;", " "},
        {"&#1;&#31;", "\x01\x1f"},
        {"&#0;&#33;&#65;&#x21;", "&#0;&#33;&#65;&#x21;"},
        {"&#32", "&#32"},       // cut off by the end of the run
        {"&#;&#x;", "&#;&#x;"}, // no digits
        {"&#3 2;", "&#3 2;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"&amp;#32;", "&#32;"}, // decoded once, never twice
    };
    for (const auto& test : kCases) {
        const std::string text = std::string("<r a=\"") + test.raw + "\">" + test.raw + "</r>";
        CXMLDocument document;
        ASSERT_EQ(document.Parse(text.c_str()), 1) << test.raw;
        const CXMLElement* root = document.GetDocumentElement();
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->FindAttribute("a")->GetValue(), test.decoded) << test.raw;
        ASSERT_NE(root->GetFirstChild(), nullptr) << test.raw;
        EXPECT_STREQ(static_cast<const CXMLText*>(root->GetFirstChild())->GetValue(), test.decoded)
            << test.raw;
    }

    // Indentation around a referenced blank is still indentation.
    CXMLDocument indented;
    ASSERT_EQ(indented.Parse("<r>\r\n\t<v>&#32;</v>\r\n\t<w>\r\n\t</w>\r\n</r>"), 1);
    EXPECT_EQ(ChildText(indented.GetDocumentElement(), "v"), " ");
    EXPECT_EQ(Find(indented, {"w"})->GetFirstChild(), nullptr);
    EXPECT_EQ(indented.GetDocumentElement()->GetFirstChild()->GetType(), CXMLNode::kElement);
}

TEST(XmlReadWrite, OnlyThePredefinedEntitiesAreDecoded)
{
    const struct
    {
        const char* raw;
        const char* decoded;
    } kCases[] = {
        {"&amp;&#65;&unknown;", "&&#65;&unknown;"}, // a reference to a blank is decoded (below)
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#x41;&#0;&#xD800;", "&#x41;&#0;&#xD800;"},
        {"&amp;lt;", "&lt;"}, // decoded once, never twice
        {"a&amp", "a&amp"},   // cut off by the end of the run
        {"&&amp;&", "&&&"},
        {"&AMP;&ampx;", "&AMP;&ampx;"},
    };
    for (const auto& test : kCases) {
        const std::string text = std::string("<r a=\"") + test.raw + "\">" + test.raw + "</r>";
        CXMLDocument document;
        ASSERT_EQ(document.Parse(text.c_str()), 1) << test.raw;
        const CXMLElement* root = document.GetDocumentElement();
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->FindAttribute("a")->GetValue(), test.decoded) << test.raw;
        ASSERT_NE(root->GetFirstChild(), nullptr);
        EXPECT_STREQ(static_cast<const CXMLText*>(root->GetFirstChild())->GetValue(), test.decoded)
            << test.raw;
    }
}

TEST(XmlReadWrite, DocumentTypeDeclarationsDefineNothing)
{
    // Entity declarations, external or nested, are skipped with the document
    // type declaration: their references stay as written and nothing is read
    // from outside the text.
    const char* text = "<!DOCTYPE r [<!ENTITY ext SYSTEM \"file:///c:/windows/win.ini\">"
                       "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                       "<r v=\"&b;\">&ext;&b;</r>";
    CXMLDocument document;
    ASSERT_EQ(document.Parse(text), 1);
    EXPECT_TRUE(document.IsComplete());
    const CXMLElement* root = document.GetDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetLocalName(), "r");
    EXPECT_STREQ(root->FindAttribute("v")->GetValue(), "&b;");
    EXPECT_STREQ(static_cast<const CXMLText*>(root->GetFirstChild())->GetValue(), "&ext;&b;");
}

TEST(XmlReadWrite, AnyEndTagClosesTheOpenElement)
{
    CXMLDocument document;
    ASSERT_EQ(document.Parse("<a><b>x</c><d/></a>"), 1);
    EXPECT_TRUE(document.IsComplete());
    EXPECT_EQ(ChildText(document.GetDocumentElement(), "b"), "x");
    // d follows b at the same level.
    EXPECT_NE(Find(document, {"d"}), nullptr);
}

TEST(XmlReadWrite, NamespacesComeFromDeclarationsOnTheElementAndItsAncestors)
{
    CXMLDocument document;
    ASSERT_EQ(document.Parse("<root>"
                             "<plain/>"
                             "<outer xmlns=\"urn:default\"><inner/></outer>"
                             "<self xmlns='urn:self'/>"
                             "<p:late xmlns:p=\"urn:p\"/>"
                             "<p:unbound/>"
                             "<q:item xmlns:q=\"urn:q\" q:a=\"1\" b=\"2\"/>"
                             "</root>"),
              1);
    const CXMLElement* root = document.GetDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetNamespace(), kXml);

    EXPECT_NE(root->FindChildElement(kXml, "plain"), nullptr);
    EXPECT_EQ(root->FindChildElement("", "plain"), nullptr);

    EXPECT_EQ(root->FindChildElement(kXml, "outer"), nullptr);
    const CXMLElement* outer = root->FindChildElement("urn:default", "outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(outer->FindChildElement("urn:default", "inner"), nullptr);
    EXPECT_EQ(outer->FindChildElement(kXml, "inner"), nullptr);

    EXPECT_NE(root->FindChildElement("urn:self", "self"), nullptr);
    // The declaration follows the element's name and still counts.
    const CXMLElement* late = root->FindChildElement("urn:p", "late");
    ASSERT_NE(late, nullptr);
    EXPECT_STREQ(late->GetPrefix(), "p");
    // A declaration ends with its element.
    const CXMLElement* unbound = root->FindChildElement("", "unbound");
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->GetNamespaceIndex(), 0);

    const CXMLElement* item = root->FindChildElement("urn:q", "item");
    ASSERT_NE(item, nullptr);
    const CXMLAttribute* declaration = static_cast<const CXMLAttribute*>(item->GetFirstAttribute());
    EXPECT_STREQ(declaration->GetNamespace(), CXMLDocument::kXmlnsNamespace);
    EXPECT_STREQ(item->FindAttribute("a")->GetNamespace(), "urn:q");
    // An attribute without a prefix takes the empty prefix's binding.
    EXPECT_STREQ(item->FindAttribute("b")->GetNamespace(), kXml);
    const CXMLAttribute* defaultDeclaration =
        static_cast<const CXMLAttribute*>(root->FindChildElement("urn:self", "self")->GetFirstAttribute());
    EXPECT_STREQ(defaultDeclaration->GetNamespace(), kXml);
}

TEST(XmlReadWrite, WriterEscapesAndLaysOutTheTree)
{
    CXMLDocument document;
    CXMLElement* root = document.AddElement(nullptr, nullptr, nullptr, "root");
    CXMLElement* child = document.AddTextElement(root, nullptr, nullptr, "child", "it's <1> & \"2\"");
    document.AddAttribute(child, nullptr, nullptr, "id", "say \"<hi>\"");
    document.AddAttribute(child, nullptr, "p", "n", "plain");
    document.AddElement(root, nullptr, "p", "empty");

    EXPECT_EQ(WriteToString(document, false),
              std::string(kDeclaration) +
                  "<root><child id=\"say &quot;&lt;hi&gt;&quot;\" p:n=\"plain\">"
                  "it&apos;s &lt;1&gt; &amp; &quot;2&quot;</child><p:empty></p:empty></root>");

    CXMLDocument small;
    CXMLElement* top = small.AddElement(nullptr, nullptr, nullptr, "top");
    small.AddTextElement(top, nullptr, nullptr, "child", "text");
    EXPECT_EQ(WriteToString(small, true),
              std::string(kDeclaration) + "\r\n<top>\r\n\t<child>text</child>\r\n</top>");

    CXMLDocument lone;
    lone.AddElement(nullptr, nullptr, nullptr, "lone");
    EXPECT_EQ(WriteToString(lone, true), std::string(kDeclaration) + "\r\n<lone></lone>");

    // Written and read again, the escaped values come back as they were.
    CXMLDocument reread;
    ASSERT_EQ(reread.Parse(WriteToString(document, true).c_str()), 1);
    const CXMLElement* readChild = Find(reread, {"child"});
    ASSERT_NE(readChild, nullptr);
    EXPECT_STREQ(readChild->FindAttribute("id")->GetValue(), "say \"<hi>\"");
    EXPECT_STREQ(static_cast<const CXMLText*>(readChild->GetFirstChild())->GetValue(), "it's <1> & \"2\"");
}

// A memory stream on which exactly one write call fails (the failing-th,
// counting Write and WriteByte alike) while every other succeeds, so a write
// whose result goes unchecked is caught even when later writes would work.
class COneFailingWriteStream : public CMemoryStream
{
public:
    explicit COneFailingWriteStream(int failing) : m_failing(failing) {}

    int calls = 0;

    uint32_t Write(const void* buffer, uint32_t count) override
    {
        return calls++ == m_failing ? 0 : CMemoryStream::Write(buffer, count);
    }
    bool WriteByte(uint8_t value) override
    {
        return calls++ == m_failing ? false : CMemoryStream::WriteByte(value);
    }

private:
    int m_failing;
};

TEST(XmlReadWrite, WriterFailsWhenTheStreamStopsTakingBytes)
{
    const std::string file = ReadFixture("settings.xml");
    CXMLDocument document;
    ASSERT_EQ(document.Parse(file.c_str()), 1);
    for (bool indent : {true, false}) {
        const std::string full = WriteToString(document, indent);
        ASSERT_NE(full, "<failed>");
        for (uint32_t budget = 0; budget < full.size(); ++budget) {
            test::CShortStream stream(budget);
            EXPECT_EQ(document.Write(&stream, indent), 0) << budget;
        }
        test::CShortStream exact(static_cast<uint32_t>(full.size()));
        EXPECT_EQ(document.Write(&exact, indent), 1);

        COneFailingWriteStream counter(-1);
        ASSERT_EQ(document.Write(&counter, indent), 1);
        for (int failing = 0; failing < counter.calls; ++failing) {
            COneFailingWriteStream stream(failing);
            EXPECT_EQ(document.Write(&stream, indent), 0) << failing;
        }
    }
}

TEST(XmlReadWrite, MalformedTextGivesAPartialTreeAndSaysSo)
{
    const struct
    {
        const char* text;
        bool complete;
        const char* root; // local name of the document element, "" for none
    } kCases[] = {
        {"<", false, ""},
        {"<a", false, "a"},
        {"<a b", false, "a"},
        {"<a b=", false, "a"},
        {"<a b=\"x", false, "a"},
        {"<a b='x'", false, "a"},
        {"<a b='x'/", false, "a"},
        {"<a/", false, "a"},
        {"<a><b></a>", false, "a"},
        {"<a>text", false, "a"},
        {"<a></a", false, "a"},
        {"<!-- note", false, ""},
        {"<?xml version", false, ""},
        {"<a =x>", false, "a"},
        {"<a></a>< junk", true, "a"},
        {"<a></a></b><c/>", true, "a"},
        {"</a><b/>", true, ""},
        {"<<<>>>", true, ""},
        {"\xff\xfe<a/>", true, "a"},
        {"<a:b:c/>", true, "b:c"},
        {"<a x=\"1\"y='2' z=3/>", true, "a"},
        {"<\xc3\xa4/><a/>", true, "a"},
        {"<a b==\"1\" c = '2'></a>", true, "a"},
    };
    for (const auto& test : kCases) {
        CXMLDocument document;
        ASSERT_EQ(document.Parse(test.text), 1) << test.text;
        EXPECT_EQ(document.IsComplete(), test.complete) << test.text;
        const CXMLElement* root = document.GetDocumentElement();
        EXPECT_EQ(root != nullptr ? Text(root->GetLocalName()) : "", test.root) << test.text;
        // Whatever was built can be written.
        if (root != nullptr) {
            EXPECT_NE(WriteToString(document, true), "<failed>") << test.text;
        }
    }

    // Nothing lands outside the document node after a surplus end tag.
    CXMLDocument surplus;
    ASSERT_EQ(surplus.Parse("<a></a></b><c/>"), 1);
    EXPECT_EQ(surplus.GetDocumentElement()->GetNextSibling(), nullptr);
}

TEST(XmlReadWrite, InvalidUtf8IsKeptAsBytes)
{
    const char* text = "<r a=\"\xff\xc3\">\xc3\x28 \xed\xa0\x80 ok</r>";
    CXMLDocument document;
    ASSERT_EQ(document.Parse(text), 1);
    EXPECT_TRUE(document.IsComplete());
    const CXMLElement* root = document.GetDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->FindAttribute("a")->GetValue(), "\xff\xc3");
    CString value;
    ASSERT_EQ(root->GetText(value), 1);
    EXPECT_NE(std::wstring(value.GetText()).find(L'\xFFFD'), std::wstring::npos);
    EXPECT_NE(std::wstring(value.GetText()).find(L" ok"), std::wstring::npos);
    EXPECT_EQ(WriteToString(document, false), std::string(kDeclaration) + text);
}

TEST(XmlReadWrite, DeepNestingIsReadWrittenAndFreedWithoutRecursion)
{
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i)
        text += "<e>";
    const std::string open = text;
    for (int i = 0; i < kDepth; ++i)
        text += "</e>";

    {
        CXMLDocument document;
        ASSERT_EQ(document.Parse(text.c_str()), 1);
        EXPECT_TRUE(document.IsComplete());
        int depth = 0;
        for (const CXMLElement* e = document.GetDocumentElement(); e != nullptr;
             e = e->GetFirstChildElement())
            ++depth;
        EXPECT_EQ(depth, kDepth);
        // The innermost element is written as a start and an end tag, which
        // is how the text has it too.
        const std::string written = WriteToString(document, false);
        EXPECT_EQ(written, kDeclaration + text);
        CXMLDocument reread;
        ASSERT_EQ(reread.Parse(written.c_str()), 1);
        EXPECT_EQ(CompareDocuments(document, reread), "");
    } // the destructor frees the whole tree

    // Never closed: incomplete, but the tree is all there and writes whole.
    CXMLDocument unclosed;
    ASSERT_EQ(unclosed.Parse(open.c_str()), 1);
    EXPECT_FALSE(unclosed.IsComplete());
    EXPECT_EQ(WriteToString(unclosed, false), kDeclaration + text);

    // Indentation has its own walk.
    CXMLDocument built;
    CXMLElement* parent = nullptr;
    for (int i = 0; i < 1000; ++i)
        parent = built.AddElement(parent, nullptr, nullptr, "k");
    built.AddTextElement(parent, nullptr, nullptr, "v", "leaf");
    CXMLDocument reread;
    ASSERT_EQ(reread.Parse(WriteToString(built, true).c_str()), 1);
    EXPECT_TRUE(reread.IsComplete());
    int depth = 0;
    const CXMLElement* e = reread.GetDocumentElement();
    for (; e->GetFirstChildElement() != nullptr; e = e->GetFirstChildElement())
        ++depth;
    EXPECT_EQ(depth, 1000);
    CString leaf;
    EXPECT_EQ(e->GetText(leaf), 1);
    EXPECT_EQ(leaf, L"leaf");
}

TEST(XmlReadWrite, IndentationStopsGrowingAtSixtyFourTabs)
{
    // One tab per level before every start tag would make a deep document's
    // text grow with the square of its depth (hundreds of megabytes at 20,000
    // levels); past 64 levels the tabs stay at 64.
    constexpr int kDepth = 20000;
    constexpr size_t kMaxTabs = 64;
    CXMLDocument built;
    CXMLElement* parent = nullptr;
    for (int i = 0; i < kDepth; ++i)
        parent = built.AddElement(parent, kXml, nullptr, "e");
    built.AddTextElement(parent, kXml, nullptr, "v", "leaf");

    // Per level a start tag and an end tag ("<e></e>"), each after a line
    // break and its tabs.
    const size_t bound = sizeof(kDeclaration) + (kDepth + 1) * (7 + 4 + 2 * (2 + kMaxTabs));
    // A stream that takes no more than that: the old layout runs out of it
    // within a few hundred levels instead of filling memory.
    test::CShortStream stream(static_cast<uint32_t>(bound));
    ASSERT_EQ(built.Write(&stream, true), 1);
    const std::vector<uint8_t> bytes = stream.Contents();
    const std::string written(bytes.begin(), bytes.end());

    // The line of every level starts with min(level, 64) tabs.
    size_t level = 0;
    for (size_t at = written.find("\r\n"); at != std::string::npos && level < 200;
         at = written.find("\r\n", at + 2), ++level) {
        const size_t tabs = written.find_first_not_of('\t', at + 2) - (at + 2);
        ASSERT_EQ(tabs, level < kMaxTabs ? level : kMaxTabs) << level;
    }

    CXMLDocument reread;
    ASSERT_EQ(reread.Parse(written.c_str()), 1);
    EXPECT_TRUE(reread.IsComplete());
    EXPECT_EQ(CompareDocuments(built, reread), "");
}

TEST(XmlReadWrite, ANewPrefixOnEveryLevelCostsOneBindingPerLevel)
{
    // Each level declares a prefix of its own, so every level sees all the
    // declarations above it. Copying the bindings per level would need memory
    // that grows with the square of the depth.
    constexpr int kDepth = 100000;
    std::string text;
    for (int i = 0; i < kDepth; ++i) {
        const std::string n = std::to_string(i);
        text += "<p" + n + ":e xmlns:p" + n + "=\"urn:" + n + "\" p0:a=\"" + n + "\">";
    }
    for (int i = 0; i < kDepth; ++i)
        text += "</e>";

    CXMLDocument document;
    ASSERT_EQ(document.Parse(text.c_str()), 1);
    EXPECT_TRUE(document.IsComplete());
    int level = 0;
    for (const CXMLElement* e = document.GetDocumentElement(); e != nullptr; e = e->GetFirstChildElement()) {
        const std::string n = std::to_string(level);
        ASSERT_EQ(Text(e->GetNamespace()), "urn:" + n) << level;
        // p0 is bound on the outermost level and everywhere inside it.
        ASSERT_STREQ(e->FindAttribute("a")->GetNamespace(), "urn:0") << level;
        ++level;
    }
    EXPECT_EQ(level, kDepth);
}

TEST(XmlReadWrite, HugeValuesRoundTrip)
{
    const std::string big(16 << 20, 'v');
    const std::string text = "<r a=\"" + big + "&amp;\">" + big + "&lt;</r>";
    CXMLDocument document;
    ASSERT_EQ(document.Parse(text.c_str()), 1);
    EXPECT_TRUE(document.IsComplete());
    const CXMLElement* root = document.GetDocumentElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Text(root->FindAttribute("a")->GetValue()), big + "&");
    EXPECT_EQ(Text(static_cast<const CXMLText*>(root->GetFirstChild())->GetValue()), big + "<");
    EXPECT_EQ(WriteToString(document, false, static_cast<uint32_t>(text.size() + 64)), kDeclaration + text);
}

} // namespace

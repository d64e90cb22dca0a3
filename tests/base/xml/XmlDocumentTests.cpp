#include "base/xml/XMLDocument.h"

#include "base/collections/Array.h"
#include "base/text/String.h"
#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLElement.h"
#include "base/xml/XMLText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kXml = CXMLDocument::kXmlNamespace;

// The local names of an element's children, in order ("#" for a text node).
std::string ChildNames(const CXMLElement* element)
{
    std::string names;
    for (const CXMLNode* node = element->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
        if (!names.empty())
            names += ',';
        names += node->GetType() == CXMLNode::kElement ? static_cast<const CXMLElement*>(node)->GetLocalName()
                                                       : "#";
    }
    return names;
}

TEST(XmlDocument, PredefinedNamesHaveFixedIndices)
{
    CXMLDocument document;
    EXPECT_EQ(document.GetNameCount(), 4);
    EXPECT_EQ(document.FindName(""), CXMLDocument::kEmptyNameIndex);
    EXPECT_EQ(document.FindName(CXMLDocument::kXmlNamespace), CXMLDocument::kXmlNamespaceIndex);
    EXPECT_EQ(document.FindName("xmlns"), CXMLDocument::kXmlnsNameIndex);
    EXPECT_EQ(document.FindName(CXMLDocument::kXmlnsNamespace), CXMLDocument::kXmlnsNamespaceIndex);
    EXPECT_STREQ(document.GetName(2), "xmlns");
    EXPECT_EQ(document.GetName(-1), nullptr);
    EXPECT_EQ(document.GetName(4), nullptr);
    EXPECT_EQ(document.GetDocumentElement(), nullptr);
}

TEST(XmlDocument, InternAddsANameOnceAndFindNameNeverAdds)
{
    CXMLDocument document;
    EXPECT_EQ(document.FindName("vals"), -1);
    EXPECT_EQ(document.FindName(nullptr), -1);
    EXPECT_EQ(document.GetNameCount(), 4);

    const int32_t vals = document.Intern("vals");
    EXPECT_EQ(vals, 4);
    EXPECT_EQ(document.Intern("vals"), vals);
    // A counted range needs no terminator and matches the same name.
    EXPECT_EQ(document.InternBytes("valsXYZ", 4), vals);
    EXPECT_EQ(document.FindName("vals"), vals);
    EXPECT_EQ(document.FindName("val"), -1);
    EXPECT_EQ(document.GetNameCount(), 5);

    EXPECT_EQ(document.Intern(nullptr), 0);
    EXPECT_EQ(document.InternBytes(nullptr, 3), 0);
    EXPECT_EQ(document.InternBytes("abc", 0), 0);
    EXPECT_EQ(document.GetNameCount(), 5);

    // Names longer than an arena block get a block of their own.
    const std::string longName(5000, 'n');
    const int32_t index = document.Intern(longName.c_str());
    ASSERT_GE(index, 0);
    EXPECT_EQ(document.GetName(index), longName);
    EXPECT_STREQ(document.GetName(vals), "vals");
}

TEST(XmlDocument, NameTableGrowsAtThe45thName)
{
    CXMLDocument document;
    ASSERT_NE(document.GetNameTable(), nullptr);
    EXPECT_EQ(document.GetNameTable()->GetBucketCount(), 89u);
    for (int i = 0; i < 40; ++i)
        ASSERT_GE(document.Intern(("name" + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(document.GetNameCount(), 44);
    EXPECT_EQ(document.GetNameTable()->GetBucketCount(), 89u);

    EXPECT_EQ(document.Intern("name40"), 44);
    EXPECT_EQ(document.GetNameTable()->GetBucketCount(), 178u);
    // Every name is still found after the rebuild, and the string table grew
    // past its first 64 entries without losing any.
    for (int i = 41; i < 100; ++i)
        ASSERT_GE(document.Intern(("name" + std::to_string(i)).c_str()), 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(document.FindName(("name" + std::to_string(i)).c_str()), 4 + i) << i;
    EXPECT_STREQ(document.GetName(4 + 99), "name99");
}

// Names made of the pieces "Ez", "FY" and "G8", which a multiply-by-33 hash
// maps to the same value, so every name of one length has one such hash.
std::vector<std::string> CollidingNames(int pieces)
{
    std::vector<std::string> names{""};
    for (int i = 0; i < pieces; ++i) {
        std::vector<std::string> longer;
        for (const std::string& name : names) {
            for (const char* piece : {"Ez", "FY", "G8"})
                longer.push_back(name + piece);
        }
        names.swap(longer);
    }
    return names;
}

uint32_t MultiplyBy33(const std::string& name)
{
    uint32_t hash = 0;
    for (char c : name)
        hash = hash * 33 + static_cast<uint8_t>(c);
    return hash;
}

TEST(XmlDocument, NamesAimedAtOneBucketStillSpreadOverTheTable)
{
    const std::vector<std::string> names = CollidingNames(8);
    ASSERT_EQ(names.size(), 6561u);
    for (const std::string& name : names)
        ASSERT_EQ(MultiplyBy33(name), MultiplyBy33(names[0])) << name;

    std::string text = "<r>";
    for (const std::string& name : names)
        text += "<" + name + " a" + name + "=\"1\"/>";
    text += "</r>";
    CXMLDocument document;
    ASSERT_EQ(document.Parse(text.c_str()), 1);
    EXPECT_TRUE(document.IsComplete());

    const CXMLDocument::CNameTable* table = document.GetNameTable();
    ASSERT_NE(table, nullptr);
    uint32_t longest = 0;
    uint32_t entries = 0;
    for (uint32_t i = 0; i < table->GetBucketCount(); ++i) {
        uint32_t length = 0;
        for (const auto* entry = table->GetBucket(i); entry != nullptr; entry = entry->next)
            ++length;
        longest = std::max(longest, length);
        entries += length;
    }
    EXPECT_EQ(entries, table->GetCount());
    // A table at most half full holds chains of a handful; one chain of
    // thousands makes every lookup walk it.
    EXPECT_LE(longest, 16u);

    // The tree and the names are what the text says.
    const CXMLNode* node = document.GetDocumentElement()->GetFirstChild();
    for (const std::string& name : names) {
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->GetType(), CXMLNode::kElement);
        const auto* element = static_cast<const CXMLElement*>(node);
        EXPECT_STREQ(element->GetLocalName(), name.c_str());
        ASSERT_NE(element->FindAttribute(("a" + name).c_str()), nullptr) << name;
        node = node->GetNextSibling();
    }
    EXPECT_EQ(node, nullptr);
}

TEST(XmlDocument, FindChildElementsMatchesNamespaceAndLocalName)
{
    CXMLDocument document;
    CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "vals");
    document.AddElement(root, kXml, nullptr, "val");
    document.AddElement(root, "urn:other", nullptr, "val");
    document.AddTextElement(root, kXml, nullptr, "key", "text");
    document.AddElement(root, kXml, nullptr, "val");
    ASSERT_EQ(document.GetDocumentElement(), root);

    CArray<CXMLElement*> list;
    EXPECT_EQ(root->FindChildElements(kXml, "val", list), 2);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0], root->GetFirstChild());
    EXPECT_EQ(list[1], root->GetLastChild());
    EXPECT_EQ(root->FindChildElement("urn:other", "val"), root->GetFirstChild()->GetNextSibling());

    // Names never interned match nothing, clear the list and are not added.
    const int32_t names = document.GetNameCount();
    EXPECT_EQ(root->FindChildElements(kXml, "missing", list), 0);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(root->FindChildElements("urn:missing", "val", list), 0);
    EXPECT_EQ(root->FindChildElement("urn:missing", "val"), nullptr);
    EXPECT_EQ(root->FindChildElement(nullptr, "val"), nullptr);
    EXPECT_EQ(document.GetNameCount(), names);
}

TEST(XmlDocument, GetTextReadsOnlyAFirstTextChild)
{
    CXMLDocument document;
    CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "root");
    CXMLElement* mixed = document.AddElement(root, kXml, nullptr, "mixed");
    document.AddElement(mixed, kXml, nullptr, "inner");
    CXMLText* later = document.CreateText();
    later->SetValue("later");
    ASSERT_NE(mixed->AppendChild(later), nullptr);

    CString text(L"unchanged");
    EXPECT_EQ(mixed->GetText(text), 0);
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(root->GetText(text), 0);

    CXMLElement* valueless = document.AddElement(root, kXml, nullptr, "valueless");
    valueless->AppendChild(document.CreateText());
    EXPECT_EQ(valueless->GetText(text), 1);
    EXPECT_EQ(text, L"");

    document.AddTextElement(root, kXml, nullptr, "value", "42");
    EXPECT_EQ(root->GetChildText(kXml, "value", text), 1);
    EXPECT_EQ(text, L"42");
    EXPECT_EQ(root->GetChildText(kXml, "absent", text), 0);
    EXPECT_EQ(text, L"42");
}

TEST(XmlDocument, RemoveChildKeepsTheListLinked)
{
    CXMLDocument document;
    CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "root");
    CXMLElement* a = document.AddElement(root, kXml, nullptr, "a");
    CXMLElement* b = document.AddElement(root, kXml, nullptr, "b");
    CXMLElement* c = document.AddElement(root, kXml, nullptr, "c");

    EXPECT_EQ(root->RemoveChild(a), a);
    EXPECT_EQ(ChildNames(root), "b,c");
    EXPECT_EQ(b->GetPreviousSibling(), nullptr);
    EXPECT_EQ(c->GetPreviousSibling(), b);
    // The new first child carries the link to the last one: appending after
    // the removal lands behind c.
    EXPECT_EQ(root->GetLastChild(), c);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(a->GetNextSibling(), nullptr);
    EXPECT_EQ(root->AppendChild(a), a);
    EXPECT_EQ(ChildNames(root), "b,c,a");
    EXPECT_EQ(a->GetPreviousSibling(), c);

    EXPECT_EQ(root->RemoveChild(a), a); // the last
    EXPECT_EQ(root->GetLastChild(), c);
    EXPECT_EQ(root->RemoveChild(b), b); // the first again
    EXPECT_EQ(ChildNames(root), "c");
    EXPECT_EQ(root->RemoveChild(b), nullptr); // no longer here
    EXPECT_EQ(c->RemoveChild(a), nullptr);    // an empty list
    EXPECT_EQ(root->RemoveChild(c), c);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(root->GetLastChild(), nullptr);

    CXMLElement* other = document.AddElement(root, kXml, nullptr, "other");
    CXMLElement* inner = document.AddElement(other, kXml, nullptr, "inner");
    EXPECT_EQ(root->RemoveChild(inner), nullptr); // a grandchild is not a child
    EXPECT_EQ(ChildNames(other), "inner");
}

TEST(XmlDocument, RemoveAttributeKeepsTheListLinked)
{
    CXMLDocument document;
    CXMLElement* element = document.AddElement(nullptr, kXml, nullptr, "val");
    CXMLAttribute* id = document.AddAttribute(element, nullptr, nullptr, "id", "Zoom");
    CXMLAttribute* type = document.AddAttribute(element, nullptr, nullptr, "type", "s");
    CXMLAttribute* extra = document.AddAttribute(element, nullptr, nullptr, "extra", "x");

    EXPECT_EQ(element->RemoveAttribute(id), id);
    EXPECT_EQ(element->GetFirstAttribute(), type);
    EXPECT_EQ(element->FindAttribute("id"), nullptr);
    EXPECT_EQ(element->AppendAttribute(id), id);
    EXPECT_EQ(extra->GetNextSibling(), id);
    EXPECT_EQ(id->GetPreviousSibling(), extra);
    EXPECT_EQ(element->RemoveAttribute(nullptr), nullptr);
    CXMLElement* other = document.AddElement(element, kXml, nullptr, "other");
    EXPECT_EQ(other->RemoveAttribute(type), nullptr);
    EXPECT_EQ(element->GetFirstAttribute(), type);
}

TEST(XmlDocument, AppendRefusesNodesThatWouldBreakTheTree)
{
    CXMLDocument document;
    CXMLDocument stranger;
    CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "root");
    CXMLElement* child = document.AddElement(root, kXml, nullptr, "child");
    CXMLElement* loose = document.CreateElement();
    CXMLElement* looseChild = document.AddElement(loose, kXml, nullptr, "looseChild");

    EXPECT_EQ(root->AppendChild(nullptr), nullptr);
    EXPECT_EQ(child->AppendChild(child), nullptr);                     // itself
    EXPECT_EQ(child->AppendChild(root), nullptr);                      // linked, and an ancestor
    EXPECT_EQ(looseChild->AppendChild(loose), nullptr);                // an unlinked ancestor: a cycle
    EXPECT_EQ(loose->AppendChild(child), nullptr);                     // still linked under root
    EXPECT_EQ(root->AppendChild(stranger.CreateElement()), nullptr);   // another document
    EXPECT_EQ(root->AppendChild(document.CreateAttribute()), nullptr); // not a child kind
    EXPECT_EQ(root->AppendChild(document.GetDocumentNode()), nullptr);
    EXPECT_EQ(root->AppendAttribute(stranger.CreateAttribute()), nullptr);
    EXPECT_EQ(ChildNames(root), "child");
    EXPECT_EQ(ChildNames(loose), "looseChild");

    EXPECT_EQ(child->AppendChild(loose), loose);
    EXPECT_EQ(loose->GetParent(), child);
    EXPECT_EQ(document.AppendToRoot(nullptr), 0);
    EXPECT_EQ(document.AppendToRoot(loose), 0);
    EXPECT_EQ(document.AddElement(stranger.GetDocumentNode(), kXml, nullptr, "x"), nullptr);
}

TEST(XmlDocument, DocumentElementIsTheFirstTopLevelNodeOnlyWhenAnElement)
{
    CXMLDocument document;
    CXMLText* text = document.CreateText();
    text->SetValue("stray");
    EXPECT_EQ(document.AppendToRoot(text), 1);
    CXMLElement* element = document.CreateElement();
    element->SetLocalName("root");
    EXPECT_EQ(document.AppendToRoot(element), 1);
    EXPECT_EQ(document.GetDocumentElement(), nullptr);

    document.GetDocumentNode()->RemoveChild(text);
    EXPECT_EQ(document.GetDocumentElement(), element);
}

TEST(XmlDocument, AttributeLookups)
{
    CXMLDocument document;
    CXMLElement* vals = document.AddElement(nullptr, kXml, nullptr, "vals");
    CXMLElement* first = document.AddElement(vals, kXml, nullptr, "val");
    document.AddAttribute(first, nullptr, nullptr, "id", "Zoom");
    CXMLElement* second = document.AddElement(vals, kXml, nullptr, "val");
    document.AddAttribute(second, "urn:a", "a", "id", "Other");
    document.AddAttribute(second, nullptr, nullptr, "id", "Mode");
    document.AddAttribute(second, nullptr, nullptr, "type", "s");
    CXMLElement* third = document.AddElement(vals, kXml, nullptr, "val");
    CXMLAttribute* valueless = document.AddAttribute(third, nullptr, nullptr, "id", "x");
    valueless->SetValue(nullptr);

    // By local name, whatever the prefix; the first one wins.
    EXPECT_STREQ(second->FindAttribute("id")->GetValue(), "Other");
    EXPECT_STREQ(second->FindAttribute("id")->GetPrefix(), "a");
    EXPECT_STREQ(second->FindAttributeWithValue("id", "Mode")->GetValue(), "Mode");
    EXPECT_EQ(second->FindAttributeWithValue("id", nullptr), nullptr);
    EXPECT_EQ(second->FindAttributeWithValue("id", "mode"), nullptr);
    EXPECT_EQ(second->FindAttribute("unknown"), nullptr);

    EXPECT_EQ(vals->FindChildElementByAttribute(kXml, "val", "id", "Mode"), second);
    EXPECT_EQ(vals->FindChildElementByAttribute(kXml, "val", "id", "zoom"), nullptr);
    EXPECT_EQ(vals->FindChildElementByAttribute(kXml, "val", "id", ""), nullptr); // no value never matches

    CString value(L"unchanged");
    EXPECT_EQ(first->GetAttributeValue("type", value), 0);
    EXPECT_EQ(value, L"unchanged");
    EXPECT_EQ(third->GetAttributeValue("id", value), 1);
    EXPECT_EQ(value, L"");
    EXPECT_EQ(vals->GetChildAttributeValue(kXml, "val", "id", value), 1);
    EXPECT_EQ(value, L"Zoom");
    EXPECT_EQ(vals->GetMatchingChildAttributeValue(kXml, "val", "id", "Mode", "type", value), 1);
    EXPECT_EQ(value, L"s");
    EXPECT_EQ(vals->GetMatchingChildAttributeValue(kXml, "val", "id", "Zoom", "type", value), 0);
    EXPECT_EQ(vals->GetMatchingChildAttributeValue(kXml, "val", "id", "None", "type", value), 0);
    EXPECT_EQ(value, L"s");
}

TEST(XmlDocument, WideAndAnsiTextIsStoredAsUtf8)
{
    CXMLDocument document;
    const CString wide(L"Gr\u00fc\u00dfe \u4e2d\u6587 \U0001F600");
    CXMLElement* root = document.AddElement(nullptr, kXml, nullptr, "root");
    CXMLElement* element = document.AddTextElement(root, kXml, nullptr, "val", wide);
    ASSERT_NE(element, nullptr);
    document.AddAttribute(element, nullptr, nullptr, "id", wide);

    const CXMLText* text = static_cast<const CXMLText*>(element->GetFirstChild());
    EXPECT_STREQ(text->GetValue(), "Gr\xc3\xbc\xc3\x9f"
                                   "e \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80");
    CString read;
    EXPECT_EQ(element->GetText(read), 1);
    EXPECT_EQ(read, wide);
    EXPECT_EQ(element->GetAttributeValue("id", read), 1);
    EXPECT_EQ(read, wide);

    EXPECT_STREQ(document.Utf16ToUtf8(L"abcdef", 3), "abc");
    EXPECT_STREQ(document.Utf16ToUtf8(L""), "");
    EXPECT_EQ(document.Utf16ToUtf8(nullptr), nullptr);

    // Whatever the ANSI code page, the result is the UTF-8 form of the text
    // that the code page gives.
    const char* ansi = "caf\xe9 1";
    const CString viaAnsi(ansi);
    EXPECT_STREQ(document.AnsiToUtf8(ansi), document.Utf16ToUtf8(viaAnsi.GetText()));
    EXPECT_STREQ(document.AnsiToUtf8(ansi, 3), "caf");
    EXPECT_EQ(document.AnsiToUtf8(nullptr), nullptr);

    char* copy = DuplicateXmlString(&document, "keyboard", 3);
    EXPECT_STREQ(copy, "key");
    EXPECT_EQ(DuplicateXmlString(nullptr, "key", 3), nullptr);
    EXPECT_EQ(DuplicateXmlString(&document, nullptr, 3), nullptr);
}

TEST(XmlDocument, NameAccessorsInternWhatTheySet)
{
    CXMLDocument document;
    CXMLElement* element = document.CreateElement();
    EXPECT_STREQ(element->GetLocalName(), "");
    element->SetLocalName("keysXX", 4);
    element->SetPrefix("p");
    element->SetNamespace("urn:p");
    EXPECT_STREQ(element->GetLocalName(), "keys");
    EXPECT_STREQ(element->GetPrefix(), "p");
    EXPECT_STREQ(element->GetNamespace(), "urn:p");
    EXPECT_EQ(element->GetLocalNameIndex(), document.FindName("keys"));

    CXMLAttribute* attribute = document.CreateAttribute();
    EXPECT_STREQ(attribute->GetValue(), "");
    attribute->SetLocalName("keys");
    attribute->SetNamespace("urn:pXX", 5);
    EXPECT_EQ(attribute->GetLocalNameIndex(), element->GetLocalNameIndex());
    EXPECT_EQ(attribute->GetNamespaceIndex(), element->GetNamespaceIndex());
    EXPECT_EQ(attribute->GetPrefixIndex(), 0);
}

} // namespace

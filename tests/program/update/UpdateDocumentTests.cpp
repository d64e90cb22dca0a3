#include "base/core/Platform.h"

#include "program/update/UpdateDocument.h"
#include "program/update/UpdateIndex.h"
#include "base/text/Compare.h"
#include "base/xml/XMLDocument.h"

#include "program/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ComponentXml;
using test::Document;
using test::Element;
using test::IndexXml;

const std::string kDigest(64, 'a');

int Parse(const std::string& body, CXMLDocument& document)
{
    return ParseUpdateDocument(reinterpret_cast<const uint8_t*>(body.data()), body.size(), document);
}

bool ReadIndex(const std::string& xml, CUpdateIndex& index)
{
    CXMLDocument document;
    const std::string body = EncodeUpdateDocument(xml);
    return Parse(body, document) == 0 && ReadUpdateIndex(GetUpdateRoot(document), index);
}

CUpdateComponentList ReadComponents(const std::string& children)
{
    CXMLDocument document;
    CUpdateComponentList components;
    if (Parse(EncodeUpdateDocument(Document(children)), document) == 0)
        ReadUpdateComponents(GetUpdateRoot(document), components);
    return components;
}

TEST(UpdateTransport, EncodingSwapsPairsEncodesAndReverses)
{
    // "abc" swapped is "bac", Base64 "YmFj", reversed "jFmY".
    EXPECT_EQ(EncodeUpdateDocument("abc"), "jFmY");
    for (const std::string& text :
         {std::string("<a>odd</a>"), std::string("<a>even</a>!"), std::string("x")}) {
        std::string decoded;
        const std::string body = EncodeUpdateDocument(text);
        ASSERT_TRUE(
            DecodeUpdateDocument(reinterpret_cast<const uint8_t*>(body.data()), body.size(), decoded));
        EXPECT_EQ(decoded, text);
    }
}

TEST(UpdateTransport, BodiesThatDecodeToNothingAreUnreadable)
{
    const std::string cases[] = {"", "====", "=", "!!!!....", "\x80\x81\x82\x83", "A"};
    for (const std::string& body : cases) {
        SCOPED_TRACE(body);
        std::string decoded;
        EXPECT_FALSE(
            DecodeUpdateDocument(reinterpret_cast<const uint8_t*>(body.data()), body.size(), decoded));
        CXMLDocument document;
        EXPECT_EQ(Parse(body, document), -1);
    }
    std::string decoded;
    EXPECT_FALSE(DecodeUpdateDocument(nullptr, 10, decoded));
}

TEST(UpdateTransport, DocumentsThatAreNotWholeAreUnreadable)
{
    const std::string cases[] = {
        "<root><updated>x</updated>",         // cut off
        "plain text without any element",     // no root
        std::string("<root>a\0b</root>", 16), // a NUL would hide the rest from the parser
    };
    for (const std::string& xml : cases) {
        CXMLDocument document;
        EXPECT_EQ(Parse(EncodeUpdateDocument(xml), document), -1);
    }
}

TEST(UpdateIndexReading, AWholeIndexReads)
{
    CUpdateIndex index;
    ASSERT_TRUE(
        ReadIndex(IndexXml(Element("updates", "https://127.0.0.1/u/list.xml") +
                           Element("messages", "https://127.0.0.1/m.xml") + Element("releasenotes", "Notes") +
                           "<background>" + Element("image", "https://127.0.0.1/b.jpg") +
                           Element("link", "http://127.0.0.1/") + Element("expire", "not a time") +
                           Element("hotspot", "1,2,30,40") + Element("updated", "b1") + "</background>"),
                  index));
    EXPECT_EQ(index.updated, CString(L"stamp-1"));
    EXPECT_EQ(index.version, CString(L"2.0.0.0"));
    EXPECT_EQ(index.frequency, 15);
    EXPECT_EQ(index.GetCheckInterval(), 900);
    EXPECT_EQ(index.datetime.wYear, 2026);
    EXPECT_EQ(index.datetime.wSecond, 5);
    EXPECT_EQ(index.executableName, CString(L"Pixavon.exe"));
    EXPECT_EQ(index.updates, CString(L"https://127.0.0.1/u/list.xml"));
    EXPECT_EQ(index.messages, CString(L"https://127.0.0.1/m.xml"));
    EXPECT_EQ(index.releaseNotes, CString(L"Notes"));
    EXPECT_EQ(index.background.image, CString(L"https://127.0.0.1/b.jpg"));
    // A click target opens in the browser and may stay plain http.
    EXPECT_EQ(index.background.link, CString(L"http://127.0.0.1/"));
    EXPECT_TRUE(index.keyChanges.empty());
    // An unreadable expiry never expires.
    EXPECT_EQ(index.background.expire.wYear, 3000);
    EXPECT_EQ(index.background.hotSpot.right, 30);
    EXPECT_EQ(index.background.hotSpot.bottom, 40);
    EXPECT_EQ(index.background.updated, CString(L"b1"));
}

TEST(UpdateIndexReading, AMissingRequiredElementMakesTheIndexUnreadable)
{
    const char* required[] = {"updated", "version", "frequency", "datetime", "executablename"};
    for (const char* missing : required) {
        SCOPED_TRACE(missing);
        std::string children;
        for (const char* name : required) {
            if (strcmp(name, missing) != 0)
                children += Element(name, strcmp(name, "datetime") == 0 ? "2026-01-02T03:04:05Z" : "7");
        }
        CUpdateIndex index;
        EXPECT_FALSE(ReadIndex(Document(children), index));
        // An empty element counts as missing too.
        children += std::string("<") + missing + "></" + missing + ">";
        EXPECT_FALSE(ReadIndex(Document(children), index));
    }
}

TEST(UpdateIndexReading, FrequencyOutsideOneToTwoHoursGivesHalfAnHour)
{
    const struct
    {
        const char* text;
        int minutes;
    } cases[] = {{"0", 30}, {"-5", 30}, {"121", 30}, {"120", 120}, {"1", 1}, {"abc", 30}, {" 45x", 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CUpdateIndex index;
        ASSERT_TRUE(ReadIndex(IndexXml("", "s", c.text), index));
        EXPECT_EQ(index.frequency, c.minutes);
    }
}

TEST(UpdateIndexReading, AnExecutableNameThatIsNoPlainFileNameRefusesTheIndex)
{
    // The name is started from the download folder after the update.
    const char* names[] = {
        "..\\Pixavon.exe", "sub/Pixavon.exe", "C:Pixavon.exe", "con", "NUL.exe", "..", "."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string xml =
            Document(Element("updated", "s") + Element("version", "1") + Element("frequency", "5") +
                     Element("datetime", "2026-01-02T03:04:05Z") + Element("executablename", name));
        CUpdateIndex index;
        EXPECT_FALSE(ReadIndex(xml, index));
    }
}

TEST(UpdateIndexReading, OnlyHttpsAddressesAreKeptForWhatIsFetched)
{
    const char* hostile[] = {"file:///C:/Windows/notepad.exe", "\\\\server\\share\\x.exe",
                             "javascript:alert(1)", "C:\\Windows\\notepad.exe", "ftp://127.0.0.1/list.xml",
                             "http://", "http:///x", "http://127.0.0.1/a b",
                             // Plain http could be swapped on the way.
                             "http://127.0.0.1/list.xml", "HTTP://127.0.0.1/list.xml",
                             "https:", "httpsx://127.0.0.1/list.xml"};
    for (const char* address : hostile) {
        SCOPED_TRACE(address);
        CUpdateIndex index;
        ASSERT_TRUE(
            ReadIndex(IndexXml(Element("updates", address) + Element("messages", address) + "<background>" +
                               Element("image", address) + Element("link", "http://127.0.0.1/") +
                               Element("expire", "2999-01-01T00:00:00Z") + "</background>"),
                      index));
        EXPECT_TRUE(index.updates.IsEmpty());
        EXPECT_TRUE(index.messages.IsEmpty());
        EXPECT_TRUE(index.background.image.IsEmpty());
    }
    // A background whose link is no web address keeps its picture, without a link.
    CUpdateIndex index;
    ASSERT_TRUE(ReadIndex(IndexXml("<background>" + Element("image", "https://127.0.0.1/b.png") +
                                   Element("link", "file:///C:/x.exe") +
                                   Element("expire", "2999-01-01T00:00:00Z") + "</background>"),
                          index));
    EXPECT_EQ(index.background.image, CString(L"https://127.0.0.1/b.png"));
    EXPECT_TRUE(index.background.link.IsEmpty());
}

TEST(UpdateIndexReading, HotSpotsOfOtherThanFourNumbersGiveNone)
{
    for (const char* text : {"1,2,3", "1,2,3,4,5", "", "1"}) {
        SCOPED_TRACE(text);
        CUpdateIndex index;
        ASSERT_TRUE(ReadIndex(IndexXml("<background>" + Element("image", "https://127.0.0.1/b.jpg") +
                                       Element("link", "http://127.0.0.1/") +
                                       Element("expire", "2999-01-01T00:00:00Z") + Element("hotspot", text) +
                                       "</background>"),
                              index));
        EXPECT_EQ(index.background.hotSpot.left, 0);
        EXPECT_EQ(index.background.hotSpot.right, 0);
    }
}

TEST(UpdateComponentReading, ComponentsReadInOrderWithTheirVersions)
{
    const CUpdateComponentList components = ReadComponents(
        ComponentXml("A.dll", "2.1", kDigest) + ComponentXml("B.dll", "2.-5", kDigest, "A.dll|C.dll") +
        ComponentXml("C.dll", "65536.1.2.3.4", kDigest));
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].version, ParseVersion(L"2.1.0.0"));
    EXPECT_LT(components[0].version, ParseVersion(L"2.1.0.1"));
    EXPECT_EQ(components[1].version, ParseVersion(L"2.0.0.0"));
    EXPECT_EQ(components[1].dependency, CString(L"A.dll|C.dll"));
    EXPECT_EQ(components[2].version, ParseVersion(L"0.1.2.3"));
    EXPECT_EQ(components[0].fileSize, 1536);
    EXPECT_EQ(components[0].sha256[0], 0xAA);
    EXPECT_EQ(components[0].flags, 0);
}

TEST(UpdateComponentReading, ComponentsWithoutARequiredElementOrAPlainIdAreSkipped)
{
    const std::string good = ComponentXml("Good.dll", "1.0", kDigest);
    const struct
    {
        const char* what;
        std::string xml;
    } cases[] = {
        {"no id", "<component><name>n</name><version>1</version><primary>https://h/p</primary><sha256>" +
                      kDigest + "</sha256></component>"},
        {"no primary", "<component><id>x.dll</id><name>n</name><version>1</version><sha256>" + kDigest +
                           "</sha256></component>"},
        {"no digest",
         "<component><id>x.dll</id><name>n</name><version>1</version><primary>https://h/p</primary>"
         "</component>"},
        {"http primary",
         "<component><id>x.dll</id><name>n</name><version>1</version><primary>http://h/p</primary>"
         "<sha256>" +
             kDigest + "</sha256></component>"},
        {"short digest", ComponentXml("x.dll", "1", std::string(63, 'a'))},
        {"digest not hex", ComponentXml("x.dll", "1", std::string(63, 'a') + "g")},
        {"path id", ComponentXml("..\\..\\Windows\\x.dll", "1", kDigest)},
        {"slash id", ComponentXml("plugins/x.dll", "1", kDigest)},
        {"stream id", ComponentXml("x.dll:evil", "1", kDigest)},
        {"device id", ComponentXml("LPT1.dll", "1", kDigest)},
        {"dot id", ComponentXml("..", "1", kDigest)},
        {"trailing dot", ComponentXml("x.dll.", "1", kDigest)},
        {"file primary",
         "<component><id>x.dll</id><name>n</name><version>1</version><primary>file:///C:/x</primary>"
         "<sha256>" +
             kDigest + "</sha256></component>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CUpdateComponentList components = ReadComponents(c.xml + good);
        ASSERT_EQ(components.size(), 1u);
        EXPECT_EQ(components[0].id, CString(L"Good.dll"));
    }
}

bool ReadStamp(const std::string& children, uint64_t& sequence, SYSTEMTIME& expires)
{
    CXMLDocument document;
    return Parse(EncodeUpdateDocument(Document(children)), document) == 0 &&
           ReadComponentListStamp(GetUpdateRoot(document), sequence, expires);
}

TEST(UpdateComponentListStamp, TheSequenceAndExpiryRead)
{
    const struct
    {
        const char* sequence;
        uint64_t value;
    } cases[] = {{"0", 0}, {"42", 42}, {"18446744073709551615", UINT64_MAX}, {"007", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        uint64_t sequence = 1;
        SYSTEMTIME expires = {};
        ASSERT_TRUE(ReadStamp(Element("sequence", c.sequence) + Element("expires", "2031-02-03T04:05:06Z"),
                              sequence, expires));
        EXPECT_EQ(sequence, c.value);
        EXPECT_EQ(expires.wYear, 2031);
        EXPECT_EQ(expires.wSecond, 6);
    }
}

TEST(UpdateComponentListStamp, AMissingOrMalformedStampDoesNotRead)
{
    const std::string expires = Element("expires", "2031-02-03T04:05:06Z");
    const std::string sequence = Element("sequence", "5");
    const struct
    {
        const char* what;
        std::string children;
    } cases[] = {
        {"neither", ""},
        {"no sequence", expires},
        {"no expiry", sequence},
        {"negative", Element("sequence", "-5") + expires},
        {"signed", Element("sequence", "+5") + expires},
        {"trailing text", Element("sequence", "5x") + expires},
        {"blank inside", Element("sequence", "5 6") + expires},
        {"overflow", Element("sequence", "18446744073709551616") + expires},
        {"too long", Element("sequence", "000000000000000000001") + expires},
        {"expiry not a time", sequence + Element("expires", "soon")},
        {"inside a component", "<component>" + sequence + expires + "</component>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint64_t read = 99;
        SYSTEMTIME time = {};
        EXPECT_FALSE(ReadStamp(c.children, read, time));
        EXPECT_EQ(read, 99u);
    }
}

TEST(UpdateIndexReading, KeyChangesReadInOrderAndOnlyWhole)
{
    const auto change = [](const std::string& statement, const std::string& signature) {
        return "<keychange>" + Element("statement", statement) + Element("signature", signature) +
               "</keychange>";
    };
    CUpdateIndex index;
    ASSERT_TRUE(
        ReadIndex(IndexXml(change("first", "c2ln") + "<keychange>" + Element("statement", "lonely") +
                           "</keychange>" + change("notascii\xC3\xA9", "c2ln") + change("second", "c2lo")),
                  index));
    ASSERT_EQ(index.keyChanges.size(), 2u);
    EXPECT_EQ(index.keyChanges[0].statement, "first");
    EXPECT_EQ(index.keyChanges[0].signature, "c2ln");
    EXPECT_EQ(index.keyChanges[1].statement, "second");
    // A flood of statements is cut short.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += change("s" + std::to_string(i), "c2ln");
    CUpdateIndex flooded;
    ASSERT_TRUE(ReadIndex(IndexXml(many), flooded));
    EXPECT_EQ(flooded.keyChanges.size(), 16u);
}

TEST(UpdateMessageReading, ExpiredTypedAndEmptyMessagesAreDroppedOrKept)
{
    CXMLDocument document;
    const std::string xml = Document(
        Element("play", "7") + Element("idle", "3") + Element("updated", "m1") + "<message>" +
        Element("text", "future") + Element("link", "http://127.0.0.1/") +
        Element("expire", "2999-01-01T00:00:00Z") + "</message>" + "<message>" + Element("text", "past") +
        Element("link", "http://127.0.0.1/") + Element("expire", "2001-01-01T00:00:00Z") + "</message>" +
        "<message>" + Element("text", "unreadable") + Element("link", "http://127.0.0.1/") +
        Element("expire", "soon") + "</message>" + "<message>" + Element("text", "typed") +
        Element("link", "file:///C:/x.exe") + Element("expire", "2999-01-01T00:00:00Z") +
        Element("type", "2") + "</message>" + "<message>" + Element("link", "http://127.0.0.1/") +
        Element("expire", "2999-01-01T00:00:00Z") + "</message>");
    ASSERT_EQ(Parse(EncodeUpdateDocument(xml), document), 0);
    CUpdateMessageList list;
    ReadUpdateMessages(GetUpdateRoot(document), list);
    EXPECT_EQ(list.play, 7);
    EXPECT_EQ(list.idle, 3);
    EXPECT_EQ(list.updated, CString(L"m1"));
    ASSERT_EQ(list.messages.size(), 2u);
    EXPECT_EQ(list.messages[0].text, CString(L"future"));
    EXPECT_EQ(list.messages[1].type, 2);
    EXPECT_TRUE(list.messages[1].link.IsEmpty());
}

TEST(UpdateRecords, FindComponentIgnoresCaseAndFlagsSetAndClear)
{
    CUpdateComponentList components(2);
    components[0].id = L"Viewer.dll";
    components[1].id = L"Pixavon.exe";
    EXPECT_EQ(FindComponent(components, L"PIXAVON.EXE"), 1);
    EXPECT_EQ(FindComponent(components, L"none"), -1);
    EXPECT_EQ(FindComponent(components, nullptr), -1);
    components[0].SetFlag(CUpdateComponent::kNotInstalled | CUpdateComponent::kSelected, true);
    components[0].SetFlag(CUpdateComponent::kNotInstalled, false);
    EXPECT_TRUE(components[0].IsFlagSet(CUpdateComponent::kSelected));
    EXPECT_FALSE(components[0].IsFlagSet(CUpdateComponent::kNotInstalled));
    CUpdateIndex index;
    index.SetFrequency(121);
    EXPECT_EQ(index.frequency, 30);
}

TEST(UpdateRecords, TheComponentListLivesInTheX64FolderBesideTheIndexList)
{
    CString address;
    ASSERT_TRUE(GetComponentListAddress(L"http://127.0.0.1/u/list.xml", address));
    EXPECT_EQ(address, CString(L"http://127.0.0.1/u/x64/list.xml"));
    EXPECT_FALSE(GetComponentListAddress(L"list.xml", address));
}

} // namespace

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"

#include "base/files/Path.h"
#include "base/text/Compare.h"
#include "base/text/DateTime.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"

#include <cwchar>
#include <cwctype>

namespace {

// Whether node is an element of that name in no namespace (the documents
// declare none; elements in any namespace are not the service's).
bool IsPlainElement(const CXMLNode* node, const char* name)
{
    if (node->GetType() != CXMLNode::kElement)
        return false;
    const CXMLElement* element = static_cast<const CXMLElement*>(node);
    const char* localName = element->GetLocalName();
    const char* prefix = element->GetPrefix();
    const char* space = element->GetNamespace();
    // The parser files an element outside any namespace under the index of
    // the reserved "xml" namespace, which no element can declare.
    const bool noNamespace = space == nullptr || *space == '\0' ||
                             element->GetNamespaceIndex() == CXMLDocument::kXmlNamespaceIndex;
    return localName != nullptr && strcmp(localName, name) == 0 && (prefix == nullptr || *prefix == '\0') &&
           noNamespace;
}

const CXMLElement* FindChild(const CXMLElement* parent, const char* name)
{
    for (const CXMLNode* node = parent->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
        if (IsPlainElement(node, name))
            return static_cast<const CXMLElement*>(node);
    }
    return nullptr;
}

// The text of the first child element of that name; false when the element is
// missing or has no text (an empty element counts as missing).
bool ReadText(const CXMLElement* parent, const char* name, CString& text)
{
    const CXMLElement* child = FindChild(parent, name);
    CString value;
    if (child == nullptr || child->GetText(value) == 0 || value.IsEmpty())
        return false;
    text = value;
    return true;
}

bool ReadInt(const CXMLElement* parent, const char* name, int& value)
{
    CString text;
    if (!ReadText(parent, name, text))
        return false;
    value = _wtoi(text);
    return true;
}

bool ReadTime(const CXMLElement* parent, const char* name, SYSTEMTIME& time)
{
    CString text;
    SYSTEMTIME read = {};
    if (!ReadText(parent, name, text) || !ParseIsoDateTime(text, read))
        return false;
    time = read;
    return true;
}

// An address the updater downloads: https only.
bool ReadSecureLink(const CXMLElement* parent, const char* name, CString& link)
{
    CString text;
    if (!ReadText(parent, name, text) || !IsSecureWebLink(text))
        return false;
    link = text;
    return true;
}

// Statements and signatures are Base64 and a few ASCII words: anything else
// is not one.
bool ReadAscii(const CXMLElement* parent, const char* name, std::string& text)
{
    CString value;
    if (!ReadText(parent, name, value) || value.GetLength() > 8192)
        return false;
    std::string ascii;
    for (size_t i = 0; i < value.GetLength(); ++i) {
        if (value[i] <= 32 || value[i] > 126)
            return false;
        ascii.push_back(static_cast<char>(value[i]));
    }
    text = std::move(ascii);
    return true;
}

// More would only be a way to make every check slow.
constexpr size_t kMaxKeyChanges = 16;

void ReadKeyChanges(const CXMLElement* root, std::vector<CUpdateKeyChange>& changes)
{
    for (const CXMLNode* node = root->GetFirstChild(); node != nullptr && changes.size() < kMaxKeyChanges;
         node = node->GetNextSibling()) {
        if (!IsPlainElement(node, "keychange"))
            continue;
        const CXMLElement* element = static_cast<const CXMLElement*>(node);
        CUpdateKeyChange change;
        if (ReadAscii(element, "statement", change.statement) &&
            ReadAscii(element, "signature", change.signature))
            changes.push_back(std::move(change));
    }
}

int HexValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

bool ReadDigest(const CXMLElement* parent, const char* name, uint8_t (&digest)[32])
{
    CString text;
    if (!ReadText(parent, name, text) || text.GetLength() != 64)
        return false;
    for (size_t i = 0; i < 32; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        digest[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

bool ReadHotSpot(const CString& text, RECT& rect)
{
    long values[4] = {};
    const wchar_t* at = text;
    for (int i = 0; i < 4; ++i) {
        values[i] = _wtoi(at);
        const wchar_t* comma = wcschr(at, L',');
        if ((comma == nullptr) != (i == 3))
            return false;
        if (comma != nullptr)
            at = comma + 1;
    }
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

void ReadBackground(const CXMLElement* root, CUpdateBackground& background)
{
    const CXMLElement* element = FindChild(root, "background");
    if (element == nullptr)
        return;
    CUpdateBackground read;
    CString link;
    CString expire;
    if (!ReadSecureLink(element, "image", read.image) || !ReadText(element, "link", link) ||
        !ReadText(element, "expire", expire))
        return;
    if (!ReadTime(element, "expire", read.expire))
        read.expire = {3000, 1, 0, 1, 0, 0, 0, 0};
    // A hot spot that would open anything but a web page opens nothing.
    if (IsWebLink(link))
        read.link = link;
    CString hotSpot;
    if (ReadText(element, "hotspot", hotSpot))
        ReadHotSpot(hotSpot, read.hotSpot);
    ReadText(element, "updated", read.updated);
    background = read;
}

} // namespace

CUpdateIndex::CUpdateIndex()
{
    GetSystemTime(&datetime);
}

void CUpdateIndex::SetFrequency(int minutes)
{
    frequency = minutes >= 1 && minutes <= 120 ? minutes : kDefaultFrequency;
}

int FindComponent(const CUpdateComponentList& components, const wchar_t* id)
{
    if (id == nullptr)
        return -1;
    for (size_t i = 0; i < components.size(); ++i) {
        if (lstrcmpiW(components[i].id, id) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool IsSecureWebLink(const wchar_t* address)
{
    return IsWebLink(address) && _wcsnicmp(address, L"https://", 8) == 0;
}

bool IsPlainFileName(const wchar_t* name)
{
    if (name == nullptr || *name == L'\0')
        return false;
    const size_t length = wcslen(name);
    if (length > MAX_PATH || wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0)
        return false;
    for (const wchar_t* at = name; *at != L'\0'; ++at) {
        if (*at < 32 || wcschr(L"\\/:*?\"<>|", *at) != nullptr)
            return false;
    }
    // The system strips trailing dots and blanks, so "a." would name "a".
    if (name[length - 1] == L'.' || name[length - 1] == L' ')
        return false;
    return !IsDeviceName(name, length);
}

bool GetComponentListAddress(const CString& updates, CString& address)
{
    const wchar_t* text = updates;
    const wchar_t* slash = wcsrchr(text, L'/');
    if (slash == nullptr)
        return false;
    const size_t head = static_cast<size_t>(slash - text) + 1;
    CString result(text, 0, head);
    result += L"x64/";
    result += slash + 1;
    address = result;
    return true;
}

bool ReadUpdateIndex(const CXMLElement* root, CUpdateIndex& index)
{
    if (root == nullptr)
        return false;
    int frequency = 0;
    CString datetime;
    if (!ReadText(root, "updated", index.updated) || !ReadText(root, "version", index.version) ||
        !ReadInt(root, "frequency", frequency) || !ReadText(root, "datetime", datetime) ||
        !ReadText(root, "executablename", index.executableName))
        return false;
    // The program is started from the download folder by this name.
    if (!IsPlainFileName(index.executableName))
        return false;
    index.SetFrequency(frequency);
    ReadTime(root, "datetime", index.datetime);
    ReadSecureLink(root, "updates", index.updates);
    ReadSecureLink(root, "messages", index.messages);
    ReadKeyChanges(root, index.keyChanges);
    ReadText(root, "releasenotes", index.releaseNotes);
    ReadBackground(root, index.background);
    return true;
}

void ReadUpdateComponents(const CXMLElement* root, CUpdateComponentList& components)
{
    if (root == nullptr)
        return;
    for (const CXMLNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
        if (!IsPlainElement(node, "component"))
            continue;
        const CXMLElement* element = static_cast<const CXMLElement*>(node);
        CUpdateComponent component;
        CString version;
        if (!ReadText(element, "id", component.id) || !IsPlainFileName(component.id) ||
            !ReadText(element, "name", component.name) || !ReadText(element, "version", version) ||
            !ReadSecureLink(element, "primary", component.primary) ||
            !ReadDigest(element, "sha256", component.sha256))
            continue;
        component.version = ParseVersion(version);
        ReadSecureLink(element, "secondary", component.secondary);
        ReadText(element, "dependency", component.dependency);
        ReadInt(element, "filesize", component.fileSize);
        components.push_back(component);
    }
}

bool ReadComponentListStamp(const CXMLElement* root, uint64_t& sequence, SYSTEMTIME& expires)
{
    CString text;
    SYSTEMTIME time = {};
    if (root == nullptr || !ReadText(root, "sequence", text) || text.GetLength() > 20 ||
        !ReadTime(root, "expires", time))
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch < L'0' || ch > L'9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(ch - L'0');
        if (value > (UINT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    sequence = value;
    expires = time;
    return true;
}

void ReadUpdateMessages(const CXMLElement* root, CUpdateMessageList& list)
{
    if (root == nullptr)
        return;
    ReadInt(root, "play", list.play);
    ReadInt(root, "idle", list.idle);
    ReadText(root, "updated", list.updated);
    SYSTEMTIME now = {};
    GetSystemTime(&now);
    for (const CXMLNode* node = root->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
        if (!IsPlainElement(node, "message"))
            continue;
        const CXMLElement* element = static_cast<const CXMLElement*>(node);
        CUpdateMessage message;
        CString link;
        if (!ReadText(element, "text", message.text) || !ReadText(element, "link", link) ||
            !ReadTime(element, "expire", message.expire) || CompareSystemTimes(message.expire, now, 0) <= 0)
            continue;
        if (IsWebLink(link))
            message.link = link;
        ReadInt(element, "type", message.type);
        list.messages.push_back(message);
    }
}

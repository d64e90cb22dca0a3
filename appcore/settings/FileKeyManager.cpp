#include "base/core/Platform.h"

#include "appcore/settings/FileKeyManager.h"

#include "appcore/settings/FileReplacer.h"
#include "appcore/settings/PersistentFileKey.h"
#include "base/files/File.h"
#include "base/files/Path.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Registry.h"
#include "base/text/Base64.h"
#include "base/xml/XMLAttribute.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"
#include "base/xml/XMLText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The serialised file starts with room for this much.
constexpr uint32_t kInitialFileCapacity = 32 * 1024;
// A settings file is read whole into memory, and the streams that write it
// count in 32 bits; anything larger is not a file this program wrote.
constexpr uint64_t kMaxFileSize = 0x7FFFFFFF;

bool IsNamed(const CXMLNode* node, const char* name)
{
    if (node == nullptr || node->GetType() != CXMLNode::kElement)
        return false;
    const char* localName = static_cast<const CXMLElement*>(node)->GetLocalName();
    return localName != nullptr && strcmp(localName, name) == 0;
}

const CXMLElement* FindChild(const CXMLElement* element, const char* name)
{
    for (const CXMLNode* node = element->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
        if (IsNamed(node, name))
            return static_cast<const CXMLElement*>(node);
    }
    return nullptr;
}

// The value of the element's first child when that is text; null otherwise.
const char* GetFirstText(const CXMLElement* element)
{
    const CXMLNode* first = element->GetFirstChild();
    if (first == nullptr || first->GetType() != CXMLNode::kText)
        return nullptr;
    return static_cast<const CXMLText*>(first)->GetValue();
}

// The value a "val" element describes; null for a type the reader skips.
std::unique_ptr<CDataValue> ReadValue(const CXMLElement* element)
{
    CString name;
    element->GetAttributeValue("id", name);
    int type = kKeyValueInt;
    if (const CXMLAttribute* attribute = element->FindAttribute("type")) {
        const char* text = attribute->GetValue() != nullptr ? attribute->GetValue() : "";
        if (strcmp(text, "i") == 0)
            type = kKeyValueInt;
        else if (strcmp(text, "s") == 0)
            type = kKeyValueString;
        else if (strcmp(text, "b") == 0)
            type = kKeyValueBinary;
        else
            return nullptr;
    }
    const char* text = GetFirstText(element);
    switch (type) {
    case kKeyValueInt: {
        auto value = std::make_unique<CDataIntegerValue>(name);
        // strtol saturates out-of-range numbers; long is 32 bits here.
        value->SetValue(text != nullptr ? static_cast<int>(strtol(text, nullptr, 10)) : 0);
        return value;
    }
    case kKeyValueString: {
        auto value = std::make_unique<CDataStringValue>(name);
        if (text != nullptr) {
            CString decoded;
            decoded.SetUtf8(text);
            value->SetValue(decoded);
        }
        return value;
    }
    default: {
        auto value = std::make_unique<CDataBinaryValue>(name);
        if (text != nullptr) {
            const size_t length = strlen(text);
            std::vector<uint8_t>& bytes = value->GetValue();
            bytes.resize(length);
            bytes.resize(CBase64::Decode(text, length, bytes.data()));
        }
        return value;
    }
    }
}

// Fills key from a key element; false when the tree would grow too deep.
bool FillKey(CDataKey* key, const CXMLElement* element)
{
    if (const CXMLElement* values = FindChild(element, "vals")) {
        for (const CXMLNode* node = values->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
            if (!IsNamed(node, "val"))
                continue;
            key->AppendValue(ReadValue(static_cast<const CXMLElement*>(node)));
        }
    }
    if (const CXMLElement* keys = FindChild(element, "keys")) {
        for (const CXMLNode* node = keys->GetFirstChild(); node != nullptr; node = node->GetNextSibling()) {
            if (!IsNamed(node, "key"))
                continue;
            const CXMLElement* child = static_cast<const CXMLElement*>(node);
            CString name;
            child->GetAttributeValue("id", name);
            CDataKey* subKey = key->AppendSubKey(name);
            if (subKey == nullptr || !FillKey(subKey, child))
                return false;
        }
    }
    return true;
}

// The text of a value as the file holds it, in the document's arena; null
// when memory runs out.
const char* FormatValue(CXMLDocument& document, const CDataValue* value)
{
    switch (value->GetType()) {
    case kKeyValueInt: {
        char* text = static_cast<char*>(document.Allocate(16));
        if (text != nullptr)
            snprintf(text, 16, "%d", static_cast<const CDataIntegerValue*>(value)->GetValue());
        return text;
    }
    case kKeyValueString: {
        const CString& text = static_cast<const CDataStringValue*>(value)->GetValue();
        return text.IsEmpty() ? "" : document.Utf16ToUtf8(text, text.GetLength());
    }
    default: {
        const std::vector<uint8_t>& bytes = static_cast<const CDataBinaryValue*>(value)->GetValue();
        const size_t size = CBase64::GetEncodedSize(bytes.size());
        char* text = size != 0 ? static_cast<char*>(document.Allocate(size)) : nullptr;
        if (text != nullptr)
            CBase64::Encode(bytes.data(), bytes.size(), text);
        return text;
    }
    }
}

bool AddKeyContent(CXMLDocument& document, CXMLElement* element, const CDataKey* key)
{
    if (key->GetValueCount() > 0) {
        CXMLElement* values = document.AddElement(element, nullptr, nullptr, "vals");
        if (values == nullptr)
            return false;
        for (int i = 0; i < key->GetValueCount(); ++i) {
            const CDataValue* value = key->GetValue(i);
            const char* text = FormatValue(document, value);
            CXMLElement* item =
                text != nullptr ? document.AddTextElement(values, nullptr, nullptr, "val", text) : nullptr;
            if (item == nullptr)
                return false;
            if (!value->GetName().IsEmpty() &&
                document.AddAttribute(item, nullptr, nullptr, "id", value->GetName()) == nullptr)
                return false;
            const char* type = value->GetType() == kKeyValueString   ? "s"
                               : value->GetType() == kKeyValueBinary ? "b"
                                                                     : nullptr;
            if (type != nullptr && document.AddAttribute(item, nullptr, nullptr, "type", type) == nullptr)
                return false;
        }
    }
    if (key->GetSubKeyCount() > 0) {
        CXMLElement* keys = document.AddElement(element, nullptr, nullptr, "keys");
        if (keys == nullptr)
            return false;
        for (int i = 0; i < key->GetSubKeyCount(); ++i) {
            const CDataKey* subKey = key->GetSubKey(i);
            CXMLElement* child = document.AddElement(keys, nullptr, nullptr, "key");
            if (child == nullptr)
                return false;
            if (!subKey->GetName().IsEmpty() &&
                document.AddAttribute(child, nullptr, nullptr, "id", subKey->GetName()) == nullptr)
                return false;
            if (!AddKeyContent(document, child, subKey))
                return false;
        }
    }
    return true;
}

CDataValue* FindTyped(CDataKey* key, const wchar_t* name, int type)
{
    CDataValue* value = key != nullptr ? key->FindValue(name) : nullptr;
    return value != nullptr && value->GetType() == type ? value : nullptr;
}

// The value of that name and type, created when missing; null when one of
// another type holds the name.
CDataValue* FindOrAppend(CDataKey* key, const wchar_t* name, int type)
{
    CDataValue* value = key->FindValue(name);
    if (value != nullptr)
        return value->GetType() == type ? value : nullptr;
    return key->AppendValue(CDataValue::Create(type, CString(name != nullptr ? name : L"")));
}

} // namespace

bool GetSettingsFilePath(CString& path)
{
    CString program;
    return GetAppFilePath(program) && ChangeExtension(program, L"xml", path);
}

bool SettingsFileExists()
{
    CString path;
    return GetSettingsFilePath(path) && FileExists(path);
}

std::unique_ptr<CFileKeyManager> CreateFileKeyManager(const wchar_t* path)
{
    auto store = std::make_unique<CFileKeyManager>();
    CString filePath(path != nullptr ? path : L"");
    if (filePath.IsEmpty())
        GetSettingsFilePath(filePath);
    store->SetPath(filePath);
    store->LoadFile();
    return store;
}

CFileKeyManager::CFileKeyManager(const wchar_t* path)
    : m_path(path != nullptr ? path : L""), m_stagingKeyPath(kStagingKeyPath), m_root(nullptr, CString()),
      m_replacer(&CFileReplacer::GetDefault())
{}

CFileKeyManager::~CFileKeyManager()
{
    for (CPersistentFileKey* key : m_openKeys)
        key->Detach();
}

void CFileKeyManager::SetReplacer(CFileReplacer* replacer)
{
    m_replacer = replacer != nullptr ? replacer : &CFileReplacer::GetDefault();
}

void CFileKeyManager::RegisterKey(CPersistentFileKey* key)
{
    m_openKeys.push_back(key);
}

void CFileKeyManager::UnregisterKey(CPersistentFileKey* key)
{
    m_openKeys.erase(std::remove(m_openKeys.begin(), m_openKeys.end(), key), m_openKeys.end());
}

void CFileKeyManager::DetachKeysIn(const CDataKey* subtree)
{
    if (subtree == nullptr)
        return;
    for (CPersistentFileKey* key : m_openKeys) {
        if (subtree->Contains(key->GetDataKey()))
            key->Detach();
    }
}

void CFileKeyManager::ResetTree()
{
    for (int i = 0; i < m_root.GetSubKeyCount(); ++i)
        DetachKeysIn(m_root.GetSubKey(i));
    m_root.DeleteValues();
    m_root.DeleteSubKeys();
}

int CFileKeyManager::LoadFile()
{
    ResetTree();
    m_keepFile = false;
    if (m_path.IsEmpty())
        return 1;

    CFile file;
    if (!file.Open(m_path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) {
        // A file that is there but could not be opened (held by another
        // process, no access) still holds the user's settings.
        m_keepFile = FileExists(m_path);
        return m_keepFile ? 0 : 1;
    }
    const uint64_t length = file.GetLength();
    if (length == 0)
        return 1;
    std::unique_ptr<char[]> text;
    if (length <= kMaxFileSize)
        text.reset(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    DWORD read = 0;
    if (text == nullptr || !file.Read(text.get(), static_cast<DWORD>(length), &read) || read != length) {
        m_keepFile = true;
        return 0;
    }
    text[static_cast<size_t>(length)] = '\0';
    file.Close();
    // A zero byte inside would end the parse early, and what follows it
    // would be lost on the next write.
    if (strlen(text.get()) != length) {
        m_keepFile = true;
        return 0;
    }
    if (!LoadText(text.get())) {
        m_keepFile = true;
        return 0;
    }
    return 1;
}

bool CFileKeyManager::LoadText(const char* text)
{
    ResetTree();
    CXMLDocument document;
    if (text == nullptr || !document.Parse(text) || !document.IsComplete())
        return false;
    const CXMLElement* element = document.GetDocumentElement();
    if (element != nullptr && FillKey(&m_root, element))
        return true;
    ResetTree();
    return false;
}

bool CFileKeyManager::SaveText(CMemoryStream& stream)
{
    CXMLDocument document;
    CXMLElement* root = document.AddElement(nullptr, nullptr, nullptr, "key");
    if (root == nullptr || !AddKeyContent(document, root, &m_root))
        return false;
    if (stream.Reserve(kInitialFileCapacity) == nullptr)
        return false;
    return document.Write(&stream, true) != 0;
}

int CFileKeyManager::SaveFile(const wchar_t* path)
{
    if (path == nullptr || *path == L'\0')
        return 0;
    CMemoryStream stream;
    if (!SaveText(stream))
        return 0;
    const bool ownFile = lstrcmpiW(path, m_path) == 0;
    if (ownFile && m_keepFile && !KeepUnreadFile(path))
        return 0;
    if (!m_replacer->Replace(path, stream.GetBuffer(), stream.GetSize()))
        return 0;
    if (ownFile)
        m_keepFile = false;
    return 1;
}

bool CFileKeyManager::KeepUnreadFile(const wchar_t* path)
{
    if (!PathExists(path))
        return true;
    CString copy;
    if (!m_replacer->KeepCopy(path, copy))
        return false;
    // Once kept, the copy is what matters; the file may be written over.
    m_keepFile = false;
    return true;
}

int CFileKeyManager::ReadIntAt(const CDataKey* key, const wchar_t* name, int* value)
{
    const CDataValue* found = key != nullptr ? key->FindValue(name) : nullptr;
    if (found == nullptr || found->GetType() != kKeyValueInt || value == nullptr)
        return 0;
    *value = static_cast<const CDataIntegerValue*>(found)->GetValue();
    return 1;
}

int CFileKeyManager::WriteIntAt(CDataKey* key, const wchar_t* name, int value)
{
    CDataValue* found = key != nullptr ? FindOrAppend(key, name, kKeyValueInt) : nullptr;
    if (found == nullptr)
        return 0;
    static_cast<CDataIntegerValue*>(found)->SetValue(value);
    return 1;
}

int CFileKeyManager::WriteStringAt(CDataKey* key, const wchar_t* name, const wchar_t* value)
{
    if (value == nullptr)
        return 0;
    CDataValue* found = key != nullptr ? FindOrAppend(key, name, kKeyValueString) : nullptr;
    if (found == nullptr)
        return 0;
    static_cast<CDataStringValue*>(found)->SetValue(value);
    return 1;
}

int CFileKeyManager::ReadBinary(const wchar_t* section, const wchar_t* name, CMemoryStream& stream)
{
    const CDataValue* value = FindTyped(m_root.ResolvePath(section, false), name, kKeyValueBinary);
    if (value == nullptr)
        return 0;
    const std::vector<uint8_t>& bytes = static_cast<const CDataBinaryValue*>(value)->GetValue();
    if (bytes.size() > 0xFFFFFFFFu)
        return 0;
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    if (size > 0 && stream.Reserve(size) == nullptr)
        return 0;
    stream.SetSize(0);
    stream.Seek(0, 0, nullptr);
    if (size > 0 && stream.Write(bytes.data(), size) != size)
        return 0;
    stream.Seek(0, 0, nullptr);
    return 1;
}

int CFileKeyManager::WriteBinary(const wchar_t* section, const wchar_t* name, CMemoryStream& stream)
{
    CDataKey* key = m_root.ResolvePath(section, true);
    CDataValue* value = key != nullptr ? FindOrAppend(key, name, kKeyValueBinary) : nullptr;
    if (value == nullptr)
        return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(stream.GetBuffer());
    static_cast<CDataBinaryValue*>(value)->GetValue().assign(bytes, bytes + stream.GetSize());
    return 1;
}

int CFileKeyManager::ReadInt(const wchar_t* section, const wchar_t* name, int* value)
{
    return ReadIntAt(m_root.ResolvePath(section, false), name, value);
}

int CFileKeyManager::WriteInt(const wchar_t* section, const wchar_t* name, int value)
{
    return WriteIntAt(m_root.ResolvePath(section, true), name, value);
}

int CFileKeyManager::ReadString(const wchar_t* section, const wchar_t* name, CString& value)
{
    const CDataValue* found = FindTyped(m_root.ResolvePath(section, false), name, kKeyValueString);
    if (found == nullptr)
        return 0;
    value = static_cast<const CDataStringValue*>(found)->GetValue();
    return 1;
}

int CFileKeyManager::WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value)
{
    return WriteStringAt(m_root.ResolvePath(section, true), name, value);
}

int CFileKeyManager::OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key)
{
    if (key == nullptr)
        return 0;
    CDataKey* found = m_root.ResolvePath(path, create != 0);
    if (found == nullptr)
        return 0;
    *key = new CPersistentFileKey(this, found);
    return 1;
}

void CFileKeyManager::CloseCachedRoot() {}

int CFileKeyManager::ExportValueToRegistry(const CString& name, int restore, CString& path)
{
    path = m_stagingKeyPath;
    CRegistry key;
    if (!key.Open(HKEY_CURRENT_USER, m_stagingKeyPath, KEY_ALL_ACCESS, true))
        return 0;
    if (restore) {
        const CDataValue* value = FindTyped(&m_root, name, kKeyValueBinary);
        if (value != nullptr) {
            const std::vector<uint8_t>& bytes = static_cast<const CDataBinaryValue*>(value)->GetValue();
            if (!key.SetValue(name, bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY))
                return 0;
        } else {
            key.DeleteValue(name);
        }
    }
    return 1;
}

int CFileKeyManager::ImportValueFromRegistry(const CString& name, int restore)
{
    CRegistry key;
    if (!key.Open(HKEY_CURRENT_USER, m_stagingKeyPath, KEY_ALL_ACCESS, false))
        return 0;
    int result = 1;
    if (!restore) {
        // An absent, empty or unreadable value is taken as an empty block.
        CMemoryStream stream;
        const int size = key.GetValueSize(name);
        if (size > 0 && stream.Reserve(static_cast<uint32_t>(size)) != nullptr) {
            DWORD read = static_cast<DWORD>(size);
            if (key.QueryValue(name, stream.GetBuffer(), &read, nullptr))
                stream.SetSize(read);
        }
        result = WriteBinary(nullptr, name, stream);
    }
    key.DeleteKey(true);
    return result;
}

int CFileKeyManager::Commit()
{
    return SaveFile(m_path);
}

int CFileKeyManager::Clear()
{
    if (m_keepFile && !m_path.IsEmpty() && !KeepUnreadFile(m_path))
        return 0;
    ResetTree();
    m_keepFile = false;
    if (!m_path.IsEmpty() && FileExists(m_path))
        ForceDeleteFile(m_path);
    return 1;
}

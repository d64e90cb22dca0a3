#include "base/core/Platform.h"

#include "window/dialogs/DlgTemplate.h"

#include "base/system/Module.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHeaderBytes = 18;
constexpr int kItemHeaderBytes = 18;

int AlignUp4(int value)
{
    return (value + 3) & ~3;
}

int FieldBytes(const std::vector<WORD>& field)
{
    return static_cast<int>(field.size() * sizeof(WORD));
}

void MakeEmpty(std::vector<WORD>& field)
{
    field.assign(1, 0);
}

void MakeOrdinal(std::vector<WORD>& field, WORD value)
{
    field = {0xFFFF, value};
}

void MakeString(std::vector<WORD>& field, const wchar_t* text)
{
    const size_t length = wcslen(text);
    field.assign(text, text + length);
    field.push_back(0);
}

// The 8-bit forms go through the C library's multibyte conversion; a string
// it cannot convert fails the setter.
bool Widen(const char* text, std::vector<wchar_t>& wide)
{
    const size_t length = strlen(text);
    wide.assign(length + 1, L'\0');
    const size_t converted = mbstowcs(wide.data(), text, length + 1);
    if (converted == static_cast<size_t>(-1))
        return false;
    wide[converted < length ? converted : length] = L'\0';
    return true;
}

template <typename Setter> bool WithWide(const char* text, Setter setter)
{
    if (text == nullptr)
        return setter(nullptr);
    std::vector<wchar_t> wide;
    if (!Widen(text, wide))
        return false;
    return setter(wide.data());
}

// Writes into the block Build allocated; GetSize and the writer follow one
// rule, and the bounds check keeps a disagreement from running past the block.
class CBlockWriter
{
public:
    CBlockWriter(BYTE* block, int size) : m_block(block), m_size(size) {}

    void Bytes(const void* data, int length)
    {
        if (length <= 0 || m_failed)
            return;
        if (length > m_size - m_pos) {
            m_failed = true;
            return;
        }
        std::memcpy(m_block + m_pos, data, static_cast<size_t>(length));
        m_pos += length;
    }
    void Word(WORD value) { Bytes(&value, sizeof(value)); }
    void Field(const std::vector<WORD>& field) { Bytes(field.data(), FieldBytes(field)); }
    // The block is zero-filled, so padding only moves the position.
    void Align()
    {
        const int aligned = AlignUp4(m_pos);
        if (aligned > m_size)
            m_failed = true;
        else
            m_pos = aligned;
    }
    bool Done() const { return !m_failed && m_pos == m_size; }

private:
    BYTE* m_block;
    int m_size;
    int m_pos = 0;
    bool m_failed = false;
};

// Reads a template from a block of known size. Language modules are outside
// files, so every read is checked against the size and nothing past it is
// touched.
class CBlockReader
{
public:
    CBlockReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    bool Bytes(void* out, size_t length)
    {
        if (length > m_size - m_pos)
            return false;
        if (length != 0)
            std::memcpy(out, m_data + m_pos, length);
        m_pos += length;
        return true;
    }
    bool Word(WORD& value) { return Bytes(&value, sizeof(value)); }
    // A string up to and including its zero word, which must lie inside.
    bool String(std::vector<WORD>& field)
    {
        field.clear();
        for (;;) {
            WORD character = 0;
            if (!Word(character))
                return false;
            field.push_back(character);
            if (character == 0)
                return true;
        }
    }
    // 0xFFFF and an ordinal, or a string (an empty string is one zero word).
    bool OrdinalOrString(std::vector<WORD>& field, bool& isOrdinal, WORD& ordinal)
    {
        WORD first = 0;
        const size_t start = m_pos;
        if (!Word(first))
            return false;
        isOrdinal = first == 0xFFFF;
        if (isOrdinal) {
            if (!Word(ordinal))
                return false;
            field = {0xFFFF, ordinal};
            return true;
        }
        m_pos = start;
        return String(field);
    }
    bool Align()
    {
        const size_t aligned = (m_pos + 3) & ~static_cast<size_t>(3);
        if (aligned > m_size)
            return false;
        m_pos = aligned;
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace

// CDlgItemTemplate

CDlgTemplate::CDlgItemTemplate::CDlgItemTemplate()
{
    Clear();
}

WORD CDlgTemplate::CDlgItemTemplate::Init(short x, short y, short cx, short cy, WORD id, DWORD style,
                                          DWORD exStyle)
{
    m_header.style = style;
    m_header.dwExtendedStyle = exStyle;
    m_header.x = x;
    m_header.y = y;
    m_header.cx = cx;
    m_header.cy = cy;
    m_header.id = id;
    return id;
}

bool CDlgTemplate::CDlgItemTemplate::SetClass(WORD atom)
{
    if (atom < 0x80 || atom > 0x85) {
        m_class.clear();
        return false;
    }
    MakeOrdinal(m_class, atom);
    return true;
}

bool CDlgTemplate::CDlgItemTemplate::SetClass(const wchar_t* name)
{
    if (name == nullptr) {
        m_class.clear();
        return false;
    }
    MakeString(m_class, name);
    return true;
}

bool CDlgTemplate::CDlgItemTemplate::SetClass(const char* name)
{
    return WithWide(name, [this](const wchar_t* wide) { return SetClass(wide); });
}

bool CDlgTemplate::CDlgItemTemplate::SetTitle(WORD resourceId)
{
    MakeOrdinal(m_title, resourceId);
    return true;
}

bool CDlgTemplate::CDlgItemTemplate::SetTitle(const wchar_t* text)
{
    if (text == nullptr)
        MakeEmpty(m_title);
    else
        MakeString(m_title, text);
    return true;
}

bool CDlgTemplate::CDlgItemTemplate::SetTitle(const char* text)
{
    return WithWide(text, [this](const wchar_t* wide) { return SetTitle(wide); });
}

bool CDlgTemplate::CDlgItemTemplate::SetCreationData(WORD length, const void* data)
{
    if (length == 0 || data == nullptr) {
        m_creationData.clear();
        return true;
    }
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_creationData.assign(bytes, bytes + length);
    return true;
}

void CDlgTemplate::CDlgItemTemplate::Clear()
{
    std::memset(&m_header, 0, sizeof(m_header));
    m_class.clear();
    m_title.clear();
    m_creationData.clear();
}

int CDlgTemplate::CDlgItemTemplate::GetSize() const
{
    // An item never set up still writes one zero word per empty field, so
    // the size and the writer agree for it too.
    const int classBytes = m_class.empty() ? 2 : FieldBytes(m_class);
    const int titleBytes = m_title.empty() ? 2 : FieldBytes(m_title);
    return AlignUp4(kItemHeaderBytes + classBytes + titleBytes + 2 + static_cast<int>(m_creationData.size()));
}

// CDlgTemplate

CDlgTemplate::CDlgTemplate()
{
    std::memset(&m_header, 0, sizeof(m_header));
    MakeEmpty(m_menu);
    MakeEmpty(m_class);
    MakeEmpty(m_title);
    MakeEmpty(m_fontFace);
}

CDlgTemplate::~CDlgTemplate()
{
    Release();
}

bool CDlgTemplate::SetHeader(DWORD style, DWORD exStyle, short x, short y, short cx, short cy)
{
    m_header.style = style;
    m_header.dwExtendedStyle = exStyle;
    m_header.x = x;
    m_header.y = y;
    m_header.cx = cx;
    m_header.cy = cy;
    return true;
}

bool CDlgTemplate::SetMenu(WORD resourceId)
{
    if (resourceId == 0)
        MakeEmpty(m_menu);
    else
        MakeOrdinal(m_menu, resourceId);
    return true;
}

bool CDlgTemplate::SetMenu(const wchar_t* name)
{
    if (name == nullptr)
        MakeEmpty(m_menu);
    else
        MakeString(m_menu, name);
    return true;
}

bool CDlgTemplate::SetMenu(const char* name)
{
    return WithWide(name, [this](const wchar_t* wide) { return SetMenu(wide); });
}

bool CDlgTemplate::SetClass(WORD atom)
{
    MakeOrdinal(m_class, atom);
    return true;
}

bool CDlgTemplate::SetClass(const wchar_t* name)
{
    if (name == nullptr)
        MakeEmpty(m_class);
    else
        MakeString(m_class, name);
    return true;
}

bool CDlgTemplate::SetClass(const char* name)
{
    return WithWide(name, [this](const wchar_t* wide) { return SetClass(wide); });
}

bool CDlgTemplate::SetTitle(const wchar_t* title)
{
    if (title == nullptr)
        MakeEmpty(m_title);
    else
        MakeString(m_title, title);
    return true;
}

bool CDlgTemplate::SetTitle(const char* title)
{
    return WithWide(title, [this](const wchar_t* wide) { return SetTitle(wide); });
}

bool CDlgTemplate::SetFont(WORD pointSize, const wchar_t* face)
{
    if (face == nullptr) {
        m_pointSize = 0;
        MakeEmpty(m_fontFace);
        m_header.style &= ~static_cast<DWORD>(DS_SETFONT);
        return true;
    }
    m_pointSize = pointSize;
    MakeString(m_fontFace, face);
    m_header.style |= DS_SETFONT;
    return true;
}

bool CDlgTemplate::SetFont(WORD pointSize, const char* face)
{
    return WithWide(face, [this, pointSize](const wchar_t* wide) { return SetFont(pointSize, wide); });
}

bool CDlgTemplate::Append(std::unique_ptr<CDlgItemTemplate> item)
{
    m_items.push_back(std::move(item));
    m_header.cdit = static_cast<WORD>(m_items.size());
    return true;
}

bool CDlgTemplate::AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, WORD classAtom,
                           WORD titleId, WORD creationLength, const void* creationData, DWORD exStyle)
{
    auto item = std::make_unique<CDlgItemTemplate>();
    item->Init(x, y, cx, cy, id, style, exStyle);
    if (!item->SetClass(classAtom) || !item->SetTitle(titleId) ||
        !item->SetCreationData(creationLength, creationData))
        return false;
    return Append(std::move(item));
}

bool CDlgTemplate::AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, WORD classAtom,
                           const wchar_t* title, WORD creationLength, const void* creationData, DWORD exStyle)
{
    auto item = std::make_unique<CDlgItemTemplate>();
    item->Init(x, y, cx, cy, id, style, exStyle);
    if (!item->SetClass(classAtom) || !item->SetTitle(title) ||
        !item->SetCreationData(creationLength, creationData))
        return false;
    return Append(std::move(item));
}

bool CDlgTemplate::AddItem(short x, short y, short cx, short cy, WORD id, DWORD style,
                           const wchar_t* className, WORD titleId, WORD creationLength,
                           const void* creationData, DWORD exStyle)
{
    auto item = std::make_unique<CDlgItemTemplate>();
    item->Init(x, y, cx, cy, id, style, exStyle);
    if (!item->SetClass(className) || !item->SetTitle(titleId) ||
        !item->SetCreationData(creationLength, creationData))
        return false;
    return Append(std::move(item));
}

bool CDlgTemplate::AddItem(short x, short y, short cx, short cy, WORD id, DWORD style,
                           const wchar_t* className, const wchar_t* title, WORD creationLength,
                           const void* creationData, DWORD exStyle)
{
    auto item = std::make_unique<CDlgItemTemplate>();
    item->Init(x, y, cx, cy, id, style, exStyle);
    if (!item->SetClass(className) || !item->SetTitle(title) ||
        !item->SetCreationData(creationLength, creationData))
        return false;
    return Append(std::move(item));
}

int CDlgTemplate::FindItem(int id) const
{
    if (id == -1)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->GetHeader().id == static_cast<WORD>(id))
            return static_cast<int>(i);
    }
    return -1;
}

CDlgTemplate::CDlgItemTemplate* CDlgTemplate::GetItemAt(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

int CDlgTemplate::FindIndex(int idOrIndex, bool byIndex) const
{
    if (!byIndex)
        return FindItem(idOrIndex);
    return idOrIndex >= 0 && idOrIndex < GetItemCount() ? idOrIndex : -1;
}

CDlgTemplate::CDlgItemTemplate* CDlgTemplate::GetItem(int idOrIndex, bool byIndex) const
{
    return GetItemAt(FindIndex(idOrIndex, byIndex));
}

bool CDlgTemplate::RemoveItem(int idOrIndex, bool byIndex, bool deleteItem,
                              std::unique_ptr<CDlgItemTemplate>* item)
{
    const int index = FindIndex(idOrIndex, byIndex);
    if (index < 0)
        return false;
    std::unique_ptr<CDlgItemTemplate> removed = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    m_header.cdit = static_cast<WORD>(m_items.size());
    if (deleteItem)
        removed.reset();
    if (item != nullptr)
        *item = std::move(removed);
    return true;
}

bool CDlgTemplate::MoveItem(int idOrIndex, bool byIndex, int target)
{
    const int index = FindIndex(idOrIndex, byIndex);
    if (index < 0)
        return false;
    std::unique_ptr<CDlgItemTemplate> moving = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (target < 0 || target >= GetItemCount())
        m_items.push_back(std::move(moving));
    else
        m_items.insert(m_items.begin() + target, std::move(moving));
    return true;
}

int CDlgTemplate::GetSize() const
{
    int header = kHeaderBytes + FieldBytes(m_menu) + FieldBytes(m_class) + FieldBytes(m_title);
    // The font part goes with DS_SETFONT, however the style got it: a style
    // from SetHeader without a face still writes the size and one zero word.
    if ((m_header.style & DS_SETFONT) != 0)
        header += 2 + FieldBytes(m_fontFace);
    int size = AlignUp4(header);
    for (const auto& item : m_items)
        size += item->GetSize();
    return size;
}

const DLGTEMPLATE* CDlgTemplate::Build()
{
    if (m_built != nullptr)
        return nullptr;
    const int size = GetSize();
    CLocalMemory block(LocalAlloc(LHND, static_cast<SIZE_T>(size)));
    if (!block)
        return nullptr;
    void* address = LocalLock(block);
    if (address == nullptr)
        return nullptr;

    CBlockWriter writer(static_cast<BYTE*>(address), size);
    DLGTEMPLATE header = m_header;
    header.cdit = static_cast<WORD>(m_items.size());
    writer.Bytes(&header, kHeaderBytes);
    writer.Field(m_menu);
    writer.Field(m_class);
    writer.Field(m_title);
    if ((m_header.style & DS_SETFONT) != 0) {
        writer.Word(m_pointSize);
        writer.Field(m_fontFace);
    }
    writer.Align();
    static const std::vector<WORD> kEmpty(1, 0);
    for (const auto& item : m_items) {
        writer.Bytes(&item->GetHeader(), kItemHeaderBytes);
        writer.Field(item->GetClass().empty() ? kEmpty : item->GetClass());
        writer.Field(item->GetTitle().empty() ? kEmpty : item->GetTitle());
        writer.Word(static_cast<WORD>(item->GetCreationData().size()));
        writer.Bytes(item->GetCreationData().data(), static_cast<int>(item->GetCreationData().size()));
        writer.Align();
    }
    if (!writer.Done()) {
        LocalUnlock(block);
        return nullptr;
    }
    m_block = std::move(block);
    m_built = address;
    return static_cast<const DLGTEMPLATE*>(m_built);
}

void CDlgTemplate::Release()
{
    if (m_built != nullptr)
        LocalUnlock(m_block);
    m_built = nullptr;
    m_block.Close();
}

void CDlgTemplate::Clear()
{
    Release();
    m_items.clear();
    std::memset(&m_header, 0, sizeof(m_header));
    m_pointSize = 0;
    MakeEmpty(m_menu);
    MakeEmpty(m_class);
    MakeEmpty(m_title);
    MakeEmpty(m_fontFace);
}

bool CDlgTemplate::LoadFromResource(HINSTANCE instance, const wchar_t* name)
{
    if (instance == nullptr)
        return false;
    DWORD size = 0;
    const void* data = FindModuleResourceData(instance, 0, RT_DIALOG, name, &size);
    if (data == nullptr)
        return false;
    return LoadFromMemory(data, size);
}

bool CDlgTemplate::LoadFromMemory(const void* data, size_t size)
{
    Clear();
    if (data == nullptr)
        return false;
    CBlockReader reader(static_cast<const BYTE*>(data), size);
    DLGTEMPLATE header;
    if (!reader.Bytes(&header, kHeaderBytes))
        return false;
    // The extended form starts with version 1 and the signature 0xFFFF.
    if (LOWORD(header.style) == 1 && HIWORD(header.style) == 0xFFFF)
        return false;
    bool ordinal = false;
    WORD value = 0;
    bool ok = reader.OrdinalOrString(m_menu, ordinal, value) &&
              reader.OrdinalOrString(m_class, ordinal, value) && reader.String(m_title);
    if (ok && (header.style & DS_SETFONT) != 0)
        ok = reader.Word(m_pointSize) && reader.String(m_fontFace);
    ok = ok && reader.Align();
    m_header = header;
    m_header.cdit = 0;
    for (WORD i = 0; ok && i < header.cdit; ++i) {
        DLGITEMTEMPLATE itemHeader;
        std::vector<WORD> className;
        std::vector<WORD> title;
        WORD creationLength = 0;
        std::vector<BYTE> creationData;
        ok = reader.Align() && reader.Bytes(&itemHeader, kItemHeaderBytes);
        bool classOrdinal = false;
        WORD classAtom = 0;
        bool titleOrdinal = false;
        WORD titleId = 0;
        ok = ok && reader.OrdinalOrString(className, classOrdinal, classAtom) &&
             reader.OrdinalOrString(title, titleOrdinal, titleId) && reader.Word(creationLength);
        if (ok) {
            creationData.resize(creationLength);
            ok = reader.Bytes(creationData.data(), creationLength);
        }
        if (!ok)
            break;
        auto item = std::make_unique<CDlgItemTemplate>();
        item->Init(itemHeader.x, itemHeader.y, itemHeader.cx, itemHeader.cy, itemHeader.id, itemHeader.style,
                   itemHeader.dwExtendedStyle);
        ok = (classOrdinal ? item->SetClass(classAtom)
                           : item->SetClass(reinterpret_cast<const wchar_t*>(className.data()))) &&
             (titleOrdinal ? item->SetTitle(titleId)
                           : item->SetTitle(reinterpret_cast<const wchar_t*>(title.data()))) &&
             item->SetCreationData(creationLength, creationData.data());
        if (ok)
            Append(std::move(item));
    }
    if (!ok) {
        Clear();
        return false;
    }
    return true;
}

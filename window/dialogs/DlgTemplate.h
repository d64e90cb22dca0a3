#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <cstdint>
#include <memory>
#include <vector>

// A dialog template in memory, in the classic DLGTEMPLATE / DLGITEMTEMPLATE
// form the system's dialog functions take, so a dialog can run without a
// dialog resource. Every variable field is kept in the form it is written in:
// a string is its UTF-16 characters and a zero word, an ordinal is 0xFFFF and
// the value, an empty field is one zero word.
//
// Build lays the template out in one movable local block that stays locked
// and owned here until Release (or Clear, or the destructor); only one build
// can be outstanding. Window thread or any one thread; no sharing.
class CDlgTemplate
{
public:
    // One control of the template.
    class CDlgItemTemplate
    {
    public:
        CDlgItemTemplate();
        virtual ~CDlgItemTemplate() = default;

        // Answers the id.
        WORD Init(short x, short y, short cx, short cy, WORD id, DWORD style, DWORD exStyle = 0);
        // Only the predefined atoms 0x80 (button) to 0x85 (combo box); any
        // other leaves the class empty and fails.
        bool SetClass(WORD atom);
        bool SetClass(const wchar_t* name);
        bool SetClass(const char* name);
        bool SetTitle(WORD resourceId);
        bool SetTitle(const wchar_t* text);
        bool SetTitle(const char* text);
        // Length 0 (or no data) removes the data.
        bool SetCreationData(WORD length, const void* data);
        void Clear();

        const DLGITEMTEMPLATE& GetHeader() const { return m_header; }
        const std::vector<WORD>& GetClass() const { return m_class; }
        const std::vector<WORD>& GetTitle() const { return m_title; }
        const std::vector<BYTE>& GetCreationData() const { return m_creationData; }
        // Bytes this item takes in a built template, padding included.
        int GetSize() const;

    private:
        DLGITEMTEMPLATE m_header;
        std::vector<WORD> m_class;
        std::vector<WORD> m_title;
        std::vector<BYTE> m_creationData;
    };

    CDlgTemplate();
    virtual ~CDlgTemplate();

    CDlgTemplate(const CDlgTemplate&) = delete;
    CDlgTemplate& operator=(const CDlgTemplate&) = delete;

    // The style replaces the whole style, DS_SETFONT included; the item count
    // is not touched.
    bool SetHeader(DWORD style, DWORD exStyle, short x, short y, short cx, short cy);
    // Id 0 empties the field.
    bool SetMenu(WORD resourceId);
    // Null empties the field.
    bool SetMenu(const wchar_t* name);
    bool SetMenu(const char* name);
    bool SetClass(WORD atom);
    // Null means the system's dialog class.
    bool SetClass(const wchar_t* name);
    bool SetClass(const char* name);
    // Null means an empty title.
    bool SetTitle(const wchar_t* title);
    bool SetTitle(const char* title);
    // Sets DS_SETFONT; a null face removes the font and clears DS_SETFONT.
    bool SetFont(WORD pointSize, const wchar_t* face);
    bool SetFont(WORD pointSize, const char* face);

    bool AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, WORD classAtom, WORD titleId,
                 WORD creationLength = 0, const void* creationData = nullptr, DWORD exStyle = 0);
    bool AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, WORD classAtom,
                 const wchar_t* title, WORD creationLength = 0, const void* creationData = nullptr,
                 DWORD exStyle = 0);
    bool AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, const wchar_t* className,
                 WORD titleId, WORD creationLength = 0, const void* creationData = nullptr,
                 DWORD exStyle = 0);
    bool AddItem(short x, short y, short cx, short cy, WORD id, DWORD style, const wchar_t* className,
                 const wchar_t* title, WORD creationLength = 0, const void* creationData = nullptr,
                 DWORD exStyle = 0);

    // By control id unless byIndex is set; null when absent.
    CDlgItemTemplate* GetItem(int idOrIndex, bool byIndex) const;
    // The first item with that id; -1 when none and for the id -1.
    int FindItem(int id) const;
    CDlgItemTemplate* GetItemAt(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Takes the item out of the list; it goes to the caller through item, or
    // is deleted when deleteItem is set (item then gets null).
    bool RemoveItem(int idOrIndex, bool byIndex, bool deleteItem,
                    std::unique_ptr<CDlgItemTemplate>* item = nullptr);
    // A target at or beyond the end, or below 0, appends the item: a move
    // never loses it.
    bool MoveItem(int idOrIndex, bool byIndex, int target);

    // Bytes Build writes.
    int GetSize() const;
    // The locked template, or null when a build is outstanding or memory is
    // short.
    const DLGTEMPLATE* Build();
    void Release();
    void Clear();

    // Reads a classic (not extended) RT_DIALOG template of the module.
    bool LoadFromResource(HINSTANCE instance, const wchar_t* name);
    // Parses size bytes of a classic template; nothing past them is read, so
    // a template cut short fails and leaves this object cleared.
    bool LoadFromMemory(const void* data, size_t size);

    const DLGTEMPLATE& GetHeader() const { return m_header; }
    const std::vector<WORD>& GetMenu() const { return m_menu; }
    const std::vector<WORD>& GetClass() const { return m_class; }
    const std::vector<WORD>& GetTitle() const { return m_title; }
    const std::vector<WORD>& GetFontFace() const { return m_fontFace; }
    WORD GetFontPointSize() const { return m_pointSize; }

private:
    bool Append(std::unique_ptr<CDlgItemTemplate> item);
    int FindIndex(int idOrIndex, bool byIndex) const;

    CLocalMemory m_block;
    void* m_built = nullptr;
    std::vector<std::unique_ptr<CDlgItemTemplate>> m_items;
    DLGTEMPLATE m_header;
    WORD m_pointSize = 0;
    std::vector<WORD> m_menu;
    std::vector<WORD> m_class;
    std::vector<WORD> m_title;
    std::vector<WORD> m_fontFace;
};

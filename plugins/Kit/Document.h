#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

namespace kit {

// The document base of the plug-in editors: whether a document is open, its
// title, the path of its file and whether it has unsaved changes. The base
// touches no file; a derived document loads and saves and extends the four
// lifecycle operations. They reach SetModified and SetPathName through the
// object's own table, so a derived document sees those calls. The title is
// set only by whoever shows the document. Owned by the editor's frame.
class CDocument
{
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    // Frees the strings without closing the document.
    virtual ~CDocument() = default;

    // Both copy the text; the document's own string may be passed.
    virtual void SetTitle(const wchar_t* title);
    virtual void SetPathName(const wchar_t* pathName);
    virtual int IsModified() const;
    virtual void SetModified(int modified);
    // True while the document belongs to no file.
    virtual bool IsUntitled() const;
    // New and open make the document open and unmodified; an empty path opens
    // it untitled. Each answers 1.
    virtual int OnNewDocument();
    virtual int OnOpenDocument(const wchar_t* pathName);
    // Records the path and clears the modified flag; the open flag stays.
    virtual int OnSaveDocument(const wchar_t* pathName);
    // Closed, untitled and unmodified afterwards.
    virtual void OnCloseDocument();

    const CString& GetTitle() const { return m_title; }
    const CString& GetPathName() const { return m_pathName; }
    int IsOpen() const { return m_open; }
    void SetOpen(int open) { m_open = open; }

private:
    int m_open = 0;
    CString m_title;
    CString m_pathName;
    int m_modified = 0;
};

} // namespace kit

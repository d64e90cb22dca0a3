#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"

class Stream;

// The image resources of an executable or library: bitmaps, icon groups,
// cursor groups and resources of a named type ("image" unless another is
// asked for), each named by a resource query
//   type "/" kind "/" value "." extension      (icon/id/101.ico, bitmap/name/LOGO.bmp)
// The module is only ever loaded as a data file, so nothing of it runs.

// What a listing reports to. Slot order fixed.
class CResourceEnumHandler
{
public:
    // True stops the listing.
    virtual bool IsCancelled() = 0;
    // One resource: its query, its display name (value "." extension) and
    // its extension. The answer does not stop the listing.
    virtual int OnResource(const wchar_t* query, const wchar_t* name, const wchar_t* extension) = 0;

protected:
    ~CResourceEnumHandler() = default;
};

// Splits a query into type, kind and value (the extension is dropped): type
// and kind in lower case, the value as written. "icon/id/101.ico" gives
// icon, id, 101; a query without a folder part is only a type. False for an
// empty query, or a folder part without both a type and a kind.
bool ParseResourceQuery(const wchar_t* query, CString& type, CString& kind, CString& value);

// Lists a module's image resources to a handler, filtered by a query. The
// module is loaded as a data file on construction and freed with the
// object. One thread at a time.
class CResourceEnumerator
{
public:
    CResourceEnumerator(const wchar_t* path, CResourceEnumHandler* handler);
    ~CResourceEnumerator();

    CResourceEnumerator(const CResourceEnumerator&) = delete;
    CResourceEnumerator& operator=(const CResourceEnumerator&) = delete;

    // Lists the resources the query asks for (an empty or null query: all
    // bitmaps, icon groups, cursor groups and "image" resources, in that
    // order of types). A type other than bitmap, icon and cursor lists that
    // named type only; kind "id" or "name" with a value lists that resource
    // only; kind "type" with a value gives the named type's resources that
    // extension. 0 once the listing ran (also when cancelled); -1 for a
    // malformed query, an id of 65536 or more, or a module that did not
    // load.
    int Enumerate(const wchar_t* query);

    // The resource type names the module has (integer types left out), in
    // the system's order. False when the module did not load.
    bool CollectTypeNames(void (*add)(void* context, const wchar_t* name), void* context);

    // Called by the system's walk; public for the callback only.
    void OnName(LPCWSTR type, LPWSTR name);

private:
    CLibraryHandle m_module;
    CResourceEnumHandler* m_handler;
    CString m_path;
    CString m_filterType;
    CString m_filterKind;
    CString m_filterValue;
    // The wanted resource: an id, or a name when m_wantedName is set.
    bool m_hasWanted = false;
    bool m_wantedIsName = false;
    UINT m_wantedId = 0;
    // What the current walk reports its resources as.
    CString m_queryType;
    CString m_extension;
    bool m_stopped = false;
};

// Writes one resource of a module as an image file: a bitmap as a BMP file,
// an icon or cursor group as an ICO or CUR file, a named type's resource as
// its bytes. 0; -5 for a missing icon or cursor group; -1 for a module that
// does not load, a missing bitmap or resource, a bad kind or id, a malformed
// resource or a failed write.
int ReadResourceImage(const wchar_t* path, const wchar_t* type, const wchar_t* kind, const wchar_t* value,
                      Stream* stream);

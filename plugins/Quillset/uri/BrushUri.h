#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringImpl.h"

// Brush-set locations: the plain path of an ABR or JBR file, or
// "quillset:///" + that path, and for one brush of the set
// "quillset:///" + path + "?" + brush part. The brush part is the brush's
// number counted from 1, "." and the set file's extension in lower case
// ("quillset:///C:\Brushes\Soft.abr?3.abr"). The path stays as written: no
// escaping, backslashes allowed.
//
// None of these routines keeps state; any thread may call them. Only
// SplitBrushUri and GetBrushParentUri look at the file system.

namespace quillset {

// The brush-set extensions, without the dot: "abr" and "jbr" in any case.
// False for null.
bool IsBrushExtension(const wchar_t* extension);

// True when text starts with the scheme name "quillset" in any case.
bool HasBrushScheme(const wchar_t* text);

// The quick test every text passes before it is split: it starts with the
// scheme name or ends with "abr" or "jbr", in any case. False for a null or
// empty text. Only the text is looked at.
bool IsBrushUriCandidate(const wchar_t* text);

// 1 when text names a brush set or one brush of it, 0 otherwise. setPath
// receives the set file's path as written, brushPart the text after "?"
// (empty for a plain path or a URI without one); either may be null and
// neither is touched on failure. The set file must exist, must not be a
// folder and must have a brush-set extension. With checkOnly a "quillset"
// URI is accepted at once, without the file system and without filling the
// outs; a plain path is still checked in full.
int SplitBrushUri(const wchar_t* text, CString* setPath, CString* brushPart, bool checkOnly);

// The brush number (from 1) of a brush part such as "3.abr" or "003.ABR";
// 0 when the part before the last "." is not all ASCII digits (or is all
// zeros); -1 for a malformed part: null or empty, no brush-set extension, an
// empty number, or a number too large for an int. A number that overflows
// must never come back as some other brush's number: the storage workers
// delete by it.
int ParseBrushNumber(const wchar_t* brushPart);

// The file name of setPath without its extension, and the extension without
// its dot in lower case: what brush URIs and names are built from.
void SplitBrushSetPath(const wchar_t* setPath, CString& title, CString& extension);

// The URI and display name of brush index (from 0) of a set:
//   uri  = "quillset:///" + setPath + "?" + (index + 1) + "." + extension
//   name = setTitle + "-" + (index + 1) + "." + extension
// extension is taken as given (callers lower-case it, see
// SplitBrushSetPath). Either out may be null.
void MakeBrushNames(const wchar_t* setPath, const wchar_t* setTitle, int index, const wchar_t* extension,
                    CString* uri, CString* name);

// MakeBrushNames with the title and extension taken from setPath.
void MakeBrushNamesOfSet(const wchar_t* setPath, int index, CString* uri, CString* name);

// The parent of a brush location: the folder of the set file for a set (0 at
// a drive root), the set file's plain path for one brush. 1 on success, with
// the text set into parent when given; 0 when uri does not split or the text
// cannot be stored.
int GetBrushParentUri(const wchar_t* uri, IString* parent);

} // namespace quillset

#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceGuid.h"

#include <cstdint>

// What a source worker finds (an image source), where its bytes really lie
// (a location) and what a worker learns about it later (an update record).
// Shared with separately built plug-ins: the slot orders are fixed. Texts
// handed out stay owned by the object and are never null; text setters copy.

class IAttributes;
class ISourceProvider;

inline constexpr GUID IID_IImageSource = MakeGuid("{3E35B58A-FEA3-4990-AD4A-A62B31293626}");
inline constexpr GUID IID_ILocation = MakeGuid("{7FB10F53-B562-4CDD-AA75-2F28D3D5B9D6}");
inline constexpr GUID IID_ICachedFileLocation = MakeGuid("{EF914239-3E48-4263-8A9A-708CF1D25AC3}");
inline constexpr GUID IID_IImageUpdate = MakeGuid("{D12FA835-C8E3-4311-A291-FF88ABE99959}");

// Item flag bits of an image source.
enum : uint32_t
{
    // The cached-file source's own mark.
    kItemFlagCached = 0x1,
    // A folder or a file that holds images.
    kItemFlagContainer = 0x4,
    // A container that is itself a file.
    kItemFlagContainerFile = 0x8,
    // Set by data providers: never put the item's thumbnail in the disk
    // cache, or always do.
    kItemFlagNoCache = 0x10,
    kItemFlagAlwaysCache = 0x20,
    // The Basic data provider's mark of an encrypted file: its thumbnail is
    // the deciphered picture and must not reach the disk in the clear.
    kItemFlagEncrypted = 0x10000,
};

// Where an item's bytes lie, beyond its URI.
class ILocation : public IKnown
{
public:
    // A new location with the same contents, owned by the caller; null when
    // it cannot be made.
    virtual ILocation* Clone() = 0;
    virtual const wchar_t* GetText3() = 0;
    virtual int GetValue4() = 0;
    virtual const wchar_t* GetText5() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~ILocation() = default;
};

// The file that holds a captured image.
class ICachedFileLocation : public ILocation
{
public:
    virtual const wchar_t* GetPath() = 0;
    // A null text is ignored.
    virtual void SetPath(const wchar_t* path) = 0;

protected:
    virtual ~ICachedFileLocation() = default;
};

// One found item. Times are 64-bit file times, 0 when unknown; the file size
// is -1 when unknown; width and height 0 until known; frame count -1.
class IImageSource : public IKnown
{
public:
    virtual ISourceProvider* GetProvider() = 0;
    virtual const wchar_t* GetUri() = 0;
    virtual int GetUriLength() = 0;
    // 0 for null, else 1.
    virtual int SetUri(const wchar_t* uri) = 0;
    virtual ILocation* GetLocation() = 0;
    // Takes ownership of location whatever the answer: kept (1) or released
    // (0).
    virtual int SetLocation(ILocation* location) = 0;
    virtual const wchar_t* GetName() = 0;
    // Always answers 0; a null text leaves the name.
    virtual int SetName(const wchar_t* name) = 0;
    // The extension naming the format to decode with, without the dot.
    virtual const wchar_t* GetFormat() = 0;
    virtual int SetFormat(const wchar_t* format) = 0;
    // The item's own extension, without the dot.
    virtual const wchar_t* GetExtension() = 0;
    virtual int SetExtension(const wchar_t* extension) = 0;
    virtual int GetWidth() = 0;
    // A negative value is refused with 0.
    virtual int SetWidth(int width) = 0;
    virtual int GetHeight() = 0;
    virtual int SetHeight(int height) = 0;
    virtual int64_t GetFileSize() = 0;
    virtual int SetFileSize(int64_t size) = 0;
    // 0 for a null out-pointer.
    virtual int GetModifiedTime(uint64_t* time) = 0;
    virtual int SetModifiedTime(const uint64_t* time) = 0;
    virtual int GetCreatedTime(uint64_t* time) = 0;
    virtual int SetCreatedTime(const uint64_t* time) = 0;
    // Every source answers -7.
    virtual int Reserved24() = 0;
    // The URI of the folder or container the item lies in.
    virtual int GetParentUri(IString* parent) = 0;
    virtual int GetItemFlags() = 0;
    virtual void SetItemFlags(int flags) = 0;
    // Shows the item selected in the system's file manager; with testOnly
    // set it only answers whether it could.
    virtual int RevealInShell(HWND owner, int testOnly) = 0;
    virtual int CopyUriTo(IString* uri) = 0;
    virtual IAttributes* GetAttributes() = 0;
    // Releases the previous set and takes ownership of attributes.
    virtual void SetAttributes(IAttributes* attributes) = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual int SetDescription(const wchar_t* description) = 0;
    // The plain name of an encrypted name.
    virtual const wchar_t* GetDecryptedName() = 0;
    virtual int SetDecryptedName(const wchar_t* name) = 0;
    virtual int GetFrameCount() = 0;
    virtual int SetFrameCount(int count) = 0;

protected:
    virtual ~IImageSource() = default;
};

// Mask bits of an update record: which fields it carries.
enum : uint32_t
{
    kUpdateUri = 0x1,
    kUpdateLocation = 0x2,
    kUpdateFormat = 0x4,
    kUpdateImageSize = 0x8,
    kUpdateFileSize = 0x10,
    kUpdateModifiedTime = 0x20,
    // No field: the item's full image is reloaded.
    kUpdateReloadImage = 0x40,
    // No field: the item's thumbnail is reloaded.
    kUpdateReloadThumbnail = 0x80,
    // No field: the item is removed, and nothing else is applied.
    kUpdateRemoved = 0x100,
    kUpdateName = 0x200,
    kUpdateExtension = 0x400,
    kUpdateDescription = 0x1000,
    kUpdateCreatedTime = 0x20000,
    kUpdateItemFlags = 0x40000,
    kUpdateText7 = 0x80000,
    kUpdateFrameCount = 0x100000,

    kUpdateKnownBits = kUpdateUri | kUpdateLocation | kUpdateFormat | kUpdateImageSize | kUpdateFileSize |
                       kUpdateModifiedTime | kUpdateReloadImage | kUpdateReloadThumbnail | kUpdateRemoved |
                       kUpdateName | kUpdateExtension | kUpdateDescription | kUpdateCreatedTime |
                       kUpdateItemFlags | kUpdateText7 | kUpdateFrameCount,
};

// A change to one item that a worker fills and the image browser applies.
// No setter touches the mask: the producer ors in the bits of the fields it
// filled. Text setters ignore null; text getters never return null.
class IImageUpdate : public IKnown
{
public:
    virtual uint32_t GetMask() = 0;
    // 1; -1 for a mask with a bit that names no field, which is left as it
    // was.
    virtual int SetMask(uint32_t mask) = 0;
    // The item's index in the browser's list, -1 when the producer does not
    // know it.
    virtual int GetIndex() = 0;
    virtual void SetIndex(int index) = 0;
    virtual const wchar_t* GetSourceUri() = 0;
    virtual void SetSourceUri(const wchar_t* uri) = 0;
    virtual const wchar_t* GetUri() = 0;
    virtual void SetUri(const wchar_t* uri) = 0;
    virtual ILocation* GetLocation() = 0;
    // Releases the previous location and takes ownership of location.
    virtual void SetLocation(ILocation* location) = 0;
    virtual const wchar_t* GetName() = 0;
    virtual void SetName(const wchar_t* name) = 0;
    virtual const wchar_t* GetFormat() = 0;
    virtual void SetFormat(const wchar_t* format) = 0;
    virtual const wchar_t* GetExtension() = 0;
    virtual void SetExtension(const wchar_t* extension) = 0;
    // Width in the low 32 bits, height in the high 32 bits.
    virtual const uint64_t* GetImageSize() = 0;
    // A null pointer is ignored, as are the other time setters'.
    virtual void SetImageSize(const uint64_t* size) = 0;
    virtual int64_t GetFileSize() = 0;
    virtual void SetFileSize(int64_t size) = 0;
    virtual const uint64_t* GetModifiedTime() = 0;
    virtual void SetModifiedTime(const uint64_t* time) = 0;
    virtual const uint64_t* GetCreatedTime() = 0;
    virtual void SetCreatedTime(const uint64_t* time) = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual void SetDescription(const wchar_t* description) = 0;
    virtual const wchar_t* GetText7() = 0;
    virtual void SetText7(const wchar_t* text) = 0;
    // The value word; mask (when not null) receives the mask word.
    virtual uint32_t GetItemFlags(uint32_t* mask) = 0;
    // value = (value & ~mask) | (newValue & mask); the mask word gains mask.
    // Answers the new value.
    virtual uint32_t SetItemFlags(uint32_t value, uint32_t mask) = 0;
    // Copies every field of other, cloning its location and nested record;
    // 0 for null, else 1.
    virtual int CopyFrom(IImageUpdate* other) = 0;
    // Copies the fields other's mask names and ors that mask into this one;
    // the index, source URI and nested record stay. 1, also for null.
    virtual int Merge(IImageUpdate* other) = 0;
    virtual IImageUpdate* GetNested() = 0;
    // Releases the previous nested record and takes ownership of nested.
    virtual void SetNested(IImageUpdate* nested) = 0;
    // A new record owned by the caller, or null.
    virtual IImageUpdate* Clone() = 0;
    virtual int GetFrameCount() = 0;
    virtual void SetFrameCount(int count) = 0;

protected:
    virtual ~IImageUpdate() = default;
};

#pragma once

#include "base/core/Platform.h"

#include "plugins/Quillset/service/ProviderQuillset.h"

namespace quillset {

// The four providers that let the host browse a brush set as a folder of
// images: each makes its worker (workers/) for one request. The explorer,
// monitor and storage providers have headers of their own.

// Decodes brush data: one brush, or with capability 3 the whole set's data
// with the brush chosen by its URI.
class CDecodeProviderQuillset final : public CProviderQuillset<IDecodeProvider, IID_IDecodeProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"DecodeProvider";
    // The host's capability "decodes a whole container's data".
    static constexpr int kWholeContainerCapability = 3;

    explicit CDecodeProviderQuillset(CServiceQuillset* service);

    // "abr" and "jbr" in any case; 0 for null or empty text.
    int IsSupported(const wchar_t* extension) override;
    int HasCapability(int capability, const wchar_t* extension) override;
    int CreateService(IDecodeService** worker) override;
    // Brushes are small: the full decode serves thumbnails too.
    int CreateThumbnailService(IDecodeService**) override { return 0; }

private:
    ~CDecodeProviderQuillset() override = default;
};

// Saves an image as a one-brush version-2 set.
class CEncodeProviderQuillset final : public CProviderQuillset<IEncodeProvider, IID_IEncodeProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"EncodeProvider";

    explicit CEncodeProviderQuillset(CServiceQuillset* service);

    int IsSupported(const wchar_t* extension) override;
    int CreateService(IEncodeService** worker) override;

private:
    ~CEncodeProviderQuillset() override = default;
};

// Lists the brushes of a set, or one brush, as items.
class CSourceProviderQuillset final : public CProviderQuillset<ISourceProvider, IID_ISourceProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"SourceProvider";

    explicit CSourceProviderQuillset(CServiceQuillset* service);

    HICON GetIcon(int, int) override { return nullptr; }
    // Any "quillset" URI, or the plain path of an existing brush set.
    int CanSearch(const wchar_t* uri) override;
    // As CanSearch; kind receives 1, a file that holds images.
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // A brush's parent is its set's plain path; a set's is its folder.
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

private:
    ~CSourceProviderQuillset() override = default;
};

// Reads a brush's bytes (as a one-brush set) or a whole set's.
class CDataProviderQuillset final : public CProviderQuillset<IDataProvider, IID_IDataProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"DataProvider";

    explicit CDataProviderQuillset(CServiceQuillset* service);

    // "quillset" URIs only: plain set files are the file system's to read.
    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;

private:
    ~CDataProviderQuillset() override = default;
};

} // namespace quillset

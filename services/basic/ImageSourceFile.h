#pragma once

#include "base/core/Platform.h"

#include "services/model/ImageSourceLocalFile.h"

// An item of the local file system found by a search. Its parent is the
// browse address of its folder by the user's folder options ("folders:///"
// with recursive browsing, "files:///" when folders are not shown as items,
// else the plain folder), so that going up opens the folder the way the user
// browses. One thread at a time, like every image source.
class CImageSourceFile final : public CImageSourceLocalFile
{
public:
    explicit CImageSourceFile(ISourceProvider* provider) : CImageSourceLocalFile(provider) {}

    // 0 for a URI that names no existing local item (a "shell:///" address,
    // a missing file) and for an item at a drive root.
    int GetParentUri(IString* parent) override;

protected:
    ~CImageSourceFile() override = default;
};

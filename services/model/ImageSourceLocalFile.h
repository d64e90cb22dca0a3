#pragma once

#include "base/core/Platform.h"

#include "services/model/ImageSourceBase.h"

// An item that is a file or folder of the local file system: its parent is
// the URI's folder and the shell can show it.
class CImageSourceLocalFile : public CImageSourceBase
{
public:
    explicit CImageSourceLocalFile(ISourceProvider* provider);

    // 1 with the URI's folder written to parent (when given); 0 when the URI
    // has no folder part.
    int GetParentUri(IString* parent) override;
    // With testOnly 1. Otherwise Explorer is started with the file selected,
    // through the base library's ShowInExplorer; 1 when it started.
    int RevealInShell(HWND owner, int testOnly) override;

protected:
    ~CImageSourceLocalFile() override;
};

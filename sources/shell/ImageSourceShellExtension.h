#pragma once

#include "base/core/Platform.h"

#include "services/model/ImageSourceBase.h"

// An item of the shell namespace outside the file system, named by its
// "shell:///" address: it has no parent address, and showing it in the shell
// opens an Explorer window with the address selected.
class CImageSourceShellExtension final : public CImageSourceBase
{
public:
    explicit CImageSourceShellExtension(ISourceProvider* provider);

    // With testOnly, 1 when the item can be shown (0 for an address that
    // Explorer's parameters cannot carry). Otherwise Explorer is started
    // through the base library's launch seam: 1 when it started, 0 when it
    // did not, -19 without starting anything for an address holding a '"',
    // which would end the quoted parameter and add parameters of its own.
    int RevealInShell(HWND owner, int testOnly) override;

protected:
    ~CImageSourceShellExtension() override;
};

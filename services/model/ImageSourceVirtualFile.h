#pragma once

#include "base/core/Platform.h"

#include "services/model/ImageSourceBase.h"

// An entry inside a file (an icon of an icon file, a resource, a packaged
// image): the plain record standing alone, with no parent and nothing to
// show in the shell. Plug-in libraries link their own copy.
class CImageSourceVirtualFile : public CImageSourceBase
{
public:
    explicit CImageSourceVirtualFile(ISourceProvider* provider);

protected:
    ~CImageSourceVirtualFile() override;
};

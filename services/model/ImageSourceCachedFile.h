#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ImageSourceBase.h"

// An item whose bytes lie in a file of the program's own (a capture): the
// source carries a cached-file location with that file's path. It has no
// parent and is not shown in the shell.
class CImageSourceCachedFile : public CImageSourceBase
{
public:
    // A non-zero flag sets item flag bit 0. The location starts empty; it is
    // missing only when memory ran out.
    CImageSourceCachedFile(ISourceProvider* provider, int flag);

    ILocation* GetLocation() override;
    // Keeps a location that answers ICachedFileLocation (releasing the one
    // it had) and answers 1; releases any other and answers 0.
    int SetLocation(ILocation* location) override;

    // The location's path.
    void SetCachedPath(const wchar_t* path);
    // Size (-1 when unreadable) and times (0 when unreadable) of the file at
    // the location's path.
    int UpdateFromCachedFile();

protected:
    ~CImageSourceCachedFile() override;

private:
    CKnownPtr<ICachedFileLocation> m_location;
};

#include "base/core/Platform.h"

#include "services/model/ImageSourceVirtualFile.h"

CImageSourceVirtualFile::CImageSourceVirtualFile(ISourceProvider* provider) : CImageSourceBase(provider) {}

CImageSourceVirtualFile::~CImageSourceVirtualFile() = default;

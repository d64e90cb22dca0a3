#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CImage;

// A colour transform between two ICC profiles, made by the system's image
// colour management (mscms, loaded when first needed) and applied to the
// pixels of 24- and 32-bit images. Without mscms or one of its functions
// every create answers false.
//
// Threads: one owner, no lock.
class CColorTransform
{
public:
    CColorTransform() = default;
    virtual ~CColorTransform();
    CColorTransform(const CColorTransform&) = delete;
    CColorTransform& operator=(const CColorTransform&) = delete;

    // Each releases any transform held first, and answers true when a new one
    // was made; false for no bytes, a size of 0 or any failure (no transform
    // is then held).
    bool CreateFromProfile(const void* profile, uint32_t size, DWORD intent);
    bool CreateToProfile(const void* profile, uint32_t size, DWORD intent);
    bool CreateBetweenProfiles(const void* source, uint32_t sourceSize, const void* destination,
                               uint32_t destinationSize, DWORD intent);

    // Translates the pixels of a 24- or 32-bit image into target (the image
    // itself when null). 32-bit pixels keep their alpha; every field of the
    // image (resolution, transparent index, frames, declared size) is kept.
    // False, with nothing changed, without a transform, for an image without
    // pixels or of fewer than 24 bits, or when the translation fails.
    bool Apply(CImage* image, CImage* target = nullptr);

    void Release();
    bool IsValid() const { return m_transform != nullptr; }

private:
    // A null profile stands for sRGB.
    bool Create(const void* source, uint32_t sourceSize, const void* destination, uint32_t destinationSize,
                DWORD intent);

    HANDLE m_transform = nullptr;
};

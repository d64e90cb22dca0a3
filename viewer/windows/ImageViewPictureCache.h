#pragma once

#include "base/core/Platform.h"

#include "base/threads/CriticalSection.h"
#include "window/drawing/CachedDC.h"

#include <cstdint>

class DrawCache;
class IImage;

// Everything a scaled picture depends on: the item and its decoded image,
// the size it is drawn at, the part of the image shown, and the draw's
// background, flags and resampling. Two draws with equal keys give equal
// pixels, as long as the image's pixels did not change in between; the view
// forgets an item's pictures whenever the controller says they did.
struct CImageViewPictureKey
{
    int index = -1;
    const IImage* image = nullptr;
    SIZE size{0, 0};
    // All zero: the whole image.
    RECT source{0, 0, 0, 0};
    uint32_t background = 0;
    int flags = 0;
    int mode = 0;

    bool operator==(const CImageViewPictureKey& other) const;
};

// The image view's scaled pictures, so that a repaint of an unchanged view
// copies pixels instead of scaling a large photo again: the picture shown
// and the one a slide show goes to next, each in a surface of at most the
// window's size. Surfaces are kept and only grow, so that once they are made
// a paint allocates nothing, whether the picture was there or is drawn anew.
//
// Locked: the slide show's renderer asks for pictures as well as the window.
class CImageViewPictureCache
{
public:
    static constexpr int kEntries = 2;

    // Copies the key's picture to dc at (x, y), drawing the image into a
    // surface first when no surface holds it (the one used least recently
    // gives way). False, drawing nothing, when no surface can be made: the
    // caller then draws the image itself.
    bool Draw(HDC dc, int x, int y, IImage* image, const CImageViewPictureKey& key, DrawCache* scratch);
    // Draws the key's picture into a surface without showing it; true when a
    // surface holds it.
    bool Prepare(IImage* image, const CImageViewPictureKey& key, DrawCache* scratch);
    bool Holds(const CImageViewPictureKey& key) const;

    // The item's image changed or went: its pictures are never shown again.
    void Forget(int index);
    // Every picture goes (the list's order changed, or it closed); the
    // surfaces stay for the next pictures.
    void Clear();
    // The surfaces go as well.
    void Release();

    // Pictures drawn into surfaces, and draws served without scaling.
    int GetRenderCount() const { return m_renders; }
    int GetHitCount() const { return m_hits; }

private:
    struct Entry
    {
        CImageViewPictureKey key;
        bool valid = false;
        uint64_t used = 0;
        CCachedDC surface;
    };

    Entry* Find(const CImageViewPictureKey& key);
    Entry* Render(IImage* image, const CImageViewPictureKey& key, DrawCache* scratch);

    mutable CCriticalSection m_lock;
    Entry m_entries[kEntries];
    uint64_t m_clock = 0;
    int m_renders = 0;
    int m_hits = 0;
};

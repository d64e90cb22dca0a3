#pragma once

#include "base/core/Platform.h"

// What a view gives an animation playback: where the frames go, its
// background, repaints and the end of the playback. The image view
// implements it; the view handler forwards the playback worker's questions
// to it.
//
// Threads: GetFrameRect, GetBackgroundColor and Invalidate are called from
// the player's thread as well as from the window thread while painting, so
// they read the view's state without a lock and Invalidate only asks for a
// repaint (InvalidateRect posts, it never paints). OnPlaybackEnded runs on
// the window thread.
class CHandlerView
{
public:
    // The rectangle, in client coordinates, the current item's frames are
    // drawn into; 0 when no item is current or it has no decoded image. A
    // view may ignore frameSize and answer where it shows its own image.
    virtual int GetFrameRect(const SIZE* frameSize, RECT* rect) = 0;
    // Invalidates that part of the view's window (null: all); 1.
    virtual int Invalidate(const RECT* rect, int erase) = 0;
    // Writes the view's background colour over the preset the caller put
    // there (the system window colour); 1.
    virtual int GetBackgroundColor(COLORREF* color) = 0;
    // The playback finished with that result; 1.
    virtual int OnPlaybackEnded(int result) = 0;

protected:
    ~CHandlerView() = default;
};

#pragma once

#include "base/core/Platform.h"

// The thumbnail list's settings as the facade loads them; the list reads
// them when it is made. Only the fields the settings fill so far.
class CImageListViewContext
{
public:
    int GetScrollMode() const { return m_scrollMode; }
    void SetScrollMode(int value) { m_scrollMode = value; }
    int GetShowUri() const { return m_showUri; }
    void SetShowUri(int value) { m_showUri = value; }
    int GetShowExif() const { return m_showExif; }
    void SetShowExif(int value) { m_showExif = value; }
    int GetShowEncrypt() const { return m_showEncrypt; }
    void SetShowEncrypt(int value) { m_showEncrypt = value; }
    int GetShowExtension() const { return m_showExtension; }
    void SetShowExtension(int value) { m_showExtension = value; }
    int GetHideKnownExtension() const { return m_hideKnownExtension; }
    void SetHideKnownExtension(int value) { m_hideKnownExtension = value; }
    int GetThumbnailStyle() const { return m_thumbnailStyle; }
    void SetThumbnailStyle(int value) { m_thumbnailStyle = value; }
    int GetThumbnailSize() const { return m_thumbnailSize; }
    void SetThumbnailSize(int value) { m_thumbnailSize = value; }
    int GetCaptionSize() const { return m_captionSize; }
    void SetCaptionSize(int value) { m_captionSize = value; }

private:
    int m_scrollMode = 1;
    int m_showUri = 0;
    int m_showExif = 0;
    int m_showEncrypt = 0;
    int m_showExtension = 0;
    int m_hideKnownExtension = 0;
    int m_thumbnailStyle = 0;
    int m_thumbnailSize = 0;
    int m_captionSize = 0;
};

#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The channel kept (the byte order of a 32-bit pixel: 0 blue, 1 green,
// 2 red, 3 alpha), whether it shows as grey and whether colours are first
// multiplied by their pixel's alpha.
class CSplitChannelOption
{
public:
    enum : int
    {
        kBlue = 0,
        kGreen = 1,
        kRed = 2,
        kAlpha = 3,
    };

    CSplitChannelOption() = default;
    CSplitChannelOption(const CSplitChannelOption& other) { Assign(other); }
    CSplitChannelOption& operator=(const CSplitChannelOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CSplitChannelOption() = default;

    void Assign(const CSplitChannelOption& other)
    {
        if (this == &other)
            return;
        m_channel = other.m_channel;
        m_toGray = other.m_toGray;
        m_premultiply = other.m_premultiply;
    }

    int GetChannel() const { return m_channel; }
    void SetChannel(int channel) { m_channel = channel; }
    int GetToGray() const { return m_toGray; }
    void SetToGray(int toGray) { m_toGray = toGray; }

    // Read and written directly.
    int m_premultiply = 1;

private:
    int m_channel = kRed;
    int m_toGray = 1;
};

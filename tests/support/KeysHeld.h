#pragma once

// Keys held down for the test's thread while the object lives, as
// GetKeyState and the accelerators read them; the thread's keyboard state
// is put back as it was.
#include "base/core/Platform.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace test {

class CKeysHeld
{
public:
    explicit CKeysHeld(std::initializer_list<int> held)
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        std::copy(std::begin(m_saved), std::end(m_saved), keys);
        for (int key : held)
            keys[key] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~CKeysHeld() { ::SetKeyboardState(m_saved); }
    CKeysHeld(const CKeysHeld&) = delete;
    CKeysHeld& operator=(const CKeysHeld&) = delete;

private:
    BYTE m_saved[256]{};
};

} // namespace test
